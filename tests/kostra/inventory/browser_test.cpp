// The ingredient browser: record display, scrolling, the department filter
// and the find screen.
#include <gtest/gtest.h>

#include "tests/kostra/inventory/inventory_support.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace inventory_testing;
using testing_support::ExpectedScreen;
using testing_support::screen_matches;

// One ingredient as the browser shows it, and nothing else on the screen: A
// marks bright white, every other cell is grey.
TEST(InventoryBrowser, WholeScreenOfOneIngredient) {
  KostraRun run;
  store::Ingredient flour = make_ingredient(1, "FLOUR", 24, 6, 24, "CUP", "BAKERY");
  flour.set_cost_date("03-15-1990");
  run.folder().put("INV.DTA", 1, flour);
  run.run_keys(" I");
  EXPECT_TRUE(screen_matches(run.screen(),
                             ExpectedScreen{
                                 .rows =
                                     {
                                         "",
                                         "    COST DATE IS 03-15-90     INVENTORY ITEM NUMBER:  1",
                                         "",
                                         "            INVENTORY NAME    : FLOUR",
                                         "",
                                         "            THIS ITEM IS      : BAKERY",
                                         "            PURCHASED BY THE  : CASE",
                                         "            PACK PER CASE     :    6.00",
                                         "            PACKED BY THE     : CAN",
                                         "            COST PER CASE     :  $24.00",
                                         "",
                                         "       THIS ITEM USED BY THE  : CUP",
                                         "       CUP (S) PER CAN        :  24.00",
                                         "       COST PER CUP           :  $0.1667",
                                         "",
                                         "",
                                         "                  --------------------- SELECT ---------------------",
                                         "                  L -- LIST ALL USES OF FLOUR",
                                         "                  D -- DELETE THIS RECORD     ↑ -- SCROLL FORWARD",
                                         "                  E -- EDIT THIS RECORD       ↓ -- SCROLL BACKWARD",
                                         "                  N -- ENTER NEW ITEM         F -- FIND BY NUMBER",
                                         "                  R -- RETURN TO MENU         S -- DEPT. TO SCROLL = ALL",
                                     },
                                 .colours =
                                     {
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
                                         "..................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                     },
                             }));
  EXPECT_EQ(run.beeps(), 0);
}

TEST(InventoryBrowser, ShowsTheRecordWithItsCostPerUseUnit) {
  KostraRun run;
  store::Ingredient flour = make_ingredient(1, "FLOUR", 24, 6, 24, "CUP", "BAKERY");
  flour.set_cost_date("03-15-1990");
  run.folder().put("INV.DTA", 1, flour);
  run.run_keys(" I");
  EXPECT_TRUE(run.shows(2, 5, "COST DATE IS 03-15-90", normal));
  EXPECT_TRUE(run.shows(2, 31, "INVENTORY ITEM NUMBER:  1 "));
  EXPECT_TRUE(run.shows(4, 13, "INVENTORY NAME    : FLOUR               "));
  EXPECT_TRUE(run.shows(6, 13, "THIS ITEM IS      : BAKERY  "));
  EXPECT_TRUE(run.shows(7, 13, "PURCHASED BY THE  : CASE   "));
  EXPECT_TRUE(run.shows(8, 13, "PACK PER CASE     :    6.00"));
  EXPECT_TRUE(run.shows(9, 13, "PACKED BY THE     : CAN    "));
  EXPECT_TRUE(run.shows(10, 13, "COST PER CASE     :  $24.00"));
  EXPECT_TRUE(run.shows(12, 8, "THIS ITEM USED BY THE  : CUP    "));
  EXPECT_TRUE(run.shows(13, 8, "CUP (S) PER CAN        :  24.00"));
  EXPECT_TRUE(run.shows(14, 8, "COST PER CUP           :  $0.1667"));
  EXPECT_TRUE(run.shows(17, 19, "--------------------- SELECT ---------------------", bright));
  EXPECT_TRUE(run.shows(18, 19, "L -- LIST ALL USES OF FLOUR               ", normal));
  EXPECT_TRUE(run.shows(19, 19, "D -- DELETE THIS RECORD"));
  EXPECT_TRUE(run.shows(19, 47, "\x18 -- SCROLL FORWARD"));
  EXPECT_TRUE(run.shows(20, 19, "E -- EDIT THIS RECORD"));
  EXPECT_TRUE(run.shows(20, 47, "\x19 -- SCROLL BACKWARD"));
  EXPECT_TRUE(run.shows(21, 19, "N -- ENTER NEW ITEM"));
  EXPECT_TRUE(run.shows(21, 47, "F -- FIND BY NUMBER"));
  EXPECT_TRUE(run.shows(22, 19, "R -- RETURN TO MENU"));
  EXPECT_TRUE(run.shows(22, 47, "S -- DEPT. TO SCROLL = ALL"));
  EXPECT_EQ(run.beeps(), 0);
}

struct ScrollCase {
  std::vector<int> live, deleted;
  int start;
  bool up;
  int shown;
};

TEST(InventoryBrowser, ArrowsStepOverDeletedRecordsAndWrapAround) {
  const ScrollCase cases[] = {
      {{1, 2, 4}, {3}, 2, true, 4},  {{1, 2, 4}, {3}, 4, true, 1},     {{1, 2, 4}, {3}, 1, false, 4},
      {{1, 2, 4}, {3}, 4, false, 2}, {{1, 2, 3, 4}, {5}, 1, false, 4}, {{2, 3}, {1}, 2, false, 3},
      {{1, 3}, {2, 4}, 3, true, 1},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << (c.up ? " up" : " down"));
    KostraRun run;
    put_ingredients(run, c.live, c.deleted);
    start_at_main_menu(run);
    browse(run, c.start, c.up ? "<Up>" : "<Down>");
    EXPECT_TRUE(shows_ingredient(run, c.shown)) << "from " << c.start << (c.up ? " up" : " down") << "\n"
                                                << run.screen().dump();
    EXPECT_EQ(run.state().inventory_browser.current_ingredient, c.shown);
    EXPECT_EQ(run.beeps(), 0);
  }
}

TEST(InventoryBrowser, EmptyInventoryLeadsToTheNewIngredientForm) {
  KostraRun run;
  run.run_keys(" I");
  EXPECT_TRUE(shows_new_ingredient_form(run));
  EXPECT_TRUE(run.shows(2, 31, "INVENTORY ITEM NUMBER:  1 "));
}

// Scans that find no live ingredient at all, in both directions, end in the
// new-ingredient form.
TEST(InventoryBrowser, ScansWithNothingToShowEndInTheNewIngredientForm) {
  for (kostra::Next scan : {kostra::Next{kostra::browse_backward}, kostra::Next{kostra::browse_forward}}) {
    KostraRun run;
    put_ingredients(run, {}, {1, 2, 3});
    start_at_main_menu(run);
    run.state().inventory_browser.current_ingredient = 2;
    run.run(scan);
    EXPECT_TRUE(shows_new_ingredient_form(run)) << run.screen().dump();
    EXPECT_EQ(run.state().inventory_browser.current_ingredient, 1);
  }
}

// A filter under which nothing qualifies and whose anchor is no longer live:
// the anchor never stops the circle, so the scan ends after going round the
// file and falls back to "ALL" with a beep, as a fruitless filtered scroll
// does, instead of offering the new-ingredient form while ingredients exist.
TEST(InventoryBrowser, FilterWithADeletedAnchorFallsBackToAll) {
  for (kostra::Next scan : {kostra::Next{kostra::browse_backward}, kostra::Next{kostra::browse_forward}}) {
    KostraRun run;
    put_ingredients(run, {1, 2, 3}, {4});
    start_at_main_menu(run);
    run.state().inventory_browser.inv_scroll_dept = "NOWHERE ";
    run.state().inventory_browser.inv_scroll_index = 3;
    run.state().inventory_browser.scroll_anchor = 4;
    run.state().inventory_browser.current_ingredient = 2;
    run.run(scan);
    EXPECT_EQ(run.beeps(), 1);
    EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, "ALL");
    EXPECT_EQ(run.state().inventory_browser.inv_scroll_index, 1);
    EXPECT_FALSE(shows_new_ingredient_form(run)) << run.screen().dump();
    EXPECT_TRUE(run.shows(22, 70, "ALL")) << run.screen().dump();
  }
}

void put_departments(KostraRun& run) {
  store::InventoryDepartments depts;
  const char* names[] = {"DAIRY", "MEAT", "PRODUCE", "BAKERY", "DRY", "FROZEN"};
  for (int k = 1; k <= 6; ++k) depts.set_name(k, names[k - 1]);
  run.folder().put("IDEPT.DTA", 1, depts);
}

// Ingredients 1 to 9 in departments: 2 and 9 PRODUCE, 7 MEAT, the rest DAIRY.
void put_ingredients_in_departments(KostraRun& run) {
  put_departments(run);
  for (int n = 1; n <= 9; ++n) {
    std::string dept = n == 2 || n == 9 ? "PRODUCE" : n == 7 ? "MEAT" : "DAIRY";
    run.folder().put("INV.DTA", n, make_ingredient(n, "ITEM " + std::to_string(n), 1, 1, 1, "CUP", dept));
  }
}

TEST(InventoryBrowser, DepartmentFilterCyclesThroughTheSixNamesAndAll) {
  KostraRun run;
  put_ingredients_in_departments(run);
  start_at_main_menu(run);
  browse(run, 7, "S");
  EXPECT_TRUE(run.shows(22, 70, "DAIRY    "));
  EXPECT_EQ(run.state().inventory_browser.scroll_anchor, 7);
  run.keys().type("SS");
  run.run({kostra::show_ingredient});
  EXPECT_TRUE(run.shows(22, 70, "PRODUCE  "));
  EXPECT_TRUE(shows_ingredient(run, 7));  // the ingredient on screen stays
  run.keys().up();                        // the next PRODUCE item above 7
  run.run({kostra::show_ingredient});
  EXPECT_TRUE(shows_ingredient(run, 9));
  run.keys().up();  // wraps past the end
  run.run({kostra::show_ingredient});
  EXPECT_TRUE(shows_ingredient(run, 2));
  run.keys().down();
  run.run({kostra::show_ingredient});
  EXPECT_TRUE(shows_ingredient(run, 9));
  run.keys().type("SSSS");  // departments 4 to 6, then ALL
  run.run({kostra::show_ingredient});
  EXPECT_TRUE(run.shows(22, 47, "S -- DEPT. TO SCROLL = ALL      "));
  run.keys().type("S");  // and round again to department 1
  run.run({kostra::show_ingredient});
  EXPECT_TRUE(run.shows(22, 70, "DAIRY    "));
  EXPECT_EQ(run.beeps(), 0);
}

TEST(InventoryBrowser, FilterWithoutIngredientsBeepsAndFallsBackToAll) {
  for (bool up : {true, false}) {
    KostraRun run;
    put_ingredients_in_departments(run);
    start_at_main_menu(run);
    browse(run, 5, std::string("SSSS") + (up ? "<Up>" : "<Down>"));  // BAKERY: nobody
    EXPECT_EQ(run.beeps(), 1);
    EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, "ALL");
    EXPECT_EQ(run.state().inventory_browser.inv_scroll_index, 1);
    EXPECT_TRUE(run.shows(22, 47, "S -- DEPT. TO SCROLL = ALL      "));
    // The scan starts again under "ALL" from where the circle stopped.
    EXPECT_TRUE(shows_ingredient(run, 5)) << run.screen().dump();
  }
}

TEST(InventoryBrowser, FilterChosenHereIsInForceForTheOtherScreens) {
  KostraRun run;
  put_ingredients_in_departments(run);
  start_at_main_menu(run);
  browse(run, 1, "SSR");
  EXPECT_TRUE(shows_main_menu(run));
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, "MEAT    ");
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_index, 3);
  // Coming back resumes at the ingredient left, under the same filter.
  run.keys().type("I<Up>");
  run.run({kostra::main_menu});
  EXPECT_TRUE(shows_ingredient(run, 7));
}

// A refused deletion leaves its message on row 24 from column 17; each key
// that leaves the record or changes the filter takes it away first, a
// refused key does not.
TEST(InventoryBrowser, LeavingKeysBlankTheMessageLine) {
  struct Case {
    std::string key;
    int row, col;  // something the key leads to
    std::string text;
  };
  const Case cases[] = {
      {"<Up>", 2, 31, item_number_text(3)},
      {"<Down>", 2, 31, item_number_text(1)},
      {"S", 22, 70, "DAIRY   "},
      {"E", 17, 22, "-------------- SELECT --------------"},
      {"D", 23, 28, "Delete this record ?"},
      {"x", 24, 19, "Not deleted.  Item is used in recipe number  1 ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    KostraRun run;
    store::InventoryDepartments depts;
    depts.set_name(1, "DAIRY");
    run.folder().put("IDEPT.DTA", 1, depts);
    put_ingredients(run, {1, 2, 3});
    run.folder().put("RECIPE2.DTA", 1, testing_support::make_recipe(1, "SAUCE", {{2, 1}}, "CUP", 1));
    start_at_main_menu(run);
    browse(run, 2, "DY" + c.key);
    EXPECT_TRUE(run.shows(c.row, c.col, c.text)) << c.key << "\n" << run.screen().dump();
    if (c.key != "x") {
      EXPECT_EQ(run.text_at(24, 17, 55), std::string(55, ' ')) << c.key;
    }
  }
}

TEST(InventoryBrowser, ReturnGoesToTheMainMenuAndOtherKeysBeep) {
  KostraRun run;
  put_ingredients(run, {1, 2});
  start_at_main_menu(run);
  browse(run, 2, "xZ\x1b");
  EXPECT_EQ(run.beeps(), 3);
  EXPECT_TRUE(shows_ingredient(run, 2));
  run.keys().type("r");
  run.run({kostra::show_ingredient});
  EXPECT_TRUE(shows_main_menu(run));
}

// The find screen: what the typed line leads to, and where R goes after it.
struct FindCase {
  std::string typed;
  bool exists;
  int shown_after_return;  // the ingredient R shows afterwards
};

TEST(InventoryFind, NumbersThatDoNotExistAreAskedAgain) {
  const FindCase cases[] = {
      {"0", false, 3},      // below 1: the ingredient shown before the find
      {"5", false, 6},      // deleted: the next live one above it
      {"40000", false, 3},  // too large for a record number
      {"9", false, 1},      // past the end: the first of the file
      {"", false, 3},       // nothing typed
      {"6", true, 6},       // found
      {"2x", true, 2},      // the leading number of the line
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    KostraRun run;
    put_ingredients(run, {1, 2, 3, 4, 6}, {5});
    start_at_main_menu(run);
    browse(run, 3, "F");
    EXPECT_TRUE(run.shows(10, 58, "<--", bright));
    EXPECT_TRUE(run.shows(15, 17, "TYPE A NUMBER OR \"R\" TO RETURN TO LAST SCREEN", bright));
    EXPECT_TRUE(run.shows(17, 31, "THEN PRESS <ENTER>", bright));
    EXPECT_TRUE(run.shows(10, 27, "FIND INVENTORY NUMBER: "));
    run.keys().type_line(c.typed);
    run.run({kostra::find_ingredient});
    if (c.exists) {
      EXPECT_TRUE(shows_ingredient(run, c.shown_after_return)) << c.typed;
      EXPECT_EQ(run.beeps(), 0);
      continue;
    }
    EXPECT_EQ(run.beeps(), 1) << c.typed;
    EXPECT_TRUE(run.shows(10, 62, "DOES NOT EXIST", bright)) << c.typed;
    EXPECT_TRUE(run.shows(11, 62, "RE-ENTER, PLEASE", bright)) << c.typed;
    EXPECT_TRUE(run.shows(10, 50, "     ")) << c.typed;  // the answer is taken away
    // The find screen was started afresh above; the state carries over.
    run.keys().type_line("R");
    run.run({kostra::find_ingredient});
    EXPECT_TRUE(shows_ingredient(run, c.shown_after_return)) << c.typed << "\n" << run.screen().dump();
  }
}

}  // namespace
