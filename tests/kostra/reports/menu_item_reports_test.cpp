// The menu item reports.
#include <gtest/gtest.h>

#include "kostra/reports/menu_item_layout.h"
#include "tests/kostra/reports/report_support.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace report_tests;
using testing_support::KostraRun;
using testing_support::make_ingredient;
using testing_support::make_menu_item;
using testing_support::make_recipe;

// Status texts the tests look for on screen: the first after a report finishes, the second after
// the printer fails. Their row depends on the screen: 19 after a single item, 21 after a
// department or summary report.
const char* const completed = "Printing is completed.  Please make your next selection.";
const char* const check_printer = "Please check printer then try your selection again.";

// Writes record 1 of DEPART.DTA with six department slots, numbered from 1. Slots past the end of
// `names` get an empty name. For example, {"ENTREES", "DESSERTS"} fills slots 1 and 2 and leaves 3
// to 6 empty, and the department menus then list "1 -- ENTREES".
void put_departments(KostraRun& run, const std::vector<std::string>& names) {
  store::MenuDepartments d;
  for (int k = 1; k <= 6; ++k)
    d.set_name(k, k <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k - 1)] : "");
  run.folder().put("DEPART.DTA", 1, d);
}

// The record number in MENU2.DTA is the item number, so item 12 lands in record 12.
void put_item(KostraRun& run, const store::MenuItem& m) { run.folder().put("MENU2.DTA", m.number(), m); }

// A one-line item named GONE, marked deleted. Reports must pass over it whatever its department.
void put_deleted_item(KostraRun& run, int n, const std::string& dept) {
  store::MenuItem m = make_menu_item(n, "GONE", {{1, 1}}, 1, 1, 10, dept);
  store::mark_menu_item_deleted(m);
  run.folder().put("MENU2.DTA", n, m);
}

// The hamburger plate: beef 0.75 a portion, fries 5.00 / 16 = 0.3125 an ounce.
void put_hamburger_plate(KostraRun& run) {
  run.folder().put("INV.DTA", 1, make_ingredient(1, "GROUND BEEF PATTY", 0.75f, 1, 1, "PORTION"));
  run.folder().put("INV.DTA", 2, make_ingredient(2, "FRENCH FRIES", 5.00f, 1, 16, "WT. OZ."));
  // Records 1 to 11 hold deleted items, so the only live item sits at record 12. Every report has
  // to skip eleven deleted records before reaching it.
  for (int n = 1; n <= 11; ++n) put_deleted_item(run, n, "ENTREES");
  // Price 4.25, desired gross profit $2.50 and 70%. Cost 0.75 + 2 x 0.3125 = 1.375, and 1.375 /
  // 4.25 = 32.35%. Gross profit 4.25 - 1.375 = 2.875. Required price by dollars is 1.375 + 2.5 =
  // 3.875, printed $3.88; by percentage it is 1.375 / (1 - 0.70) = 4.583, printed $4.58.
  put_item(run, make_menu_item(12, "HAMBURGER PLATE", {{1, 1.0f}, {2, 2.0f}}, 4.25f, 2.5f, 70.0f, "ENTREES"));
}

// The item block as the report prints it; the fields keep their padding.
const std::vector<std::string> hamburger_block = {
    "",
    "        NUMBER:  12 ",
    "        MENU ITEM: HAMBURGER PLATE                DEPARTMENT: ENTREES   ",
    "",
    "         QTY    MEASURE  PER MEAS.     COST              ITEM",
    "        ------  -------  ---------   --------  -------------------------",
    "          1.00  PORTION @  $0.7500 = $ 0.7500  GROUND BEEF PATTY   ",
    "          2.00  WT. OZ. @   0.3125 =   0.6250  FRENCH FRIES        ",
    "        ----------------------------------------------------------------",
    "             TOTAL MENU ITEM COST     $1.3750   32.35%",
    "",
    "             CURRENT SELLING PRICE =  $4.25     PRICE DATE IS 12-10-91",
    "             GROSS PROFIT ON ITEM  =  $2.8750",
    "",
    "         DESIRED GROSS PROFIT $,%  =  $2.5000   70.00%",
    "         REQUIRED SELLING PRICE    =  $3.88     $4.58",
};

// Takes `a` by value and appends `b` to that copy, so neither argument is changed.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `lines` lines of ingredient 1.
store::MenuItem item_of_lines(int n, int lines, const std::string& dept) {
  // Every line uses ingredient 1 at quantity 1. Only the line count varies, which sets the block
  // height: 14 + `lines` lines, plus 2 closing lines in a department report.
  std::vector<std::pair<int, float>> l(static_cast<std::size_t>(lines), {1, 1.0f});
  return make_menu_item(n, "PLATE", l, 9.95f, 5, 60, dept);
}

// Space, P, M reach the print menu. "x" is not one of its choices, so the menu stays up.
TEST(MenuItemReports, PrintMenuScreen) {
  KostraRun run;
  run.run_keys(" PMx");
  EXPECT_TRUE(run.shows(8, 24, "********* PRINT MENU ITEMS *********", bright));
  EXPECT_TRUE(run.shows(10, 30, "C -- COMPLETE Menu Item", normal));
  EXPECT_TRUE(run.shows(12, 30, "S -- Menu Item SUMMARY", normal));
  EXPECT_TRUE(run.shows(14, 30, "P -- Price Changes", normal));
  EXPECT_TRUE(run.shows(16, 30, "R -- Return to Previous Menu", normal));
  // The whole screen: the title and the four choices from row 8 on, nothing else.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), testing_support::rows_from(8,
                                               {
                                                   "                       ********* PRINT MENU ITEMS *********",
                                                   "",
                                                   "                             C -- COMPLETE Menu Item",
                                                   "",
                                                   "                             S -- Menu Item SUMMARY",
                                                   "",
                                                   "                             P -- Price Changes",
                                                   "",
                                                   "                             R -- Return to Previous Menu",
                                               },
                                               {".......................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})));
  // The single beep is the refused "x".
  EXPECT_EQ(run.beeps(), 1);
  // A lowercase "r" is accepted. The print menu alone is run with it and hands back to the main
  // printing menu.
  run.keys().type("r");
  run.run({kostra::print_menu_items});
  EXPECT_TRUE(run.shows(7, 23, "******** MAIN PRINTING MENU ********", bright));
}

// The first run stops at the number prompt. The second answers 12 and prints the item.
TEST(MenuItemReports, SingleItem) {
  KostraRun run;
  put_hamburger_plate(run);
  run.run_keys(" PMCI");
  EXPECT_TRUE(run.shows(10, 20, "Print MENU ITEM number: "));
  EXPECT_TRUE(run.shows(10, 47, "<Enter> to cancel"));
  // The 28 blanks are where "R -- Return to Previous Menu" stood; the prompt screen clears the
  // menu choices.
  EXPECT_EQ(run.text_at(16, 30, 28), repeat(28, ' '));

  KostraRun single;
  put_hamburger_plate(single);
  single.run_keys(" PMCI12\r");
  // An individual item starts with three empty lines before its block and ends with a form feed.
  // It has no asterisk line, unlike the department report.
  EXPECT_EQ(single.printers().memory().text(), printed(joined({"", "", ""}, hamburger_block)) + "\f");
  EXPECT_TRUE(single.shows(19, 16, completed, bright));
  EXPECT_TRUE(single.shows(10, 18, "Print a Department or Individual recipe? (D / I)"));
  EXPECT_TRUE(single.shows(16, 30, "R -- Return to Previous Menu"));
  EXPECT_EQ(single.beeps(), 0);
}

// Refused answers are 0, negatives, 5 (a deleted record), 13 (past the last record), text and 1e9.
// "12abc" prints item 12, as does "11.5", though record 11 is deleted.
TEST(MenuItemReports, SingleItemEntries) {
  const struct {
    const char* entry;
    bool prints;
  } cases[] = {{"0", false},   {"-3", false},   {"5", false},   {"13", false},
               {"abc", false}, {"12abc", true}, {"11.5", true}, {"1e9", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry);
    KostraRun run;
    put_hamburger_plate(run);
    run.run_keys(std::string(" PMCI") + c.entry + "\r");
    // Each refusal beeps once. An answer that prints beeps no time.
    EXPECT_EQ(run.beeps(), c.prints ? 0 : 1) << c.entry;
    EXPECT_EQ(count_of(run.printers().memory().text(), "NUMBER:  12 "), c.prints ? 1 : 0) << c.entry;
    if (!c.prints) {
      // After a refusal the prompt is shown again with its answer field blank.
      EXPECT_TRUE(run.shows(10, 20, "Print MENU ITEM number:    ")) << c.entry;
    }
  }
  KostraRun cancel;
  cancel.run_keys(" PMCI\r");
  EXPECT_TRUE(cancel.shows(16, 30, "R -- Return to Previous Meun"));
  EXPECT_TRUE(cancel.shows(10, 18, "Print a Department or Individual recipe? (D / I)"));
}

TEST(MenuItemReports, DepartmentItemContinuousAndPageBreaks) {
  for (const char* mode : {"C", "P"}) {
    KostraRun run;
    put_departments(run, {"ENTREES"});
    put_hamburger_plate(run);
    run.run_keys(std::string(" PMCD") + mode + "1");
    const std::vector<std::string> start =
        mode[0] == 'P' ? std::vector<std::string>{"", ""} : std::vector<std::string>{};
    // In a department report each item is followed by an empty line and 75 asterisks indented by
    // two blanks.
    const std::vector<std::string> closing = {"", "  " + repeat(75, '*')};
    // The report still ends with a form feed in both modes.
    EXPECT_EQ(run.printers().memory().text(), printed(joined(joined(start, hamburger_block), closing)) + "\f") << mode;
    EXPECT_TRUE(run.shows(21, 16, completed, bright)) << mode;
    EXPECT_TRUE(run.shows(7, 25, "****** COMPLETE MENU ITEMS ******", bright)) << mode;
    EXPECT_TRUE(run.shows(9, 28, "SELECT DEPARTMENT TO PRINT", normal));
    EXPECT_TRUE(run.shows(11, 34, "1 -- ENTREES   ", normal));
    EXPECT_TRUE(run.shows(19, 27, "R -- Return to Previous Menu", normal));
  }
}

// Items of 12, 12 and 2 lines: 30 lines, then 58 (not above 59), then 76: a
// form feed and the third item on a new page. Continuous printing has no
// form feed before the end. A second department starts its count at 0.
TEST(MenuItemReports, DepartmentPageBreaks) {
  const struct {
    const char* mode;
    std::vector<std::vector<int>> pages;  // item numbers per page
  } cases[] = {{"P", {{1, 2}, {3}}}, {"C", {{1, 2, 3}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    KostraRun run;
    put_departments(run, {"ENTREES", "DESSERTS"});
    run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF", 1, 1, 1, "PORTION"));
    put_item(run, item_of_lines(1, 12, "ENTREES"));
    put_item(run, item_of_lines(2, 12, "ENTREES"));
    put_item(run, item_of_lines(3, 2, "ENTREES"));
    put_item(run, item_of_lines(4, 1, "DESSERTS"));
    run.run_keys(std::string(" PMCD") + c.mode + "1");
    const std::vector<std::string> sheets = pages(run.printers().memory().text());
    // The text ends with a form feed, so splitting it into pages leaves an empty last piece. That
    // is why there is one sheet more than there are pages.
    ASSERT_EQ(sheets.size(), c.pages.size() + 1) << c.mode;
    EXPECT_EQ(sheets.back(), "");
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      // Counts page lines as in the comment above. Page-break pages start at 2, and each item adds
      // its 14-line block, its lines and the 2 closing lines. On the first page that gives 2 + 28
      // + 28 = 58.
      int expected_lines = c.mode[0] == 'P' ? 2 : 0;
      for (int n : c.pages[p]) {
        expected_lines += 16 + (n == 3 ? 2 : 12);
        EXPECT_EQ(count_of(sheets[p], "NUMBER:  " + std::to_string(n) + " "), 1) << c.mode << p;
      }
      EXPECT_EQ(static_cast<int>(lines_of(sheets[p]).size()), expected_lines) << c.mode << p;
    }
  }
  // Department 1 and then department 2 are printed in one visit with page breaks. The second
  // department goes on a new page although its single item would fit.
  KostraRun run;
  put_departments(run, {"ENTREES", "DESSERTS"});
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF", 1, 1, 1, "PORTION"));
  put_item(run, item_of_lines(1, 12, "ENTREES"));
  put_item(run, item_of_lines(2, 1, "DESSERTS"));
  run.run_keys(" PMCDP12");
  const std::vector<std::string> sheets = pages(run.printers().memory().text());
  ASSERT_EQ(sheets.size(), 3u);
  // The three line ends are the two empty lines that open a page and the empty line that opens the
  // block.
  EXPECT_EQ(sheets[1].rfind("\r\n\r\n\r\n        NUMBER:  2 ", 0), 0u);
}

// Department 2 has no items. Nothing at all goes to the printer, not even a form feed, yet the
// completed message appears.
TEST(MenuItemReports, DepartmentWithoutItemsPrintsNothing) {
  KostraRun run;
  put_departments(run, {"ENTREES", "DESSERTS"});
  put_hamburger_plate(run);
  run.run_keys(" PMCDC2");
  EXPECT_EQ(run.printers().memory().text(), "");
  EXPECT_TRUE(run.shows(21, 16, completed, bright));
}

// "R" on the department screen steps back to the C / P question, which is drawn under the print
// menu title.
TEST(MenuItemReports, ReturnKeysStepBack) {
  KostraRun run;
  put_departments(run, {"ENTREES"});
  run.run_keys(" PMCDCR");
  EXPECT_TRUE(run.shows(8, 24, "********* PRINT MENU ITEMS *********", bright));
  EXPECT_TRUE(run.shows(10, 21, "Continuous printing or Page breaks? (C / P)"));
  EXPECT_TRUE(run.shows(16, 30, "R -- Return to Previous Menu"));
  // The 22 blanks are where "S -- Menu Item SUMMARY" stood on the print menu.
  EXPECT_EQ(run.text_at(12, 30, 22), repeat(22, ' '));  // the screen was cleared
  KostraRun back;
  back.run_keys(" PMCDCRRR");
  EXPECT_TRUE(back.shows(10, 30, "C -- COMPLETE Menu Item", normal)) << back.screen().dump();
  EXPECT_TRUE(back.shows(14, 30, "P -- Price Changes", normal));
}

// The summary shows the same figures as the item block. Each item takes a name line, a number line
// and an empty line.
TEST(MenuItemReports, SummaryOfOneDepartment) {
  KostraRun run;
  put_departments(run, {"ENTREES"});
  put_hamburger_plate(run);
  run.run_keys(" PMS1");
  const std::string expected = printed({
                                   "",
                                   "",
                                   "",
                                   "",
                                   "     ENTREES MENU ITEM LISTING          REPORT DATE IS 12-10-91",
                                   "",
                                   "                                                                     DESIRED",
                                   "------- MENU ITEM ------- CURRENT    FOOD     GROSS    CURRENT     GP$ --- GP%",
                                   " ITEM #    PRICE DATE      PRICE     COST    ON ITEM   COST %  -- REQ. PRICE --",
                                   "===============================================================================",
                                   // This line reaches column 80, which ends it.
                                   "HAMBURGER PLATE                                                 $2.5000   70.00%",
                                   "   12       12-10-91        $4.25    $1.3750  $2.8750   32.35%  $3.88     $4.58",
                                   "",
                               }) +
                               "\f";
  EXPECT_EQ(run.printers().memory().text(), expected);
  EXPECT_TRUE(run.shows(21, 16, completed, bright));
  EXPECT_TRUE(run.shows(7, 25, "**** PRINT MENU ITEM SUMMARY ****", bright));
  // The summary's department screen has a seventh choice for all departments.
  EXPECT_TRUE(run.shows(17, 34, "7 -- All Departments", normal));
  EXPECT_TRUE(run.shows(19, 27, "R -- Return to Previous Menu", normal));
}

// The heading takes 10 lines and each item 3. A page takes 16 items, 10 + 48 = 58 lines, and item
// 17 opens a second page with its own heading.
TEST(MenuItemReports, SummaryOfSeventeenItems) {
  KostraRun run;
  put_departments(run, {"ENTREES"});
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF", 1, 1, 1, "PORTION"));
  for (int n = 1; n <= 17; ++n) put_item(run, item_of_lines(n, 1, "ENTREES"));
  run.run_keys(" PMS1");
  const std::vector<std::string> sheets = pages(run.printers().memory().text());
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(lines_of(sheets[0]).size(), 10u + 16 * 3);
  EXPECT_EQ(lines_of(sheets[1]).size(), 10u + 3);
  EXPECT_EQ(lines_of(sheets[1])[4], "     ENTREES MENU ITEM LISTING          REPORT DATE IS 12-10-91");
  EXPECT_EQ(lines_of(sheets[1])[11].substr(0, 6), "   17 ");
  EXPECT_EQ(sheets[2], "");
}

// Key 7: each department in turn; two departments of the same name both
// print their items; departments without items leave no trace.
TEST(MenuItemReports, SummaryOfAllDepartments) {
  KostraRun run;
  // Department 2 and department 4 are both named ENTREES. SOUPS holds only a deleted item,
  // DESSERTS and slot 6 hold none, and DRINKS holds item 1.
  put_departments(run, {"SOUPS", "ENTREES", "DESSERTS", "ENTREES", "DRINKS", ""});
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF", 1, 1, 1, "PORTION"));
  put_item(run, item_of_lines(1, 1, "DRINKS"));
  put_item(run, item_of_lines(2, 1, "ENTREES"));
  put_deleted_item(run, 3, "SOUPS");
  run.run_keys(" PMS7");
  const std::vector<std::string> sheets = pages(run.printers().memory().text());
  // Three pages: ENTREES twice, then DRINKS, each with its own heading. The fourth sheet is the
  // empty piece after the last form feed.
  ASSERT_EQ(sheets.size(), 4u);
  const struct {
    const char* title;
    const char* number;
  } expected[] = {{"     ENTREES MENU", "   2 "}, {"     ENTREES MENU", "   2 "}, {"     DRINKS MENU", "   1 "}};
  for (std::size_t p = 0; p < 3; ++p) {
    const std::vector<std::string> lines = lines_of(sheets[p]);
    // Each page has 10 heading lines and the 3 lines of its single item.
    ASSERT_EQ(lines.size(), 13u) << p;
    EXPECT_EQ(lines[4].rfind(expected[p].title, 0), 0u) << lines[4];
    EXPECT_EQ(lines[11].rfind(expected[p].number, 0), 0u) << lines[11];
  }
  EXPECT_TRUE(run.shows(21, 16, completed, bright));
}

// Required prices within half a cent of the price leave an item off the
// listing: 4.25 and 4.2549 for a price of 4.25. Required 4.26 puts it on, and
// so does a desired percentage of 0 (its required price is 0). The listing
// covers every department, also right after a summary of them all.
TEST(MenuItemReports, PriceChangeListing) {
  KostraRun run;
  put_departments(run, {"ENTREES"});
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF", 1, 1, 1, "PORTION"));
  // Item cost is 1.0, one portion of BEEF at 1 a portion. Required prices for items 1 and 3 are 1
  // + 3.25 = 4.25 by dollars. By percentage, item 1's is 1 / (1 - 0.7649768) = 4.2549, and item
  // 3's is 0.
  const float pct = 76.49768f;  // 1 / (1 - pct / 100) = 4.2549
  put_item(run, make_menu_item(1, "ON PRICE", {{1, 1}}, 4.25f, 3.25f, pct, "ENTREES"));
  // Department OTHER is not in the department record, yet the item still appears in the listing.
  put_item(run, make_menu_item(2, "DOLLARS OFF", {{1, 1}}, 4.25f, 3.26f, pct, "OTHER"));
  put_item(run, make_menu_item(3, "NO PERCENT", {{1, 1}}, 4.25f, 3.25f, 0, "ENTREES"));
  // The keys print a summary of all departments, step back to the print menu, then print the price
  // change listing.
  run.run_keys(" PMS7RP");
  const std::string text = run.printers().memory().text();
  const std::size_t listing = text.find("PRICE CHANGE LISTING");
  ASSERT_NE(listing, std::string::npos);
  // Starts from the form feed that ends the page before the listing. If there were none, npos + 1
  // wraps to 0, the start of the text.
  const std::vector<std::string> sheets = pages(text.substr(text.rfind('\f', listing) + 1));
  ASSERT_EQ(sheets.size(), 2u);
  const std::vector<std::string> lines = lines_of(sheets[0]);
  // 10 heading lines and 3 lines for each of the two listed items; item 1 stays off.
  ASSERT_EQ(lines.size(), 10u + 2 * 3);
  EXPECT_EQ(lines[4], "     PRICE CHANGE LISTING          REPORT DATE IS 12-10-91");
  EXPECT_EQ(lines[10].substr(0, 25), "DOLLARS OFF              ");
  // 1 / 4.25 = 23.53%, gross profit 4.25 - 1 = 3.25, required $4.26 by dollars, and 4.2549 printed
  // as $4.25 by percentage.
  EXPECT_EQ(lines[11], "   2        12-10-91        $4.25    $1.0000  $3.2500   23.53%  $4.26     $4.25");
  EXPECT_EQ(lines[13].substr(0, 25), "NO PERCENT               ");
  // The summary printed before contains no part of this listing.
  EXPECT_EQ(count_of(text, "PRICE CHANGE LISTING"), 1);
  EXPECT_TRUE(run.shows(21, 16, completed, bright));
  EXPECT_TRUE(run.shows(14, 30, "P -- Price Changes"));
}

// The printer fails midway through each report: what went out stays, and each
// report gives its own message and way back.
TEST(MenuItemReports, PrinterFailingMidway) {
  const struct {
    const char* keys;
    int row;
    int title_row, title_col;
    const char* title;
  } cases[] = {
      {" PMCI12\r", 21, 8, 24, "********* PRINT MENU ITEMS *********"},
      {" PMCDC1", 21, 8, 24, "********* PRINT MENU ITEMS *********"},
      {" PMS1", 21, 7, 25, "**** PRINT MENU ITEM SUMMARY ****"},
      {" PMP", 19, 8, 24, "********* PRINT MENU ITEMS *********"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    KostraRun run;
    put_departments(run, {"ENTREES"});
    put_hamburger_plate(run);
    // The printer takes 300 bytes and then fails. Those 300 bytes stay in memory, and each report
    // beeps once and shows its own title again.
    run.printers().fail_after(300);
    run.run_keys(c.keys);
    EXPECT_EQ(run.printers().memory().text().size(), 300u) << c.keys;
    EXPECT_EQ(run.beeps(), 1) << c.keys;
    EXPECT_TRUE(run.shows(c.row, 17, check_printer, bright)) << c.keys << "\n" << run.screen().dump();
    EXPECT_TRUE(run.shows(c.title_row, c.title_col, c.title, bright)) << c.keys;
  }
  // The complete report's failure clears the screen and draws the menu again.
  KostraRun run;
  put_departments(run, {"ENTREES"});
  put_hamburger_plate(run);
  run.printers().fail_after(300);
  run.run_keys(" PMCDC1");
  // A failed complete department report leaves the print menu choices on screen instead of the
  // department list.
  EXPECT_TRUE(run.shows(10, 30, "C -- COMPLETE Menu Item", normal));
  // The 26 blanks are where "SELECT DEPARTMENT TO PRINT" stood.
  EXPECT_EQ(run.text_at(9, 28, 26), repeat(26, ' '));  // the department screen is gone
}

// A summary cut short by the printer is printed whole, from its heading, when
// the department is chosen again with the printer working.
TEST(MenuItemReports, SummaryChosenAgainAfterAPrinterFailureStartsAfresh) {
  KostraRun run;
  put_departments(run, {"ENTREES"});
  put_hamburger_plate(run);
  run.printers().fail_after(100);
  bool mended = false;
  // The observer sees the screen as keys are taken. The first time the failure message shows at
  // row 21, it switches the printer to one that never fails. `mended` keeps it from acting twice
  // and lets the test check that the message appeared.
  run.keys().set_key_observer([&](const console::ScreenModel& screen) {
    if (!mended && screen.text_at(21, 17, static_cast<int>(std::string(check_printer).size())) == check_printer) {
      run.printers().fail_after(static_cast<std::size_t>(-1));  // a fresh job log, no failures
      mended = true;
    }
  });
  // The second "1" is read only after the failure message is up, so it reruns the summary with the
  // mended printer.
  run.run_keys(" PMS11");
  ASSERT_TRUE(mended) << run.screen().dump();
  const std::string text = run.printers().memory().text();
  // The log starts with the heading, so the 100 bytes from the failed attempt are not in it.
  EXPECT_EQ(text.rfind(printed({"", "", "", "", "     ENTREES MENU ITEM LISTING          REPORT DATE IS 12-10-91"}), 0),
            0u)
      << text;
  EXPECT_NE(text.find("\r\n   12       12-10-91        $4.25    $1.3750  $2.8750   32.35%  $3.88     $4.58\r\n"),
            std::string::npos)
      << text;
  // One heading shows the second run printed the report once, not resumed from the cut.
  EXPECT_EQ(count_of(text, "MENU ITEM LISTING"), 1);
  EXPECT_EQ(text.back(), '\f');
  // The only beep is the one for the failure.
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(21, 16, completed, bright)) << run.screen().dump();
}

// The report costs each batch recipe once per run; its figures are the browser's.
TEST(MenuItemReports, CostingAgreesWithTheMenuItemFigures) {
  KostraRun run;
  // SAUCE costs 24 / (6 x 24) = 0.1667 a cup and OIL 10 / 40 = 0.25 an ounce. The SOUP record has
  // a yield of 0.
  run.folder().put("INV.DTA", 1, make_ingredient(1, "SAUCE", 24, 6, 24, "CUP"));
  run.folder().put("INV.DTA", 2, make_ingredient(2, "OIL", 10, 1, 40, "FL. OZ."));
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10));
  run.folder().put("RECIPE2.DTA", 2, make_recipe(2, "SOUP", {{1, 3}}, "PORTION", 0));
  const store::MenuItem m =
      make_menu_item(1, "MIX", {{1001, 2}, {1, 3}, {1002, 1}, {1001, 0.5f}, {1000, 4}, {2, 1}}, 7.5f, 3, 65, "ENTREES");
  // Runs the program with no keys; both costings then read run.state().files.
  run.run_keys("");
  kostra::reports::MenuItemCosting costing(run.state().files);
  // The same costing object is asked twice, so the second pass comes after its first costing. Both
  // passes must equal a fresh cost_menu_item exactly, line by line and in the totals.
  for (int pass = 0; pass < 2; ++pass) {
    const store::MenuFigures cached = costing.figures(m);
    const store::MenuFigures direct = store::cost_menu_item(m, run.state().files);
    ASSERT_EQ(cached.lines.size(), direct.lines.size());
    for (std::size_t i = 0; i < direct.lines.size(); ++i) {
      EXPECT_EQ(cached.lines[i].line_cost, direct.lines[i].line_cost) << i;
      EXPECT_EQ(cached.lines[i].name, direct.lines[i].name) << i;
      EXPECT_EQ(cached.lines[i].use_unit, direct.lines[i].use_unit) << i;
    }
    EXPECT_EQ(cached.total_food_cost, direct.total_food_cost);
    EXPECT_EQ(cached.required_by_pct, direct.required_by_pct);
    EXPECT_EQ(cached.gross_profit, direct.gross_profit);
  }
}

}  // namespace
