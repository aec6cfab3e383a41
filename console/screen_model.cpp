/*
 * Reads text back out of the cell bytes. text_at stops at column 80 even when the width runs past
 * it, and dump trims trailing blanks from every row.
 */
#include "console/screen_model.h"

namespace console {

std::string ScreenModel::text_at(int r, int c, int width) const {
  std::string out;
  for (int k = 0; k < width && c + k <= screen_cols; ++k) out += static_cast<char>(at(r, c + k).ch);
  return out;
}

std::string ScreenModel::row_text(int r) const { return text_at(r, 1, screen_cols); }

std::string ScreenModel::dump() const {
  std::string out;
  for (int r = 1; r <= screen_rows; ++r) {
    std::string line = row_text(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace console
