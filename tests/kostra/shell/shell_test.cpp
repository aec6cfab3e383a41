// Start-up, title screen, main menu, hand-over and quit of the main program.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kostra_run.h"
#include "tests/support/screen_expect.h"

namespace {

using testing_support::ExpectedScreen;
using testing_support::KostraRun;

// These are the colour values passed to shows(): 15 for the bright cells and 7 for the grey ones.
constexpr int bright = 15, normal = 7;

std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Checks the main menu piece by piece. The box runs over rows 2 to 24 and columns 15 to 68.
void expect_main_menu(const KostraRun& run) {
  const char dh = static_cast<char>(205), dv = static_cast<char>(186);
  // One corner, 52 edge bytes and one corner make 54 cells from column 15, so the right corner
  // lands on column 68, the column of the right side checked below.
  EXPECT_EQ(run.text_at(2, 15, 54), static_cast<char>(201) + repeat(52, dh) + static_cast<char>(187));
  EXPECT_EQ(run.text_at(24, 15, 54), static_cast<char>(200) + repeat(52, dh) + static_cast<char>(188));
  // Each row between the top and bottom edges needs the side byte at both column 15 and column 68;
  // streaming the row number names the row that fails.
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(run.text_at(row, 15, 1), std::string(1, dv)) << row;
    EXPECT_EQ(run.text_at(row, 68, 1), std::string(1, dv)) << row;
  }
  EXPECT_TRUE(run.shows(4, 39, "KOSTRA", bright));
  EXPECT_TRUE(run.shows(5, 20, "Restaurant/Institutional Food Costing System", normal));
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********", bright));
  EXPECT_TRUE(run.shows(9, 30, "I -- INVENTORY INGREDIENT", normal));
  EXPECT_TRUE(run.shows(11, 30, "B -- BATCH RECIPE", normal));
  EXPECT_TRUE(run.shows(13, 30, "M -- MENU ITEM", normal));
  EXPECT_TRUE(run.shows(15, 30, "P -- PRINT", normal));
  EXPECT_TRUE(run.shows(17, 30, "S -- VENDIX", normal));
  EXPECT_TRUE(run.shows(19, 30, "D -- DATA DRIVE\\PATH", normal));
  EXPECT_TRUE(run.shows(21, 30, "Q -- QUIT THE PROGRAM", normal));
  EXPECT_TRUE(run.shows(23, 27, "Press the letter for your choice", bright));
}

// The main menu as a whole: the box, the titles and the choices and nothing
// else on the screen; A marks bright white, every other cell is grey.
ExpectedScreen main_menu_screen() {
  // Index 0 of rows and colours is screen row 1. In colours, each dot before the run of A marks a
  // grey cell, so row 4 has 38 dots and KOSTRA starts bright at column 39. An empty colour string
  // leaves the whole row grey.
  return {
      .rows =
          {
              "",
              "              ╔════════════════════════════════════════════════════╗",
              "              ║                                                    ║",
              "              ║                       KOSTRA                       ║",
              "              ║    Restaurant/Institutional Food Costing System    ║",
              "              ║                                                    ║",
              "              ║           ********** MAIN MENU **********          ║",
              "              ║                                                    ║",
              "              ║              I -- INVENTORY INGREDIENT             ║",
              "              ║                                                    ║",
              "              ║              B -- BATCH RECIPE                     ║",
              "              ║                                                    ║",
              "              ║              M -- MENU ITEM                        ║",
              "              ║                                                    ║",
              "              ║              P -- PRINT                            ║",
              "              ║                                                    ║",
              "              ║              S -- VENDIX                           ║",
              "              ║                                                    ║",
              "              ║              D -- DATA DRIVE\\PATH                  ║",
              "              ║                                                    ║",
              "              ║              Q -- QUIT THE PROGRAM                 ║",
              "              ║                                                    ║",
              "              ║           Press the letter for your choice         ║",
              "              ╚════════════════════════════════════════════════════╝",
              "",
          },
      .colours =
          {
              "",
              "",
              "",
              "......................................AAAAAA",
              "",
              "",
              "..........................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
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
              "..........................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
              "",
              "",
          },
  };
}

TEST(MainMenu, WholeScreenWithItsColours) {
  KostraRun run;
  run.run_keys(" ");
  EXPECT_TRUE(testing_support::screen_matches(run.screen(), main_menu_screen()));
}

// The title screen is recognised by the text at row 5, column 72.
bool shows_title(const KostraRun& run) { return run.shows(5, 72, "5.4"); }

// With no keys the run returns false, while a quit returns true. Each data file is created empty.
TEST(StartUp, EmptyFolderCreatesTheFilesAndShowsTheTitle) {
  KostraRun run;
  EXPECT_FALSE(run.run_keys(""));
  for (const char* name : {"LOCDTA.CFG", "INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"})
    EXPECT_EQ(run.folder().size_of(name), 0) << name;
  EXPECT_TRUE(shows_title(run));
  // The bottom row is 23 rule bytes from column 2, the 29-cell prompt from column 25 and 24 rule
  // bytes from column 54: 2+23=25 and 25+29=54, so the row ends at column 77.
  EXPECT_EQ(run.text_at(24, 2, 23), repeat(23, static_cast<char>(196)));
  EXPECT_TRUE(run.shows(24, 25, "  Press any key to continue  ", bright));
  EXPECT_EQ(run.text_at(24, 54, 24), repeat(24, static_cast<char>(196)));
  // The block letters: rows 1 to 5 from column 8, only blocks and blanks.
  bool drawn = false;
  // Columns 1 to 7 must be blank, and columns 8 to 70 may hold only blanks or block bytes. drawn
  // makes a band that is entirely blank fail.
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(run.text_at(row, 1, 7), repeat(7, ' '));
    for (int col = 8; col <= 70; ++col) {
      auto ch = static_cast<unsigned char>(run.text_at(row, col, 1)[0]);
      EXPECT_TRUE(ch == ' ' || ch == 219 || ch == 220 || ch == 223) << row << "," << col;
      drawn = drawn || ch != ' ';
    }
  }
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(run.shows(8, 8, repeat(60, ' ')));
}

TEST(StartUp, AnyKeyLeadsToTheMainMenu) {
  KostraRun run;
  run.run_keys(" ");
  expect_main_menu(run);
  EXPECT_EQ(run.beeps(), 0);
}

// rows[8] is screen row 9, because index 0 is row 1. In colours[22] the A run covers indexes 26 to
// 57, which are columns 27 to 58, so making index 30 a dot turns a bright cell grey. The message
// must count two rows and name each one by text or by colours.
TEST(MainMenu, AStrayCellIsNamedByRowWithTheScreenComparison) {
  KostraRun run;
  run.run_keys(" ");
  ExpectedScreen moved = main_menu_screen();
  moved.rows[8][29] = '#';      // row 9: a blank left of the first choice
  moved.colours[22][30] = '.';  // row 23, column 31: inside the bright line
  const testing::AssertionResult result = testing_support::screen_matches(run.screen(), moved);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("2 row(s) differ"), std::string::npos) << message;
  EXPECT_NE(message.find("row 9 text:"), std::string::npos) << message;
  EXPECT_NE(message.find("row 23 colours:"), std::string::npos) << message;
}

// "These rows, everything else blank": the rows left out are compared as
// blank, so the main menu is not the quit screen, and its rows are named.
TEST(MainMenu, RowsFromCountsEveryOtherRowAsBlank) {
  KostraRun run;
  run.run_keys(" ");
  const testing::AssertionResult result = testing_support::screen_matches(
      run.screen(), testing_support::rows_from(10, {"                                     KOSTRA"}));
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("row 2 text:"), std::string::npos) << message;
  EXPECT_NE(message.find("row 24 text:"), std::string::npos) << message;
  EXPECT_EQ(message.find("colours"), std::string::npos) << "colours are not compared when none are given";
}

// x is not a choice, so it beeps once and shows the hint on row 23. The down arrow then goes to a
// run started straight at the main menu.
TEST(MainMenu, RefusedKeyBeepsAndShowsTheHint) {
  KostraRun run;
  run.run_keys(" x");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(23, 25, "PRESS I, B, M, P, S, D, OR Q, PLEASE      ", bright));
  run.keys().down();
  run.run({kostra::main_menu});
  EXPECT_EQ(run.beeps(), 2);  // an arrow key the menu does not use
}

// The quit screen is 25 rows: 9 empty rows, KOSTRA at column 38 on row 10, then 15 empty rows.
// This shows the dump ends every row with a newline.
TEST(MainMenu, QuitInEitherCaseLeavesTheName) {
  for (const char* key : {"Q", "q"}) {
    KostraRun run;
    EXPECT_TRUE(run.run_keys(std::string(" ") + key));
    SCOPED_TRACE(key);
    EXPECT_TRUE(run.shows(10, 38, "KOSTRA", bright));
    EXPECT_TRUE(testing_support::screen_matches(
        run.screen(), testing_support::rows_from(10, {"                                     KOSTRA"},
                                                 {".....................................AAAAAA"})));
    EXPECT_EQ(run.screen().dump(), repeat(9, '\n') + repeat(37, ' ') + "KOSTRA\n" + repeat(15, '\n'));
    EXPECT_FALSE(run.state().files.inv.is_open());
  }
}

// Before the hand-over the data files are closed, and the launcher is asked only once.
TEST(MainMenu, SalesMixStartsInPlaceOfTheProgram) {
  KostraRun run;
  run.launcher().succeed = true;
  run.run_keys(" S");
  ASSERT_EQ(run.launcher().started.size(), 1u);
  EXPECT_EQ(run.launcher().started[0], "vendix");
  EXPECT_FALSE(run.state().files.inv.is_open());
  EXPECT_FALSE(run.state().files.cfg.is_open());
}

// A lowercase s also picks the sales-mix program. Because the launcher is not set to succeed, the
// start fails with one beep.
TEST(MainMenu, SalesMixNotFoundShowsTheMessageAndRestartsWithoutTitle) {
  KostraRun run;
  run.run_keys(" s");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(12, 21, "The VENDIX program cannot be found.", normal));
  EXPECT_TRUE(run.shows(14, 8, "Be sure that the VENDIX.EXE file is in the current directory.", normal));
  EXPECT_TRUE(run.shows(24, 29, "Press any key to continue", normal));
  EXPECT_EQ(run.launcher().started, std::vector<std::string>{"vendix"});
}

// After the restart the inventory file is open again. The data-path keys then run from the main
// menu, and the check below sees that they come back to it without the title.
TEST(MainMenu, FailedSalesMixStartRestartsFromStartUp) {
  KostraRun run;
  run.state().inventory_browser.current_ingredient = 7;
  run.state().inventory_browser.scroll_anchor = 4;
  run.run_keys(" S ");  // title, S, a key on the message screen
  expect_main_menu(run);
  EXPECT_TRUE(run.state().kept.skip_title);
  EXPECT_EQ(run.state().inventory_browser.current_ingredient, 1);  // run-wide state back to its start
  EXPECT_EQ(run.state().inventory_browser.scroll_anchor, 4);       // the anchors stay
  EXPECT_TRUE(run.state().files.inv.is_open());
  // A later change of the data path also skips the title.
  run.keys().type("DC\n");
  run.run({kostra::main_menu});
  expect_main_menu(run);
}

// The title key plus 50000 D-R pairs make 100001 keys. The observer records where a local variable
// sits on each key read. A spread under 4096 bytes shows that each screen returns before the next
// one runs, because nested calls would push every later local deeper.
TEST(MainMenu, HandOversKeepTheStackFlat) {
  KostraRun run;
  run.keys().type(" ");
  for (int i = 0; i < 50000; ++i) run.keys().type("DR");
  std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
  run.keys().set_key_observer([&](const console::ScreenModel&) {
    int marker = 0;
    auto where = reinterpret_cast<std::uintptr_t>(&marker);
    lowest = std::min(lowest, where);
    highest = std::max(highest, where);
  });
  run.run();
  EXPECT_EQ(run.keys().keys_read(), 100001u);
  EXPECT_LT(highest - lowest, 4096u);
  expect_main_menu(run);
}

}  // namespace
