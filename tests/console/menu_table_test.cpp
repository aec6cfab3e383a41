// A menu table draws its options and answers its keys: labels in their
// looks, letters in either case, the arrows by their keys (never by the
// control characters that share their glyphs), every other key beeped past.
#include <gtest/gtest.h>

#include <optional>

#include "console/menu_table.h"
#include "console/script_terminal.h"

namespace {

using console::LabelLook;
using console::MenuEntry;

enum class Pick { Delete, Use, Forward, Back, Yes };

constexpr MenuEntry<Pick> table[] = {
    {19, 19, "D", "D -- DELETE THIS RECORD", Pick::Delete},
    {24, 20, "+", "Use", Pick::Use, LabelLook::bright_key, 22},
    {24, 4, console::menu_up, "\x18", Pick::Forward, LabelLook::bright},
    {24, 5, console::menu_down, "\x19", Pick::Back, LabelLook::bright},
    {0, 0, "Y", "", Pick::Yes, LabelLook::unseen},
};

TEST(MenuTable, EachLabelIsDrawnInItsLookAndTheColourStays) {
  console::ScriptTerminal term;
  console::Console con(term);
  con.print_at(24, 21, "#");
  con.set_colour(console::colour_normal);
  console::draw_menu<Pick>(con, table);
  const console::ScreenModel& m = con.model();
  EXPECT_EQ(m.text_at(19, 19, 23), "D -- DELETE THIS RECORD");
  EXPECT_EQ(m.at(19, 19).colour, console::colour_normal);
  EXPECT_EQ(m.text_at(24, 20, 5), "+#Use");  // the gap after the key is left as it was
  EXPECT_EQ(m.at(24, 20).colour, console::colour_bright);
  EXPECT_EQ(m.at(24, 22).colour, console::colour_normal);
  EXPECT_EQ(m.text_at(24, 4, 2), "\x18\x19");
  EXPECT_EQ(m.at(24, 4).colour, console::colour_bright);
  EXPECT_EQ(m.at(24, 5).colour, console::colour_bright);
  EXPECT_EQ(m.colour, console::colour_normal);
  // The unseen entry draws nothing: outside the three labels the screen is blank.
  for (int r = 1; r <= console::screen_rows; ++r)
    for (int c = 1; c <= console::screen_cols; ++c) {
      const bool in_label = (r == 19 && c >= 19 && c < 42) || (r == 24 && ((c >= 20 && c < 25) || c == 4 || c == 5));
      if (!in_label) {
        EXPECT_EQ(m.at(r, c).ch, ' ') << "row " << r << " column " << c;
      }
    }
}

TEST(MenuTable, AKeyChoosesItsEntryInEitherCaseAndNothingElseDoes) {
  struct Case {
    const char* label;
    console::Key key;
    std::optional<Pick> chosen;
  };
  const Case cases[] = {
      {"upper case", "D", Pick::Delete},
      {"lower case", "d", Pick::Delete},
      {"a sign", "+", Pick::Use},
      {"unseen entry", "y", Pick::Yes},
      {"up arrow", console::key_up, Pick::Forward},
      {"down arrow", console::key_down, Pick::Back},
      {"Ctrl-X, the up arrow's glyph", "\x18", std::nullopt},
      {"Ctrl-Y, the down arrow's glyph", "\x19", std::nullopt},
      {"another letter", "x", std::nullopt},
      {"Enter", console::key_enter, std::nullopt},
      {"F1", std::string("\0;", 2), std::nullopt},
      {"NUL alone", std::string(1, '\0'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(console::menu_action<Pick>(c.key, table), c.chosen);
  }
}

TEST(MenuTable, WaitingBeepsAtEveryOtherKeyUntilOneOfTheTableComes) {
  console::ScriptTerminal term;
  console::Console con(term);
  term.type("x<Enter>7\x18<Down>");
  EXPECT_EQ(console::wait_for_menu<Pick>(con, table), Pick::Back);
  EXPECT_EQ(term.beeps(), 4);
  EXPECT_EQ(term.keys_left(), 0u);

  term.type("nY");
  EXPECT_TRUE(console::ask_yes_no(con) == false);
  EXPECT_TRUE(console::ask_yes_no(con));
  EXPECT_EQ(term.beeps(), 4);
}

}  // namespace
