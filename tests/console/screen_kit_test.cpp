// The screen idioms: an option line that draws its keys and tells which option
// a key chooses, and the wait for one of a few keys.
#include <gtest/gtest.h>

#include <vector>

#include "console/screen_kit.h"
#include "console/script_terminal.h"

namespace {

using console::Option;

// The recipe browser's select line: D-elete, E-dit, R-eturn, ...; and the
// pointer row's "+ Use" with a gap between key and word.
constexpr Option browser_options[] = {{18, 'D', "elete"}, {29, 'E', "dit"}, {38, 'R', "eturn"}};
// The fourth field, 22, puts the word two columns past its key at 20, so column 21 lies between
// them and draw_options does not write it.
constexpr Option gap_options[] = {{20, '+', "Use", 22}, {31, 'D', "one"}};

TEST(OptionLine, KeysStandInBrightWhiteAndTheRestOfEachWordInTheCurrentColour) {
  console::ScriptTerminal term;
  console::Console con(term);
  con.set_colour(console::colour_normal);
  console::draw_options(con, 24, browser_options);
  const console::ScreenModel& m = con.model();
  // The 26 columns from 18 end at column 43, the last letter of "Return" (38 plus six letters);
  // the columns between the words stay blank.
  EXPECT_EQ(m.text_at(24, 18, 26), "Delete     Edit     Return");
  for (int col : {18, 29, 38}) {
    SCOPED_TRACE(col);
    // Only the key's own column is bright; the next column, the word's first letter, is already
    // back in the colour set before drawing.
    EXPECT_EQ(m.at(24, col).colour, console::colour_bright);
    EXPECT_EQ(m.at(24, col + 1).colour, console::colour_normal);
  }
  // draw_options must leave the console's current colour as it found it, or later prints would
  // come out bright.
  EXPECT_EQ(m.colour, console::colour_normal);
}

TEST(OptionLine, AGapBetweenKeyAndWordIsLeftAsItWas) {
  console::ScriptTerminal term;
  console::Console con(term);
  con.print_at(24, 21, "#");
  console::draw_options(con, 24, gap_options);
  // Column 21 still holds the '#' printed before, which shows the gap was skipped and not
  // overwritten with a blank.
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
      {"upper case", "D", 'D'},
      {"lower case", "e", 'E'},
      {"a sign", "+", 0},  // not on this line
      {"another letter", "x", 0},
      {"up arrow", console::key_up, 0},
      {"Enter", console::key_enter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The result is the option's key as listed, so a lower-case 'e' gives 'E'; a key on no option,
    // a named key or Enter gives 0.
    EXPECT_EQ(console::chosen_option(c.key, browser_options), c.chosen);
  }
  // '+' chooses nothing on the browser line but is a listed key on the gap line, so the same key
  // gives a different answer per option line.
  EXPECT_EQ(console::chosen_option("+", gap_options), '+');
}

TEST(WaitForOneOf, OtherKeysBeepUntilOneOfTheKeysComes) {
  console::ScriptTerminal term;
  console::Console con(term);
  // The two literals join into "x<Up>7y": x, Up and 7 are not on the list and beep once each, then
  // a lower-case y is taken as 'Y'.
  term.type("x<Up>" "7y");
  EXPECT_EQ(console::wait_for_one_of(con, "YN"), 'Y');
  EXPECT_EQ(term.beeps(), 3);
  // Since the accepted y was the last key typed, nothing is left unread.
  EXPECT_EQ(term.keys_left(), 0u);

  term.type("3");
  EXPECT_EQ(console::wait_for_one_of(con, "123456C"), '3');
  // The beep count is a running total from the first wait, so an unchanged 3 means the '3' was
  // taken at once without a beep.
  EXPECT_EQ(term.beeps(), 3);
}

TEST(KeyScript, NamedKeysAreOneKeyEachAndAnyOtherAngleBracketIsACharacter) {
  console::ScriptTerminal term;
  term.type("A<Up><Down><Enter><Esc><Backspace>\n<x><Up");
  // A typed newline reads as "\r", as Enter does; "<x>" and the unclosed "<Up" are not key names,
  // so each of their characters reads as one key.
  const std::vector<console::Key> expected = {"A", console::key_up, console::key_down, "\r", "\x1b", "\b", "\r",
                                              "<", "x", ">", "<", "U", "p"};
  std::vector<console::Key> read;
  while (term.keys_left() > 0) read.push_back(term.read_key());
  EXPECT_EQ(read, expected);
}

}  // namespace
