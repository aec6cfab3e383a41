// The recipe browser: pages, scrolling, find.
#include <gtest/gtest.h>

#include "tests/kostra/recipes/recipe_fixture.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace recipe_tests;
using testing_support::make_recipe;

// Writes live recipe n: one line of ingredient 1 at quantity 1, unit CUP, yield 1. Without a name
// it is called "RECIPE n", which the scroll tests read back from row 1.
void put_live(KostraRun& run, int n, const std::string& name = "") {
  run.folder().put("RECIPE2.DTA", n,
                   make_recipe(n, name.empty() ? "RECIPE " + std::to_string(n) : name, {{1, 1.0f}}, "CUP", 1.0f));
}

// Page 1 of a recipe as a whole: the heading, one row per line costed from
// the inventory, the select line, and nothing else; A marks bright white.
TEST(RecipeBrowser, WholePageOneOfARecipe) {
  KostraRun run;
  // The fixture's ingredients, priced on the expected rows as CHILI POWDER at $0.1667 a TSP and
  // TOMATO SAUCE at $0.2500 a CUP.
  put_example_inventory(run.folder());
  // 12 TSP cost $2.0000 and 2 CUP cost 0.5000; only the first line has dollar signs.
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12.0f}, {2, 2.0f}}, "CUP", 10.0f));
  open_browser(run);
  // On the select line only the arrows and the first letter of each word are bright; those letters
  // are the keys, such as P and F in the tests below.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "        RECIPE NUMBER: 1       NAME: CHILI",
                                "",
                                "               QTY    MEASURE  PER MEAS.     COST            ITEM",
                                "              ------  -------  ---------   --------  --------------------",
                                "               12.00  TSP     @  $0.1667 = $ 2.0000  CHILI POWDER",
                                "                2.00  CUP     @   0.2500 =   0.5000  TOMATO SAUCE",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "   ↑↓ Scroll     Delete     Edit     Return     List     New     Find     Page",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "...............AAA....AAAAAAA..AAAAAAAAA.....AAAA............AAAA",
                                "..............AAAAAA..AAAAAAA..AAAAAAAAA...AAAAAAAA..AAAAAAAAAAAAAAAAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "...AA............A..........A........A..........A........A.......A........A",
                            },
                    }));
  // Opening the browser on a live recipe gives no beep.
  EXPECT_EQ(run.beeps(), 0);
}

// One scroll case: the file's records as a pattern, the record shown first, the key pressed, and
// the record expected after it.
struct ScrollCase {
  const char* file;  // per record: L live, D deleted
  int from;
  const char* key;  // "<Up>" or "<Down>"
  int shows;
};

class RecipeScroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(RecipeScroll, StepsOverDeletedRecipesAndWraps) {
  const ScrollCase& c = GetParam();
  KostraRun run;
  put_example_inventory(run.folder());
  std::string file = c.file;
  // Builds RECIPE2.DTA with one record per pattern letter: letter i becomes record i + 1.
  for (std::size_t i = 0; i < file.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    if (file[i] == 'L')
      put_live(run, n);
    else
      run.folder().put("RECIPE2.DTA", n, deleted_recipe());
  }
  open_browser(run);
  // Starts on record c.from and presses the key once.
  browse_from(run, c.from, c.key);
  EXPECT_TRUE(run.shows(1, 9, recipe_number(c.shows))) << run.screen().dump();
  EXPECT_TRUE(run.shows(1, 32, "NAME: RECIPE " + std::to_string(c.shows)));
  // The browser state follows the page shown.
  EXPECT_EQ(run.state().recipe_browser.current_recipe, c.shows);
  // Stepping over deleted records and wrapping never beeps.
  EXPECT_EQ(run.beeps(), 0);
}

// Up steps to higher numbers and Down to lower ones, wrapping at both ends and stepping over D. In
// LDLDL, 3 Up skips 4 to show 5, 5 Up wraps to 1, 1 Down wraps to 5, and 5 Down skips 4 to show 3.
// In LLD, 1 Down wraps onto deleted 3 and goes on to 2, and 2 Up passes 3 and wraps to 1.
INSTANTIATE_TEST_SUITE_P(Browser, RecipeScroll,
                         testing::Values(ScrollCase{"LDLDL", 3, "<Up>", 5}, ScrollCase{"LDLDL", 5, "<Up>", 1},
                                         ScrollCase{"LDLDL", 1, "<Down>", 5}, ScrollCase{"LDLDL", 5, "<Down>", 3},
                                         ScrollCase{"LLD", 1, "<Down>", 2}, ScrollCase{"LLD", 2, "<Up>", 1}),
                         [](const testing::TestParamInfo<ScrollCase>& row) {
                           // "LDLDL_From3_Up_Shows5"
                           std::string key = row.param.key;
                           // The key's angle brackets are cut off, so "<Up>" gives "Up", because
                           // gtest allows only letters, digits and underscores in a parameter
                           // name.
                           return std::string(row.param.file) + "_From" + std::to_string(row.param.from) + "_" +
                                  key.substr(1, key.size() - 2) + "_Shows" + std::to_string(row.param.shows);
                         });

TEST(RecipeBrowser, EmptyFileOpensTheNewRecipeEntry) {
  KostraRun run;
  open_browser(run);
  // An empty file goes straight to entry of a new recipe numbered 1, with the name prompt bright.
  EXPECT_TRUE(run.shows(1, 9, recipe_number(1)));
  EXPECT_TRUE(run.shows(1, 63, "<--TYPE NAME, THEN", bright));
}

TEST(RecipeBrowser, OnlyDeletedRecipesOpenTheNewRecipeEntry) {
  KostraRun run;
  run.folder().put("RECIPE2.DTA", 1, deleted_recipe());
  run.folder().put("RECIPE2.DTA", 2, deleted_recipe());
  open_browser(run);
  EXPECT_TRUE(run.shows(1, 9, recipe_number(1)));  // the first slot that is not live
  EXPECT_TRUE(run.shows(1, 63, "<--TYPE NAME, THEN", bright));
}

TEST(RecipeBrowser, BackwardSearchEndsWhenNoRecipeIsLeft) {
  KostraRun run;
  put_live(run, 1);
  // The space leaves start-up, and B opens the recipe browser on recipe 1.
  run.keys().type(" B");
  // The number that the Down key will have, taken before that key is queued.
  std::size_t down_key = next_key_number(run);
  run.keys().down();
  // The recipe on screen disappears from the file while the browser waits.
  run.keys().set_key_observer([&](const console::ScreenModel&) {
    // When the read count reaches that key, record 1 becomes deleted, so the search that Down
    // starts finds no live recipe.
    if (run.keys().keys_read() == down_key) run.folder().put("RECIPE2.DTA", 1, deleted_recipe());
  });
  // False: the keys ran out while the program was still waiting for more.
  EXPECT_FALSE(run.run());
  // With nothing live left, the browser turns to new-recipe entry.
  EXPECT_TRUE(run.shows(1, 63, "<--TYPE NAME, THEN", bright)) << run.screen().dump();
}

TEST(RecipeBrowser, PageOneCostsTheLinesAndPageTwoTheBatch) {
  KostraRun run;
  put_example_inventory(run.folder());
  // Unit PORTION and yield 10, which page 2 uses.
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12.0f}, {2, 2.0f}}, "PORTION", 10.0f));
  open_browser(run);

  EXPECT_TRUE(run.shows(1, 9, "RECIPE NUMBER: 1 "));
  EXPECT_TRUE(run.shows(1, 32, "NAME: CHILI"));
  for (auto [col, text] : {std::pair{16, "QTY"}, {23, "MEASURE"}, {32, "PER MEAS."}, {46, "COST"}, {62, "ITEM"}})
    EXPECT_TRUE(run.shows(3, col, text, bright)) << text;
  EXPECT_TRUE(run.shows(4, 15, "------", bright));
  EXPECT_TRUE(run.shows(4, 54, "--------------------", bright));
  // Line 1 on row 5 with the dollar signs, line 2 on row 6 without.
  EXPECT_TRUE(run.shows(5, 15, " 12.00", normal));
  EXPECT_TRUE(run.shows(5, 23, "TSP     @  $0.1667 = $ 2.0000  CHILI POWDER"));
  EXPECT_TRUE(run.shows(6, 15, "  2.00  CUP     @   0.2500 =   0.5000  TOMATO SAUCE"));
  // There are only two lines, so row 7 is blank.
  EXPECT_EQ(run.text_at(7, 1, 80), std::string(80, ' '));
  // The select line.
  EXPECT_EQ(run.text_at(24, 4, 2), (std::string{24, 25}));
  EXPECT_EQ(run.colour_at(24, 4), bright);
  EXPECT_TRUE(run.shows(24, 7, "Scroll", normal));
  for (auto [col, word] :
       {std::pair{18, "Delete"}, {29, "Edit"}, {38, "Return"}, {49, "List"}, {58, "New"}, {66, "Find"}, {75, "Page"}}) {
    // The key letter is bright and the rest of the word normal.
    EXPECT_TRUE(run.shows(24, col, std::string(word).substr(0, 1), bright)) << word;
    EXPECT_TRUE(run.shows(24, col + 1, std::string(word).substr(1), normal)) << word;
  }

  // P asks for page 2; the run is taken from open_recipe_browser with the key queued here.
  run.keys().type("P");
  run.run({kostra::open_recipe_browser});
  EXPECT_TRUE(run.shows(8, 10, "RECIPE NUMBER: 1 "));
  EXPECT_TRUE(run.shows(8, 32, "NAME: CHILI"));
  // 2.0000 + 0.5000; a portion is 2.5000 / 10 = 0.2500.
  EXPECT_TRUE(run.shows(11, 20, "TOTAL BATCH COST:    $2.5000"));
  EXPECT_TRUE(run.shows(12, 15, "RECIPE IS USED BY THE:    PORTION"));
  EXPECT_TRUE(run.shows(13, 13, "PORTION (S) PER BATCH"));
  EXPECT_TRUE(run.shows(13, 36, ":    10.00"));
  EXPECT_TRUE(run.shows(14, 21, "PORTION COST"));
  EXPECT_TRUE(run.shows(14, 36, ":    $0.2500"));
  EXPECT_TRUE(run.shows(24, 75, "P", bright));
  // Page 2 clears the rows that held the lines.
  EXPECT_EQ(run.text_at(5, 1, 80), std::string(80, ' '));

  run.keys().type("PP");
  run.run({kostra::open_recipe_browser});
  EXPECT_TRUE(run.shows(5, 23, "TSP     @  $0.1667"));  // P twice: page 1 again
}

// Page 2 writes the use unit whole after "RECIPE IS USED BY THE:", and
// without its trailing blanks before " (S) PER BATCH" and " COST".
TEST(RecipeBrowser, PageTwoTrimsTheUseUnitBeforeItsWords) {
  const struct {
    const char* unit;
    const char* stored;
  } cases[] = {{"CUP", "CUP    "}, {"WT. OZ.", "WT. OZ."}, {"FL OZ", "FL OZ  "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    KostraRun run;
    put_example_inventory(run.folder());
    run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12.0f}, {2, 2.0f}}, c.unit, 10.0f));
    open_browser(run);
    run.keys().type("P");
    run.run({kostra::open_recipe_browser});
    const std::string unit = c.unit;
    EXPECT_TRUE(run.shows(12, 15, "RECIPE IS USED BY THE:    " + std::string(c.stored))) << run.screen().dump();
    // The blanks bring the colon to column 36, which is 13 + 23. For CUP, "CUP (S) PER BATCH" is
    // 17 wide, so 23 − 3 − 14 = 6 blanks.
    EXPECT_TRUE(run.shows(13, 13, unit + " (S) PER BATCH" + std::string(23 - unit.size() - 14, ' ') + ":    10.00"))
        << run.screen().dump();
    // Likewise from column 21: "CUP COST" is 8 wide, so 15 − 3 − 5 = 7 blanks, and the colon again
    // lands at 36.
    EXPECT_TRUE(run.shows(14, 21, unit + " COST" + std::string(15 - unit.size() - 5, ' ') + ":    $0.2500"))
        << run.screen().dump();
  }
}

TEST(RecipeBrowser, ZeroPackCountAndZeroYieldCostNothing) {
  KostraRun run;
  put_example_inventory(run.folder());
  // Ingredient 3 has a pack count of 0; its line is shown costed at 0.0000.
  run.folder().put("INV.DTA", 3, testing_support::make_ingredient(3, "NO PACKS", 10.0f, 0.0f, 5.0f, "CUP"));
  // Yield 0; the first line uses TOMATO SAUCE, at 2 × 0.2500.
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "STEW", {{2, 2.0f}, {3, 4.0f}}, "CUP", 0.0f));
  open_browser(run);
  EXPECT_TRUE(run.shows(6, 15, "  4.00  CUP     @   0.0000 =   0.0000  NO PACKS"));
  run.keys().type("P");
  run.run({kostra::open_recipe_browser});
  EXPECT_TRUE(run.shows(11, 37, "    $0.5000"));  // only line 1 counts
  // With zero yield, the portion cost shows $0.0000.
  EXPECT_TRUE(run.shows(14, 39, "  $0.0000"));
}

TEST(RecipeBrowser, NineteenLinesFillRowsFiveToTwentyThree) {
  KostraRun run;
  put_example_inventory(run.folder());
  std::vector<std::pair<int, float>> lines;
  // Odd lines use ingredient 1 and even lines ingredient 2; line k has quantity k.
  for (int k = 1; k <= 19; ++k) lines.emplace_back(k % 2 == 1 ? 1 : 2, static_cast<float>(k));
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "BIG BATCH", lines, "CUP", 1.0f));
  open_browser(run);
  for (int k = 1; k <= 19; ++k) {
    char qty[8];
    // The six-wide, two-decimal form of the QTY column, such as " 19.00".
    std::snprintf(qty, sizeof qty, "%6.2f", static_cast<double>(k));
    EXPECT_TRUE(run.shows(k + 4, 15, qty)) << k;
    EXPECT_TRUE(run.shows(k + 4, 54, k % 2 == 1 ? "CHILI POWDER" : "TOMATO SAUCE")) << k;
  }
  EXPECT_TRUE(run.shows(24, 7, "Scroll"));
}

TEST(RecipeBrowser, ListEndsAtTheFirstEmptyLine) {
  KostraRun run;
  put_example_inventory(run.folder());
  store::Recipe r = make_recipe(1, "GAPPY", {{1, 1.0f}, {2, 1.0f}, {0, 5.0f}, {1, 7.0f}, {2, 8.0f}}, "CUP", 1.0f);
  run.folder().put("RECIPE2.DTA", 1, r);
  open_browser(run);
  EXPECT_TRUE(run.shows(6, 54, "TOMATO SAUCE"));
  EXPECT_EQ(run.text_at(7, 1, 80), std::string(80, ' '));
  run.keys().type("P");
  run.run({kostra::open_recipe_browser});
  EXPECT_TRUE(run.shows(11, 37, "    $0.4167"));  // 0.1667 + 0.25 only
}

TEST(RecipeBrowser, RefusedKeyBeepsAndReturnGoesToTheMainMenu) {
  KostraRun run;
  put_live(run, 1);
  open_browser(run);
  // x is no browser key.
  browse_from(run, 1, "x");
  EXPECT_EQ(run.beeps(), 1);
  // Lower-case r is taken as Return.
  browse_from(run, 1, "r");
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
}

// Find by number, with recipes 1 to 11 live and 12 deleted.
struct FindCase {
  const char* answer;
  int shows;  // 0: refused, asked again
};

class RecipeFind : public testing::TestWithParam<FindCase> {};

TEST_P(RecipeFind, AcceptsOnlyALiveRecipeNumber) {
  const FindCase& c = GetParam();
  KostraRun run;
  // Keeps the screen as it stands at a later key read, so the refused prompt can be checked after
  // the run.
  Screens screens(run);
  put_example_inventory(run.folder());
  for (int n = 1; n <= 11; ++n) put_live(run, n);
  run.folder().put("RECIPE2.DTA", 12, deleted_recipe());
  open_browser(run);
  // An accepted number shows its recipe at once, back under the normal select line.
  if (c.shows > 0) {
    browse_from(run, 2, std::string("F") + c.answer + "\n");
    EXPECT_EQ(run.beeps(), 0);
    EXPECT_TRUE(run.shows(1, 9, recipe_number(c.shows))) << run.screen().dump();
    EXPECT_TRUE(run.shows(24, 7, "Scroll"));
    // The select line from column 18: "Delete", five blanks, then "Edi".
    EXPECT_EQ(run.text_at(24, 18, 14), "D" + std::string("elete") + std::string(5, ' ') + "Edi");
    return;
  }
  // The keys are typed without running; the screen is taken at the key read that follows the
  // answer.
  run.keys().type(std::string("F") + c.answer + "\n");
  const console::ScreenModel& refused = screens.at_next_key();
  // An empty answer gives up: the recipe of before, its select line, page 2 next.
  browse_from(run, 2, "\nP");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(shows_on(refused, 24, 18, "Find recipe number: ")) << refused.dump();
  EXPECT_TRUE(shows_on(refused, 24, 38, "   "));           // the answer blanked
  EXPECT_TRUE(shows_on(refused, 1, 9, recipe_number(2)));  // the page stays under the prompt
  // Giving up leaves recipe 2 as the browser's recipe.
  EXPECT_EQ(run.state().recipe_browser.current_recipe, 2);
  EXPECT_TRUE(run.shows(8, 10, recipe_number(2))) << run.screen().dump();
}

// Leading blanks and trailing letters are passed over, and 6.6 is taken as 7. Refused are a letter
// first, 0 and negatives, 12 (deleted), 13 (past the file) and 40000.
INSTANTIATE_TEST_SUITE_P(Browser, RecipeFind,
                         testing::Values(FindCase{"7", 7}, FindCase{" 7", 7}, FindCase{"7x", 7}, FindCase{"6.6", 7},
                                         FindCase{"A", 0}, FindCase{"b7", 0}, FindCase{"0", 0}, FindCase{"-3", 0},
                                         FindCase{"12", 0}, FindCase{"13", 0}, FindCase{"40000", 0}));

TEST(RecipeBrowser, CancelledFindKeepsThePageAndRestoresTheNumber) {
  KostraRun run;
  for (int n = 1; n <= 3; ++n) put_live(run, n);
  open_browser(run);
  // Page 2, a refused number, then Enter: page 2 stays with its select line.
  browse_from(run, 3, "PF0\n\n");
  // The browser stays on recipe 3, with page 2 still on screen.
  EXPECT_EQ(run.state().recipe_browser.current_recipe, 3);
  EXPECT_TRUE(run.shows(8, 10, recipe_number(3)));
  // The select line is back in full, with its key letter bright.
  EXPECT_TRUE(run.shows(24, 7, "Scroll"));
  EXPECT_TRUE(run.shows(24, 18, "D", bright));
  EXPECT_TRUE(run.shows(24, 19, "elete", normal));
}

}  // namespace
