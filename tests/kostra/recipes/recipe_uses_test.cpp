// Recipe deletion (refused while a live menu item names the recipe) and the
// where-used listing.
#include <gtest/gtest.h>

#include "tests/kostra/recipes/recipe_fixture.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace recipe_tests;
using testing_support::make_menu_item;
using testing_support::make_recipe;

// Stores recipe n as record n of RECIPE2.DTA with a single line of 2.0 of ingredient 1. Against
// the example inventory that line costs 2 × 24.00 / (6 × 24) = 2 × 0.1667 = $0.3333, which is the
// figure the question screen shows.
void put_recipe(KostraRun& run, int n, const std::string& name) {
  run.folder().put("RECIPE2.DTA", n, make_recipe(n, name, {{1, 2.0f}}, "CUP", 4.0f));
}

// Menu item n naming the given references; `deleted` keeps the references
// but carries the deletion mark.
void put_menu_item(KostraRun& run, int n, std::vector<std::pair<int, float>> lines, bool deleted = false) {
  // Menu item n goes to record n of MENU2.DTA. Its line references name a recipe as 1000 + recipe
  // number, the number a live recipe carries (1003 names recipe 3), while a plain 1 names
  // ingredient 1.
  store::MenuItem m = make_menu_item(n, "ITEM " + std::to_string(n), lines, 5.0f, 3.0f, 60.0f);
  // Number 999 is the deletion mark. The lines are kept as given, so only the mark decides whether
  // the item counts as a user.
  if (deleted) m.set_number(999);
  run.folder().put("MENU2.DTA", n, m);
}

// Items 7 and 12 name recipe 3 as 1003, and every other item names recipe 2. Item 5 is rewritten
// below to name recipe 3 but carry the deletion mark. Deleting recipe 3 must therefore be refused,
// with item 7 as the first live user.
TEST(RecipeDeletion, RefusedByTheLowestLiveMenuItemThatUsesIt) {
  KostraRun run;
  // Screens is built before run.run() so that its key observer sees every key that is read.
  Screens screens(run);
  put_example_inventory(run.folder());
  for (int n = 1; n <= 4; ++n) put_recipe(run, n, "RECIPE " + std::to_string(n));
  for (int n = 1; n <= 12; ++n)
    put_menu_item(run, n,
                  n == 7 || n == 12 ? std::vector<std::pair<int, float>>{{1, 1.0f}, {1003, 1.0f}}
                                    : std::vector<std::pair<int, float>>{{1002, 1.0f}},
                  n == 5);
  // Overwrites record 5 so the deleted item names recipe 3. Without this, item 5 would name recipe
  // 2 and its deletion mark would never be weighed against recipe 3.
  put_menu_item(run, 5, {{1003, 1.0f}}, true);  // deleted: does not count
  // Space passes the title and B opens the browser. The two Up keys bring it to recipe 3, the page
  // that the question screen then shows.
  run.keys().type(
      " B<Up><Up>"
      "D");
  // Asking before Y is typed registers the key number of Y. This reference therefore holds the
  // screen as it stood when Y was read, with the question on it. std::map keeps the reference
  // valid while later entries are added.
  const console::ScreenModel& question = screens.at_next_key();
  run.keys().type("Y");
  // Registered before the space is typed, so this holds the screen on which the refusal waits for
  // that space.
  const console::ScreenModel& refusal = screens.at_next_key();
  run.keys().type(" P");
  run.run();
  EXPECT_TRUE(shows_on(question, 24, 1, "                      Delete this batch recipe ?", bright)) << question.dump();
  EXPECT_TRUE(shows_on(question, 24, 49, " (Y / N)                      ", blinking));
  // The whole screen under the question: page 1 of the recipe with the
  // question in place of its select line; A marks bright white, B blinking.
  EXPECT_TRUE(testing_support::screen_matches(
      question, {
                    .rows =
                        {
                            "        RECIPE NUMBER: 3       NAME: RECIPE 3",
                            "",
                            "               QTY    MEASURE  PER MEAS.     COST            ITEM",
                            "              ------  -------  ---------   --------  --------------------",
                            "                2.00  TSP     @  $0.1667 = $ 0.3333  CHILI POWDER",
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
                            "                      Delete this batch recipe ? (Y / N)",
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
                            "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                        },
                }));
  // Item 7 is named because item 5, though lower and naming recipe 3, carries the deletion mark.
  EXPECT_TRUE(shows_on(refusal, 24, 8, "Not deleted.  Used in menu item  7 .     Press any key to continue.", bright))
      << refusal.dump();
  EXPECT_EQ(run.beeps(), 1);
  // The use scan leaves the menu browser on the item where it stopped.
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 7);
  // The refused recipe keeps its live number 1003.
  EXPECT_EQ(run.folder().get<store::Recipe>("RECIPE2.DTA", 3).number(), 1003);
  EXPECT_TRUE(run.shows(8, 10, recipe_number(3)));  // page 1 came back, P gave page 2
}

// N keeps the recipe and the page under the question: page 2 stays, and from
// page 1 the P that follows still gives page 2.
struct KeptCase {
  // The whole key script, starting from the title screen.
  const char* keys;
  // Beeps the script is expected to give.
  int beeps;
};

class RecipeDeletionKept : public testing::TestWithParam<KeptCase> {};

TEST_P(RecipeDeletionKept, NoKeepsTheRecipeAndItsPage) {
  KostraRun run;
  put_example_inventory(run.folder());
  put_recipe(run, 1, "SOUP");
  run.run_keys(GetParam().keys);
  EXPECT_EQ(run.beeps(), GetParam().beeps);
  EXPECT_TRUE(run.shows(11, 20, "TOTAL BATCH COST:")) << run.screen().dump();  // page 2
  EXPECT_TRUE(run.shows(24, 4, std::string{24, 25} + " Scroll"));
  EXPECT_EQ(run.text_at(24, 49, 4), "List");
  // Still 1001, the live number of recipe 1.
  EXPECT_EQ(run.folder().get<store::Recipe>("RECIPE2.DTA", 1).number(), 1001);
}

// In " BPDxN", P reaches page 2, D asks, x is neither Y nor N and gives the one beep, and N keeps
// the recipe. In " BDNP", D asks on page 1, N keeps the recipe and P then reaches page 2, with no
// beep.
INSTANTIATE_TEST_SUITE_P(RecipeDeletion, RecipeDeletionKept,
                         testing::Values(KeptCase{" BPDxN", 1}, KeptCase{" BDNP", 0}));

// Item 1 names recipe 1 but is deleted, and item 2 names only ingredient 1, so the deletion goes
// ahead.
TEST(RecipeDeletion, UseByADeletedMenuItemDoesNotBlock) {
  KostraRun run;
  put_example_inventory(run.folder());
  put_recipe(run, 1, "SOUP");
  put_recipe(run, 2, "STEW");
  put_menu_item(run, 1, {{1001, 1.0f}}, true);
  put_menu_item(run, 2, {{1, 1.0f}});
  run.run_keys(" BDY");
  // A deleted recipe gets number 9999 and has its first line's item cleared to 0. The name, unit
  // and remaining bytes are left as they were.
  store::Recipe r = run.folder().get<store::Recipe>("RECIPE2.DTA", 1);
  EXPECT_EQ(r.number(), 9999);
  EXPECT_EQ(r.line_item(1), 0);
  EXPECT_EQ(r.line_qty(1), 2.0f);  // the rest keeps its bytes
  EXPECT_EQ(r.name(), store::fit("SOUP", 25));
  EXPECT_EQ(r.use_unit(), store::fit("CUP", 7));
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 3);  // the scan ended past the menu items
  EXPECT_TRUE(run.shows(1, 32, "NAME: STEW"));               // the next live recipe
}

// With no other recipe left to show, the browser opens the entry of a new recipe under number 1.
TEST(RecipeDeletion, DeletingTheOnlyRecipeOpensTheEntry) {
  KostraRun run;
  put_example_inventory(run.folder());
  put_recipe(run, 1, "SOUP");
  run.run_keys(" BDY");  // MENU2.DTA is empty
  EXPECT_EQ(run.folder().get<store::Recipe>("RECIPE2.DTA", 1).number(), 9999);
  // With MENU2.DTA empty, the scan ends at item 1, having passed no items.
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 1);
  EXPECT_TRUE(run.shows(1, 63, "<--TYPE NAME, THEN", bright));
  EXPECT_TRUE(run.shows(1, 9, recipe_number(1)));
}

TEST(RecipeDeletion, FailedWriteIsReportedAndTheRecipeStays) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  put_recipe(run, 1, "SOUP");
  // The callback returns 28 for every call, so storing the deletion mark fails.
  testing_support::fail_writes(run.state().files, [](const std::string&, std::size_t) { return 28; });
  run.keys().type(" BDY");
  // Registered before the space is typed, so this is the screen on which the failure notice waits
  // for a key.
  const console::ScreenModel& notice = screens.at_next_key();
  run.keys().type(" ");
  run.run();
  EXPECT_NE(notice.row_text(25).find("NOTHING WAS SAVED"), std::string::npos) << notice.dump();
  // The recipe on file still carries its live number.
  EXPECT_EQ(run.folder().get<store::Recipe>("RECIPE2.DTA", 1).number(), 1001);
  EXPECT_TRUE(run.shows(1, 32, "NAME: SOUP"));
}

// The cell the uses listing shows for menu item n: the name fitted to 25 columns, three spaces,
// the number and a space. For n = 7 that is "ITEM 7" padded to 25 columns followed by "   7 ".
std::string entry(int n) {
  std::string name = store::fit("ITEM " + std::to_string(n), 25);
  return name + "  " + " " + std::to_string(n) + " ";
}

TEST(RecipeUses, ThirtyFiveUsersFillTwoPages) {
  KostraRun run;
  Screens screens(run);
  put_example_inventory(run.folder());
  put_recipe(run, 1, "HOUSE DRESSING");
  // Items 1 to 37: 10 is deleted, 20 does not use the recipe, 1 names it
  // twice: 35 users.
  for (int n = 1; n <= 37; ++n) {
    // Item 20 names only ingredient 1; every other item names recipe 1 as 1001.
    std::vector<std::pair<int, float>> lines{{n == 20 ? 1 : 1001, 1.0f}};
    if (n == 1) lines.push_back({1001, 2.0f});
    put_menu_item(run, n, lines, n == 10);
  }
  // L lists the uses of the recipe shown. page1 is the screen on which the key after L is read,
  // and page2 the one on which the key after that is read.
  run.keys().type(" BL");
  const console::ScreenModel& page1 = screens.at_next_key();
  run.keys().type(" ");
  const console::ScreenModel& page2 = screens.at_next_key();
  run.keys().type(" P");
  run.run();

  for (const console::ScreenModel* page : {&page1, &page2}) {
    EXPECT_TRUE(
        shows_on(*page, 1, 10, "LISTING ALL USES OF " + store::fit("HOUSE DRESSING", 25) + "   RECIPE NUMBER  1 "))
        << page->dump();
    EXPECT_TRUE(shows_on(*page, 3, 13, "MENU ITEM NAME", bright));
    EXPECT_TRUE(shows_on(*page, 3, 34, "NUMBER", bright));
    EXPECT_TRUE(shows_on(*page, 3, 50, "MENU ITEM NAME", bright));
    EXPECT_TRUE(shows_on(*page, 3, 71, "NUMBER", bright));
    EXPECT_TRUE(shows_on(*page, 4, 8, "-------------------------", bright));
    EXPECT_TRUE(shows_on(*page, 4, 45, "------------------------", bright));
  }
  // Users in order: 1-9, 11-19, 21-37; left then right, rows 5 to 21.
  std::vector<int> users;
  for (int n = 1; n <= 37; ++n)
    if (n != 10 && n != 20) users.push_back(n);
  // Page 1 holds 34 users in 17 rows (5 to 21) of two columns. Entry i goes to row 5 + i / 2, in
  // column 8 or 45. So i = 33 lands at row 21, column 45, and users[33] is 36.
  for (std::size_t i = 0; i < 34; ++i) {
    int row = 5 + static_cast<int>(i / 2), col = i % 2 == 0 ? 8 : 45;
    EXPECT_TRUE(shows_on(page1, row, col, entry(users[i]))) << i << "\n" << page1.dump();
  }
  EXPECT_TRUE(shows_on(page1, 23, 28, "PRESS ANY KEY TO CONTINUE", bright));
  // The 35th user, item 37, starts page 2 on its own, leaving the right column blank.
  EXPECT_TRUE(shows_on(page2, 5, 8, entry(37))) << page2.dump();
  EXPECT_EQ(page2.text_at(5, 45, 30), std::string(30, ' '));
  EXPECT_TRUE(shows_on(page2, 23, 20, "LISTING COMPLETE.  PRESS ANY KEY TO CONTINUE.", bright));
  // The scan leaves the menu browser one past the last of the 37 items.
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 38);
  EXPECT_TRUE(run.shows(8, 32, "NAME: HOUSE DRESSING"));  // page 1 came back, then P
}

TEST(RecipeUses, EmptyMenuFileListsNothing) {
  KostraRun run;
  put_example_inventory(run.folder());
  put_recipe(run, 1, "SOUP");
  run.run_keys(" BL");
  EXPECT_TRUE(run.shows(1, 10, "LISTING ALL USES OF SOUP"));
  // Row 5, the first list row, stays blank when no menu item exists.
  EXPECT_EQ(run.text_at(5, 1, 80), std::string(80, ' '));
  EXPECT_TRUE(run.shows(23, 20, "LISTING COMPLETE.  PRESS ANY KEY TO CONTINUE.", bright));
}

}  // namespace
