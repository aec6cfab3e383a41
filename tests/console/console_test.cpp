// The console layer on its screen model: placing text, wrapping, line entry
// and number entry with "Redo from start".
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/script_terminal.h"

namespace {

using console::Console;
using console::ScriptTerminal;

// Text goes at the 1-based row and column given, in the colour set, and the cells after it keep
// colour 7. print_int writes 7 with a blank on each side.
TEST(Console, TextGoesWhereItIsPlacedInItsColour) {
  ScriptTerminal term;
  Console con(term);
  con.locate(5, 72);
  con.set_colour(15);
  con.print_text("5.4");
  EXPECT_EQ(con.model().text_at(5, 72, 3), "5.4");
  EXPECT_EQ(con.model().at(5, 73).colour, 15);
  EXPECT_EQ(con.model().at(5, 75).colour, 7);
  con.print_int(7);
  EXPECT_EQ(con.model().text_at(5, 75, 3), " 7 ");
}

// Printing past column 80 continues at column 1 of the next row. On row 25, "XYZ" leaves X at 79
// and Z at 80, and row 1 stays blank, so nothing scrolled.
TEST(Console, LastColumnMovesToTheNextRowButTheScreenNeverScrolls) {
  ScriptTerminal term;
  Console con(term);
  con.locate(3, 79);
  con.print_text("AB");
  EXPECT_EQ(con.model().row, 4);
  EXPECT_EQ(con.model().col, 1);
  con.locate(25, 79);
  con.print_text("XYZ");
  EXPECT_EQ(con.model().text_at(25, 79, 2), "XZ");
  EXPECT_EQ(con.model().text_at(1, 1, 1), " ");
}

TEST(Console, TextWindowScrollsOnlyItsRows) {
  ScriptTerminal term;
  Console con(term);
  con.print_at(1, 1, "HEADER");
  con.print_at(21, 1, "FOOTER");
  con.set_text_window(5, 20);
  for (int i = 0; i < 17; ++i) con.print_line("LINE " + std::to_string(i));
  EXPECT_EQ(con.model().text_at(5, 1, 6), "LINE 2");
  EXPECT_EQ(con.model().text_at(19, 1, 7), "LINE 16");
  EXPECT_EQ(con.model().text_at(1, 1, 6), "HEADER");
  EXPECT_EQ(con.model().text_at(21, 1, 6), "FOOTER");
}

// Backspace removes the X and the up arrow adds nothing. The echo ends in a blank where the X was
// erased.
TEST(Console, InputLineEchoesAndEditsWithBackspace) {
  ScriptTerminal term;
  term.type("CHILX");
  term.push(console::key_backspace);
  term.push(console::key_up);  // extended keys are not text
  term.type_line("I");
  Console con(term);
  con.locate(9, 3);
  EXPECT_EQ(con.input_line(), "CHILI");
  EXPECT_EQ(con.model().text_at(9, 3, 6), "CHILI ");
}

// At its length of 8 the ninth key is refused with one beep.
TEST(Console, InputLineStopsAtItsLength) {
  ScriptTerminal term;
  term.type_line("123456789");
  Console con(term);
  con.locate(24, 36);
  EXPECT_EQ(con.input_line({}, 8), "12345678");
  EXPECT_EQ(term.beeps(), 1);
}

// "ABC" is refused and the entry is asked again. The row below, used for the message, is restored
// afterwards, and the entry follows the prompt directly.
TEST(Console, NumberEntryRedoesFromStartAndRestoresTheRowBelow) {
  ScriptTerminal term;
  term.type_line("ABC");
  term.type_line("12.5");
  Console con(term);
  con.print_at(11, 1, "KEEP THIS ROW");
  con.locate(10, 20);
  EXPECT_FLOAT_EQ(con.input_number("QUANTITY"), 12.5f);
  EXPECT_EQ(con.model().text_at(11, 1, 13), "KEEP THIS ROW");
  EXPECT_EQ(con.model().text_at(10, 20, 12), "QUANTITY12.5");
}

// With no second line the script runs out while the message is shown, so RunEnded is thrown. The
// message is on row 11 and the refused entry is blanked.
TEST(Console, NumberEntryShowsTheMessageWhileItWaits) {
  ScriptTerminal term;
  term.type_line("1..2");
  Console con(term);
  con.locate(10, 20);
  EXPECT_THROW(con.input_number(), console::RunEnded);
  EXPECT_EQ(con.model().text_at(11, 1, 15), "Redo from start");
  EXPECT_EQ(con.model().text_at(10, 20, 4), "    ");  // the refused entry is blanked
}

// An empty entry reads as 0, and a prompt ending in "?" gets a space before the entry.
TEST(Console, EmptyNumberIsZeroAndQuestionPromptGetsASpace) {
  ScriptTerminal term;
  term.type_line("");
  term.type_line("3");
  Console con(term);
  con.locate(5, 1);
  EXPECT_EQ(con.input_number(), 0.0f);
  con.locate(6, 1);
  EXPECT_EQ(con.input_number("Department to change (1-6)?"), 3.0f);
  EXPECT_EQ(con.model().text_at(6, 1, 30), "Department to change (1-6)? 3 ");
}

// 40000 does not fit in 16 bits and is refused; 2.6 then rounds to 3.
TEST(Console, WholeNumbersAreRoundedAndMustFitSixteenBits) {
  ScriptTerminal term;
  term.type_line("40000");
  term.type_line("2.6");
  Console con(term);
  con.locate(5, 1);
  EXPECT_EQ(con.input_whole(), 3);
}

}  // namespace
