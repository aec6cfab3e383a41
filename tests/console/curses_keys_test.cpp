// How keys read from curses reach the programs: extended keys as a zero byte
// and the PC scan code, typed characters as one code page 437 byte.
#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "console/curses_terminal.h"

namespace console {
namespace {

// One row of the table: whether curses reported the code as a function key (a KEY_ constant) or as
// a typed character, the code itself, and the bytes the program must receive.
struct KeyCase {
  bool function_key;
  unsigned code;
  std::string expected;
};

class CursesKey : public testing::TestWithParam<KeyCase> {};

TEST_P(CursesKey, ArrivesAsThePcKey) {
  const KeyCase& k = GetParam();
  // ASSERT ends the case when the input is not a key, so the key bytes are compared only for a
  // real key.
  const TerminalInput input = key_from_curses(k.function_key, k.code);
  ASSERT_EQ(input.kind, TerminalInput::Kind::key);
  EXPECT_EQ(input.key, k.expected);
}

// The braces build a two-character string, so the leading zero byte is kept instead of ending the
// text as it would in a C string literal.
std::string ext(char scan) { return std::string{'\0', scan}; }

// Enter and Backspace give "\r" and "\b" whether curses sends them as function keys or as
// characters; '\n' and '\r' both give "\r", and 127 and 8 both give "\b". Characters above ASCII
// come as Unicode code points and leave as one code page 437 byte, e.g. 0xE9 gives "\x82".
INSTANTIATE_TEST_SUITE_P(
    Keys, CursesKey,
    testing::Values(KeyCase{true, KEY_UP, key_up}, KeyCase{true, KEY_DOWN, key_down},
                    KeyCase{true, KEY_LEFT, ext('K')}, KeyCase{true, KEY_RIGHT, ext('M')},
                    KeyCase{true, KEY_HOME, ext('G')}, KeyCase{true, KEY_END, ext('O')},
                    KeyCase{true, KEY_PPAGE, ext('I')}, KeyCase{true, KEY_NPAGE, ext('Q')},
                    KeyCase{true, KEY_IC, ext('R')}, KeyCase{true, KEY_DC, ext('S')},
                    KeyCase{true, KEY_F(1), ext(';')}, KeyCase{true, KEY_F(10), ext('D')},
                    KeyCase{true, KEY_ENTER, "\r"}, KeyCase{true, KEY_BACKSPACE, "\b"},
                    KeyCase{false, '\n', "\r"}, KeyCase{false, '\r', "\r"}, KeyCase{false, 127, "\b"},
                    KeyCase{false, 8, "\b"}, KeyCase{false, 27, "\x1b"}, KeyCase{false, 'q', "q"},
                    KeyCase{false, 'Q', "Q"}, KeyCase{false, ' ', " "}, KeyCase{false, 0xE9 /* é */, "\x82"},
                    KeyCase{false, 0xA3 /* £ */, "\x9c"}, KeyCase{false, 0x2500 /* ─ */, "\xc4"}));

// A code point with no code page 437 form is refused rather than passed on as some other byte.
TEST(CursesKeys, CharacterWithoutCodePage437FormIsRefused) {
  for (unsigned code : {0x20ACu /* € */, 0x6F22u /* 漢 */}) {
    EXPECT_EQ(key_from_curses(false, code).kind, TerminalInput::Kind::refused);
  }
}

// Resize and mouse events and a NUL character give the program no key at all.
TEST(CursesKeys, ResizeMouseAndNulAreNotKeys) {
  EXPECT_EQ(key_from_curses(true, KEY_RESIZE).kind, TerminalInput::Kind::ignored);
  EXPECT_EQ(key_from_curses(true, KEY_MOUSE).kind, TerminalInput::Kind::ignored);
  EXPECT_EQ(key_from_curses(false, 0).kind, TerminalInput::Kind::ignored);
}

}  // namespace
}  // namespace console
