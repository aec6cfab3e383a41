// The printed mix report: the exact text of the example, page breaks after
// 47 valued lines, the empty report and a printer failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/vendix_run.h"
#include "tests/support/screen_expect.h"

namespace {

using testing_support::make_ingredient;
using testing_support::VendixRun;

// The colour passed to shows() for text that must appear bright, written as A in the screen maps.
constexpr int bright = 15;

std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Joins lines as the printer receives them: each line, the last one included, ends with "\r\n".
std::string lines_of(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Each page ends with a form feed followed by its own CR LF.
const std::string end_of_page = "\f\r\n";

// Every page starts with these ten lines: three blanks, the data date, a blank, the file name, the
// three column heads and their rule. FlaggedLinesDoNotEndAPage counts on these ten.
std::string heading(const std::string& file) {
  return lines_of({
      "",
      "",
      "",
      "      This report uses KOSTRA data defined as of 12-10-91",
      "",
      "      Current File = " + file,
      "                                 Unit   Unit    Total       Total       Total",
      "                                 Sales  Food    Sales        Food       Gross",
      " Qty        Menu Item Name        Rev   Cost   Revenue       Cost      Profit",
      "------ ------------------------- ----- ------ ---------- ----------- -----------",
  });
}

// The 80-dash rule printed above the totals.
const std::string rule = repeat(80, '-');

// One live item, HAMBURGER PLATE, and record 2, FISH PLATE, numbered 999 as a deleted record, so
// mix lines naming it are flagged rather than valued.
void put_hamburger(VendixRun& run) {
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF PATTY", 11.0f, 1, 8, "PORTION"));
  run.put_menu_item(1, "HAMBURGER PLATE", 4.25f, {{1, 1.0f}});
  store::MenuItem gone = testing_support::make_menu_item(2, "FISH PLATE", {{1, 1.0f}}, 5.0f, 0, 0);
  gone.set_number(999);
  run.folder().put("MENU2.DTA", 2, gone);
}

TEST(MixReport, TheExampleWithOneValuedAndOneFlaggedLine) {
  VendixRun run;
  put_hamburger(run);
  // 12 plates give 12 × 4.25 = 51.00 in sales, 12 × 1.375 = 16.500 in food cost and 51.00 − 16.500
  // = 34.500 gross. The flagged FISH PLATE line adds to LINE COUNT but not to the totals.
  run.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}, {3, 2, "FISH PLATE"}});
  run.run_keys("FJUNE\nP");
  const std::string expected = heading("JUNE") +
                               lines_of({
                                   "    12 HAMBURGER PLATE            4.25  1.375      51.00      16.500      34.500",
                                   "  ******* THIS ITEM WAS DELETED OR NAME WAS CHANGED IN MENU ITEM FILE *******",
                                   rule,
                                   "         LINE COUNT =  2          $ TOTALS =       51.00      16.500      34.500",
                               }) +
                               end_of_page;
  EXPECT_EQ(run.printed(), expected);
  // Nothing is written on the screen while printing: the summary stays, whole
  // (A bright white, * a colour left open).
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "      Current File = JUNE        Unit   Unit    Total       Total       Total",
                                "                                 Sales  Food    Sales        Food       Gross",
                                " Qty        Menu Item Name        Rev   Cost   Revenue       Cost      Profit",
                                "------ ------------------------- ----- ------ ---------- ----------- -----------",
                                "    12 HAMBURGER PLATE            4.25  1.375      51.00      16.500      34.500",
                                "  ******* THIS ITEM WAS DELETED OR NAME WAS CHANGED IN MENU ITEM FILE *******",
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
                                "--------------------------------------------------------------------------------",
                                "             LINE COUNT =  2      $ TOTALS =       51.00      16.500      34.500",
                                "",
                                "                 1st page      Delete      Return      Print",
                            },
                        .colours =
                            {
                                ".....................AAAA",
                                "",
                                "",
                                "AAAAAA.AAAAAAAAAAAAAAAAAAAAAAAAA.AAAAA.AAAAAA.AAAAAAAAAA.AAAAAAAAAAA.AAAAAAAAAAA",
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
                                "********************************************************************************",
                                "",
                                "",
                                ".................A.............A...........A...........A",
                            },
                    }));
  // The printer is opened once for the report and closed once at its end.
  EXPECT_EQ(run.printers().memory().opens(), 1);
  EXPECT_EQ(run.printers().memory().closes(), 1);
  // Afterwards the sheet lists the file again from its first line.
  EXPECT_EQ(run.row(5), "    12 HAMBURGER PLATE            4.25  1.375      51.00      16.500      34.500");
  EXPECT_TRUE(run.shows(22, 14, "LINE COUNT =  2 "));
  // The 1 of "1st page" is bright, as the A under 1, D, R and P in the colour map shows.
  EXPECT_TRUE(run.shows(24, 18, "1", bright));
}

// 47 valued lines fill a page exactly, so both cases get a second page. With 47 lines it holds
// only the heading, rule and totals; with 48 it holds one line before them.
TEST(MixReport, FortySevenValuedLinesFillAPage) {
  struct Case {
    int lines;
    std::string totals;
  } cases[] = {
      {47, "         LINE COUNT =  47         $ TOTALS =      199.75      64.625     135.125"},
      {48, "         LINE COUNT =  48         $ TOTALS =      204.00      66.000     138.000"},
  };
  // Each line is one plate, so 47 of them total 47 × 4.25 = 199.75 in sales, 47 × 1.375 = 64.625
  // in food cost and 135.125 gross.
  const std::string detail = "     1 HAMBURGER PLATE            4.25  1.375       4.25       1.375       2.875";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines");
    VendixRun run;
    put_hamburger(run);
    run.put_mix("JUNE.MIX", std::vector<VendixRun::Line>(static_cast<std::size_t>(c.lines), {1, 1, "HAMBURGER PLATE"}));
    // Both cases type three blanks, since 47 / 15 and 48 / 15 both give 3 in integer division.
    run.run_keys("FJUNE\n" + repeat(c.lines / 15, ' ') + "P");
    // Page one always holds exactly 47 details; the rest, possibly none, follow the second
    // heading.
    std::string expected = heading("JUNE") + lines_of(std::vector<std::string>(47, detail)) + end_of_page +
                           heading("JUNE") +
                           lines_of(std::vector<std::string>(static_cast<std::size_t>(c.lines - 47), detail)) +
                           lines_of({rule, c.totals}) + end_of_page;
    EXPECT_EQ(run.printed(), expected) << c.lines;
  }
}

TEST(MixReport, FlaggedLinesDoNotEndAPage) {
  // 46 valued lines, 2 flagged (the page holds 58 lines), then one valued
  // line, which ends the page.
  VendixRun run;
  put_hamburger(run);
  std::vector<VendixRun::Line> lines(46, {1, 1, "HAMBURGER PLATE"});
  lines.push_back({1, 2, "FISH PLATE"});
  lines.push_back({1, 2, "FISH PLATE"});
  lines.push_back({1, 1, "HAMBURGER PLATE"});
  run.put_mix("JUNE.MIX", lines);
  run.run_keys("FJUNE\n   P");
  const std::string& printed = run.printed();
  // The first form feed ends page one; everything before it belongs to that page.
  const std::size_t first_page_end = printed.find('\f');
  ASSERT_NE(first_page_end, std::string::npos);
  const std::string first_page = printed.substr(0, first_page_end);
  EXPECT_EQ(std::count(first_page.begin(), first_page.end(), '\n'), 59);  // 10 + 46 + 2 + 1
  // The second page carries only the heading, rule and totals. LINE COUNT = 49 counts the flagged
  // lines, while the sums are those of the 47 valued lines, the same as in the 47-line case.
  EXPECT_EQ(printed.substr(first_page_end), end_of_page + heading("JUNE") +
                                                lines_of({rule,
                                                          "         LINE COUNT =  49         $ TOTALS =      "
                                                          "199.75      64.625     135.125"}) +
                                                end_of_page);
}

// An empty file still prints a page: heading, rule and zero totals with LINE COUNT = 0. Afterwards
// the sheet is back in entry mode, with its row 24 text.
TEST(MixReport, EmptyFileAfterDonePrintsTheTotalsAndGoesBackToEntry) {
  VendixRun run;
  run.run_keys("FJUNE\nDP");
  EXPECT_EQ(run.printed(),
            heading("JUNE") +
                lines_of({rule, "         LINE COUNT =  0          $ TOTALS =        0.00       0.000       0.000"}) +
                end_of_page);
  EXPECT_TRUE(run.shows(24, 59, "elect = ALL"));
}

TEST(MixReport, PrinterFailureShowsTheMessageAndKeepsTheSummary) {
  VendixRun run;
  put_hamburger(run);
  run.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  // The memory printer accepts 100 bytes and then fails.
  run.printers().fail_after(100);
  run.run_keys("FJUNE\nP");
  // One beep and a centred message: 9 + 61 + 10 = 80 columns.
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_EQ(run.row(24),
            repeat(9, ' ') + "CHECK PRINTER FOR POWER AND PAPER - PRESS ANY KEY TO CONTINUE" + repeat(10, ' '));
  // Exactly the bytes accepted before the failure were printed.
  EXPECT_EQ(run.printed().size(), 100u);

  VendixRun again;
  put_hamburger(again);
  again.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  again.printers().fail_after(100);
  // Any key after the message brings back the option row, and the summary's totals and first line
  // are still on screen.
  again.run_keys("FJUNE\nP ");
  EXPECT_EQ(again.row(24), repeat(17, ' ') + "1st page      Delete      Return      Print" + repeat(20, ' '));
  EXPECT_TRUE(again.shows(22, 47, "     51.00      16.500      34.500"));
  EXPECT_TRUE(again.shows(5, 1, "    12 HAMBURGER PLATE"));
}

}  // namespace
