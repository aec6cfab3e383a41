// The data drive and path screen and the screen shown when the files cannot
// be opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/kostra/shell/data_path_screens.h"
#include "tests/support/fault_env.h"
#include "tests/support/kostra_run.h"
#include "tests/support/screen_expect.h"

namespace {

using testing_support::KostraRun;
namespace fs = std::filesystem;

constexpr int bright = 15, normal = 7;

// LOCDTA.CFG holds one ConfigRecord; its path comes back padded with blanks to 76 characters, so
// "C:\KOSTRA\DATA\" (15 characters) is stored with 61 blanks after it and an empty entry as 76
// blanks.
std::string stored_path(const KostraRun& run) {
  // The const_cast lets callers pass the run by const reference while folder() is still reached
  // through a non-const one.
  KostraRun& r = const_cast<KostraRun&>(run);
  return r.folder().get<store::ConfigRecord>("LOCDTA.CFG", 1).data_path();
}

// The first help line is also checked in grey. The box frame is checked in box_colour, grey on the
// first-pass screen and bright on the failure screen.
void expect_help_and_box(const KostraRun& run, int box_colour) {
  EXPECT_TRUE(run.shows(2, 4, "* Drive\\path must be a valid DOS location or an error will result.", normal));
  EXPECT_TRUE(run.shows(3, 4, "* KOSTRA will not move your current data to a new location if you change"));
  EXPECT_TRUE(run.shows(4, 6, "the drive or path.  Copy your data to the new location from DOS."));
  EXPECT_TRUE(run.shows(5, 4, "* If you add a path after the drive spec you must end with a BACK SLASH (\\)."));
  // The frame is built from code page 437 box bytes, 1 + 76 + 1 = 78 cells from column 2 to 79,
  // around the 76-cell entry field that starts at column 3.
  std::string top = std::string(1, static_cast<char>(218)) + std::string(76, static_cast<char>(196)) +
                    std::string(1, static_cast<char>(191));
  std::string bottom = std::string(1, static_cast<char>(192)) + std::string(76, static_cast<char>(196)) +
                       std::string(1, static_cast<char>(217));
  EXPECT_TRUE(run.shows(8, 2, top, box_colour));
  EXPECT_TRUE(run.shows(10, 2, bottom, box_colour));
  // Only the two side bars of the middle row are checked here; the field between them is checked
  // by each test, because its contents differ.
  EXPECT_TRUE(run.shows(9, 2, std::string(1, static_cast<char>(179)), box_colour));
  EXPECT_TRUE(run.shows(9, 79, std::string(1, static_cast<char>(179)), box_colour));
}

// These lines appear only while a path is being asked for, never beside the first-pass menu: the
// instruction and the heading are bright, the example paths grey.
void expect_input_instructions(const KostraRun& run) {
  EXPECT_TRUE(
      run.shows(7, 2, "Input drive\\path then <Enter>, or just <Enter> for default program drive\\path.", bright));
  EXPECT_TRUE(run.shows(12, 30, "Examples:", bright));
  EXPECT_TRUE(run.shows(14, 30, "A:", normal));
  EXPECT_TRUE(run.shows(16, 30, "A:\\", normal));
  EXPECT_TRUE(run.shows(18, 30, "B:", normal));
  EXPECT_TRUE(run.shows(20, 30, "C:\\KOSTRA\\DATA\\", normal));
}

// The screen from the main menu as a whole: the help lines, the setting in
// its box and the screen's own menu; A marks bright white.
TEST(DataPath, WholeFirstPassScreen) {
  KostraRun run;
  store::ConfigRecord cfg;
  cfg.set_data_path("C:");
  // The stored "C:" is what the box then shows, padded to the field's 76 cells.
  run.folder().put("LOCDTA.CFG", 1, cfg);
  run.run_keys(" D");
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "",
                                "   * Drive\\path must be a valid DOS location or an error will result.",
                                "   * KOSTRA will not move your current data to a new location if you change",
                                "     the drive or path.  Copy your data to the new location from DOS.",
                                "   * If you add a path after the drive spec you must end with a BACK SLASH (\\).",
                                "",
                                "              Current data drive\\path (same as program if blank).",
                                " ┌────────────────────────────────────────────────────────────────────────────┐",
                                " │C:                                                                          │",
                                " └────────────────────────────────────────────────────────────────────────────┘",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "                     -------------- SELECT --------------",
                                "",
                                "                     C -- Change data drive\\path",
                                "",
                                "                     R -- Return to MAIN MENU (no changes)",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "..............AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                ".....................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  // Reaching the screen through the menu gives no beep, unlike the start-up failure.
  EXPECT_EQ(run.beeps(), 0);
}

// A data location that cannot be opened at start-up: the failure screen as a
// whole, after one beep.
TEST(DataPath, WholeOpenFailureScreen) {
  KostraRun run;
  store::ConfigRecord cfg;
  cfg.set_data_path("B:");
  run.folder().put("LOCDTA.CFG", 1, cfg);
  // No keys are typed; with "B:" stored, start-up stops at the failure screen.
  run.run_keys("");
  EXPECT_TRUE(testing_support::screen_matches(run.screen(), shell_testing::open_failure_screen()));
  EXPECT_EQ(run.beeps(), 1);
}

TEST(DataPath, FirstPassShowsTheSettingAndItsMenu) {
  KostraRun run;
  store::ConfigRecord cfg;
  cfg.set_data_path("C:");
  run.folder().put("LOCDTA.CFG", 1, cfg);
  run.run_keys(" D");
  expect_help_and_box(run, normal);
  EXPECT_TRUE(run.shows(7, 15, "Current data drive\\path (same as program if blank).", bright));
  EXPECT_TRUE(run.shows(9, 3, "C:" + std::string(74, ' '), normal));
  EXPECT_TRUE(run.shows(16, 22, "-------------- SELECT --------------", bright));
  EXPECT_TRUE(run.shows(18, 22, "C -- Change data drive\\path", normal));
  EXPECT_TRUE(run.shows(20, 22, "R -- Return to MAIN MENU (no changes)", normal));
}

TEST(DataPath, ReturnLeavesTheSettingAlone) {
  KostraRun run;
  // "x" is no choice of this menu, so it gives one beep and the menu stays; "R" then returns
  // without writing, and size_of reports 0 for LOCDTA.CFG.
  run.run_keys(" DxR");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
  EXPECT_EQ(run.folder().size_of("LOCDTA.CFG"), 0);
}

TEST(DataPath, ChangeBlanksTheMenuAndAsksForThePath) {
  KostraRun run;
  run.run_keys(" Dc");
  // The menu is gone; the examples now stand at column 30 of the same rows.
  for (int row : {16, 18, 20}) EXPECT_TRUE(run.shows(row, 22, std::string(8, ' '))) << row;
  EXPECT_TRUE(run.shows(16, 33, std::string(29, ' ')));
  EXPECT_TRUE(run.shows(20, 45, std::string(17, ' ')));
  EXPECT_TRUE(run.shows(9, 3, std::string(76, ' ')));
  expect_input_instructions(run);
  // The cursor waits at the first cell of the emptied entry field.
  EXPECT_EQ(run.screen().row, 9);
  EXPECT_EQ(run.screen().col, 3);
}

TEST(DataPath, InvalidEntryIsRefusedAndAskedAgainStraightAway) {
  KostraRun run;
  // The entry typed here is "\DATA\" followed by Enter.
  run.run_keys(" DC\\DATA\\\n");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(23, 21, "Invalid data drive\\path specification.", bright));
  EXPECT_EQ(run.screen().row, 9);  // waiting at the input again
  EXPECT_EQ(run.screen().col, 3);
  expect_help_and_box(run, normal);
  expect_input_instructions(run);
  // After a refused entry the input is asked for again straight away; the SELECT menu does not
  // come back, and nothing is written.
  EXPECT_FALSE(run.shows(16, 22, "-------------- SELECT --------------"));
  EXPECT_EQ(run.folder().size_of("LOCDTA.CFG"), 0);
}

TEST(DataPath, EmptyEntryStoresAnEmptyPathAndShowsTheTitleAgain) {
  KostraRun run;
  run.run_keys(" DC\n");
  EXPECT_EQ(stored_path(run), std::string(76, ' '));
  // Storing the empty path restarts from the title screen, with "5.4" at row 5, column 72, and the
  // inventory file open.
  EXPECT_TRUE(run.shows(5, 72, "5.4"));
  EXPECT_TRUE(run.state().files.inv.is_open());
}

TEST(DataPath, NewFolderIsUsedAndStoredForTheNextStart) {
  KostraRun run;
  fs::create_directories(run.folder().file("KOSTRA/DATA"));
  run.run_keys(" ");
  // This value is set before the change, so the last check shows that changing the path leaves the
  // rest of the run-wide state as it was.
  run.state().inventory_browser.current_ingredient = 5;
  run.keys().type("DCC:\\KOSTRA\\DATA\\\n ");
  run.run({kostra::main_menu});
  EXPECT_EQ(stored_path(run), "C:\\KOSTRA\\DATA\\" + std::string(61, ' '));
  // The data files are made in the new folder, and the path is stored padded for the next start.
  EXPECT_TRUE(fs::exists(run.folder().file("KOSTRA/DATA/INV.DTA")));
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
  EXPECT_EQ(run.state().inventory_browser.current_ingredient, 5);  // the rest of the run-wide state stays
}

TEST(DataPath, MissingFolderLeadsToTheFailureScreenUntilAPathOpens) {
  KostraRun run;
  run.run_keys(" DCA:\n");
  EXPECT_EQ(run.beeps(), 1);
  // After "A:" fails, the failure screen shows the frame in bright, as in the whole failure
  // screen.
  expect_help_and_box(run, bright);
  EXPECT_TRUE(run.shows(23, 10, "Invalid data drive\\path specification or unavailable drive.", bright));
  expect_input_instructions(run);
  run.keys().type("C:\\NOWHERE\\\n");
  run.run({kostra::open_failure_screen});
  // beeps() counts over the whole run, so this is the total after both failed entries, not the
  // beeps of the second one alone.
  EXPECT_EQ(run.beeps(), 3);
  EXPECT_TRUE(run.shows(23, 10, "Invalid data drive\\path specification or unavailable drive."));
  run.keys().type("\n ");
  run.run({kostra::open_failure_screen});
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
  // An empty entry opens the program's own folder and stores 76 blanks.
  EXPECT_EQ(stored_path(run), std::string(76, ' '));
}

TEST(DataPath, InvalidEntryOnTheFailureScreenGoesToThePathScreen) {
  KostraRun run;
  store::ConfigRecord cfg;
  cfg.set_data_path("B:");
  run.folder().put("LOCDTA.CFG", 1, cfg);
  // Start-up fails with "B:", and the entry "XY" is then refused on the failure screen.
  run.run_keys("XY\n");
  EXPECT_TRUE(run.shows(23, 21, "Invalid data drive\\path specification.", bright));
  expect_input_instructions(run);
  // The path entry screen comes up without the first-pass heading, since that heading belongs only
  // to the screen reached from the menu.
  EXPECT_FALSE(run.shows(7, 15, "Current data drive\\path"));
}

TEST(DataPath, UnwritableSettingIsReportedNotTakenAsStored) {
  KostraRun run;
  run.keys().type(" ");
  run.run_keys("");
  // From here every write to the config file fails with ENOSPC, so saving "A:" must report the
  // failure rather than go on as if the path were stored.
  testing_support::fail_writes(run.state().files.cfg, [](const std::string&, std::size_t) { return ENOSPC; });
  run.keys().type("DCA:\n");
  run.run({kostra::main_menu});
  EXPECT_TRUE(run.shows(23, 8, "The data drive\\path could not be saved.  Press any key to continue.", bright));
  // The failed save leaves LOCDTA.CFG at 0 bytes.
  EXPECT_EQ(run.folder().size_of("LOCDTA.CFG"), 0);
  // A key answers the message, and the run goes on from the data path screen.
  run.keys().type(" ");
  run.run({kostra::data_path_screen});
}

}  // namespace
