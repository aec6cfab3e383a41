// The option line as a menu table draws it (the key bright, the rest of the
// word after it), the key that chooses an option, and the wait for one of a
// few keys.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "console/menu_table.h"
#include "console/script_terminal.h"

namespace {

using console::LabelLook;
using Options = std::span<const console::MenuEntry<char>>;

// The recipe browser's select line: D-elete, E-dit, R-eturn, ...; and the
// pointer row's "+ Use" with a gap between key and word.
constexpr console::MenuEntry<char> browser_options[] = {
    {24, 18, "D", "elete", 'D', LabelLook::bright_key},
    {24, 29, "E", "dit", 'E', LabelLook::bright_key},
    {24, 38, "R", "eturn", 'R', LabelLook::bright_key},
};
constexpr console::MenuEntry<char> gap_options[] = {
    {24, 20, "+", "Use", '+', LabelLook::bright_key, 22},
    {24, 31, "D", "one", 'D', LabelLook::bright_key},
};

// Keys a screen shows in a text of its own.
constexpr console::MenuEntry<char> department_keys[] = {
    {0, 0, "1", "", '1', LabelLook::unseen},
    {0, 0, "2", "", '2', LabelLook::unseen},
    {0, 0, "3", "", '3', LabelLook::unseen},
    {0, 0, "C", "", 'C', LabelLook::unseen},
};

TEST(OptionLine, KeysStandInBrightWhiteAndTheRestOfEachWordInTheCurrentColour) {
  console::ScriptTerminal term;
  console::Console con(term);
  con.set_colour(console::colour_normal);
  console::draw_menu(con, Options(browser_options));
  const console::ScreenModel& m = con.model();
  EXPECT_EQ(m.text_at(24, 18, 26), "Delete     Edit     Return");
  for (int col : {18, 29, 38}) {
    SCOPED_TRACE(col);
    EXPECT_EQ(m.at(24, col).colour, console::colour_bright);
    EXPECT_EQ(m.at(24, col + 1).colour, console::colour_normal);
  }
  EXPECT_EQ(m.colour, console::colour_normal);
}

TEST(OptionLine, AGapBetweenKeyAndWordIsLeftAsItWas) {
  console::ScriptTerminal term;
  console::Console con(term);
  con.print_at(24, 21, "#");
  console::draw_menu(con, Options(gap_options));
  EXPECT_EQ(con.model().text_at(24, 20, 5), "+#Use");
  EXPECT_EQ(con.model().at(24, 20).colour, console::colour_bright);
}

TEST(OptionLine, AKeyChoosesItsOptionInEitherCase) {
  struct Case {
    const char* label;
    console::Key key;
    char chosen;
  };
  const Case cases[] = {
      {"upper case", "D", 'D'},   {"lower case", "e", 'E'},         {"a sign", "+", 0},  // not on this line
      {"another letter", "x", 0}, {"up arrow", console::key_up, 0}, {"Enter", console::key_enter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(console::menu_action(c.key, Options(browser_options)).value_or('\0'), c.chosen);
  }
  EXPECT_EQ(console::menu_action("+", Options(gap_options)), '+');
}

TEST(WaitForMenu, OtherKeysBeepUntilOneOfTheKeysComes) {
  console::ScriptTerminal term;
  console::Console con(term);
  term.type(
      "x<Up>"
      "7y");
  EXPECT_TRUE(console::ask_yes_no(con));
  EXPECT_EQ(term.beeps(), 3);
  EXPECT_EQ(term.keys_left(), 0u);

  term.type("3");
  EXPECT_EQ(console::wait_for_menu(con, Options(department_keys)), '3');
  EXPECT_EQ(term.beeps(), 3);
}

TEST(KeyScript, NamedKeysAreOneKeyEachAndAnyOtherAngleBracketIsACharacter) {
  console::ScriptTerminal term;
  term.type("A<Up><Down><Enter><Esc><Backspace>\n<x><Up");
  const std::vector<console::Key> expected = {
      "A", console::key_up, console::key_down, "\r", "\x1b", "\b", "\r", "<", "x", ">", "<", "U", "p"};
  std::vector<console::Key> read;
  while (term.keys_left() > 0) read.push_back(term.read_key());
  EXPECT_EQ(read, expected);
}

}  // namespace
