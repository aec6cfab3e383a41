// The screen writer: what changed since the last flush goes out in one piece,
// and nothing else does.
#include "console/screen_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace console {
namespace {

// Readable stand-ins for a terminal's strings: "<r,c>" moves the cursor
// (counted from 0), "<N>" sets grey on black, "<B>" bold, "<K>" blink.
TerminalStrings readable_strings(bool bottom_right_safe = true) {
  TerminalStrings t;
  t.clear = "<CLR>";
  // Rows and columns arrive counted from 0, while ScreenModel counts from 1, so model cell (3,10)
  // prints as "<2,9>".
  t.move = [](int row, int col) { return "<" + std::to_string(row) + "," + std::to_string(col) + ">"; };
  t.normal = "<N>";
  t.reset = "<R>";
  t.bold = "<B>";
  t.blink = "<K>";
  t.hide_cursor = "<H>";
  t.show_cursor = "<S>";
  // False marks a terminal where writing the bottom-right cell scrolls the screen, which makes the
  // writer skip that cell.
  t.bottom_right_safe = bottom_right_safe;
  return t;
}

GlyphBytes ascii_glyphs() {
  GlyphBytes g;
  // Each byte maps to itself, so the written text shows the model's characters as they are.
  for (int b = 0; b < 256; ++b) g[static_cast<std::size_t>(b)] = std::string(1, static_cast<char>(b));
  return g;
}

void put(ScreenModel& m, int row, int col, const std::string& text, std::uint8_t colour = 7) {
  for (std::size_t k = 0; k < text.size(); ++k)
    m.at(row, col + static_cast<int>(k)) = Cell{static_cast<std::uint8_t>(text[k]), colour};
}

struct WriterFixture {
  std::vector<std::string> writes;
  // Each call of the callback is one entry in writes, which lets the tests count how many pieces a
  // flush went out in.
  ScreenWriter writer{readable_strings(), ascii_glyphs(), [this](std::string_view b) { writes.emplace_back(b); }};
};

TEST(ScreenWriter, FirstFlushClearsAndDrawsOnlyWhatIsNotBlank) {
  WriterFixture f;
  ScreenModel m;
  put(m, 1, 1, "AB");
  put(m, 3, 10, "C", 15);
  put(m, 4, 5, "D", 31);
  f.writer.present(m);
  ASSERT_EQ(f.writes.size(), 1u);
  // After the clear the cursor stands at the top-left, so "AB" at (1,1) needs no move; colour 7
  // needs nothing after <N>, 15 is sent as <N><B>, and 31 as <N><B><K>.
  EXPECT_EQ(f.writes[0], "<N><CLR><H>AB<2,9><N><B>C<3,4><N><B><K>D");
}

TEST(ScreenWriter, NothingChangedWritesNothing) {
  WriterFixture f;
  ScreenModel m;
  put(m, 2, 2, "SAME");
  f.writer.present(m);
  f.writer.present(m);
  // The cursor is hidden, so moving it changes nothing the terminal shows and no write is made.
  m.row = 9;  // a hidden cursor that moves shows nothing either
  f.writer.present(m);
  EXPECT_EQ(f.writes.size(), 1u);
}

// From a screen already shown, one change at a time.
TEST(ScreenWriter, SendsOnlyTheCellsThatChanged) {
  struct Case {
    const char* name;
    std::function<void(ScreenModel&)> change;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"one cell", [](ScreenModel& m) { put(m, 5, 20, "X"); }, "<4,19>X"},
      {"a bright cell", [](ScreenModel& m) { put(m, 5, 20, "X", 15); }, "<4,19><N><B>X"},
      {"colour only", [](ScreenModel& m) { put(m, 1, 1, "A", 31); }, "<0,0><N><B><K>A"},
      {"close changes sent as one run",
       [](ScreenModel& m) {
         // The four unchanged cells between columns 10 and 15 are sent again as blanks, so the run
         // needs no second move.
         put(m, 7, 10, "1");
         put(m, 7, 15, "2");
       },
       "<6,9>1    2"},
      {"distant changes each moved to",
       [](ScreenModel& m) {
         // With five cells between them, the second change gets a move of its own in place of
         // blanks.
         put(m, 7, 10, "1");
         put(m, 7, 16, "2");
       },
       "<6,9>1<6,15>2"},
      {"a run that goes on from where the cursor stands needs no move", [](ScreenModel& m) { put(m, 1, 3, "C"); }, "C"},
      {"the last column leaves the cursor unknown",
       [](ScreenModel& m) {
         // After a character in column 80 the writer treats the cursor position as unknown, so F
         // at row 11, column 1 gets a move.
         put(m, 10, 80, "E");
         put(m, 11, 1, "F");
       },
       "<9,79>E<10,0>F"},
      {"a blanked cell", [](ScreenModel& m) { put(m, 1, 2, " "); }, "<0,1> "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriterFixture f;
    ScreenModel m;
    put(m, 1, 1, "AB");
    f.writer.present(m);
    c.change(m);
    f.writer.present(m);
    // Each present after a change must make exactly one write.
    ASSERT_EQ(f.writes.size(), 2u);
    EXPECT_EQ(f.writes[1], c.expected);
  }
}

TEST(ScreenWriter, ManyChangesStillGoOutInOneWrite) {
  WriterFixture f;
  ScreenModel m;
  f.writer.present(m);
  // Every row is filled with 80 characters, with rows alternating between colours 7 and 15, so the
  // colour changes once per row.
  for (int r = 1; r <= screen_rows; ++r) put(m, r, 1, std::string(80, static_cast<char>('A' + r % 26)), r % 2 ? 7 : 15);
  f.writer.present(m);
  ASSERT_EQ(f.writes.size(), 2u);
  EXPECT_GT(f.writes[1].size(), 2000u);
}

TEST(ScreenWriter, VisibleCursorIsPlacedAndShownOnce) {
  WriterFixture f;
  ScreenModel m;
  f.writer.present(m);
  m.cursor_visible = true;
  m.row = 12;
  m.col = 30;
  f.writer.present(m);
  put(m, 12, 30, "x");
  m.col = 31;
  f.writer.present(m);  // typing leaves the cursor after the character
  m.cursor_visible = false;
  f.writer.present(m);
  // The third flush writes "x" with no move: after it the terminal's cursor stands at column 31,
  // where the model's cursor now is, and it stays shown.
  const std::vector<std::string> expected = {"<N><CLR><H>", "<11,29><S>", "x", "<H>"};
  EXPECT_EQ(f.writes, expected);
}

TEST(ScreenWriter, ForgottenScreenIsDrawnWhole) {
  WriterFixture f;
  ScreenModel m;
  put(m, 2, 3, "KEEP");
  f.writer.present(m);
  // forget drops what the writer remembers as shown, so the next present clears and draws
  // everything again, byte for byte like the first.
  f.writer.forget();
  f.writer.present(m);
  ASSERT_EQ(f.writes.size(), 2u);
  EXPECT_EQ(f.writes[1], f.writes[0]);
}

TEST(ScreenWriter, BottomRightCellIsLeftAloneWhereWritingItScrolls) {
  std::vector<std::string> writes;
  ScreenWriter writer(readable_strings(false), ascii_glyphs(), [&](std::string_view b) { writes.emplace_back(b); });
  ScreenModel m;
  put(m, 25, 79, "YZ");
  writer.present(m);
  ASSERT_EQ(writes.size(), 1u);
  // Y at column 79 is written, but Z in column 80 of row 25 is the bottom-right cell and is
  // skipped.
  EXPECT_EQ(writes[0], "<N><CLR><H><24,78>Y");
  put(m, 25, 80, "Q");
  writer.present(m);
  // A change only in the skipped cell leaves nothing to send, so no write is made.
  EXPECT_EQ(writes.size(), 1u);
}

}  // namespace
}  // namespace console
