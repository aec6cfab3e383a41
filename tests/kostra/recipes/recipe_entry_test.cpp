// The new-recipe entry: numbering, pointer row, quantities, summary, saving.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "tests/kostra/recipes/recipe_fixture.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace recipe_tests;
using testing_support::make_ingredient;
using testing_support::make_recipe;

// Reads record n of RECIPE2.DTA.
store::Recipe saved_recipe(KostraRun& run, int n) { return run.folder().get<store::Recipe>("RECIPE2.DTA", n); }

// The worked example typed into a new recipe in an empty file: ingredient 1
// with quantity 12, ingredient 2 with quantity 2, then D.
const std::string example_lines = "CHILI\nF1\n+12\nF2\n+2\nD";

// A new recipe named, before the first line: the heading, the pointer row's
// markers and the select line, and nothing else; A marks bright white.
TEST(RecipeEntry, WholeScreenOfTheFirstPointerRow) {
  KostraRun run;
  put_example_inventory(run.folder());
  // With an empty recipe file, B goes straight to the name prompt. Tests that store recipes first
  // type N from the browser instead.
  run.run_keys(" BCHILI\n");
  // Only the markers of the blank pointer row, the column headings and the key letters of the
  // select line are bright.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "        RECIPE NUMBER: 1       NAME: CHILI",
                                "",
                                "               QTY    MEASURE  PER MEAS.     COST            ITEM",
                                "              ------  -------  ---------   --------  --------------------",
                                "         --->                                                             <---",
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
                                "     ↑↓ Scroll     + Use      Done      Cancel     Find      Select = ALL",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "...............AAA....AAAAAAA..AAAAAAAAA.....AAAA............AAAA",
                                "..............AAAAAA..AAAAAAA..AAAAAAAAA...AAAAAAAA..AAAAAAAAAAAAAAAAAAAA",
                                ".........AAAA.............................................................AAAA",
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
                                ".....AA............A..........A.........A..........A.........A",
                            },
                    }));
  // Naming the recipe must not beep.
  EXPECT_EQ(run.beeps(), 0);
}

TEST(RecipeEntry, WorkedExampleCostsEachLineAndTheBatch) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  // Leaves out the final D so that the capture shows the screen after the second line.
  run.keys().type(" B" + example_lines.substr(0, example_lines.size() - 1));
  const console::ScreenModel& lines = screens.at_next_key();
  // D ends the list, 4 picks PORTION from the description menu and 10 is the yield.
  run.keys().type("D410\n");
  const console::ScreenModel& closing = screens.at_next_key();
  run.keys().type("S");
  run.run();

  const console::ScreenModel& l = lines;
  EXPECT_TRUE(shows_on(l, 1, 9, recipe_number(1))) << l.dump();
  EXPECT_TRUE(shows_on(l, 1, 32, "NAME: CHILI"));
  EXPECT_TRUE(shows_on(l, 3, 16, "QTY", bright));
  // 12 × 0.1667 = 2.0000, with dollar signs on the first line.
  EXPECT_TRUE(shows_on(l, 5, 1, std::string(14, ' ') + " 12.00  TSP     @  $0.1667 = $ 2.0000  CHILI POWDER     "));
  // 2 × 0.2500 = 0.5000, shown without dollar signs.
  EXPECT_TRUE(shows_on(l, 6, 15, "  2.00  CUP     @   0.2500 =   0.5000  TOMATO SAUCE"));
  // A new pointer row on row 7, and the select line.
  EXPECT_TRUE(shows_on(l, 7, 10, "--->", bright));
  EXPECT_TRUE(shows_on(l, 7, 75, "<---", bright));
  // The two scroll arrows are held as the character codes 24 and 25, and both are bright.
  EXPECT_EQ(l.text_at(24, 6, 2), (std::string{24, 25}));
  EXPECT_EQ(l.at(24, 6).colour, bright);
  EXPECT_TRUE(shows_on(l, 24, 9, "Scroll", normal));
  // In each select word the first letter, the key, is bright and the rest of the word is normal.
  for (auto [col, word] : {std::pair{20, "+ Use"}, {31, "Done"}, {41, "Cancel"}, {52, "Find"}, {62, "Select = "}}) {
    std::string w = word;
    EXPECT_TRUE(shows_on(l, 24, col, w.substr(0, 1), bright)) << w;
    EXPECT_TRUE(shows_on(l, 24, col + 1, w.substr(1), normal)) << w;
  }
  EXPECT_TRUE(shows_on(l, 24, 71, "ALL"));

  const console::ScreenModel& c = closing;
  EXPECT_TRUE(shows_on(c, 8, 10, recipe_number(1))) << c.dump();
  EXPECT_TRUE(shows_on(c, 8, 32, "NAME: CHILI"));
  // 2.0 + 0.5 = 2.5.
  EXPECT_TRUE(shows_on(c, 11, 20, "TOTAL BATCH COST:    $2.5000"));
  EXPECT_TRUE(shows_on(c, 12, 15, "RECIPE IS USED BY THE:    PORTION"));
  EXPECT_TRUE(shows_on(c, 13, 12, "PORTION (S) PER BATCH"));
  EXPECT_TRUE(shows_on(c, 13, 36, ":    10.00 "));
  EXPECT_TRUE(shows_on(c, 14, 21, "PORTION COST"));
  // 2.5 / 10 portions = 0.25.
  EXPECT_TRUE(shows_on(c, 14, 36, ":    $0.2500"));
  EXPECT_EQ(c.text_at(15, 47, 33), std::string(33, ' '));  // the description menu is gone
  // The closing line offers Cancel, Redo and Save, each with a bright key letter.
  for (auto [col, word] : {std::pair{29, "Cancel"}, {39, "Redo"}, {47, "Save"}}) {
    std::string w = word;
    EXPECT_TRUE(shows_on(c, 24, col, w.substr(0, 1), bright)) << w;
    EXPECT_TRUE(shows_on(c, 24, col + 1, w.substr(1), normal)) << w;
  }

  store::Recipe r = saved_recipe(run, 1);
  // Slot 1 gives the record number 1001.
  EXPECT_EQ(r.number(), 1001);
  // The name is stored padded out to 25 characters.
  EXPECT_EQ(r.name(), store::fit("CHILI", 25));
  EXPECT_EQ(r.line_item(1), 1);
  EXPECT_EQ(r.line_qty(1), 12.0f);
  EXPECT_EQ(r.line_item(2), 2);
  EXPECT_EQ(r.line_qty(2), 2.0f);
  EXPECT_EQ(r.line_item(3), 0);
  EXPECT_EQ(r.use_unit(), "PORTION");
  EXPECT_EQ(r.yield(), 10.0f);
  // The browser shows the new recipe.
  EXPECT_TRUE(run.shows(1, 9, recipe_number(1)));
  EXPECT_TRUE(run.shows(24, 7, "Scroll"));
  EXPECT_EQ(run.beeps(), 0);
}

TEST(RecipeEntry, DescriptionMenuStoresTheChosenText) {
  // The stored text for menu digits 1 to 8, in that order, cut to seven characters.
  const char* stored[] = {"TSP", "CUP", "SLICE", "PORTION", "WT. OZ.", "FL. OZ.", "PIECE", "INDIVID"};
  for (int digit = 1; digit <= 8; ++digit) {
    KostraRun run;
    put_example_inventory(run.folder());
    // Each digit picks a description and 1 answers the yield.
    run.run_keys(" B" + example_lines + std::to_string(digit) + "1\nS");
    EXPECT_EQ(saved_recipe(run, 1).use_unit(), store::fit(stored[digit - 1], 7)) << digit;
  }
}

TEST(RecipeEntry, TypedDescriptionIsShownWholeAndStoredCut) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  run.keys().type(" B" + example_lines);
  const console::ScreenModel& menu = screens.at_next_key();
  // E lets a description be typed, and 4 is the yield.
  run.keys().type("EPORTIONS\n4\n");
  const console::ScreenModel& closing = screens.at_next_key();
  run.keys().type("S");
  run.run();
  const console::ScreenModel& m = menu;
  EXPECT_TRUE(shows_on(m, 12, 47, "  <-- Select best description", bright)) << m.dump();
  int row = 13;
  for (const char* choice : {"1 - TEASPOON", "2 - CUP", "3 - SLICE", "4 - PORTION", "5 - OUNCE (WT)", "6 - OUNCE (FL)",
                             "7 - PIECE", "8 - INDIVIDUAL"})
    EXPECT_TRUE(shows_on(m, row++, 53, choice, normal)) << choice;
  EXPECT_TRUE(shows_on(m, 22, 53, "E - ENTER A DESCRIPTION"));
  EXPECT_TRUE(shows_on(m, 23, 53, "C - CANCEL NEW RECORD"));

  const console::ScreenModel& c = closing;
  EXPECT_TRUE(shows_on(c, 12, 41, "PORTIONS ")) << c.dump();
  EXPECT_TRUE(shows_on(c, 13, 12, "PORTIONS (S) PER BATCH"));
  // The cost label and the stored value use only the first seven characters, "PORTION".
  EXPECT_TRUE(shows_on(c, 14, 21, "PORTION COST"));
  EXPECT_EQ(saved_recipe(run, 1).use_unit(), "PORTION");
}

TEST(RecipeEntry, RedoDropsTheFirstAttempt) {
  KostraRun run;
  put_example_inventory(run.folder());
  // The first attempt takes description 1 and yield 5, then R restarts at the name. The second
  // attempt stores one line of ingredient 2, description 2 and yield 4.
  run.run_keys(" B" + example_lines + "15\nR" + "SHORT\nF2\n+3\nD24\nS");
  store::Recipe r = saved_recipe(run, 1);
  EXPECT_EQ(r.name(), store::fit("SHORT", 25));
  EXPECT_EQ(r.line_item(1), 2);
  EXPECT_EQ(r.line_qty(1), 3.0f);
  EXPECT_EQ(r.line_item(2), 0);
  EXPECT_EQ(r.line_qty(2), 0.0f);
  EXPECT_EQ(r.use_unit(), store::fit("CUP", 7));
  EXPECT_EQ(r.yield(), 4.0f);
  // Exactly one 152-byte record is written, so the redone attempt replaces the first instead of
  // adding a record.
  EXPECT_EQ(run.folder().size_of("RECIPE2.DTA"), 152);
}

TEST(RecipeEntry, NineteenLinesGoToTheSummaryAndUseTheSplitLayout) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  std::string keys = " BBIG\n";
  // The up arrow alternates between ingredients 2 and 1.
  for (int k = 1; k <= 19; ++k) keys += "<Up>+" + std::to_string(k) + "\n";
  run.keys().type(keys);
  // After the nineteenth line the description menu opens without a D.
  const console::ScreenModel& summary = screens.at_next_key();
  // 2 picks CUP and 1 is the yield.
  run.keys().type("21\nS");
  run.run();
  EXPECT_TRUE(shows_on(summary, 12, 47, "  <-- Select best description")) << summary.dump();

  std::vector<unsigned char> bytes = run.folder().bytes_of("RECIPE2.DTA");
  ASSERT_EQ(bytes.size(), 152u);
  EXPECT_EQ(bytes[130], 2);  // line 19: ingredient 2
  EXPECT_EQ(bytes[131], 0);
  float qty19;
  std::memcpy(&qty19, &bytes[148], 4);
  EXPECT_EQ(qty19, 19.0f);
  EXPECT_EQ(bytes[27 + 2 * 13], 1);  // line 14: ingredient 1, at the end of the first block
  float qty14;
  std::memcpy(&qty14, &bytes[55 + 4 * 13], 4);
  EXPECT_EQ(qty14, 14.0f);
  EXPECT_EQ(bytes[122], 2);  // line 15: first of the second block
  EXPECT_EQ(store::recipe_line_count(saved_recipe(run, 1)), 19);
}

TEST(RecipeEntry, EmptyNameReturnsToTheMainMenuWithoutWriting) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  run.keys().type(" B");
  const console::ScreenModel& name = screens.at_next_key();
  // A bare Enter at the name prompt cancels the new recipe.
  run.keys().type("\n");
  run.run();
  const console::ScreenModel& n = name;
  EXPECT_TRUE(shows_on(n, 1, 32, "NAME: ")) << n.dump();
  EXPECT_TRUE(shows_on(n, 1, 63, "<--TYPE NAME, THEN", bright));
  EXPECT_TRUE(shows_on(n, 2, 67, "PRESS <ENTER>", bright));
  EXPECT_TRUE(shows_on(n, 9, 11, "PRESS <ENTER> TO CANCEL ADDING NEW RECIPE AND RETURN TO MAIN MENU", bright));
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
  // Nothing is written.
  EXPECT_EQ(run.folder().size_of("RECIPE2.DTA"), 0);
}

struct NumberCase {
  const char* file;  // L live, D deleted
  // The slot the new recipe is expected to take.
  int new_number;
};

class NewRecipeNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(NewRecipeNumber, TakesTheLowestSlotThatIsNotLive) {
  KostraRun run;
  put_example_inventory(run.folder());
  std::string file = GetParam().file;
  // The i-th letter makes record i + 1 either live or deleted.
  for (std::size_t i = 0; i < file.size(); ++i) {
    int n = static_cast<int>(i) + 1;
    run.folder().put("RECIPE2.DTA", n,
                     file[i] == 'L' ? make_recipe(n, "R", {{1, 1.0f}}, "CUP", 1.0f) : deleted_recipe());
  }
  // N starts a new recipe from the browser, which appears because the file holds records. Its one
  // line is ingredient 1 at quantity 1, then description 1, yield 1 and S.
  run.run_keys(" BNNEW\nF1\n+1\nD11\nS");
  int n = GetParam().new_number;
  EXPECT_TRUE(run.shows(1, 9, recipe_number(n))) << run.screen().dump();  // the browser shows it
  store::Recipe r = saved_recipe(run, n);
  // The stored number is the slot plus 1000.
  EXPECT_EQ(r.number(), n + 1000);
  EXPECT_EQ(r.name(), store::fit("NEW", 25));
  EXPECT_EQ(r.line_item(2), 0);
}

// LLD reuses the deleted slot 3, LLL appends slot 4, and LDL takes slot 2 even though a live
// record follows it.
INSTANTIATE_TEST_SUITE_P(RecipeEntry, NewRecipeNumber,
                         testing::Values(NumberCase{"LLD", 3}, NumberCase{"LLL", 4}, NumberCase{"LDL", 2}));

TEST(RecipeEntry, CancelGoesToTheMainMenuOnlyWhenThereIsNoRecipe) {
  {
    KostraRun run;
    put_example_inventory(run.folder());
    // 1 and 1 answer the description and the yield, then C cancels on the closing line.
    run.run_keys(" B" + example_lines + "11\nC");
    EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
    EXPECT_EQ(run.folder().size_of("RECIPE2.DTA"), 0);
  }
  {
    KostraRun run;
    put_example_inventory(run.folder());
    for (int n = 1; n <= 3; ++n) run.folder().put("RECIPE2.DTA", n, make_recipe(n, "R", {{1, 1.0f}}, "CUP", 1.0f));
    // The browser shows first, so N is needed before the lines.
    run.run_keys(" BN" + example_lines + "C");  // C of the description menu
    EXPECT_TRUE(run.shows(1, 9, recipe_number(1))) << run.screen().dump();
    // The three stored records are untouched: 3 × 152 bytes.
    EXPECT_EQ(run.folder().size_of("RECIPE2.DTA"), 3 * 152);
  }
}

TEST(RecipeEntry, PlusBeforeAnyIngredientIsShownBeeps) {
  KostraRun run;
  put_example_inventory(run.folder());
  // + is pressed while the pointer row shows no ingredient yet.
  run.run_keys(" BCHILI\n+");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(5, 10, "--->"));
  // The pointer row stays blank.
  EXPECT_EQ(run.text_at(5, 15, 60), std::string(60, ' '));
}

TEST(RecipeEntry, PointerFindAcceptsOnlyLiveIngredients) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  // Slot 3 holds a record numbered 999, which leaves it not live.
  run.folder().put("INV.DTA", 3, make_ingredient(999, "GONE", 1.0f, 1.0f, 1.0f));  // deleted
  run.keys().type(" BCHILI\nF");
  const console::ScreenModel& prompt = screens.at_next_key();
  // A single letter, 0, a deleted one and one past the end are refused.
  for (const char* refused : {"a\n", "0\n", "3\n", "4\n"}) run.keys().type(refused);
  // 2 is accepted and the find ends on ingredient 2.
  run.keys().type("2x\n");
  run.run();
  EXPECT_TRUE(shows_on(prompt, 24, 10, "Find inventory number: ")) << prompt.dump();
  EXPECT_TRUE(shows_on(prompt, 24, 40, "Press <Enter> to cancel find"));
  // Four beeps are expected in all.
  EXPECT_EQ(run.beeps(), 4);
  // Ingredient 2 costs 0.25 per cup.
  EXPECT_TRUE(run.shows(5, 23, "CUP     @  $0.2500")) << run.screen().dump();
  EXPECT_TRUE(run.shows(5, 54, "TOMATO SAUCE"));
  EXPECT_TRUE(run.shows(24, 9, "Scroll"));
}

TEST(RecipeEntry, UnmatchedFilterFallsBackToAll) {
  KostraRun run;
  Screens screens(run);
  store::InventoryDepartments depts;
  depts.set_name(1, "MEAT");
  run.folder().put("IDEPT.DTA", 1, depts);
  run.folder().put("INV.DTA", 1, make_ingredient(1, "MILK", 2.0f, 1.0f, 4.0f, "CUP", "DAIRY"));
  run.folder().put("INV.DTA", 2, make_ingredient(2, "CREAM", 3.0f, 1.0f, 4.0f, "CUP", "DAIRY"));
  // S switches the filter to MEAT, the only named department.
  run.keys().type(" BSAUCE\nS");
  const console::ScreenModel& filtered = screens.at_next_key();
  // No ingredient is in MEAT, so the scroll beeps and the filter falls back to ALL.
  run.keys().type("<Up>");
  run.run();
  EXPECT_TRUE(shows_on(filtered, 24, 71, "MEAT     ")) << filtered.dump();
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(24, 71, "ALL      "));
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, "ALL");
  EXPECT_TRUE(run.shows(5, 54, "MILK"));
}

TEST(RecipeEntry, BackwardScrollStepsOverNumbersPastTheInventory) {
  KostraRun run;
  put_example_inventory(run.folder());
  // A run with no keys sets up the state so that it can be changed before the next run.
  run.run_keys("");
  // current_ingredient is run-wide: it may name an ingredient of a larger
  // inventory, shown before the data path was changed.
  run.state().inventory_browser.current_ingredient = 50;
  run.keys().type("BCHILI\n<Down>");
  // The next run starts at the main menu.
  run.run({kostra::main_menu});
  EXPECT_TRUE(run.shows(5, 54, "TOMATO SAUCE")) << run.screen().dump();
  // Down steps backward from 50 over numbers with no record to ingredient 2, the last one held.
  EXPECT_EQ(run.state().inventory_browser.current_ingredient, 2);
}

// A find that is given up after a refused number leaves the ingredient on the
// pointer row as the one "+" uses, in a new recipe and in a line being changed.
struct GivenUpFindCase {
  const char* name;
  const char* keys;  // ending on the pointer row of line 1 showing an ingredient
  int shown;         // the ingredient on the pointer row
};

void PrintTo(const GivenUpFindCase& c, std::ostream* os) { *os << c.name; }

class GivenUpFind : public testing::TestWithParam<GivenUpFindCase> {};

TEST_P(GivenUpFind, PlusUsesTheIngredientOnThePointerRow) {
  const GivenUpFindCase& c = GetParam();
  KostraRun run;
  put_example_inventory(run.folder());
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12.0f}}, "PORTION", 10.0f));
  // F50 is refused, the empty entry gives up the find, and +3 uses the ingredient still shown.
  run.run_keys(std::string(" B") + c.keys + "F50\n\n+3\n");
  EXPECT_EQ(run.beeps(), 1);  // the refused 50
  EXPECT_EQ(run.state().inventory_browser.current_ingredient, c.shown);
  // 3 of the ingredient shown: 0.5 of ingredient 1 (0.1667 each), 0.75 of 2.
  EXPECT_TRUE(run.shows(5, 15, "  3.00")) << run.screen().dump();
  // 3 × 0.1667 = 0.5 and 3 × 0.25 = 0.75.
  EXPECT_TRUE(run.shows(5, 42, c.shown == 1 ? "= $ 0.5000" : "= $ 0.7500"));
}

INSTANTIATE_TEST_SUITE_P(RecipeEntry, GivenUpFind,
                         testing::Values(GivenUpFindCase{"NewRecipe", "NSOUP\n<Up>", 2},
                                         GivenUpFindCase{"ChangedLine", "EY", 1}),
                         [](const testing::TestParamInfo<GivenUpFindCase>& i) { return std::string(i.param.name); });

TEST(RecipeEntry, GivenUpFindSavesTheIngredientShown) {
  KostraRun run;
  put_example_inventory(run.folder());
  run.run_keys(
      " BSOUP\n<Up>"
      "F50\n\n+3\nD11\nS");
  store::Recipe r = saved_recipe(run, 1);
  EXPECT_EQ(r.line_item(1), 2);
  EXPECT_EQ(r.line_qty(1), 3.0f);
}

TEST(RecipeEntry, DepartmentKeyLeavesTheBrowserAnchorAlone) {
  KostraRun run;
  put_example_inventory(run.folder());
  // Only the ingredient browser and the picker set the anchor their scrolls
  // are measured from; the pointer row keeps one of its own.
  run.run_keys(" BSOUP\n<Up>S");
  // The up arrow left the browser's scroll index on 2.
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_index, 2);
  EXPECT_FALSE(run.state().inventory_browser.scroll_anchor.has_value());
}

// Scrolls that find no usable ingredient end the screen without writing and
// open the new-ingredient entry.
class NoUsableIngredient : public testing::TestWithParam<const char*> {};

TEST_P(NoUsableIngredient, ScrollEndsTheEntry) {
  KostraRun run;
  store::InventoryDepartments depts;
  depts.set_name(1, "MEAT");
  run.folder().put("IDEPT.DTA", 1, depts);
  // Both ingredients are numbered 999, so neither is live, and both are in MEAT.
  run.folder().put("INV.DTA", 1, make_ingredient(999, "GONE", 1.0f, 1.0f, 1.0f, "CUP", "MEAT"));
  run.folder().put("INV.DTA", 2, make_ingredient(999, "GONE TOO", 1.0f, 1.0f, 1.0f, "CUP", "MEAT"));
  run.run_keys(std::string(" BSOUP\n") + GetParam());
  // The pointer row is gone and the new-ingredient entry shows instead.
  EXPECT_FALSE(run.shows(5, 10, "--->")) << run.screen().dump();
  EXPECT_TRUE(run.shows(4, 13, "NEW ITEM NAME     : ")) << run.screen().dump();
  // No recipe is written.
  EXPECT_EQ(run.folder().size_of("RECIPE2.DTA"), 0);
}

// Up and down with every ingredient deleted, and down under a filter (where
// the count of passes would otherwise step over its limit).
INSTANTIATE_TEST_SUITE_P(RecipeEntry, NoUsableIngredient, testing::Values("<Up>", "<Down>", "S<Down>", "S<Up>"));

TEST(RecipeEntry, FullRecipeFileRefusesANewRecipe) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  std::vector<unsigned char> bytes;
  // 8998 live recipes, which the test expects the program to treat as a full file.
  for (int n = 1; n <= 8998; ++n) {
    store::Recipe r = make_recipe(n, "R", {{1, 1.0f}}, "CUP", 1.0f);
    bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  }
  // The records are written to the file as one block of raw bytes.
  run.folder().write_bytes("RECIPE2.DTA", bytes);
  run.keys().type(" BN");
  const console::ScreenModel& notice = screens.at_next_key();
  run.keys().type(" ");
  run.run();
  // The notice is checked on row 25.
  EXPECT_NE(notice.row_text(25).find("NO ROOM FOR MORE RECIPES"), std::string::npos) << notice.dump();
  EXPECT_EQ(run.folder().size_of("RECIPE2.DTA"), 8998L * 152);
  // After the notice the browser goes back to recipe 1.
  EXPECT_EQ(run.state().recipe_browser.current_recipe, 1);
  EXPECT_TRUE(run.shows(1, 9, recipe_number(1)));
}

TEST(RecipeEntry, FailedSaveIsReportedAndNothingIsShownAsSaved) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  // Every write fails with ENOSPC.
  testing_support::fail_writes(run.state().files, [](const std::string&, std::size_t) { return ENOSPC; });
  // 4 and 10 answer the description and the yield, and S tries to save.
  run.keys().type(" B" + example_lines + "410\nS");
  const console::ScreenModel& notice = screens.at_next_key();
  run.keys().type(" ");
  const console::ScreenModel& after = screens.at_next_key();
  // C on the closing line cancels the unsaved recipe and goes to the main menu.
  run.keys().type("C");
  run.run();
  EXPECT_NE(notice.row_text(25).find("NOTHING WAS SAVED"), std::string::npos) << notice.dump();
  // Back on the closing line with the recipe still on screen.
  EXPECT_TRUE(shows_on(after, 24, 47, "S", bright));
  EXPECT_TRUE(shows_on(after, 14, 39, "  $0.2500"));
  // The file stays empty.
  EXPECT_EQ(run.folder().size_of("RECIPE2.DTA"), 0);
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
}

}  // namespace
