#pragma once
// A whole screen as a test expects it: the 25 rows as text and, where colours
// matter, a second grid of legend letters, compared cell by cell. A failure
// lists each row that differs, expected above actual, with a mark under the
// columns that differ, so a stray write anywhere on the screen shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/screen_model.h"

namespace testing_support {

// A legend entry that accepts a cell of any colour.
inline constexpr int any_colour = -1;

struct ExpectedScreen {
  // Rows 1 to 25 in UTF-8 as the screen shows them ("═", "↑"); a row shorter
  // than 80 columns, and rows left out at the end, are blank.
  std::vector<std::string> rows;
  // The colour of every cell as a legend letter, same shape as `rows`; empty
  // when the colours are not checked. Cells left out are colour 7.
  std::vector<std::string> colours;
  // '*' stands for a cell whose colour the test leaves open.
  std::map<char, int> legend = {{'.', 7}, {' ', 7}, {'A', 15}, {'B', 31}, {'*', any_colour}};
};

testing::AssertionResult screen_matches(const console::ScreenModel& screen, const ExpectedScreen& expected);

// These rows from row `first` on, every other row of the screen blank; the
// colours, when given, stand on the same rows (every other cell colour 7).
ExpectedScreen rows_from(int first, std::vector<std::string> rows, std::vector<std::string> colours = {});

}  // namespace testing_support
