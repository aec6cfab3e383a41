/*
 * Checks that a text stands at a screen position, and, for a colour of 0 or more, that each of its
 * cells has that colour.
 */
#include "tests/support/scripted_run.h"

namespace testing_support {

bool ScriptedSurroundings::shows(int row, int col, const std::string& text, int colour) const {
  if (screen().text_at(row, col, static_cast<int>(text.size())) != text) return false;
  if (colour < 0) return true;
  for (int k = 0; k < static_cast<int>(text.size()); ++k)
    if (screen().at(row, col + k).colour != colour) return false;
  return true;
}

}  // namespace testing_support
