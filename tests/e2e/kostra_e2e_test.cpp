// The main program run for real: under a pseudo-terminal, read back through a
// terminal emulator, in an empty folder of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "pty_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string padded(std::string text, int width) {
  int chars = 0;
  for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  text.append(static_cast<std::size_t>(width - chars), ' ');
  return text;
}

const std::string main_menu_heading = "********** MAIN MENU **********";
const std::string main_menu_last_line = "Press the letter for your choice";  // drawn last

bool line_settings_restored(const termios& modes) {
  return (modes.c_lflag & ECHO) != 0 && (modes.c_lflag & ICANON) != 0;
}

class KostraOnTerminal : public testing::Test {
 protected:
  void reach_main_menu() {
    ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
    session.type(" ");
    ASSERT_TRUE(session.wait_for_text(7, 27, main_menu_heading)) << session.screen_dump();
    ASSERT_TRUE(session.wait_for_text(23, 27, main_menu_last_line)) << session.screen_dump();
  }

  PtySession session{program_path("kostra")};
};

TEST_F(KostraOnTerminal, TitleScreenShowsVersionAndPrompt) {
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
  ASSERT_TRUE(session.wait_for_text(24, 27, "Press any key to continue")) << session.screen_dump();
  EXPECT_EQ(session.row_text(24),
            padded(" " + repeat("─", 23) + "  Press any key to continue  " + repeat("─", 24), 80));
  EXPECT_TRUE(session.attributes_at(5, 72).bold);
  EXPECT_TRUE(session.attributes_at(24, 27).bold);
  EXPECT_FALSE(session.attributes_at(24, 27).blink);
  // The name in block letters: only full, lower-half and upper-half blocks.
  int blocks = 0;
  for (int row = 1; row <= 5; ++row) {
    const std::string letters = session.text_at(row, 8, 60);
    for (std::string_view glyph : {"█", "▄", "▀"}) {
      for (auto at = letters.find(glyph); at != std::string::npos; at = letters.find(glyph, at + 1)) ++blocks;
    }
  }
  EXPECT_GT(blocks, 20) << session.screen_dump();
  EXPECT_FALSE(session.cursor_visible());
}

TEST_F(KostraOnTerminal, AnyKeyShowsTheMainMenuInItsDoubleBox) {
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
  session.down();  // an extended key counts as any key too
  ASSERT_TRUE(session.wait_for_text(4, 39, "KOSTRA")) << session.screen_dump();
  ASSERT_TRUE(session.wait_for_text(23, 27, main_menu_last_line)) << session.screen_dump();
  EXPECT_EQ(session.text_at(7, 27, 31), main_menu_heading);
  EXPECT_EQ(session.text_at(5, 20, 44), "Restaurant/Institutional Food Costing System");
  EXPECT_EQ(session.text_at(2, 15, 54), "╔" + repeat("═", 52) + "╗");
  EXPECT_EQ(session.text_at(24, 15, 54), "╚" + repeat("═", 52) + "╝");
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(session.text_at(row, 15, 1), "║") << "row " << row;
    EXPECT_EQ(session.text_at(row, 68, 1), "║") << "row " << row;
  }
  EXPECT_EQ(session.text_at(21, 30, 21), "Q -- QUIT THE PROGRAM");
  EXPECT_EQ(session.text_at(23, 27, 32), "Press the letter for your choice");
  EXPECT_TRUE(session.attributes_at(4, 39).bold);
  EXPECT_TRUE(session.attributes_at(7, 27).bold);
  EXPECT_FALSE(session.attributes_at(5, 20).bold);
  EXPECT_FALSE(session.attributes_at(9, 30).bold);
}

TEST_F(KostraOnTerminal, WaitsForAKeyWithoutSpinning) {
  reach_main_menu();
  const long before = session.cpu_ticks();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the time measured: nothing typed
  EXPECT_LT(session.cpu_ticks() - before, 15) << "over 10% of a processor while idle";
  EXPECT_TRUE(session.running());
}

// The key read sleeps until a byte or a signal comes: it does not wake up on
// a timer to look for either.
TEST_F(KostraOnTerminal, KeyReadSleepsUntilAKeyOrASignal) {
  reach_main_menu();
  const long before = session.voluntary_switches();
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the time measured: nothing typed
  EXPECT_LE(session.voluntary_switches() - before, 1) << "the waiting key read woke up by itself";
  session.send_signal(SIGTERM);
  EXPECT_TRUE(session.wait_exit(std::chrono::milliseconds(1000)).has_value());
}

TEST_F(KostraOnTerminal, RefusedKeysRingTheBell) {
  reach_main_menu();
  const int before = session.bells();
  session.type("x");
  ASSERT_TRUE(session.wait_for_text(23, 25, "PRESS I, B, M, P, S, D, OR Q, PLEASE      ")) << session.screen_dump();
  EXPECT_TRUE(session.wait_until([&] { return session.bells() == before + 1; }));
  session.up();  // the main menu has no use for the arrows
  EXPECT_TRUE(session.wait_until([&] { return session.bells() == before + 2; }));
  session.type("€");  // no code page 437 form: refused before any menu sees it
  EXPECT_TRUE(session.wait_until([&] { return session.bells() == before + 3; }));
  session.type("d");
  EXPECT_TRUE(session.wait_for_text(7, 15, "Current data drive\\path (same as program if blank)."))
      << "a refused key must not stop the next one from working\n"
      << session.screen_dump();
}

TEST_F(KostraOnTerminal, DataPathScreenReturnsToTheMainMenu) {
  reach_main_menu();
  session.type("d");
  ASSERT_TRUE(session.wait_for_text(7, 15, "Current data drive\\path (same as program if blank)."))
      << session.screen_dump();
  EXPECT_TRUE(session.wait_for_text(20, 22, "R -- Return to MAIN MENU (no changes)"));
  session.type("R");
  ASSERT_TRUE(session.wait_for_text(7, 27, main_menu_heading)) << session.screen_dump();
  EXPECT_TRUE(session.wait_for_text(4, 39, "KOSTRA"));
  EXPECT_TRUE(session.wait_for_text(2, 15, "╔"));
}

class KostraQuit : public KostraOnTerminal, public testing::WithParamInterface<const char*> {};

TEST_P(KostraQuit, LeavesTheNameOnTheScreenAndTheTerminalAsFound) {
  reach_main_menu();
  EXPECT_FALSE(line_settings_restored(session.terminal_modes())) << "curses runs without echo and line editing";
  session.type(GetParam());
  const auto status = session.wait_exit();
  ASSERT_TRUE(status.has_value()) << session.screen_dump();
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);

  EXPECT_FALSE(session.on_alternate_screen());
  EXPECT_EQ(session.text_at(10, 38, 6), "KOSTRA") << session.screen_dump();
  EXPECT_TRUE(session.attributes_at(10, 38).bold);
  EXPECT_EQ(session.row_text(4), std::string(80, ' ')) << "the main menu was cleared before the name";
  EXPECT_EQ(session.row_text(7), std::string(80, ' '));
  EXPECT_TRUE(line_settings_restored(session.terminal_modes()));
  EXPECT_TRUE(session.cursor_visible());

  for (const char* file : {"LOCDTA.CFG", "INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"}) {
    EXPECT_TRUE(fs::is_regular_file(session.folder() / file)) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(UpperAndLowerCase, KostraQuit, testing::Values("Q", "q"));

class KostraStopSignal : public KostraOnTerminal, public testing::WithParamInterface<int> {};

TEST_P(KostraStopSignal, EndsTheRunCleanlyWithTheTerminalRestored) {
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
  ASSERT_TRUE(session.wait_for_text(24, 27, "Press any key to continue")) << session.screen_dump();
  session.send_signal(GetParam());
  const auto status = session.wait_exit();
  ASSERT_TRUE(status.has_value()) << "still running after the signal\n" << session.screen_dump();
  EXPECT_TRUE(WIFEXITED(*status)) << "ended by the signal itself, not by the program";
  EXPECT_TRUE(line_settings_restored(session.terminal_modes()));
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_EQ(session.text_at(5, 72, 3), "5.4") << "the last screen stays\n" << session.screen_dump();
  EXPECT_TRUE(fs::is_regular_file(session.folder() / "INV.DTA"));
}

INSTANTIATE_TEST_SUITE_P(Signals, KostraStopSignal, testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

// A signal while a record is on screen: the program ends through its own way
// out and the data files hold exactly what they held.
TEST_F(KostraOnTerminal, StopSignalInTheBrowserLeavesTheDataIntact) {
  reach_main_menu();
  // One ingredient, written while the program waits: every screen reads the
  // file afresh, so the browser shows it.
  std::string record(73, '\0');
  record.replace(0, 7, "CASE   ");
  record[33] = 1;
  record.replace(35, 20, "SEA SALT            ");
  {
    std::ofstream inv(session.folder() / "INV.DTA", std::ios::binary | std::ios::trunc);
    inv << record;
  }
  session.type("I");
  ASSERT_TRUE(session.wait_for_text(4, 33, "SEA SALT")) << session.screen_dump();
  ASSERT_TRUE(session.wait_for_text(22, 47, "S -- DEPT. TO SCROLL = ALL")) << session.screen_dump();
  session.send_signal(SIGTERM);
  ASSERT_TRUE(session.wait_exit().has_value());
  EXPECT_TRUE(line_settings_restored(session.terminal_modes()));
  std::ifstream inv(session.folder() / "INV.DTA", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(inv)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, record);
}

TEST(KostraSmallWindow, AsksForALargerWindowUntilResized) {
  PtySession session(program_path("kostra"), SessionOptions{.rows = 24, .cols = 80});
  ASSERT_TRUE(session.wait_until([&] { return session.row_text(1).find("80") != std::string::npos; }))
      << session.screen_dump();
  session.type(" ");  // not taken while the screen cannot be seen
  // A pseudo-terminal passes typed bytes on a little later than a new size:
  // the program reads the key before the window grows.
  ASSERT_TRUE(session.wait_until_input_read());
  session.resize(25, 80);
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
  EXPECT_TRUE(session.wait_for_text(24, 27, "Press any key to continue")) << session.screen_dump();
}

TEST(KostraAsciiTerminal, DrawsBoxesWithAsciiWhenTheLocaleCannotShowThem) {
  PtySession session(program_path("kostra"), SessionOptions{.locale = "C"});
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
  session.type(" ");
  ASSERT_TRUE(session.wait_for_text(7, 27, main_menu_heading)) << session.screen_dump();
  ASSERT_TRUE(session.wait_for_text(23, 27, main_menu_last_line)) << session.screen_dump();
  EXPECT_EQ(session.text_at(2, 15, 54), "+" + std::string(52, '-') + "+");
  EXPECT_EQ(session.text_at(12, 15, 1), "|");
  EXPECT_EQ(session.text_at(12, 68, 1), "|");
}

// The sales-mix program is started in place of this one, with every file
// closed and the terminal given back first.
TEST(KostraHandOver, StartsTheSalesMixProgramFromTheCurrentFolder) {
  PtySession session(program_path("kostra"));
  const fs::path stand_in = session.folder() / "vendix";
  {
    std::ofstream script(stand_in);
    script << "#!/bin/sh\n"
              "open=$(ls -l /proc/$$/fd | grep -c -E '[.](DTA|CFG)$')\n"
              "printf 'STAND-IN STARTED, DATA FILES OPEN: %s\\n' \"$open\"\n"
              "exec sleep 30\n";
  }
  fs::permissions(stand_in, fs::perms::owner_all);
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
  session.type(" ");
  ASSERT_TRUE(session.wait_for_text(7, 27, main_menu_heading)) << session.screen_dump();
  session.type("s");
  ASSERT_TRUE(session.wait_until([&] {
    return session.screen_dump().find("STAND-IN STARTED, DATA FILES OPEN: 0") != std::string::npos;
  })) << session.screen_dump();
  EXPECT_TRUE(line_settings_restored(session.terminal_modes()));
  // The stand-in's own line may scroll the screen; the menu must still be on it.
  EXPECT_NE(session.screen_dump().find(main_menu_heading), std::string::npos)
      << "the last screen stays until the other program draws\n"
      << session.screen_dump();
}

// With no sales-mix program anywhere, the message screen, then the main menu
// again without the title screen.
TEST(KostraHandOver, MissingSalesMixProgramGivesTheMessageScreen) {
  // A copy of the program in a folder of its own, so nothing is found beside it.
  const fs::path bin = fs::temp_directory_path() / ("kostra-e2e-bin-" + std::to_string(getpid()));
  fs::create_directories(bin);
  fs::copy_file(program_path("kostra"), bin / "kostra", fs::copy_options::overwrite_existing);
  {
    PtySession session((bin / "kostra").string());
    ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
    session.type(" ");
    ASSERT_TRUE(session.wait_for_text(7, 27, main_menu_heading)) << session.screen_dump();
    ASSERT_TRUE(session.wait_for_text(23, 27, main_menu_last_line)) << session.screen_dump();
    const int bells = session.bells();
    session.type("S");
    ASSERT_TRUE(session.wait_for_text(12, 21, "The VENDIX program cannot be found.")) << session.screen_dump();
    EXPECT_TRUE(session.wait_for_text(14, 8, "Be sure that the VENDIX.EXE file is in the current directory."));
    EXPECT_TRUE(session.wait_for_text(24, 29, "Press any key to continue"));
    EXPECT_TRUE(session.wait_until([&] { return session.bells() > bells; }));
    session.type(" ");
    ASSERT_TRUE(session.wait_for_text(7, 27, main_menu_heading)) << session.screen_dump();
    EXPECT_EQ(session.text_at(5, 72, 3), "   ") << "no title screen after a failed start";
  }
  fs::remove_all(bin);
}

}  // namespace
}  // namespace e2e
