// The ingredient and recipe picker in entry mode: scrolling, the list switch,
// the shared inventory filter, using an item and its quantity.
#include <gtest/gtest.h>

#include "kostra/core/filters.h"
#include "tests/kostra/menu/menu_test_data.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace menu_test;
using testing_support::KostraRun;
using testing_support::make_ingredient;
using testing_support::make_recipe;

// The picker on line 1 of a new item named TEST, department 1.
const std::string to_picker = "MTEST\n1";

// Writes the inventory department record that the S option steps through: MEAT, PRODUCE and DAIRY
// in slots 1 to 3. The tests below expect index 1 for ALL and index k + 1 for slot k (PRODUCE is
// 3, DAIRY 4), so reordering these names changes those numbers.
void put_inventory_departments(KostraRun& run) {
  store::InventoryDepartments d;
  d.set_name(1, "MEAT");
  d.set_name(2, "PRODUCE");
  d.set_name(3, "DAIRY");
  // Slots 4 to 6 are written empty, so the record names only these three departments.
  for (int k = 4; k <= 6; ++k) d.set_name(k, "");
  run.folder().put("IDEPT.DTA", 1, d);
}

// Line 1 of a new item with an ingredient brought onto the pointer row, as
// a whole: the item's heading, the markers, the select area and nothing
// else; A marks bright white.
TEST(MenuPicker, WholeScreenWithAnIngredientOnTheRow) {
  // Two ingredients and no department record; one Up from the start brings record 2, FRENCH FRIES,
  // onto the pointer row, as the expected rows show.
  KostraRun run;
  put_example_inventory(run);
  run.run_keys(" " + to_picker + "<Up>");
  // On row 5 the colour list has A only under the two markers, so the ingredient text between them
  // is expected not bright.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "    MENU ITEM NUMBER:  1       NAME: TEST",
                                "",
                                "              QTY    MEASURE  PER MEAS.     COST              ITEM",
                                "             ------  -------  ---------   --------  -------------------------",
                                "         -->         WT. OZ. @  $0.3125             FRENCH FRIES             <--",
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
                                "         **************************** SELECT ****************************",
                                "",
                                "         ↑-- SCROLL FORWARD                 + -- USE THIS INGREDIENT",
                                "         ↓-- SCROLL BACKWARD                D -- DONE SELECTING",
                                "         F -- SCROLL FROM: INVENTORY        C -- CANCEL RECORD (NOT SAVED)",
                                "         S -- DEPT. TO SCROLL = ALL",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "..............AAA....AAAAAAA..AAAAAAAAA.....AAAA..............AAAA",
                                ".............AAAAAA..AAAAAAA..AAAAAAAAA...AAAAAAAA..AAAAAAAAAAAAAAAAAAAAAAAAA",
                                ".........AAA.................................................................AAA",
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
                                ".........AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  // No beep: with an ingredient to show, Up is an accepted key.
  EXPECT_EQ(run.beeps(), 0);
}

TEST(MenuPicker, UseNeedsAnItemOnTheRow) {
  KostraRun run;
  put_example_inventory(run);
  // The + comes before any ingredient is on the row and x is no picker key, so each gives one
  // beep; the Up after them shows that the picker still takes keys.
  run.run_keys(" " + to_picker + "+x<Up>");
  EXPECT_EQ(run.beeps(), 2);
  EXPECT_TRUE(run.shows(5, 22, "WT. OZ. @  $0.3125")) << run.screen().dump();
  EXPECT_TRUE(run.shows(5, 53, "FRENCH FRIES"));
}

TEST(MenuPicker, UsedItemShowsQuantityAndCostAndMovesOn) {
  KostraRun run;
  put_example_inventory(run);
  // Up then Down lands on GROUND BEEF PATTY, because Down steps back from record 2 to 1, and it is
  // used with quantity 1. Up brings FRENCH FRIES, used with an empty quantity. Down brings the
  // patty back for quantity 2. The uses fill rows 5, 6 and 7.
  run.run_keys(" " + to_picker + "<Up><Down>+1\n<Up>+\n<Down>+2\n");
  // Only the first line carries the dollar signs in its per-measure and cost columns; its cost is
  // 1.00 × 0.7500.
  EXPECT_EQ(run.text_at(5, 1, 80),
            repeat(13, ' ') + "  1.00  PORTION @  $0.7500 = $ 0.7500  " + store::fit("GROUND BEEF PATTY", 28))
      << run.screen().dump();
  // An empty quantity is a line of quantity 0.
  EXPECT_TRUE(run.shows(6, 14, "  0.00  WT. OZ. @   0.3125 =   0.0000  FRENCH FRIES"));
  // The same ingredient may be used again.
  EXPECT_TRUE(run.shows(7, 14, "  2.00  PORTION @   0.7500 =   1.5000  GROUND BEEF PATTY"));
  // With three lines used, the pointer markers stand on row 8, the next free row.
  EXPECT_TRUE(run.shows(8, 10, "-->", bright));
  EXPECT_TRUE(run.shows(8, 78, "<--", bright));
}

TEST(MenuPicker, QuantityPromptStandsAtTheStartOfTheRow) {
  KostraRun run;
  put_example_inventory(run);
  // The + alone, before any quantity is typed.
  run.run_keys(" " + to_picker + "<Up>+");
  // The prompt is written from column 1 of the pointer row, so its 13 characters cover the left
  // marker at column 10.
  EXPECT_TRUE(run.shows(5, 1, "ENTER QTY--> ")) << run.screen().dump();
}

TEST(MenuPicker, TwelfthLineGoesStraightToTheTotals) {
  KostraRun run;
  put_example_inventory(run);
  std::string lines;
  // Each pass uses the ingredient that one Up brings, with quantity 1. Up alternates between the
  // two records, so six lines of each are used, filling rows 5 to 16.
  for (int i = 0; i < 12; ++i) lines += "<Up>+1\n";
  // No D is typed: after the twelfth line the picker ends by itself and the screen moves on to the
  // totals.
  run.run_keys(" " + to_picker + lines);
  // 6 x 0.75 + 6 x 0.3125
  EXPECT_TRUE(run.shows(17, 14, repeat(64, '-'), bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(18, 25, "TOTAL FOOD COST    $6.3750", bright));
  // The selling-price prompt follows the total, and the area after its '=' is still blank.
  EXPECT_EQ(run.text_at(20, 1, 30), "CURRENT SELLING PRICE     =   ");
}

TEST(MenuPicker, SwitchingTheListTwiceBringsBackTheDepartmentOption) {
  KostraRun recipes;
  put_example_inventory(recipes);
  recipes.run_keys(" " + to_picker +
                   "<Up>"
                   "F");
  // F alone switches the list to batch recipes and clears the ingredient that Up had brought onto
  // the row.
  EXPECT_TRUE(recipes.shows(23, 10, "F -- SCROLL FROM: BATCH RECIPES")) << recipes.screen().dump();
  // For recipes, row 24, where the department option stood, is blank.
  EXPECT_EQ(recipes.text_at(24, 10, 40), repeat(40, ' '));
  // The pointer row is emptied between the markers, which stay bright.
  EXPECT_EQ(recipes.text_at(5, 14, 64), repeat(64, ' '));
  EXPECT_TRUE(recipes.shows(5, 10, "-->", bright));
  EXPECT_TRUE(recipes.shows(5, 78, "<--", bright));
  // The list choice is kept in the run state's menu_picker.
  EXPECT_EQ(recipes.state().menu_picker.picker_source, kostra::PickerSource::batch_recipes);

  KostraRun back;
  put_example_inventory(back);
  back.run_keys(" " + to_picker +
                "<Up>"
                "FF+");
  EXPECT_EQ(back.beeps(), 1);  // the switch took the item off the row
  // The blanks after INVENTORY show that the longer BATCH RECIPES text was fully overwritten.
  EXPECT_TRUE(back.shows(23, 10, "F -- SCROLL FROM: INVENTORY     ")) << back.screen().dump();
  // The department option comes back with its filter still at ALL.
  EXPECT_TRUE(back.shows(24, 10, "S -- DEPT. TO SCROLL = ALL"));
  // The + option names ingredients again.
  EXPECT_TRUE(back.shows(21, 45, "+ -- USE THIS INGREDIENT"));
  EXPECT_EQ(back.text_at(5, 14, 64), repeat(64, ' '));
}

TEST(MenuPicker, RecipesAreCostedPerMeasureAndReferencedAbove1000) {
  KostraRun run;
  put_example_inventory(run);
  // Recipe 1 costs 2 × 0.7500 + 4 × 0.3125 = 2.7500 a batch, which over a yield of 5 CUP is 0.5500
  // a CUP. Recipe 2 has yield 0, and its per-measure cost shows as 0.0000.
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "MEAT SAUCE", {{1, 2.0f}, {2, 4.0f}}, "CUP", 5.0f));
  run.folder().put("RECIPE2.DTA", 2, make_recipe(2, "NO YIELD SAUCE", {{1, 2.0f}}, "LADLE", 0.0f));
  // F switches to recipes, Up brings recipe 2, S is refused, and +2 uses recipe 2. Up then wraps
  // to recipe 1, which is used with quantity 1. D ends selecting, and the keys after it take the
  // item into MENU2.DTA record 1.
  run.run_keys(" " + to_picker + "F<Up>S+2\n" + "<Up>+1\nD4\n\n\nS");
  EXPECT_EQ(run.beeps(), 1);  // no department filter for recipes
  store::MenuItem saved = stored_item(run, 1);
  // A recipe line is stored as 1000 plus the recipe's number, so recipe 2 becomes 1002 and recipe
  // 1 becomes 1001.
  EXPECT_EQ(saved.line_item(1), 1002);
  EXPECT_EQ(saved.line_item(2), 1001);
  EXPECT_EQ(saved.line_qty(2), 1.0f);
  // Row 5 is recipe 2, with the dollar signs; 2 × 0.0000 costs nothing.
  EXPECT_EQ(run.text_at(5, 14, 39), "  2.00  LADLE   @  $0.0000 = $ 0.0000  ") << run.screen().dump();
  EXPECT_EQ(run.text_at(6, 14, 39), "  1.00  CUP     @   0.5500 =   0.5500  ");
}

TEST(MenuPicker, ScrollsTheInventoryUnderTheBrowsersFilter) {
  // One Up and two Ups, each from a fresh run.
  for (int ups : {1, 2}) {
    KostraRun run;
    put_inventory_departments(run);
    put_example_inventory(run, "MEAT", "PRODUCE");
    // A third ingredient in MEAT gives the MEAT filter two records to land on, 1 and 3.
    run.folder().put("INV.DTA", 3, make_ingredient(3, "BACON", 4.0f, 1, 8, "SLICE", "MEAT"));
    // The filter is set after start-up, which would set it back, and before the picker keys run.
    start_at_main_menu(run);
    // As the ingredient browser leaves the filter after one S.
    kostra::advance_inventory_filter(run.state().inventory_browser, run.state().files);
    std::string keys = to_picker;
    for (int k = 0; k < ups; ++k) keys += "<Up>";
    run_from_main_menu(run, keys);
    // The picker shows the filter that was set in the ingredient browser's state.
    EXPECT_TRUE(run.shows(24, 10, "S -- DEPT. TO SCROLL = MEAT")) << run.screen().dump();
    // FRENCH FRIES (PRODUCE) is stepped over both times; the second wraps.
    EXPECT_EQ(run.state().inventory_browser.current_ingredient, ups == 1 ? 3 : 1);
    EXPECT_TRUE(run.shows(5, 53, ups == 1 ? "BACON" : "GROUND BEEF PATTY"));
  }
}

TEST(MenuPicker, DepartmentChosenInThePickerHoldsForTheIngredientBrowser) {
  KostraRun run;
  put_inventory_departments(run);
  put_example_inventory(run, "MEAT", "PRODUCE");
  // From ALL, the first S moves the filter to MEAT and the second to PRODUCE.
  run.run_keys(" " + to_picker + "SS");
  EXPECT_TRUE(run.shows(24, 33, "PRODUCE  ")) << run.screen().dump();
  // The state keeps the department padded to eight characters; index 3 is PRODUCE's slot 2 plus
  // one.
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, "PRODUCE ");
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_index, 3);
  // After the change, the scroll anchor is at record 1.
  EXPECT_EQ(run.state().inventory_browser.scroll_anchor, 1);
  // The filter test takes the name as the state holds it, blank-padded.
  EXPECT_TRUE(kostra::inventory_filter_passes(run.state().inventory_browser, "PRODUCE "));
  EXPECT_FALSE(kostra::inventory_filter_passes(run.state().inventory_browser, "MEAT    "));
}

// A department no ingredient has: both scans end with the beep and "ALL",
// whether the anchor is a record they stand on or one beyond the data.
TEST(MenuPicker, FilterWithoutIngredientsFallsBackToAll) {
  // Both scan directions, each started from records that exist (1 and 2) and from 40, which is
  // beyond the two records.
  for (std::string key : {"<Up>", "<Down>"}) {
    for (int anchor : {1, 2, 40}) {
      KostraRun run;
      put_inventory_departments(run);
      put_example_inventory(run, "MEAT", "PRODUCE");
      start_at_main_menu(run);
      // DAIRY, index 4, is a department that neither ingredient has.
      run.state().inventory_browser.inv_scroll_dept = "DAIRY   ";
      run.state().inventory_browser.inv_scroll_index = 4;
      run.state().inventory_browser.scroll_anchor = anchor;
      run_from_main_menu(run, to_picker + key);
      const std::string why = "key " + std::to_string(key[0]) + " anchor " + std::to_string(anchor);
      // One beep, when the scan gives up and the filter goes back to ALL.
      EXPECT_EQ(run.beeps(), 1) << why;
      EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, "ALL") << why;
      EXPECT_EQ(run.state().inventory_browser.inv_scroll_index, 1) << why;
      EXPECT_TRUE(run.shows(24, 33, "ALL      ")) << why << run.screen().dump();
      // After the fallback, row 5 holds an ingredient line again.
      EXPECT_TRUE(run.shows(5, 22, "@") || run.shows(5, 30, "@")) << why;
      EXPECT_EQ(run.text_at(1, 38, 4), "TEST") << why;  // still building the item
    }
  }
}

// With no live ingredient the picker is left for the new-ingredient entry and
// the item being built is dropped unsaved.
TEST(MenuPicker, EmptyInventoryLeavesForTheNewIngredientEntry) {
  for (std::string key : {"<Up>", "<Down>"}) {
    KostraRun run;
    // There are no data files at all, so both keys find no live ingredient.
    run.run_keys(" " + to_picker + key);
    // The item TEST is not stored.
    EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 0);
    // The picker's SELECT banner is gone.
    EXPECT_FALSE(run.shows(19, 10, "****")) << run.screen().dump();
    EXPECT_TRUE(run.shows(4, 13, "NEW ITEM NAME     : ")) << run.screen().dump();
  }
}

// Every ingredient deleted and an inventory filter in force: backward, each
// wrap below record 1 counts a pass, so the filter gives up (beep, "ALL")
// before the scan leaves; forward, four wraps leave with the filter as it was.
TEST(MenuPicker, DeletedInventoryUnderAFilterLeavesForTheNewIngredientEntry) {
  // What each direction is expected to give: the number of beeps and the filter left in the state.
  struct Case {
    std::string key;
    int beeps;
    std::string filter_after;
  };
  for (const Case& c : std::vector<Case>{{"<Down>", 1, "ALL"}, {"<Up>", 0, "DAIRY   "}}) {
    SCOPED_TRACE(c.key);
    KostraRun run;
    put_inventory_departments(run);
    for (int n = 1; n <= 2; ++n) {
      // Both records take item number 999 and department DAIRY, so the DAIRY filter matches only
      // records that are not live.
      store::Ingredient deleted = make_ingredient(n, "GONE", 1.0f, 1, 1, "EACH", "DAIRY");
      deleted.set_item_no(999);
      run.folder().put("INV.DTA", n, deleted);
    }
    // The filter is set between start-up and the picker's keys, as in the tests above.
    start_at_main_menu(run);
    run.state().inventory_browser.inv_scroll_dept = "DAIRY   ";
    run.state().inventory_browser.inv_scroll_index = 4;
    run_from_main_menu(run, to_picker + c.key);
    const std::string why = "key " + std::to_string(c.key[0]);
    EXPECT_EQ(run.beeps(), c.beeps) << why;
    EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, c.filter_after) << why;
    // Either way, the item is dropped and nothing is written.
    EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 0) << why;
    EXPECT_TRUE(run.shows(4, 13, "NEW ITEM NAME     : ")) << why << run.screen().dump();
  }
}

// The same with the batch-recipe list and no live recipe: the new-recipe entry.
TEST(MenuPicker, EmptyRecipeListLeavesForTheNewRecipeEntry) {
  KostraRun run;
  put_example_inventory(run);
  // There is no recipe file, so F then Up scans an empty list.
  run.run_keys(" " + to_picker + "F<Up>");
  EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 0);
  EXPECT_TRUE(run.shows(9, 11, "PRESS <ENTER> TO CANCEL ADDING NEW RECIPE AND RETURN TO MAIN MENU"))
      << run.screen().dump();
}

TEST(MenuPicker, CancelWritesNothing) {
  KostraRun run;
  put_example_inventory(run);
  // One line is used before C, yet nothing reaches MENU2.DTA.
  run.run_keys(" " + to_picker + "<Up>+1\nC");
  EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 0);
  // C ends at the main menu, with its title bright.
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********", bright)) << run.screen().dump();
}

}  // namespace
