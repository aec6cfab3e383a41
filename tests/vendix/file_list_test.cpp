// The file list screen: the listing of the mix files, the name entry and its
// messages, and deleting a mix file from the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/vendix_run.h"
#include "tests/support/screen_expect.h"

namespace {

using testing_support::VendixRun;

// The colour passed to shows() for text that must appear bright; the screen maps in this file
// write the same colour as A.
constexpr int bright = 15;

// Builds padding runs, such as the 80 blanks of an empty row 1 and the 62 blanks after the fifth
// list entry.
std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Counts every entry directly inside folder, files and subfolders alike, without descending; the
// invalid-name test expects the five a fresh run holds, so any file created there raises the
// count.
long files_in(const std::string& folder) {
  auto entries = std::filesystem::directory_iterator(folder);
  return static_cast<long>(std::distance(begin(entries), end(entries)));
}

// Row 1 of a non-empty list; it is 78 characters, and the new-file test expects it followed by two
// blanks to fill the 80-column row.
const std::string banner = "---------------------------- CURRENT VENDIX FILES ----------------------------";

// Checks the prompt every list screen ends with: two help lines on rows 21 and 22 and bright
// arrows at columns 33 and 44 of row 24. The gap between the arrows, columns 36 to 43, is as wide
// as the eight characters a name may have.
void expect_entry_texts(const VendixRun& run) {
  EXPECT_TRUE(run.shows(21, 1, "Enter a file name to create, edit, or display (press ENTER for MAIN MENU).  The"));
  EXPECT_TRUE(run.shows(22, 1, "file name must not exceed eight characters (VENDIX adds the extention .MIX)."));
  EXPECT_TRUE(run.shows(24, 33, "-->", bright));
  EXPECT_TRUE(run.shows(24, 44, "<--", bright));
}

TEST(FileList, NoMixFileShowsTheNoticeAndNoBanner) {
  VendixRun run;
  run.run_keys("F");
  // With no mix file, row 1 stays wholly blank because no banner is drawn.
  EXPECT_EQ(run.row(1), repeat(80, ' '));
  EXPECT_TRUE(run.shows(3, 23, "There are no VENDIX files defined"));
  // The whole screen: the notice, the two lines of explanation and the entry
  // between its arrows (A bright white, * a colour left open).
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "",
                                "",
                                "                      There are no VENDIX files defined",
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
                                "Enter a file name to create, edit, or display (press ENTER for MAIN MENU).  The",
                                "file name must not exceed eight characters (VENDIX adds the extention .MIX).",
                                "",
                                "                                -->        <--",
                            },
                        .colours =
                            {
                                "", "", "......................*********************************",
                                "", "", "",
                                "", "", "",
                                "", "", "",
                                "", "", "",
                                "", "", "",
                                "", "", "",
                                "", "", "................................AAA........AAA",
                            },
                    }));
  expect_entry_texts(run);
}

TEST(FileList, FiveFilesFourToALineThenTheFreeBytes) {
  VendixRun run;
  // Five mix names and one other file; the set makes the check independent of listing order, and
  // NOTES.TXT must not appear because only .MIX files are listed.
  const std::set<std::string> names = {"APRIL", "JUNE", "MAY", "WEEK1", "XMAS"};
  for (const std::string& n : names) run.folder().write_bytes(n + ".MIX", {});
  run.folder().write_bytes("NOTES.TXT", {});
  run.run_keys("F");
  EXPECT_EQ(run.text_at(1, 1, 78), banner);
  std::set<std::string> listed;
  auto take = [&](int row, int col) {
    // Each entry is 18 columns: the name padded to 8, then ".MIX" and six blanks, so "JUNE    .MIX
    // " trims to JUNE. An all-blank entry trims to an empty name, which the set comparison then
    // rejects.
    std::string entry = run.text_at(row, col, 18);
    std::string base = entry.substr(0, 8);
    base.erase(base.find_last_not_of(' ') + 1);
    listed.insert(base);
    EXPECT_EQ(entry.substr(8), ".MIX" + repeat(6, ' ')) << row << "," << col;
  };
  // k = 0..3 gives columns 1, 19, 37 and 55, four entries to a row; the fifth wraps to row 3,
  // column 1.
  for (int k = 0; k < 4; ++k) take(2, 1 + 18 * k);
  take(3, 1);
  EXPECT_EQ(listed, names);
  // Columns 19 to 80 of row 3, after the fifth entry, must be blank.
  EXPECT_EQ(run.text_at(3, 19, 62), repeat(62, ' '));
  // " <free bytes> Bytes free": a number written with its sign blank and one blank after it.
  const std::string free_line = run.row(4);
  EXPECT_EQ(free_line[0], ' ');
  // For " 123456 Bytes free" the first blank after index 0 is at index 7, so the digits are
  // indexes 1 to 6 and "Bytes free" starts at index 8.
  std::size_t digits_end = free_line.find(' ', 1);
  ASSERT_NE(digits_end, std::string::npos);
  // At least one digit must stand between the two blanks.
  EXPECT_GT(digits_end, 1u);
  EXPECT_TRUE(std::all_of(free_line.begin() + 1, free_line.begin() + static_cast<long>(digits_end), ::isdigit));
  EXPECT_EQ(free_line.substr(digits_end + 1, 10), "Bytes free");
  expect_entry_texts(run);
}

// With a data path in LOCDTA.CFG, the new file goes under DATA and not beside the configuration,
// and the list shows it there even though it holds no bytes.
TEST(FileList, NewFileIsMadeAtTheDataPathAndListedThereWhileEmpty) {
  VendixRun run;
  std::filesystem::create_directory(run.folder().file("DATA"));
  store::ConfigRecord cfg;
  cfg.set_data_path("C:\\DATA\\");
  run.folder().put("LOCDTA.CFG", 1, cfg);
  // JUNE opens in entry mode; Done with no quantity, Return, and the list again.
  run.run_keys("FJUNE\nDRF");
  EXPECT_EQ(run.folder().size_of("DATA/JUNE.MIX"), 0);
  EXPECT_FALSE(run.folder().exists("JUNE.MIX"));
  EXPECT_EQ(run.text_at(1, 1, 80), banner + "  ");
  EXPECT_EQ(run.text_at(2, 1, 18), "JUNE    .MIX      ");
  // Only one file exists, so row 3 does not start a second row of entries.
  EXPECT_EQ(run.text_at(3, 1, 1), " ");
  EXPECT_EQ(run.beeps(), 0);
}

// Going back must keep the run's state: the menu file stays open, and the item cursor stays on 2
// where Up left it.
TEST(FileList, EnterAloneReturnsToTheMainMenuWithoutARestart) {
  VendixRun run;
  for (int n = 1; n <= 3; ++n) run.put_menu_item(n, "ITEM", 1.0f);
  // Up shows item 2; Done, Return, then the file list and Enter alone.
  run.run_keys(
      "FJUNE\n<Up>"
      "DRF\n");
  EXPECT_TRUE(run.shows(12, 29, "F -- Select a VENDIX File"));
  EXPECT_TRUE(run.state().files.menu.is_open());
  EXPECT_EQ(run.state().cursors.current_menu_item, 2);
  EXPECT_EQ(run.beeps(), 0);
}

// Eight characters is the longest accepted name: the file is created empty, and the sheet opens on
// it with the name shown bright after "Current File =".
TEST(FileList, EightCharactersCreateAnEmptyFileInEntryMode) {
  VendixRun run;
  run.run_keys("FABCDEFGH\n");
  EXPECT_EQ(run.folder().size_of("ABCDEFGH.MIX"), 0);
  EXPECT_TRUE(run.shows(1, 7, "Current File ="));
  EXPECT_TRUE(run.shows(1, 22, "ABCDEFGH", bright));
  EXPECT_TRUE(run.shows(24, 59, "elect = ALL"));
}

// Nine characters draw one beep and a bright message; the name is neither created nor cut to its
// first eight characters.
TEST(FileList, NineCharactersAreRefusedAndCreateNothing) {
  VendixRun run;
  run.run_keys("FABCDEFGHI\n");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(24, 3, "The file name must not exceed eight characters.  Press any key to continue.", bright));
  EXPECT_FALSE(run.folder().exists("ABCDEFGH.MIX"));
  EXPECT_FALSE(run.folder().exists("ABCDEFGHI.MIX"));

  // A second run presses a key after the message to show that it leads back to the empty list and
  // its prompt.
  VendixRun again;
  again.run_keys("FABCDEFGHI\n ");
  EXPECT_TRUE(again.shows(3, 23, "There are no VENDIX files defined"));
  expect_entry_texts(again);
}

// Each name holds a wildcard, dot, slash or blank. Each one must beep once, show the message and
// leave the folder's entry count at five.
TEST(FileList, NamesThatAreNoDosFileNameNeverReachTheDisk) {
  for (const char* name : {"*", "A.B", "JU*E", "..", "A/B", "A B", "?"}) {
    VendixRun run;
    run.run_keys(std::string("F") + name + "\n");
    EXPECT_EQ(run.beeps(), 1) << name;
    EXPECT_TRUE(run.shows(24, 18, "Incorrect file name.  Press any key to continue.", bright)) << name;
    EXPECT_EQ(files_in(run.folder().path()), 5) << name;  // LOCDTA.CFG and the four data files

    VendixRun again;
    again.run_keys(std::string("F") + name + "\n ");
    EXPECT_TRUE(again.shows(3, 23, "There are no VENDIX files defined")) << name;
  }
}

// The lower-case name opens the existing JUNE.MIX: the title shows the name as typed while the
// file's line is listed, and no lower-case file is made.
TEST(FileList, LowerAndUpperCaseNamesOpenTheSameFile) {
  VendixRun run;
  run.put_menu_item(1, "HAMBURGER PLATE", 4.25f);
  run.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  run.run_keys("Fjune\n");
  EXPECT_TRUE(run.shows(1, 22, "june", bright));
  EXPECT_TRUE(run.shows(5, 1, "    12 HAMBURGER PLATE"));
  EXPECT_FALSE(run.folder().exists("june.MIX"));
  EXPECT_FALSE(run.folder().exists("june.mix"));
}

// A lower-case d also asks for confirmation. The prompt is centred on row 24 (26 + 29 + 25 = 80
// columns), and until it is answered the file stays.
TEST(DeleteConfirmation, YesRemovesTheFileAndShowsTheMainMenu) {
  VendixRun run;
  run.put_menu_item(1, "HAMBURGER PLATE", 4.25f);
  run.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  run.run_keys("FJune\nd");
  EXPECT_EQ(run.row(24), repeat(26, ' ') + "DELETE THE June FILE (Y / N)?" + repeat(25, ' '));
  EXPECT_TRUE(run.shows(24, 27, "DELETE THE June FILE (Y / N)?", bright));
  EXPECT_TRUE(run.folder().exists("JUNE.MIX"));

  VendixRun again;
  again.put_menu_item(1, "HAMBURGER PLATE", 4.25f);
  again.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  // x is neither answer and beeps once, and y deletes the file. The final F, pressed from the main
  // menu, shows the empty list, and line_number is back at 1.
  again.run_keys("FJune\ndxyF");
  EXPECT_EQ(again.beeps(), 1);
  EXPECT_FALSE(again.folder().exists("JUNE.MIX"));
  EXPECT_TRUE(again.shows(3, 23, "There are no VENDIX files defined"));
  EXPECT_EQ(again.state().cursors.line_number, 1);
}

TEST(DeleteConfirmation, NoKeepsTheFileAndBringsBackTheOptions) {
  VendixRun run;
  run.put_menu_item(1, "HAMBURGER PLATE", 4.25f);
  run.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  run.run_keys("FJUNE\nDN");
  EXPECT_TRUE(run.folder().exists("JUNE.MIX"));
  // The option row is centred too: 17 blanks, 43 characters, 20 blanks.
  EXPECT_EQ(run.row(24), repeat(17, ' ') + "1st page      Delete      Return      Print" + repeat(20, ' '));
}

}  // namespace
