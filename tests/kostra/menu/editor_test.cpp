// The edit menu: price, desired figures, name, department, the edit walk,
// abandon and save.
#include <gtest/gtest.h>

#include <cerrno>

#include "tests/kostra/menu/menu_test_data.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace menu_test;
using testing_support::KostraRun;

// The example item (rule on row 7, REQ. PRICE on row 14) with an older price date.
KostraRun& with_example_item(KostraRun& run) {
  // The item keeps its two example lines: 1.00 portion of ingredient 1 at 0.75 and 2.00 ounces of
  // ingredient 2 at 0.3125, for a total of 1.375. The older price date lets the selling-price test
  // see it replaced.
  put_example_inventory(run);
  put_departments(run, {"ENTREES", "DESSERTS"});
  store::MenuItem item = hamburger_plate(1);
  item.set_price_date("01-02-1990");
  run.folder().put("MENU2.DTA", 1, item);
  return run;
}

// Checks the eight choices of the edit menu on rows 20 to 24. Only GP$ and the A and S entries are
// bright; the heading's first assertion dumps the screen on failure.
void expect_edit_menu(const KostraRun& run) {
  EXPECT_TRUE(run.shows(20, 39, "--------------- EDIT MENU ---------------", bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(21, 39, "1 - SELLING PRICE", normal));
  EXPECT_TRUE(run.shows(21, 61, "N - NAME", normal));
  EXPECT_TRUE(run.shows(22, 39, "2 - QTY OR ITEM", normal));
  EXPECT_TRUE(run.shows(22, 61, "D - DEPARTMENT", normal));
  EXPECT_TRUE(run.shows(23, 39, "3 - DESIRED", normal));
  EXPECT_TRUE(run.shows(23, 51, "GP$", bright));
  EXPECT_TRUE(run.shows(23, 61, "A - ABANDON CHANGES", bright));
  EXPECT_TRUE(run.shows(24, 39, "4 - DESIRED GP%", normal));
  EXPECT_TRUE(run.shows(24, 61, "S - SAVE AS CHANGED", bright));
}

// d is the row of the rule under the lines; with two lines it is 7. Worked figures: 1.375 / 4.25 x
// 100 = 32.35%, and 4.25 - 1.375 = 2.875 gross profit. The required prices are 1.375 + 2.5 =
// 3.875, shown as $3.88, and 1.375 / (1 - 0.70) = 4.5833, shown as $4.58.
void expect_example_block(const KostraRun& run, int d) {
  EXPECT_TRUE(run.shows(d, 14, repeat(64, '-'), bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(d + 1, 25, "TOTAL FOOD COST    $1.3750"));
  EXPECT_TRUE(run.shows(d + 1, 51, "  32.35%"));
  EXPECT_TRUE(run.shows(d + 3, 3, "CURRENT SELLING PRICE =   $4.25"));
  EXPECT_TRUE(run.shows(d + 4, 3, "GROSS PROFIT ON ITEM  =   $2.8750"));
  EXPECT_TRUE(run.shows(d + 6, 16, "  $2.5000", bright));
  EXPECT_TRUE(run.shows(d + 6, 27, "  70.00%"));
  EXPECT_TRUE(run.shows(d + 7, 16, "  $3.88", bright));
  EXPECT_TRUE(run.shows(d + 7, 27, "  $4.58"));
}

// E in the browser swaps the select menu for the edit menu. The item block above it stays as the
// browser drew it.
TEST(MenuEdit, MenuReplacesTheSelectMenuOverTheItem) {
  KostraRun run;
  with_example_item(run).run_keys(" ME");
  expect_edit_menu(run);
  expect_example_block(run, 7);
  // The whole screen: the item as the browser shows it with the edit menu in
  // place of its select menu; A marks bright white (the blank after the
  // required price is bright as on the browser's screen).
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
                                "PRICE DATE 01-02-90     TOTAL FOOD COST    $1.3750  32.35%",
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
                                "                                      --------------- EDIT MENU ---------------",
                                "                                      1 - SELLING PRICE     N - NAME",
                                "                                      2 - QTY OR ITEM       D - DEPARTMENT",
                                "                                      3 - DESIRED GP$       A - ABANDON CHANGES",
                                "                                      4 - DESIRED GP%       S - SAVE AS CHANGED",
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
                                "...............AAAAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "......................................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                "",
                                "",
                                "..................................................AAA.......AAAAAAAAAAAAAAAAAAA",
                                "............................................................AAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  // The heading is 41 characters starting at column 39, so column 80 is the first one past it and
  // must stay blank.
  EXPECT_EQ(run.text_at(20, 39 + 41, 1), " ");
}

// Key 1 first refuses 100, which gives the one beep, then takes 5. Gross profit is 5 - 1.375 =
// 3.625 and food cost is 1.375 x 100 / 5 = 27.50%. The required prices are not recomputed.
TEST(MenuEdit, SellingPriceUpdatesProfitAndPercentAndDatesThePrice) {
  KostraRun run;
  with_example_item(run).run_keys(" ME1100\n5\n");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(10, 3, "CURRENT SELLING PRICE =   $5.00")) << run.screen().dump();
  EXPECT_TRUE(run.shows(11, 27, "  $3.6250"));
  EXPECT_TRUE(run.shows(8, 51, "  27.50%", bright));
  EXPECT_TRUE(run.shows(14, 16, "  $3.88", bright));  // the required prices stay

  KostraRun same;
  // Retyping the unchanged price 4.25 and saving still rewrites the stored price date.
  with_example_item(same).run_keys(" ME14.25\nS");
  EXPECT_EQ(stored_item(same, 1).price_date(), "12-10-1991");
  EXPECT_EQ(stored_item(same, 1).price(), 4.25f);
}

// The browser works the food-cost percentage out as total / price x 100, key 1
// as total x 100 / price. With a total of 0.1855 and a price of 10 the first
// holds just under 1.855 and shows 1.85, the second 1.855 and shows 1.86.
TEST(MenuEdit, SellingPriceWorksThePercentOutMultiplyingFirst) {
  KostraRun run;
  run.folder().put("INV.DTA", 1, testing_support::make_ingredient(1, "SAFFRON", 0.1855f, 1, 1, "PINCH"));
  run.folder().put("MENU2.DTA", 1,
                   testing_support::make_menu_item(1, "PAELLA", {{1, 1.0f}}, 10.0f, 0.0f, 0.0f, "ENTREES"));
  run.run_keys(" M");
  EXPECT_TRUE(run.shows(7, 25, "TOTAL FOOD COST    $0.1855")) << run.screen().dump();
  EXPECT_TRUE(run.shows(7, 51, "   1.85%")) << run.screen().dump();
  // This retypes the same price of 10. Only the order of the percentage arithmetic differs from
  // the browser's.
  run.keys().type("E110\n");
  // This resumes the run at the item display so the edited item is drawn again.
  run.run({kostra::show_menu_item});
  EXPECT_TRUE(run.shows(7, 51, "   1.86%", bright)) << run.screen().dump();
}

// Enter at key 3 takes the current gross profit of 2.875, and the required price becomes the
// selling price itself.
TEST(MenuEdit, DesiredGrossProfitDefaultsToTheCurrentOne) {
  KostraRun run;
  with_example_item(run).run_keys(" ME3\n");
  EXPECT_TRUE(run.shows(13, 16, "  $2.8750", bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(14, 16, "  $4.25", bright));  // the selling price

  KostraRun refused;
  // 99 is refused, because 1.375 + 99 goes past the price limit, and so is -2. The accepted 1 is
  // what gets saved.
  with_example_item(refused).run_keys(" ME399\n-2\n1\nS");
  EXPECT_EQ(refused.beeps(), 2);
  EXPECT_EQ(stored_item(refused, 1).desired_gp(), 1.0f);
}

TEST(MenuEdit, DesiredPercentageRulesAndRefusals) {
  KostraRun run;
  // The default percentage is 2.875 / 4.25 x 100 = 67.65%, which leads back to the $4.25 selling
  // price.
  with_example_item(run).run_keys(" ME4\n");
  EXPECT_TRUE(run.shows(13, 27, "  67.65%")) << run.screen().dump();
  EXPECT_TRUE(run.shows(14, 27, "  $4.25"));

  // 100 is refused as typed; 99.99 would need a price of 13750.
  KostraRun refused;
  with_example_item(refused).run_keys(" ME4100\n99.99\n");
  EXPECT_EQ(refused.beeps(), 2);
  EXPECT_TRUE(refused.shows(14, 27, "  $4.58"));  // the required price stays

  KostraRun accepted;
  with_example_item(accepted).run_keys(" ME499.99\n60\nS");
  EXPECT_EQ(stored_item(accepted, 1).desired_gp_pct(), 60.0f);
}

TEST(MenuEdit, NameIsTypedOverTheOldOne) {
  KostraRun run;
  // N blanks the 25-column name field and marks it with a blinking arrow while the new name is
  // typed.
  with_example_item(run).run_keys(" MEN");
  EXPECT_TRUE(run.shows(1, 63, "<--", blink)) << run.screen().dump();
  EXPECT_EQ(run.text_at(1, 38, 25), repeat(25, ' '));

  KostraRun saved;
  with_example_item(saved).run_keys(" MENCHEESEBURGER PLATE\nS");
  // The stored name is padded to the record's 25 characters.
  EXPECT_EQ(stored_item(saved, 1).name(), store::fit("CHEESEBURGER PLATE", 25));
}

TEST(MenuEdit, DepartmentChoiceChangesTheItemInMemoryOnly) {
  KostraRun choice;
  // x is not a department key and beeps. The choice lists six slots; unset ones, such as 4, show
  // just their number.
  with_example_item(choice).run_keys(" MEDx");
  EXPECT_EQ(choice.beeps(), 1);
  EXPECT_TRUE(choice.shows(20, 39, "------ SELECT DEPARTMENT (1-6) -------", bright)) << choice.screen().dump();
  EXPECT_TRUE(choice.shows(21, 39, "1 - ENTREES"));
  EXPECT_TRUE(choice.shows(22, 39, "2 - DESSERTS"));
  EXPECT_TRUE(choice.shows(21, 55, "4 - "));
  EXPECT_TRUE(choice.shows(24, 39, "R - RETURN", bright));
  EXPECT_TRUE(choice.shows(24, 55, "S - SET-UP DEPARTMENTS", bright));

  KostraRun chosen;
  with_example_item(chosen).run_keys(" MED2");
  EXPECT_TRUE(chosen.shows(1, 68, "DESSERTS  ")) << chosen.screen().dump();
  expect_edit_menu(chosen);

  KostraRun abandoned;
  // The set-up step (S, 3, BAR) writes the department file at once. A then drops the item's change
  // to DESSERTS, so the item keeps ENTREES padded to 10 while the department file keeps BAR.
  with_example_item(abandoned).run_keys(" MED2DS3\nBAR\nRA");
  EXPECT_EQ(stored_item(abandoned, 1).dept(), "ENTREES   ");
  EXPECT_EQ(abandoned.folder().get<store::MenuDepartments>("DEPART.DTA", 1).name(3), "BAR       ");
  EXPECT_TRUE(abandoned.shows(1, 68, "ENTREES")) << abandoned.screen().dump();
}

TEST(MenuEdit, WalkAnsweredNoThroughoutRedrawsTheSameBlock) {
  KostraRun walk;
  // Key 2 walks the lines one at a time: the current line is bracketed by arrows on rows 5 and 78,
  // and the question sits on row 22.
  with_example_item(walk).run_keys(" ME2");
  EXPECT_TRUE(walk.shows(1, 5, "MENU ITEM NUMBER:   1 ")) << walk.screen().dump();
  EXPECT_TRUE(walk.shows(5, 10, "-->", bright));
  EXPECT_TRUE(walk.shows(5, 78, "<--", bright));
  EXPECT_TRUE(walk.shows(5, 14, "  1.00  PORTION @  $0.7500 = $ 0.7500  GROUND BEEF PATTY"));
  EXPECT_TRUE(walk.shows(22, 15, "WOULD YOU LIKE TO CHANGE THIS ITEM OR QUANTITY ? (Y/N)", bright));
  EXPECT_EQ(walk.text_at(6, 1, 80), repeat(80, ' '));  // lines appear as the walk reaches them

  KostraRun add;
  with_example_item(add).run_keys(" ME2NN");
  EXPECT_TRUE(add.shows(22, 18, "WOULD YOU LIKE TO ADD ANOTHER INGREDIENT ? (Y/N)", bright)) << add.screen().dump();
  EXPECT_EQ(add.text_at(5, 10, 3), "   ");

  KostraRun done;
  // The stray x between answers beeps. The final N to adding ends the walk, redraws the block
  // unchanged and clears the question row.
  with_example_item(done).run_keys(" ME2NxNN");
  EXPECT_EQ(done.beeps(), 1);
  expect_example_block(done, 7);
  expect_edit_menu(done);
  EXPECT_EQ(done.text_at(22, 15, 24), repeat(24, ' '));
}

// This stores the example item with a third line of 5.00 of ingredient 1, written over the record
// with_example_item put in place.
KostraRun& with_three_line_item(KostraRun& run) {
  with_example_item(run);
  store::MenuItem item = hamburger_plate(1);
  item.set_line_item(3, 1);
  item.set_line_qty(3, 5.0f);
  run.folder().put("MENU2.DTA", 1, item);
  return run;
}

TEST(MenuEdit, PickerDoneOnLine3LeavesTwoLines) {
  KostraRun picking;
  with_three_line_item(picking).run_keys(" ME2NNY");
  EXPECT_TRUE(picking.shows(22, 45, "D -- DONE (TOTAL AS DISPLAYED)")) << picking.screen().dump();
  EXPECT_TRUE(picking.shows(23, 45, "C -- CANCEL ALL CHANGES"));
  EXPECT_TRUE(picking.shows(7, 10, "-->", bright));
  EXPECT_EQ(picking.text_at(7, 14, 60), repeat(60, ' '));

  KostraRun done;
  with_three_line_item(done).run_keys(" ME2NNYD");
  expect_example_block(done, 7);
  EXPECT_EQ(done.text_at(7, 10, 3), "   ");
  EXPECT_EQ(done.text_at(19, 10, 65), repeat(65, ' '));
  expect_edit_menu(done);

  KostraRun saved;
  with_three_line_item(saved).run_keys(" ME2NNYDS");
  store::MenuItem item = stored_item(saved, 1);
  EXPECT_EQ(store::menu_line_count(item), 2);
  EXPECT_EQ(item.line_item(3), 0);
  EXPECT_EQ(item.line_qty(3), 0.0f);
  expect_example_block(saved, 7);  // the browser shows the two lines
}

TEST(MenuEdit, WalkChangesALineAndAddsOnes) {
  // Line 1 becomes 3 of ingredient 2 (up from the line's own ingredient 1).
  KostraRun changed;
  with_example_item(changed).run_keys(" ME2Y<Up>+3\nNN");
  EXPECT_TRUE(changed.shows(8, 25, "TOTAL FOOD COST    $1.5625")) << changed.screen().dump();

  KostraRun saved;
  with_example_item(saved).run_keys(" ME2Y<Up>+3\nNNS");
  EXPECT_EQ(stored_item(saved, 1).line_item(1), 2);
  EXPECT_EQ(stored_item(saved, 1).line_qty(1), 3.0f);

  // After each added line the add prompt comes back. The picker starts from
  // the last line's ingredient (2) and wraps to 1.
  KostraRun added;
  with_example_item(added).run_keys(" ME2NNY<Up>+4\n");
  EXPECT_TRUE(added.shows(22, 18, "WOULD YOU LIKE TO ADD ANOTHER INGREDIENT ? (Y/N)", bright)) << added.screen().dump();
  EXPECT_TRUE(added.shows(7, 14, "  4.00  PORTION @   0.7500 =   3.0000  GROUND BEEF PATTY"));

  KostraRun added_saved;
  with_example_item(added_saved).run_keys(" ME2NNY<Up>+4\nNS");
  EXPECT_EQ(store::menu_line_count(stored_item(added_saved, 1)), 3);
  // With three lines the rule moves down to row 8.
  EXPECT_TRUE(added_saved.shows(8, 14, repeat(64, '-'), bright)) << added_saved.screen().dump();
}

TEST(MenuEdit, WalkFillsAllTwelveLinesAndEndsByItself) {
  KostraRun run;
  with_example_item(run);
  std::string keys = " ME2NN";
  for (int line = 3; line <= 12; ++line) keys += "Y<Up>+1\n";
  run.run_keys(keys);
  EXPECT_TRUE(run.shows(17, 14, repeat(64, '-'), bright)) << run.screen().dump();
  // 1.375 + 5 x 0.75 + 5 x 0.3125
  EXPECT_TRUE(run.shows(18, 25, "TOTAL FOOD COST    $6.6875"));
  expect_edit_menu(run);
}

TEST(MenuEdit, PickerCancelDropsEveryChangeAlsoTheNewName) {
  KostraRun run;
  with_example_item(run).run_keys(" MENNEW NAME\n2Y<Up>+3\nYC");
  EXPECT_EQ(stored_item(run, 1).name(), store::fit("HAMBURGER PLATE", 25));
  EXPECT_EQ(stored_item(run, 1).line_item(1), 1);
  EXPECT_TRUE(run.shows(1, 32, "NAME: HAMBURGER PLATE")) << run.screen().dump();
  expect_example_block(run, 7);
  EXPECT_TRUE(run.shows(20, 39, "----------------- SELECT -----------------", bright));
}

TEST(MenuEdit, SaveResetsTheFilterAndAbandonKeepsIt) {
  // The same edit (price 5) is run once ending in S and once ending in A, from a browser filtered
  // to ENTREES at index 2.
  for (std::string key : {"S", "A"}) {
    KostraRun run;
    with_example_item(run);
    start_at_main_menu(run);
    run.state().menu_browser.menu_scroll_dept = "ENTREES   ";
    run.state().menu_browser.menu_scroll_index = 2;
    run_from_main_menu(run,
                       "ME1"
                       "5\n" +
                           key);
    bool saved = key == "S";
    // Saving resets the department filter to ALL, while abandoning keeps it. The scroll index
    // stays 2 either way.
    EXPECT_EQ(run.state().menu_browser.menu_scroll_dept, saved ? "ALL" : "ENTREES   ") << key;
    EXPECT_EQ(run.state().menu_browser.menu_scroll_index, 2) << key;
    EXPECT_EQ(stored_item(run, 1).price(), saved ? 5.0f : 4.25f) << key;
    EXPECT_TRUE(run.shows(10, 3, saved ? "CURRENT SELLING PRICE =   $5.00" : "CURRENT SELLING PRICE =   $4.25"))
        << key << run.screen().dump();
    EXPECT_TRUE(run.shows(20, 39, "----------------- SELECT -----------------", bright)) << key;
  }
}

TEST(MenuEdit, FailedSaveIsReportedAndTheEditGoesOn) {
  KostraRun run;
  with_example_item(run);
  start_at_main_menu(run);
  // Every write to the menu file fails with ENOSPC, so the save cannot complete.
  testing_support::fail_writes(run.state().files.menu, [](const std::string&, std::size_t) { return ENOSPC; });
  run.state().menu_browser.menu_scroll_dept = "ENTREES   ";
  run_from_main_menu(run,
                     "ME1"
                     "5\nS");
  // The failure is reported on row 25. The stored price and the filter stay as they were, and the
  // edit menu stays up so the edit can go on.
  EXPECT_NE(run.row(25).find("NOTHING WAS SAVED"), std::string::npos) << run.screen().dump();
  EXPECT_EQ(stored_item(run, 1).price(), 4.25f);
  EXPECT_EQ(run.state().menu_browser.menu_scroll_dept, "ENTREES   ");
  expect_edit_menu(run);
}

TEST(MenuEdit, RefusesOtherKeys) {
  KostraRun run;
  // 5, x and Up are each refused with a beep, and the edit menu stays.
  with_example_item(run).run_keys(" ME5x<Up>");
  EXPECT_EQ(run.beeps(), 3);
  expect_edit_menu(run);
}

}  // namespace
