/*
 * Compares a screen model with an ExpectedScreen cell by cell and builds a report of the rows that
 * differ. screen_matches turns the expected UTF-8 row and the screen's row, converted from CP437,
 * into one string per column, so a multi-byte character such as "═" counts as one cell. When
 * colours are given, it checks each cell's colour against the legend letter expected there.
 * rows_from pads an expected screen with blank rows so that a test gives only the rows it cares
 * about.
 */
#include "tests/support/screen_expect.h"

#include <sstream>

#include "console/cp437.h"

namespace testing_support {
namespace {

// The characters of a UTF-8 row, one string each, padded with blanks to 80.
std::vector<std::string> columns_of(const std::string& utf8) {
  std::vector<std::string> out;
  // The lead byte sets the length: 0xF0 and up takes 4 bytes, 0xE0 and up 3, 0xC0 and up 2,
  // anything else 1; "═" (E2 95 90) becomes one column.
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0)
      n = 4;
    else if (lead >= 0xE0)
      n = 3;
    else if (lead >= 0xC0)
      n = 2;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  while (out.size() < console::screen_cols) out.emplace_back(" ");
  return out;
}

std::string joined(const std::vector<std::string>& columns) {
  std::string s;
  for (const std::string& c : columns) s += c;
  return s;
}

// A line with "^" under each column that differs.
std::string marks(const std::vector<bool>& differs) {
  std::string s;
  for (bool d : differs) s += d ? '^' : ' ';
  return s;
}

}  // namespace

testing::AssertionResult screen_matches(const console::ScreenModel& screen, const ExpectedScreen& expected) {
  // Maps each colour back to a letter for the actual line. The map walks letters in char order, so
  // ' ' sets colour 7 first and '.' then replaces it; a blank never replaces a letter already set.
  // any_colour gets no letter.
  std::map<int, char> letter_of;
  for (const auto& [letter, colour] : expected.legend)
    if (colour != any_colour && (!letter_of.contains(colour) || letter != ' ')) letter_of[colour] = letter;
  if (expected.rows.size() > console::screen_rows || expected.colours.size() > console::screen_rows)
    return testing::AssertionFailure() << "the expected screen has more than " << console::screen_rows << " rows";
  std::ostringstream report;
  int rows_wrong = 0;
  for (int r = 1; r <= console::screen_rows; ++r) {
    const auto index = static_cast<std::size_t>(r - 1);
    // Rows past the end of expected.rows compare against 80 blanks.
    const std::vector<std::string> want = columns_of(index < expected.rows.size() ? expected.rows[index] : "");
    const std::vector<std::string> got = columns_of(console::cp437_to_utf8(screen.row_text(r)));
    std::vector<bool> text_differs(console::screen_cols, false);
    // Sizes differ only when a row runs past 80 columns; the row is then wrong even if the first
    // 80 cells match.
    bool text_wrong = want.size() != got.size();
    for (std::size_t c = 0; c < console::screen_cols && c < want.size(); ++c)
      if (want[c] != got[c]) text_wrong = text_differs[c] = true;
    if (text_wrong) {
      ++rows_wrong;
      report << "row " << r << " text:\n  expected |" << joined(want) << "|\n  actual   |" << joined(got) << "|\n"
             << "            " << marks(text_differs) << "\n";
    }
    if (expected.colours.empty()) continue;
    std::string want_colours = index < expected.colours.size() ? expected.colours[index] : "";
    // Padding with '.', colour 7 in the default legend, makes every cell left out expect colour 7.
    want_colours.resize(console::screen_cols, '.');
    std::string got_colours;
    std::vector<bool> colour_differs(console::screen_cols, false);
    bool colour_wrong = false;
    for (int c = 1; c <= console::screen_cols; ++c) {
      const int colour = screen.at(r, c).colour;
      // A colour with no legend letter shows as '?' on the actual line.
      got_colours += letter_of.contains(colour) ? letter_of[colour] : '?';
      const char wanted_letter = want_colours[static_cast<std::size_t>(c - 1)];
      const auto legend_entry = expected.legend.find(wanted_letter);
      // A letter missing from the legend fails the cell whatever its colour.
      if (legend_entry == expected.legend.end() ||
          (legend_entry->second != colour && legend_entry->second != any_colour))
        colour_wrong = colour_differs[static_cast<std::size_t>(c - 1)] = true;
    }
    if (colour_wrong) {
      ++rows_wrong;
      report << "row " << r << " colours:\n  expected |" << want_colours << "|\n  actual   |" << got_colours << "|\n"
             << "            " << marks(colour_differs) << "\n";
    }
  }
  if (rows_wrong == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << rows_wrong << " row(s) differ from the expected screen:\n" << report.str();
}

ExpectedScreen rows_from(int first, std::vector<std::string> rows, std::vector<std::string> colours) {
  // first counts from 1; first = 3 puts two blank rows ahead of the given ones.
  const auto before = static_cast<std::size_t>(first - 1);
  ExpectedScreen expected;
  expected.rows.assign(before, "");
  expected.rows.insert(expected.rows.end(), rows.begin(), rows.end());
  // Colours stay empty when none are given, and screen_matches then checks text only.
  if (!colours.empty()) {
    expected.colours.assign(before, "");
    expected.colours.insert(expected.colours.end(), colours.begin(), colours.end());
  }
  return expected;
}

}  // namespace testing_support
