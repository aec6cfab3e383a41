// Start-up, main menu, about screen, hand-over to the main program and the
// data-unavailable screen of the sales-mix program.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_expect.h"
#include "tests/support/vendix_run.h"

namespace {

using testing_support::VendixRun;

// Colour codes compared against screen cells: 15 for bright, 7 for grey.
constexpr int bright = 15, normal = 7;

std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

void expect_main_menu(const VendixRun& run) {
  // dh and dv are the frame's horizontal and vertical edge characters; the frame spans columns 15
  // to 68, 54 cells wide.
  const char dh = static_cast<char>(205), dv = static_cast<char>(186);
  EXPECT_EQ(run.text_at(6, 15, 54), static_cast<char>(201) + repeat(52, dh) + static_cast<char>(187));
  EXPECT_EQ(run.text_at(20, 15, 54), static_cast<char>(200) + repeat(52, dh) + static_cast<char>(188));
  // Every row between the top and bottom edges has the vertical edge at both ends.
  for (int row = 7; row <= 19; ++row) {
    EXPECT_EQ(run.text_at(row, 15, 1), std::string(1, dv)) << row;
    EXPECT_EQ(run.text_at(row, 68, 1), std::string(1, dv)) << row;
  }
  EXPECT_TRUE(run.shows(8, 38, "VENDIX"));
  EXPECT_TRUE(run.shows(10, 27, "********** MAIN MENU **********"));
  EXPECT_TRUE(run.shows(12, 29, "F -- Select a VENDIX File", normal));
  EXPECT_TRUE(run.shows(14, 29, "R -- Return to KOSTRA", normal));
  EXPECT_TRUE(run.shows(16, 29, "Q -- Quit VENDIX (to DOS)", normal));
  // Only the prompt line must be bright; the choice lines are checked in grey, and the name and
  // the title are checked for text alone.
  EXPECT_TRUE(run.shows(18, 26, "Press the letter for your choice", bright));
}

// The about lines appear both on quitting and when KOSTRA cannot be started.
void expect_about_lines(const VendixRun& run) {
  EXPECT_TRUE(run.shows(8, 31, "VENDIX Version 1.1", bright));
  EXPECT_TRUE(run.shows(10, 15, "VENDIX is a part of the KOSTRA Food Costing System", bright));
  EXPECT_TRUE(run.shows(12, 38, "KOSTRA", bright));
}

// The main menu as a whole: the frame, the titles and the choices and
// nothing else; A marks bright white, * a cell whose colour is left open (the
// name and the title), every other cell is grey.
TEST(VendixMainMenu, WholeScreen) {
  VendixRun run;
  // With no keys, the run stops at the main menu, waiting for its first key.
  run.run_keys("");
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "",
                                "",
                                "",
                                "",
                                "",
                                "              ╔════════════════════════════════════════════════════╗",
                                "              ║                                                    ║",
                                "              ║                      VENDIX                        ║",
                                "              ║                                                    ║",
                                "              ║           ********** MAIN MENU **********          ║",
                                "              ║                                                    ║",
                                "              ║             F -- Select a VENDIX File              ║",
                                "              ║                                                    ║",
                                "              ║             R -- Return to KOSTRA                  ║",
                                "              ║                                                    ║",
                                "              ║             Q -- Quit VENDIX (to DOS)              ║",
                                "              ║                                                    ║",
                                "              ║          Press the letter for your choice          ║",
                                "              ║                                                    ║",
                                "              ╚════════════════════════════════════════════════════╝",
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
                                ".....................................******",
                                "",
                                "..........................*******************************",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                ".........................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  EXPECT_EQ(run.beeps(), 0);
}

TEST(VendixStartUp, EmptyFolderCreatesTheDataFilesButNotTheDepartments) {
  VendixRun run;
  // run_keys is false here, with the program still waiting at the menu; it is true in the tests
  // below where the program ends on its own.
  EXPECT_FALSE(run.run_keys(""));
  for (const char* name : {"LOCDTA.CFG", "INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA"})
    EXPECT_EQ(run.folder().size_of(name), 0) << name;
  EXPECT_FALSE(run.folder().exists("IDEPT.DTA"));
  expect_main_menu(run);
}

TEST(VendixStartUp, DataLocationThatDoesNotExistEndsTheProgram) {
  VendixRun run;
  store::ConfigRecord cfg;
  // The configuration names a data path that does not exist; the program ends after one beep and
  // the message, with the rest of the screen cleared.
  cfg.set_data_path("C:\\NOWHERE\\");
  run.folder().put("LOCDTA.CFG", 1, cfg);
  EXPECT_TRUE(run.run_keys(""));
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(12, 10, "Invalid data drive\\path. Use KOSTRA to define data location.", bright));
  EXPECT_EQ(run.row(1), repeat(80, ' '));
}

TEST(VendixMainMenu, RefusedKeyBeepsAndWaitsAgain) {
  VendixRun run;
  // x is not a menu letter: one beep, and the menu stays as it was.
  run.run_keys("x");
  EXPECT_EQ(run.beeps(), 1);
  expect_main_menu(run);
}

TEST(VendixMainMenu, QuitShowsTheAboutScreenAndEnds) {
  // Both letter cases quit; the about lines stay on a cleared screen, and the menu file is closed.
  for (const char* key : {"Q", "q"}) {
    VendixRun run;
    EXPECT_TRUE(run.run_keys(key));
    expect_about_lines(run);
    EXPECT_EQ(run.row(1), repeat(80, ' '));
    EXPECT_FALSE(run.state().files.menu.is_open());
  }
}

TEST(VendixMainMenu, ReturnClosesEveryFileAndStartsKostra) {
  VendixRun run;
  // The launcher reports success, so the hand-over starts kostra after closing the files, and
  // run_keys is false.
  run.launcher().succeed = true;
  EXPECT_FALSE(run.run_keys("r"));
  EXPECT_EQ(run.launcher().started, std::vector<std::string>{"kostra"});
  EXPECT_TRUE(run.shows(23, 21, "Loading KOSTRA ...... please wait ......", bright));
  EXPECT_FALSE(run.state().files.menu.is_open());
  EXPECT_FALSE(run.state().files.cfg.is_open());
}

TEST(VendixMainMenu, KostraNotFoundShowsTheMessageAndTheAboutLines) {
  VendixRun run;
  // The launcher is left to fail: the program ends after one beep, the message and the about
  // lines, and the loading line on row 23 is cleared.
  EXPECT_TRUE(run.run_keys("R"));
  EXPECT_EQ(run.launcher().started, std::vector<std::string>{"kostra"});
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(4, 19, "KOSTRA was not found in the current directory", bright));
  expect_about_lines(run);
  EXPECT_EQ(run.row(23), repeat(80, ' '));  // the loading line was cleared
}

TEST(DataUnavailable, FirstScrollOverAnEmptyMenuFileRestarts) {
  for (const char* arrow : {"<Up>", "<Down>"}) {
    VendixRun run;
    // With no menu items on file, the first arrow in entry leads to the data-unavailable screen in
    // either direction.
    run.run_keys(std::string("FJUNE\n") + arrow);
    EXPECT_TRUE(run.shows(10, 10, "Data is not available for use by VENDIX"));
    EXPECT_TRUE(run.shows(12, 10, "All KOSTRA data files must be in the same directory as VENDIX"));
    EXPECT_TRUE(run.shows(13, 10, "and contain KOSTRA defined MENU ITEMS and related data."));
    EXPECT_TRUE(run.shows(24, 29, "Press any key to continue"));
    EXPECT_EQ(run.row(1), repeat(80, ' '));

    VendixRun again;
    // A key on that screen returns to the main menu, with the mix file closed and JUNE.MIX left
    // empty.
    again.run_keys(std::string("FJUNE\n") + arrow + " ");
    expect_main_menu(again);
    EXPECT_FALSE(again.state().mix.is_open());
    EXPECT_EQ(again.folder().size_of("JUNE.MIX"), 0);
  }
}

TEST(DataUnavailable, EveryMenuItemDeletedEndsBothScans) {
  for (const char* arrow : {"<Up>", "<Down>"}) {
    VendixRun run;
    // All three records are numbered 999 and so deleted, so the scan in either direction has to
    // stop and show the screen rather than find an item.
    for (int n = 1; n <= 3; ++n) {
      store::MenuItem m = testing_support::make_menu_item(n, "GONE", {}, 1, 0, 0);
      m.set_number(999);
      run.folder().put("MENU2.DTA", n, m);
    }
    run.run_keys(std::string("FJUNE\n") + arrow);
    EXPECT_TRUE(run.shows(10, 10, "Data is not available for use by VENDIX")) << run.screen().dump();
  }
}

}  // namespace
