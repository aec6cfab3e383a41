// Keys as real terminals send them, typed byte for byte into the running
// program under several TERM values: each sequence is one key. A menu refuses
// it with one beep and its hint; a line entry ignores it; pasted text is
// typed text.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_session.h"

namespace e2e {
namespace {

struct Sequence {
  const char* label;
  std::string bytes;
};

// What xterm, VT220/rxvt, the Linux console and tmux/screen send for keys the
// screens have no use for.
const std::vector<Sequence> foreign_keys = {
    {"Home tmux/screen/VT220", "\x1b[1~"},
    {"End tmux/screen/VT220", "\x1b[4~"},
    {"Home xterm", "\x1b[H"},
    {"End xterm application mode", "\x1bOF"},
    {"Home rxvt", "\x1b[7~"},
    {"Insert", "\x1b[2~"},
    {"Delete", "\x1b[3~"},
    {"PgUp", "\x1b[5~"},
    {"PgDn", "\x1b[6~"},
    {"Left", "\x1b[D"},
    {"F1 xterm", "\x1bOP"},
    {"F1 VT220/rxvt", "\x1b[11~"},
    {"F1 Linux console", "\x1b[[A"},
    {"F5", "\x1b[15~"},
    {"F12", "\x1b[24~"},
    {"Ctrl+Up xterm", "\x1b[1;5A"},
    {"Shift+Up xterm", "\x1b[1;2A"},
    {"Alt+Down xterm", "\x1b[1;3B"},
    {"Shift+Up rxvt", "\x1b[a"},
    {"Ctrl+Up rxvt", "\x1bOa"},
    {"Shift+F1 xterm", "\x1b[1;2P"},
    {"Alt+x", "\x1bx"},
    {"unknown CSI", "\x1b[1;5y"},
    {"unknown SS3", "\x1bOz"},
};

std::string pasted(std::string_view text) { return "\x1b[200~" + std::string(text) + "\x1b[201~"; }

const std::string main_menu_heading = "********** MAIN MENU **********";
const std::string main_menu_hint = "PRESS I, B, M, P, S, D, OR Q, PLEASE      ";
const std::string main_menu_last_line = "Press the letter for your choice";  // drawn last

// A lone Escape counts as a key once a twentieth of a second passes with
// nothing after it; a key typed sooner makes an Alt+key of the two. Where the
// Escape shows nothing (a line entry ignores it), the test lets this time
// pass before the next key: the decoder's own timing, not a wait for output.
constexpr auto lone_escape_time = std::chrono::milliseconds(150);

class KeysOnTerminal : public testing::TestWithParam<const char*> {
 protected:
  void reach_main_menu() {
    ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
    session.type(" ");
    ASSERT_TRUE(session.wait_for_text(7, 27, main_menu_heading)) << session.screen_dump();
    ASSERT_TRUE(session.wait_for_text(23, 27, main_menu_last_line)) << session.screen_dump();
  }

  PtySession session{program_path("kostra"), SessionOptions{.term = GetParam()}};
};

TEST_P(KeysOnTerminal, MainMenuRefusesEachForeignKeyWithOneBeepAndItsHint) {
  reach_main_menu();
  const int before = session.bells();
  int expected = before;
  for (const Sequence& key : foreign_keys) {
    SCOPED_TRACE(key.label);
    session.type(key.bytes);
    ++expected;
    ASSERT_TRUE(session.wait_until([&] { return session.bells() >= expected; })) << session.screen_dump();
    EXPECT_TRUE(session.wait_for_text(23, 25, main_menu_hint)) << session.screen_dump();
  }
  // A lone Escape is a key too (once nothing follows it for a moment), and
  // so is a pasted character.
  session.escape();
  ++expected;
  ASSERT_TRUE(session.wait_until([&] { return session.bells() >= expected; })) << "the lone Escape was not a key";
  session.type(pasted("x"));
  ++expected;
  EXPECT_TRUE(session.wait_until([&] { return session.bells() >= expected; }));
  EXPECT_EQ(session.text_at(7, 27, 31), main_menu_heading) << "a byte of a sequence acted as a menu key";

  // A pasted letter chooses like a typed one. Its screen also shows that
  // every key before it has been answered: no byte of a sequence rang the
  // bell on its own.
  session.type(pasted("d"));
  EXPECT_TRUE(session.wait_for_text(7, 15, "Current data drive\\path (same as program if blank)."))
      << session.screen_dump();
  EXPECT_EQ(session.bells(), expected) << "a sequence was read as several keys";
}

TEST_P(KeysOnTerminal, NameEntryIgnoresForeignKeysAndTakesPastedText) {
  reach_main_menu();
  session.type("I");  // an empty folder: straight to a new ingredient
  ASSERT_TRUE(session.wait_for_text(4, 13, "NEW ITEM NAME     : ")) << session.screen_dump();
  const int before = session.bells();
  session.type("AB");
  for (const Sequence& key : foreign_keys) session.type(key.bytes);
  session.escape();
  ASSERT_TRUE(session.wait_until_input_read());
  std::this_thread::sleep_for(lone_escape_time);  // else ESC C is Alt+C
  session.type("C");
  session.type(pasted("DE"));
  ASSERT_TRUE(session.wait_for_text(4, 33, "ABCDE ")) << session.screen_dump();

  // The rest of the form; End at the purchase-unit menu is refused there and
  // leaves nothing behind for the next entry. The department menu shows that
  // the name entry has answered every key: none rang the bell.
  session.enter();
  ASSERT_TRUE(session.wait_for_text(6, 13, "THIS ITEM IS      :")) << session.screen_dump();
  EXPECT_EQ(session.bells(), before);
  session.type("1");
  ASSERT_TRUE(session.wait_for_text(11, 45, "4 -- PAIL")) << session.screen_dump();
  ASSERT_TRUE(session.wait_for_text(16, 45, "C -- CANCEL NEW RECORD")) << session.screen_dump();
  session.type("\x1b[4~");
  EXPECT_TRUE(session.wait_until([&] { return session.bells() == before + 1; })) << session.screen_dump();
  session.type("1");
  ASSERT_TRUE(session.wait_for_text(8, 40, "<-- ENTER COUNT OR WEIGHT PER")) << session.screen_dump();
  session.type("1");
  session.enter();
  ASSERT_TRUE(session.wait_for_text(10, 45, "1 -- INDIVIDUAL")) << session.screen_dump();
  session.type("1");
  ASSERT_TRUE(session.wait_for_text(10, 40, "<-- ENTER COST")) << session.screen_dump();
  session.type("1");
  session.enter();
  ASSERT_TRUE(session.wait_for_text(13, 45, "1 -- PIECE")) << session.screen_dump();
  session.type("1");
  ASSERT_TRUE(session.wait_for_text(13, 40, "<-- ENTER QUANTITY")) << session.screen_dump();
  session.type("1");
  session.enter();
  ASSERT_TRUE(session.wait_for_text(19, 30, "S -- SAVE THIS RECORD")) << session.screen_dump();
  session.type("S");
  ASSERT_TRUE(session.wait_until([&] { return std::filesystem::file_size(session.folder() / "INV.DTA") >= 73; }))
      << session.screen_dump();

  std::ifstream inv(session.folder() / "INV.DTA", std::ios::binary);
  std::string record((std::istreambuf_iterator<char>(inv)), std::istreambuf_iterator<char>());
  ASSERT_EQ(record.size(), 73u);
  EXPECT_EQ(record.substr(35, 20), "ABCDE" + std::string(15, ' '));
  EXPECT_EQ(record.substr(0, 7), "CASE   ") << "the purchase unit chosen after the refused End";
}

// The terminal marks pasted text only while the program holds it.
TEST_P(KeysOnTerminal, BracketedPasteIsOnWhileTheProgramRuns) {
  const std::string on = "\x1b[?2004h", off = "\x1b[?2004l";
  reach_main_menu();
  EXPECT_NE(session.output().find(on), std::string::npos);
  session.type("Q");
  ASSERT_TRUE(session.wait_exit().has_value()) << session.screen_dump();
  const std::string& out = session.output();
  ASSERT_NE(out.rfind(off), std::string::npos) << "left on after the end";
  EXPECT_GT(out.rfind(off), out.rfind(on));
}

INSTANTIATE_TEST_SUITE_P(Terms, KeysOnTerminal, testing::Values("xterm-256color", "tmux-256color", "linux"),
                         [](const testing::TestParamInfo<const char*>& term) {
                           std::string name = term.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace e2e
