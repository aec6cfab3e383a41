// New menu item entry: name, department with its set-up, lines through the
// picker, then totals and pricing, and Cancel / Redo / Save.
#include <gtest/gtest.h>

#include <cerrno>

#include "tests/kostra/menu/menu_test_data.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace menu_test;
using testing_support::KostraRun;
using testing_support::make_ingredient;
using testing_support::make_menu_item;

// From an empty menu file to the pricing screen of the example item: beef
// (up, then down from ingredient 1) on line 1, fries on line 2, then D.
const std::string example_lines = "HAMBURGER PLATE\n1<Up><Down>+1\n<Up>+2\nD";

// This gives two ingredients and the departments ENTREES and DESSERTS, but no menu item, so M goes
// straight to new entry.
KostraRun& with_example_data(KostraRun& run) {
  put_example_inventory(run);
  put_departments(run, {"ENTREES", "DESSERTS"});
  return run;
}

TEST(MenuEntry, AsksForTheNameOfTheLowestFreeNumber) {
  KostraRun run;
  // Record 2 is marked deleted, so its number is the lowest free one and N offers number 2.
  store::MenuItem deleted = make_menu_item(2, "OLD", {}, 1, 0, 0);
  store::mark_menu_item_deleted(deleted);
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0));
  run.folder().put("MENU2.DTA", 2, deleted);
  run.folder().put("MENU2.DTA", 3, make_menu_item(3, "ITEM 3", {}, 1, 0, 0));
  run.run_keys(" MN");
  EXPECT_TRUE(run.shows(1, 5, "MENU ITEM NUMBER:  2 ")) << run.screen().dump();
  EXPECT_TRUE(run.shows(1, 32, "NAME: "));
  EXPECT_TRUE(run.shows(1, 63, "<--TYPE NAME, THEN", bright));
  EXPECT_TRUE(run.shows(2, 67, "PRESS <ENTER>", bright));
  EXPECT_TRUE(run.shows(9, 11, "PRESS <ENTER> TO CANCEL ADDING NEW ITEM AND RETURN TO MAIN MENU", bright));
  // The whole screen: the number, the name prompt and its two hints, nothing
  // else; A marks bright white.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "    MENU ITEM NUMBER:  2       NAME:                          <--TYPE NAME, THEN",
                                "                                                                  PRESS <ENTER>",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "          PRESS <ENTER> TO CANCEL ADDING NEW ITEM AND RETURN TO MAIN MENU",
                            },
                        .colours =
                            {
                                "..............................................................AAAAAAAAAAAAAAAAAA",
                                "..................................................................AAAAAAAAAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "..........AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  // The browser's current item is set to the number being entered.
  EXPECT_EQ(run.state().menu_browser.current_menu_item, 2);
}

TEST(MenuEntry, EmptyNameReturnsToTheMainMenuWithNothingWritten) {
  KostraRun run;
  // With no menu file, M opens entry directly. An empty name goes back to the main menu, and the
  // menu file stays at zero bytes.
  run.run_keys(" M\n");
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********", bright)) << run.screen().dump();
  EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 0);
}

TEST(MenuEntry, ShowsTheDepartmentChoiceAndThenThePicker) {
  KostraRun choice;
  // x is refused with one beep. The choice lists six slots with S and C below, and the name hints
  // on rows 1 to 2 and the cancel hint on row 9 are cleared.
  with_example_data(choice).run_keys(" MHAMBURGER PLATE\nx");
  EXPECT_EQ(choice.beeps(), 1);
  EXPECT_TRUE(choice.shows(4, 22, "SELECT DEPARTMENT FOR THIS MENU ITEM", bright)) << choice.screen().dump();
  EXPECT_TRUE(choice.shows(5, 22, repeat(36, '-'), bright));
  EXPECT_TRUE(choice.shows(6, 24, "1 -- ENTREES"));
  EXPECT_TRUE(choice.shows(7, 24, "2 -- DESSERTS"));
  EXPECT_TRUE(choice.shows(8, 41, "6 -- "));
  EXPECT_TRUE(choice.shows(10, 26, "S -- SET-UP DEPARTMENT NAMES"));
  EXPECT_TRUE(choice.shows(11, 26, "C -- CANCEL NEW RECORD"));
  EXPECT_EQ(choice.text_at(9, 11, 65), repeat(65, ' '));
  EXPECT_EQ(choice.text_at(1, 63, 18), repeat(18, ' '));

  KostraRun picker;
  with_example_data(picker).run_keys(" MHAMBURGER PLATE\n2");
  EXPECT_TRUE(picker.shows(1, 68, "DESSERTS")) << picker.screen().dump();
  EXPECT_TRUE(picker.shows(3, 15, "QTY", bright));
  EXPECT_TRUE(picker.shows(4, 53, repeat(25, '-'), bright));
  for (int row = 6; row <= 16; ++row) EXPECT_EQ(picker.text_at(row, 16, 64), repeat(64, ' ')) << row;
  EXPECT_TRUE(picker.shows(5, 10, "-->", bright));
  EXPECT_TRUE(picker.shows(5, 78, "<--", bright));
  EXPECT_TRUE(picker.shows(19, 10, repeat(28, '*') + " SELECT " + repeat(28, '*'), bright));
  EXPECT_TRUE(picker.shows(21, 10, up_arrow() + "-- SCROLL FORWARD"));
  EXPECT_TRUE(picker.shows(22, 10, down_arrow() + "-- SCROLL BACKWARD"));
  EXPECT_TRUE(picker.shows(23, 10, "F -- SCROLL FROM: INVENTORY"));
  EXPECT_TRUE(picker.shows(24, 10, "S -- DEPT. TO SCROLL = ALL"));
  EXPECT_TRUE(picker.shows(21, 45, "+ -- USE THIS INGREDIENT"));
  EXPECT_TRUE(picker.shows(22, 45, "D -- DONE SELECTING"));
  EXPECT_TRUE(picker.shows(23, 45, "C -- CANCEL RECORD (NOT SAVED)"));
}

TEST(MenuEntry, DepartmentSetUpRenamesAtOnceAndRefusesBadAnswers) {
  KostraRun run;
  // S then 7 is refused, because only six departments exist. S2 with an empty name is refused too.
  // The third try stores the name cut to 10 characters.
  with_example_data(run).run_keys(" MNEW ITEM\nS7\nS2\n\nS2\nPASTRY SHOPS\n");
  EXPECT_EQ(run.beeps(), 2);  // department 7, then an empty name
  EXPECT_EQ(run.folder().get<store::MenuDepartments>("DEPART.DTA", 1).name(2), "PASTRY SHO");
}

TEST(MenuEntry, CancelAfterDepartmentSetUpKeepsTheNewNameAndWritesNoItem) {
  KostraRun run;
  // The new department name is written before C, so it survives the cancel. No item record is
  // written and the run goes back to the main menu.
  with_example_data(run).run_keys(" MNEW ITEM\nS3\nBAR\nC");
  EXPECT_EQ(run.folder().get<store::MenuDepartments>("DEPART.DTA", 1).name(3), "BAR       ");
  EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 0);
  // No item at all: the cancel leads back to the main menu.
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********", bright)) << run.screen().dump();
}

TEST(MenuEntry, PricingScreenShowsTheExampleFigures) {
  KostraRun run;
  // The answers are price, desired gross profit $ and desired %. With two lines on rows 5 and 6,
  // the rule is on row 7 and the figures start on row 8.
  with_example_data(run).run_keys(" M" + example_lines + "4.25\n2.5\n70\n");
  // Lines on rows 5 and 6, so the rule is on row 7 and the price on row 10.
  EXPECT_EQ(run.text_at(5, 14, 59), "  1.00  PORTION @  $0.7500 = $ 0.7500  GROUND BEEF PATTY   ")
      << run.screen().dump();
  EXPECT_EQ(run.text_at(6, 14, 59), "  2.00  WT. OZ. @   0.3125 =   0.6250  FRENCH FRIES        ");
  EXPECT_TRUE(run.shows(7, 14, repeat(64, '-'), bright));
  EXPECT_TRUE(run.shows(8, 25, "TOTAL FOOD COST    $1.3750", bright));
  EXPECT_TRUE(run.shows(8, 51, "  32.35%", bright));
  EXPECT_EQ(run.text_at(10, 1, 36), "CURRENT SELLING PRICE     =   $4.25 ");
  EXPECT_EQ(run.text_at(11, 1, 38), "GROSS PROFIT ON ITEM      =   $2.8750 ");
  EXPECT_EQ(run.text_at(13, 1, 48), "DESIRED GROSS PROFIT $, % =   $2.5000    70.00% ");
  EXPECT_EQ(run.text_at(14, 1, 46), "REQUIRED SELLING PRICE    =   $3.88      $4.58");
  EXPECT_TRUE(run.shows(21, 50, "--------- SELECT ---------", bright));
  EXPECT_TRUE(run.shows(22, 50, "C -- CANCEL NEW MENU ITEM"));
  EXPECT_TRUE(run.shows(23, 50, "R -- REDO FROM CURRENT PRICE"));
  EXPECT_TRUE(run.shows(24, 50, "S -- SAVE THIS MENU ITEM"));
  for (int row : {19, 20}) EXPECT_EQ(run.text_at(row, 10, 66), repeat(66, ' ')) << row;
  EXPECT_EQ(run.beeps(), 0);
}

TEST(MenuEntry, SaveWritesTheWholeRecordAndShowsTheItem) {
  KostraRun run;
  with_example_data(run).run_keys(" M" + example_lines + "4.25\n2.5\n70\nS");
  store::MenuItem saved = stored_item(run, 1);
  EXPECT_EQ(saved.number(), 1);
  EXPECT_EQ(saved.name(), store::fit("HAMBURGER PLATE", 25));
  EXPECT_EQ(saved.dept(), "ENTREES   ");
  EXPECT_EQ(saved.line_item(1), 1);
  EXPECT_EQ(saved.line_qty(1), 1.0f);
  EXPECT_EQ(saved.line_item(2), 2);
  EXPECT_EQ(saved.line_qty(2), 2.0f);
  for (int i = 3; i <= 12; ++i) EXPECT_EQ(saved.line_item(i), 0) << i;
  EXPECT_EQ(saved.price(), 4.25f);
  EXPECT_EQ(saved.desired_gp(), 2.5f);
  EXPECT_EQ(saved.desired_gp_pct(), 70.0f);
  EXPECT_EQ(saved.price_date(), "12-10-1991");
  // The browser shows the new item.
  EXPECT_TRUE(run.shows(20, 39, "----------------- SELECT -----------------", bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(14, 16, "  $3.88", bright));
  EXPECT_TRUE(run.shows(14, 27, "  $4.58"));
}

TEST(MenuEntry, ItemWithoutLinesIsPricedUnderTheRuleOnRow5) {
  KostraRun run;
  with_example_data(run).run_keys(" MWATER\n1D1\n0.5\n\nS");
  EXPECT_EQ(stored_item(run, 1).line_item(1), 0);
  EXPECT_TRUE(run.shows(5, 14, repeat(64, '-'), bright)) << run.screen().dump();
  EXPECT_TRUE(run.shows(6, 25, "TOTAL FOOD COST    $0.0000"));
}

// Pricing prompts for one line of total food cost $1.00 (a $1.00 ingredient):
// the limits, the Enter defaults and the 100 -> 0 rule.
TEST(MenuEntry, PricingPromptsApplyTheirLimitsAndDefaults) {
  // Each case gives the answers typed after the one-line item, the expected beep count, the stored
  // figures and the browser's two required prices.
  struct Case {
    std::string answers;  // price, desired $, desired %
    int beeps;
    float price, desired_gp, desired_pct;
    std::string required_by_dollars, required_by_pct;  // as shown on row 13
  };
  // Worked figures for the first case: price 4 gives 4 - 1 = 3 gross profit, 3 / 4 = 75%, and 1 +
  // 3 = 1 / 0.25 = $4.00. In the fourth case, 1 + 98.99 = 99.99 and 1 / (1 - 0.75) = 4.00.
  const std::vector<Case> cases = {
      // Enter takes the current gross profit and gross-profit %: both
      // required prices are the selling price.
      {"4\n\n\n", 0, 4.0f, 3.0f, 75.0f, "  $4.00", "  $4.00"},
      // Price 0: food cost % 0, so Enter at the percentage gives 100, held as 0.
      {"0\n\n\n", 0, 0.0f, -1.0f, 0.0f, "  $0.00", "  $0.00"},
      // 100 is refused and 99.99 passes; 1 + 99 is above 99.99; 99.99 %
      // would need a price of 10000.
      {"100\n99.99\n99\n1\n99.99\n50\n", 3, 99.99f, 1.0f, 50.0f, "  $2.00", "  $2.00"},
      // Below zero is refused everywhere; 98.99 + 1 is exactly the limit.
      {"-1\n5\n-2\n98.99\n-5\n100\n75\n", 4, 5.0f, 98.99f, 75.0f, " $99.99", "  $4.00"},
      // A price below the food cost: the default percentage is negative and kept.
      {"0.5\n\n\n", 0, 0.5f, -0.5f, -100.0f, "  $0.50", "  $0.50"},
  };
  for (const Case& c : cases) {
    // The address difference turns c into a 1-based case number for the trace.
    SCOPED_TRACE(testing::Message() << "row " << &c - cases.data() + 1 << ": " << c.answers);
    KostraRun run;
    run.folder().put("INV.DTA", 1, make_ingredient(1, "ONE DOLLAR", 1.0f, 1, 1, "EACH"));
    // With a single inventory record, Up then Down lands back on ingredient 1.
    run.run_keys(" MTEST\n1<Up><Down>+1\nD" + c.answers + "S");
    EXPECT_EQ(run.beeps(), c.beeps) << c.answers << run.screen().dump();
    store::MenuItem saved = stored_item(run, 1);
    EXPECT_EQ(saved.price(), c.price) << c.answers;
    EXPECT_EQ(saved.desired_gp(), c.desired_gp) << c.answers;
    EXPECT_EQ(saved.desired_gp_pct(), c.desired_pct) << c.answers;
    // The browser's REQ. PRICE row (the rule is on row 6).
    EXPECT_EQ(run.text_at(13, 16, 7), c.required_by_dollars) << c.answers;
    EXPECT_EQ(run.text_at(13, 27, 7), c.required_by_pct) << c.answers;
  }
}

TEST(MenuEntry, EnterAtThePercentageGivesTheSellingPriceToTheLastDigit) {
  KostraRun run;
  // Enter at both desired prompts takes 2.875 and 67.65%, the current figures, so both required
  // prices equal the $4.25 selling price.
  with_example_data(run).run_keys(" M" + example_lines + "4.25\n\n\n");
  EXPECT_EQ(run.text_at(14, 1, 46), "REQUIRED SELLING PRICE    =   $4.25      $4.25") << run.screen().dump();
  EXPECT_EQ(run.text_at(13, 40, 8), "  67.65%");
}

TEST(MenuEntry, RedoClearsThePricingRowsAndKeepsLinesAndTotal) {
  KostraRun redo;
  // R clears rows 11 to 14 and asks for the price again with its 99.99 limit hint. The lines and
  // the bright total stay.
  with_example_data(redo).run_keys(" M" + example_lines + "4.25\n2.5\n70\nR");
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(redo.row(row).substr(0, 49), repeat(49, ' ')) << row;
  EXPECT_EQ(redo.text_at(10, 1, 30), "CURRENT SELLING PRICE     =   ");
  EXPECT_TRUE(redo.shows(10, 36, "<-- MAXIMUM INPUT IS 99.99"));
  EXPECT_TRUE(redo.shows(8, 25, "TOTAL FOOD COST    $1.3750", bright));
  EXPECT_TRUE(redo.shows(6, 53, "FRENCH FRIES"));

  KostraRun saved;
  // After R, the new answers replace the first ones in the saved record.
  with_example_data(saved).run_keys(" M" + example_lines + "4.25\n2.5\n70\nR5\n3\n60\nS");
  store::MenuItem item = stored_item(saved, 1);
  EXPECT_EQ(item.price(), 5.0f);
  EXPECT_EQ(item.desired_gp(), 3.0f);
  EXPECT_EQ(item.desired_gp_pct(), 60.0f);
}

TEST(MenuEntry, CancelAtThePricingMenuWritesNothing) {
  KostraRun run;
  run.folder().put("MENU2.DTA", 1, make_menu_item(1, "ITEM 1", {}, 1, 0, 0));
  put_example_inventory(run);
  // An existing item 1 means N is needed to start entry. At the pricing menu x beeps, and C leaves
  // the file holding just one 131-byte record.
  run.run_keys(" MNHAMBURGER PLATE\n1<Up>+1\nD1\n\n\nxC");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 131);
  // Back in the browser, from the number the entry had taken.
  EXPECT_EQ(run.text_at(1, 38, 6), "ITEM 1") << run.screen().dump();
}

TEST(MenuEntry, FailedSaveIsReportedAndTheItemCanBeSavedAgain) {
  auto first_write_fails = [](KostraRun& run) {
    // The mutable counter makes only the first write fail; later writes return 0.
    testing_support::fail_writes(run.state().files.menu, [writes = 0](const std::string&, std::size_t) mutable {
      return writes++ == 0 ? ENOSPC : 0;
    });
  };
  KostraRun failed;
  with_example_data(failed);
  start_at_main_menu(failed);
  first_write_fails(failed);
  run_from_main_menu(failed, "M" + example_lines + "4.25\n2.5\n70\nS");
  EXPECT_NE(failed.row(25).find("NOTHING WAS SAVED"), std::string::npos) << failed.screen().dump();
  // After the failure the menu file stays empty.
  EXPECT_EQ(failed.folder().size_of("MENU2.DTA"), 0);

  KostraRun retried;
  with_example_data(retried);
  start_at_main_menu(retried);
  first_write_fails(retried);
  // The second S, after the space, saves item 1 and opens the browser.
  run_from_main_menu(retried, "M" + example_lines + "4.25\n2.5\n70\nS S");
  EXPECT_EQ(stored_item(retried, 1).number(), 1);
  EXPECT_TRUE(retried.shows(20, 39, "----------------- SELECT -----------------", bright)) << retried.screen().dump();
}

TEST(MenuEntry, NumberThatWouldBe999IsRefused) {
  KostraRun run;
  std::vector<unsigned char> full;
  // This builds records 1 to 998 back to back, so the next free number would be 999.
  for (int n = 1; n <= 998; ++n) {
    store::MenuItem item = make_menu_item(n, "ITEM", {}, 1, 0, 0);
    full.insert(full.end(), item.bytes.begin(), item.bytes.end());
  }
  run.folder().write_bytes("MENU2.DTA", full);
  KostraRun notice;
  notice.folder().write_bytes("MENU2.DTA", full);
  // N on the full file shows the no-room notice on row 25.
  notice.run_keys(" MN");
  EXPECT_NE(notice.row(25).find("NO ROOM FOR MORE MENU ITEMS"), std::string::npos) << notice.screen().dump();

  // After the notice, the space returns to the browser's select menu and the file keeps its 998
  // records.
  run.run_keys(" MN ");
  EXPECT_EQ(run.folder().size_of("MENU2.DTA"), 998 * 131);
  EXPECT_TRUE(run.shows(20, 39, "----------------- SELECT -----------------", bright));
}

}  // namespace
