// The menu item browser: display, pricing block, scrolling, filter, delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "tests/kostra/menu/menu_test_data.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace menu_test;
using testing_support::KostraRun;
using testing_support::make_menu_item;
using testing_support::make_recipe;

// The select box runs from row 20 to row 24 in two columns at 39 and 62. Row 24 ends with the
// department name the scroll is filtered to.
void expect_select_menu(const KostraRun& run, const std::string& filter) {
  EXPECT_TRUE(run.shows(20, 39, "----------------- SELECT -----------------", bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(21, 39, "D -- DELETE THIS ITEM", normal));
  EXPECT_TRUE(run.shows(21, 62, "E -- EDIT THIS ITEM", normal));
  EXPECT_TRUE(run.shows(22, 39, up_arrow() + " -- SCROLL FORWARD", normal));
  EXPECT_TRUE(run.shows(22, 62, "N -- ENTER NEW ITEM", normal));
  EXPECT_TRUE(run.shows(23, 39, down_arrow() + " -- SCROLL BACKWARD", normal));
  EXPECT_TRUE(run.shows(23, 62, "R -- RETURN TO MENU", normal));
  EXPECT_TRUE(run.shows(24, 39, "S -- DEPT. TO SCROLL = " + filter, normal));
}

// The item's name on row 1 tells which item is shown.
std::string shown_name(const KostraRun& run) { return run.text_at(1, 38, 25); }

TEST(MenuBrowser, ShowsTheExampleItemWithItsLinesAndPricingBlock) {
  KostraRun run;
  put_example_inventory(run);
  run.folder().put("MENU2.DTA", 1, hamburger_plate(1));
  // M opens the browser on menu item 1.
  run.run_keys(" M");

  EXPECT_TRUE(run.shows(1, 5, "MENU ITEM NUMBER:  1 ")) << run.screen().dump();
  EXPECT_TRUE(run.shows(1, 32, "NAME: HAMBURGER PLATE"));
  EXPECT_TRUE(run.shows(1, 68, "ENTREES"));
  // Column headings on row 3, each at its own column and bright.
  for (auto [col, text] : {std::pair{15, "QTY"}, {22, "MEASURE"}, {31, "PER MEAS."}, {45, "COST"}, {63, "ITEM"}})
    EXPECT_TRUE(run.shows(3, col, text, bright)) << text;
  EXPECT_TRUE(run.shows(4, 14, "------", bright));
  // The 25-dash rule under ITEM, matching the 25 columns an item name is fitted to.
  EXPECT_TRUE(run.shows(4, 53, repeat(25, '-'), bright));
  // The first line carries the dollar signs, the second does not.
  EXPECT_EQ(run.text_at(5, 14, 59), "  1.00  PORTION @  $0.7500 = $ 0.7500  GROUND BEEF PATTY   ");
  EXPECT_EQ(run.text_at(6, 14, 59), "  2.00  WT. OZ. @   0.3125 =   0.6250  FRENCH FRIES        ");
  // Pricing block from row 7, the row after the last line.
  EXPECT_TRUE(run.shows(7, 14, repeat(64, '-'), bright));
  // The food cost is 0.75 + 0.625 = 1.375. Against the selling price of 4.25 that is 1.375 / 4.25
  // = 32.35%.
  EXPECT_TRUE(run.shows(8, 1, "PRICE DATE 12-10-91"));
  EXPECT_TRUE(run.shows(8, 25, "TOTAL FOOD COST    $1.3750"));
  EXPECT_TRUE(run.shows(8, 51, "  32.35%"));
  EXPECT_EQ(run.row(9), repeat(80, ' '));
  EXPECT_TRUE(run.shows(10, 3, "CURRENT SELLING PRICE =   $4.25"));
  // Gross profit is price less food cost: 4.25 - 1.375 = 2.875.
  EXPECT_TRUE(run.shows(11, 3, "GROSS PROFIT ON ITEM  =   $2.8750"));
  EXPECT_EQ(run.row(12), repeat(80, ' '));
  EXPECT_TRUE(run.shows(13, 1, "DES. "));
  EXPECT_TRUE(run.shows(13, 6, "GP$", bright));
  EXPECT_TRUE(run.shows(13, 9, ", GP%"));
  // The desired gross profit figures, bright: $2.50 and 70%.
  EXPECT_TRUE(run.shows(13, 16, "  $2.5000", bright));
  EXPECT_TRUE(run.shows(13, 27, "  70.00%"));
  EXPECT_TRUE(run.shows(14, 1, "REQ. PRICE"));
  // Required price by dollars: food cost plus desired profit, 1.375 + 2.50 = 3.875, shown rounded
  // as $3.88.
  EXPECT_TRUE(run.shows(14, 16, "  $3.88", bright));
  // Required price by percentage: 1.375 / (1 - 0.70) = 4.583, shown as $4.58 in normal colour,
  // unlike the dollar figure.
  EXPECT_TRUE(run.shows(14, 27, "  $4.58", normal));
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "    MENU ITEM NUMBER:  1       NAME: HAMBURGER PLATE               ENTREES",
                                "",
                                "              QTY    MEASURE  PER MEAS.     COST              ITEM",
                                "             ------  -------  ---------   --------  -------------------------",
                                "               1.00  PORTION @  $0.7500 = $ 0.7500  GROUND BEEF PATTY",
                                "               2.00  WT. OZ. @   0.3125 =   0.6250  FRENCH FRIES",
                                "             ----------------------------------------------------------------",
                                "PRICE DATE 12-10-91     TOTAL FOOD COST    $1.3750  32.35%",
                                "",
                                "  CURRENT SELLING PRICE =   $4.25",
                                "  GROSS PROFIT ON ITEM  =   $2.8750",
                                "",
                                "DES. GP$, GP%    $2.5000    70.00%",
                                "REQ. PRICE       $3.88      $4.58",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "                                      ----------------- SELECT -----------------",
                                "                                      D -- DELETE THIS ITEM  E -- EDIT THIS ITEM",
                                "                                      ↑ -- SCROLL FORWARD    N -- ENTER NEW ITEM",
                                "                                      ↓ -- SCROLL BACKWARD   R -- RETURN TO MENU",
                                "                                      S -- DEPT. TO SCROLL = ALL",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "..............AAA....AAAAAAA..AAAAAAAAA.....AAAA..............AAAA",
                                ".............AAAAAA..AAAAAAA..AAAAAAAAA...AAAAAAAA..AAAAAAAAAAAAAAAAAAAAAAAAA",
                                "",
                                "",
                                ".............AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                ".....AAA.......AAAAAAAAA",
                                // The required price's field is blanked 8 columns wide in bright
                                // before its 7 columns are written: the blank after it is bright too.
                                "...............AAAAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "......................................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  expect_select_menu(run, "ALL");
  // A screen that only shows the item sounds no beep.
  EXPECT_EQ(run.beeps(), 0);
}

// With no lines the rule moves up to row 5, right after the heading rule, and the whole pricing
// block moves up two rows.
TEST(MenuBrowser, ItemWithoutLinesHasItsRuleOnRow5AndZeroFigures) {
  KostraRun run;
  // The last three arguments are selling price 1.00, desired gross profit $0.50 and desired gross
  // profit 0%.
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "WATER", {}, 1.0f, 0.5f, 0.0f));
  run.run_keys(" M");
  EXPECT_TRUE(run.shows(5, 14, repeat(64, '-'), bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(6, 25, "TOTAL FOOD COST    $0.0000"));
  EXPECT_TRUE(run.shows(6, 51, "   0.00%"));
  EXPECT_TRUE(run.shows(9, 27, "  $1.0000"));  // gross profit = price
  EXPECT_TRUE(run.shows(12, 16, "  $0.50"));   // required by dollars = desired gross profit
  EXPECT_TRUE(run.shows(12, 27, "  $0.00"));   // no food cost: no price by percentage
}

// Twelve lines take rows 5 to 16, the rule row 17 and the totals row 18. The required prices then
// land on row 24, beside the last row of the select box.
TEST(MenuBrowser, TwelveLinesEndTheBlockOnRow24) {
  KostraRun run;
  put_example_inventory(run);
  // Twelve lines of 1.00 of ingredient 1 at 0.75 give a food cost of 9.00.
  std::vector<std::pair<int, float>> lines(12, {1, 1.0f});
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "TWELVE", lines, 20.0f, 5.0f, 50.0f));
  run.run_keys(" M");
  // The twelfth line has no dollar signs; only the first line carries them.
  EXPECT_TRUE(run.shows(16, 14, "  1.00  PORTION @   0.7500 =   0.7500")) << run.screen().dump();
  EXPECT_TRUE(run.shows(17, 14, repeat(64, '-'), bright));
  EXPECT_TRUE(run.shows(18, 25, "TOTAL FOOD COST    $9.0000"));
  // 9.00 against a price of 20.00 is 45.00%.
  EXPECT_TRUE(run.shows(18, 51, "  45.00%"));
  EXPECT_TRUE(run.shows(24, 1, "REQ. PRICE"));
  // By dollars 9.00 + 5.00 = 14.00; by percentage 9.00 / (1 - 0.50) = 18.00.
  EXPECT_TRUE(run.shows(24, 16, " $14.00"));
  EXPECT_TRUE(run.shows(24, 27, " $18.00"));
  expect_select_menu(run, "ALL");
}

TEST(MenuBrowser, RecipeLinesCostTheBatchPerMeasureAndZeroWithoutYield) {
  KostraRun run;
  put_example_inventory(run);
  // Batch cost 2 x 0.75 + 4 x 0.3125 = 2.75; a yield of 5 gives 0.55 a CUP.
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "MEAT SAUCE", {{1, 2.0f}, {2, 4.0f}}, "CUP", 5.0f));
  // A yield of 0 costs the batch at 0 a measure instead of dividing by it.
  run.folder().put("RECIPE2.DTA", 2, make_recipe(2, "NO YIELD SAUCE", {{1, 2.0f}}, "LADLE", 0.0f));
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "SPAGHETTI", {{1002, 3.0f}, {1001, 2.0f}}, 5.0f, 2.0f, 0.0f));
  run.run_keys(" M");
  // The first line carries the dollar signs even when its cost is zero; it is the first line, not
  // the first costed line.
  EXPECT_EQ(run.text_at(5, 14, 64), "  3.00  LADLE   @  $0.0000 = $ 0.0000  " + store::fit("NO YIELD SAUCE", 25))
      << run.screen().dump();
  EXPECT_EQ(run.text_at(6, 14, 64), "  2.00  CUP     @   0.5500 =   1.1000  " + store::fit("MEAT SAUCE", 25));
  EXPECT_TRUE(run.shows(8, 25, "TOTAL FOOD COST    $1.1000"));
  EXPECT_TRUE(run.shows(14, 27, "  $0.00"));  // a desired percentage of 0 asks for no price
}

// Up steps to higher item numbers and Down to lower ones, stepping over deleted records and
// wrapping at either end.
TEST(MenuBrowser, ScrollsBothWaysWrappingOverTheLiveItems) {
  struct Case {
    std::vector<int> live;  // items 1..n, the others deleted
    int last;
    int start;
    std::vector<std::string> keys;
    std::vector<int> shown;
  };
  // Third case, from 3: Up to 5, Up wraps past the end to 1, Down wraps below 1 back to 5.
  const std::vector<Case> cases = {
      {{1, 2, 3}, 3, 2, {"<Down>", "<Down>"}, {1, 3}},  // down to 1, then wraps to the last
      {{1, 2}, 3, 1, {"<Down>"}, {2}},                  // the deleted last record is stepped over
      {{1, 3, 5}, 5, 3, {"<Up>", "<Up>", "<Down>"}, {5, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from item " + std::to_string(c.start) + " of " + std::to_string(c.last));
    KostraRun run;
    for (int n = 1; n <= c.last; ++n) {
      store::MenuItem item = make_menu_item(n, "ITEM " + std::to_string(n), {}, 1, 0, 0);
      if (std::find(c.live.begin(), c.live.end(), n) == c.live.end()) store::mark_menu_item_deleted(item);
      run.folder().put("MENU2.DTA", n, item);
    }
    start_at_main_menu(run);
    // The current item is set before the browser opens, so it opens on the case's start item.
    run.state().menu_browser.current_menu_item = c.start;
    run_from_main_menu(run, "M");
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      run.keys().type(c.keys[i]);
      run.run({kostra::show_menu_item});
      // The expected name is padded to 25 columns. "ITEM n" is 6 characters for n up to 9 and one
      // more above, hence the extra blank dropped then; item 3, for example, is followed by 19
      // blanks.
      EXPECT_EQ(shown_name(run), "ITEM " + std::to_string(c.shown[i]) + repeat(25 - 6 - (c.shown[i] > 9), ' '))
          << "start " << c.start << " key " << i;
      EXPECT_EQ(run.state().menu_browser.current_menu_item, c.shown[i]);
    }
    EXPECT_EQ(run.beeps(), 0);
  }
}

// S steps the filter through ALL and department slots 2 to 7, then back to ALL. Slots 5 to 7 have
// no names here.
TEST(MenuBrowser, FilterCyclesTheSixDepartmentsThenAll) {
  KostraRun run;
  put_departments(run, {"ENTREES", "DESSERTS", "DRINKS"});
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0, "ENTREES"));
  run.run_keys(" MSSS");
  EXPECT_TRUE(run.shows(24, 39, "S -- DEPT. TO SCROLL = DRINKS     ")) << run.screen().dump();
  // Three S presses from ALL at index 1 reach index 4, DRINKS, the third named department.
  EXPECT_EQ(run.state().menu_browser.menu_scroll_index, 4);
  // The anchor is the item shown when the filter was chosen, item 1 here.
  EXPECT_EQ(run.state().menu_browser.menu_scroll_anchor, 1);
  run.keys().type("SSSS");
  run.run({kostra::show_menu_item});
  // Four more presses pass slots 5, 6 and 7 and return to ALL.
  EXPECT_TRUE(run.shows(24, 62, "ALL        "));
  run.keys().type("S");
  run.run({kostra::show_menu_item});
  EXPECT_TRUE(run.shows(24, 62, "ENTREES    "));  // the eighth S starts the cycle again
}

// Items 2 and 4 are DESSERTS and items 1 and 3 ENTREES, so a DESSERTS filter moves only between 2
// and 4.
TEST(MenuBrowser, FilteredScrollShowsOnlyThatDepartment) {
  KostraRun run;
  put_departments(run, {"ENTREES", "DESSERTS"});
  const char* depts[] = {"ENTREES", "DESSERTS", "ENTREES", "DESSERTS"};
  for (int n = 1; n <= 4; ++n)
    run.folder().put("MENU2.DTA", n, make_menu_item(n, "ITEM " + std::to_string(n), {}, 1, 0, 0, depts[n - 1]));
  // SS moves the filter from ALL to DESSERTS, the second department; Up then finds item 2.
  run.run_keys(" MSS<Up>");  // filter DESSERTS from item 1
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 2);
  run.keys().type("<Up>");
  run.run({kostra::show_menu_item});
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 4);
  run.keys().type("<Up>");
  run.run({kostra::show_menu_item});
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 2);  // wraps past the end
  run.keys().type("<Down>");
  run.run({kostra::show_menu_item});
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 4);  // and below record 1
  EXPECT_EQ(run.beeps(), 0);
}

// A filter no item carries: each scan gives up with a beep, the filter goes
// back to "ALL", and the item on the screen stays.
TEST(MenuBrowser, FilterWithoutItemsGivesUpInEitherDirection) {
  // Each case is a scroll key and the record the filter was anchored at, or none.
  struct Case {
    std::string key;
    std::optional<int> anchor;  // where the filter was chosen
  };
  // 2 is where the filter was chosen; 3 is deleted and 9 lies beyond the
  // data, records the scans never stand on; none is an anchor never set.
  const std::vector<Case> cases = {{"<Up>", 2}, {"<Down>", 2},           {"<Up>", 3}, {"<Down>", 3}, {"<Down>", 9},
                                   {"<Up>", 9}, {"<Down>", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " with the filter chosen at "
                                    << (c.anchor ? std::to_string(*c.anchor) : "no record"));
    KostraRun run;
    for (int n = 1; n <= 4; ++n) {
      store::MenuItem item = make_menu_item(n, "ITEM " + std::to_string(n), {}, 1, 0, 0, "ENTREES");
      if (n == 3) store::mark_menu_item_deleted(item);
      run.folder().put("MENU2.DTA", n, item);
    }
    start_at_main_menu(run);
    run.state().menu_browser.current_menu_item = 2;
    run_from_main_menu(run, "M");
    // The filter is set straight to the DESSERTS slot, name padded to 10 columns, though no item
    // carries it.
    run.state().menu_browser.menu_scroll_dept = "DESSERTS  ";
    run.state().menu_browser.menu_scroll_index = 3;
    run.state().menu_browser.menu_scroll_anchor = c.anchor;
    run.keys().type(c.key);
    run.run({kostra::show_menu_item});
    const std::string why = "key " + std::to_string(c.key[0]) + " anchor " + std::to_string(c.anchor.value_or(0));
    EXPECT_EQ(run.beeps(), 1) << why;
    // Giving up also resets the filter: name back to "ALL" and index to 1.
    EXPECT_EQ(run.state().menu_browser.menu_scroll_dept, "ALL") << why;
    EXPECT_EQ(run.state().menu_browser.menu_scroll_index, 1) << why;
    EXPECT_TRUE(run.shows(24, 62, "ALL        ")) << why;
    // The keys act on the item the screen shows.
    EXPECT_EQ(shown_name(run).substr(0, 6), "ITEM " + std::to_string(run.state().menu_browser.current_menu_item))
        << why;
    // Whatever item the scan ends on, it is a live one; deleted item 3 is never shown.
    EXPECT_TRUE(run.state().menu_browser.current_menu_item == 1 || run.state().menu_browser.current_menu_item == 2 ||
                run.state().menu_browser.current_menu_item == 4)
        << why;
  }
}

// Items keep the department name they were filed under. After department 1
// was renamed from SOUPS to ENTREES, items 1 and 3 still show SOUPS and are
// found only under "ALL"; the ENTREES filter goes round to item 2 alone.
TEST(MenuBrowser, ItemsOfARenamedDepartmentKeepTheOldName) {
  KostraRun run;
  put_departments(run, {"ENTREES", "DESSERTS"});
  const char* depts[] = {"SOUPS", "ENTREES", "SOUPS"};
  for (int n = 1; n <= 3; ++n)
    run.folder().put("MENU2.DTA", n, make_menu_item(n, "ITEM " + std::to_string(n), {}, 1, 0, 0, depts[n - 1]));
  run.run_keys(" M");
  // The department shown on row 1 comes from the item record, not from the department list.
  EXPECT_TRUE(run.shows(1, 68, "SOUPS     ")) << run.screen().dump();
  // S picks ENTREES, the first named department, and Up from item 1 finds item 2.
  run.keys().type("S<Up>");
  run.run({kostra::show_menu_item});
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 2);
  for (const char* key : {"<Up>", "<Down>"}) {
    // Item 2 is the only ENTREES item, so both keys come back to it without a beep.
    run.keys().type(key);
    run.run({kostra::show_menu_item});
    EXPECT_EQ(run.state().menu_browser.current_menu_item, 2) << run.screen().dump();
  }
  EXPECT_EQ(run.beeps(), 0);
  // From index 2, six presses pass 3 to 7 and wrap to ALL; Up from item 2 then reaches item 3.
  run.keys().type("SSSSSS<Up>");  // back to "ALL"
  run.run({kostra::show_menu_item});
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 3);
  EXPECT_TRUE(run.shows(1, 68, "SOUPS     "));
}

// Entering with a filter no item carries beeps once, keeps the current item on screen and shows
// the filter as ALL.
TEST(MenuBrowser, EnteredWithAFilterThatMatchesNothingShowsTheCurrentItem) {
  KostraRun run;
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0, "ENTREES"));
  run.folder().put("MENU2.DTA", 2, make_menu_item(2, "ITEM 2", {}, 1, 0, 0, "ENTREES"));
  start_at_main_menu(run);
  run.state().menu_browser.menu_scroll_dept = "BAR       ";
  run.state().menu_browser.menu_scroll_anchor = 2;
  run.state().menu_browser.current_menu_item = 2;
  run_from_main_menu(run, "M");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_EQ(shown_name(run).substr(0, 6), "ITEM 2") << run.screen().dump();
  expect_select_menu(run, "ALL");
}

// With no menu items, M goes straight to entry of a new item numbered 1.
TEST(MenuBrowser, EmptyFileOpensTheEntry) {
  KostraRun run;
  run.run_keys(" M");
  EXPECT_TRUE(run.shows(1, 5, "MENU ITEM NUMBER:  1")) << run.screen().dump();
  EXPECT_TRUE(run.shows(1, 63, "<--TYPE NAME, THEN", bright));
}

TEST(MenuBrowser, DeleteAskedAndAnsweredNoKeepsTheItem) {
  KostraRun asked;
  asked.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0));
  // x is neither Y nor N: it beeps and the question stays up.
  asked.run_keys(" MDx");
  EXPECT_TRUE(asked.shows(20, 39, "       Delete this menu item ?", bright));
  EXPECT_TRUE(asked.shows(20, 69, " (Y / N)    ", blink));
  EXPECT_EQ(asked.beeps(), 1);

  KostraRun answered;
  answered.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0));
  // A lower-case n answers no; the select box comes back and the record keeps its number.
  answered.run_keys(" MDn");
  EXPECT_TRUE(answered.shows(20, 39, "----------------- SELECT -----------------", bright));
  EXPECT_EQ(stored_item(answered, 1).number(), 1);
  EXPECT_EQ(answered.beeps(), 0);
}

// The item starts with its filter on ENTREES, index 2, to show what deleting does to the filter.
TEST(MenuBrowser, DeleteMarksTheRecordAndShowsTheNextItemWithFilterAll) {
  KostraRun run;
  put_example_inventory(run);
  run.folder().put("MENU2.DTA", 1, hamburger_plate(1));
  run.folder().put("MENU2.DTA", 2, make_menu_item(2, "ITEM 2", {}, 1, 0, 0, "DESSERTS"));
  start_at_main_menu(run);
  run.state().menu_browser.menu_scroll_dept = "ENTREES   ";
  run.state().menu_browser.menu_scroll_index = 2;
  run_from_main_menu(run, "MDY");
  store::MenuItem deleted = stored_item(run, 1);
  // Deleting sets the number to 999 and zeroes each line's item number.
  EXPECT_EQ(deleted.number(), 999);
  EXPECT_EQ(deleted.line_item(1), 0);
  EXPECT_EQ(deleted.line_item(2), 0);
  // Deleting leaves the quantities and the name in the record.
  EXPECT_EQ(deleted.line_qty(2), 2.0f);  // the rest of the record stays
  EXPECT_EQ(deleted.name().substr(0, 15), "HAMBURGER PLATE");
  EXPECT_EQ(shown_name(run).substr(0, 6), "ITEM 2") << run.screen().dump();
  EXPECT_EQ(run.state().menu_browser.menu_scroll_dept, "ALL");
  // The filter name goes back to ALL, but its index is left at 2.
  EXPECT_EQ(run.state().menu_browser.menu_scroll_index, 2);
}

TEST(MenuBrowser, DeletingTheLastLiveItemLeadsToTheEntry) {
  // Item 1 is already deleted, so deleting item 2 leaves no live item.
  KostraRun run;
  store::MenuItem deleted = make_menu_item(1, "ITEM 1", {}, 1, 0, 0);
  store::mark_menu_item_deleted(deleted);
  run.folder().put("MENU2.DTA", 1, deleted);
  run.folder().put("MENU2.DTA", 2, make_menu_item(2, "ITEM 2", {}, 1, 0, 0));
  // A lower-case d also deletes.
  run.run_keys(" MdY");
  EXPECT_EQ(stored_item(run, 2).number(), 999);
  EXPECT_TRUE(run.shows(1, 63, "<--TYPE NAME, THEN", bright)) << run.screen().dump();
  // The entry offers number 1, a deleted record, since no live item is left.
  EXPECT_TRUE(run.shows(1, 5, "MENU ITEM NUMBER:  1"));  // the lowest number not live
}

TEST(MenuBrowser, FailedDeleteIsReportedAndTheItemStays) {
  // One run stops while the failure notice is up; the other adds a space to dismiss it.
  for (std::string keys : {" MDY", " MDY "}) {
    KostraRun run;
    run.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0));
    // Every write to the menu file fails as if the disk were full.
    testing_support::fail_writes(run.state().files.menu, [](const std::string&, std::size_t) { return ENOSPC; });
    run.run_keys(keys);
    // The notice is seen, and so gone from row 25, only when the extra space was typed.
    bool notice_seen = keys.back() == ' ';
    EXPECT_EQ(run.row(25).find("NOTHING WAS SAVED") != std::string::npos, !notice_seen) << run.screen().dump();
    // After a failed delete the record keeps its number and the same item stays on screen.
    EXPECT_EQ(stored_item(run, 1).number(), 1);
    EXPECT_EQ(shown_name(run).substr(0, 6), "ITEM 1");
    if (notice_seen) {
      EXPECT_TRUE(run.shows(20, 39, "----------------- SELECT -----------------", bright));
    }
  }
}

TEST(MenuBrowser, ReturnsToTheMainMenuAndRefusesOtherKeys) {
  KostraRun run;
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0));
  // x beeps; a lower-case r returns to the main menu.
  run.run_keys(" Mxr");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********", bright));
}

}  // namespace
