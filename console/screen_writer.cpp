#include "console/screen_writer.h"

#include <algorithm>

namespace console {
namespace {

// Unchanged cells between two changed ones are sent again when there are at
// most this many: cheaper than moving the cursor over them.
constexpr int gap_resent = 4;

}  // namespace

ScreenWriter::ScreenWriter(TerminalStrings strings, GlyphBytes glyphs, Sink sink)
    : strings_(std::move(strings)), glyphs_(std::move(glyphs)), sink_(std::move(sink)) {}

void ScreenWriter::send(std::string_view bytes) const {
  if (!bytes.empty()) sink_(bytes);
}

void ScreenWriter::present(const ScreenModel& model) { send(changes(model)); }

void ScreenWriter::set_colour(std::string& out, std::uint8_t colour) {
  if (colour_ == colour) return;
  out += strings_.normal;
  if (colour & 8) out += strings_.bold;
  if (colour & 16) out += strings_.blink;
  colour_ = colour;
}

void ScreenWriter::move_to(std::string& out, int row, int col) {
  if (cursor_row_ == row && cursor_col_ == col) return;
  out += strings_.move(row - 1, col - 1);
  cursor_row_ = row;
  cursor_col_ = col;
}

std::string ScreenWriter::changes(const ScreenModel& model) {
  std::string out;
  const bool whole = !known_;
  if (whole) {
    // The clear takes the background of the attributes in force.
    colour_ = -1;
    set_colour(out, 7);
    out += strings_.clear;
    cursor_row_ = cursor_col_ = 1;
    cursor_shown_ = -1;
  }
  if (!model.cursor_visible && cursor_shown_ != 0) {
    out += strings_.hide_cursor;
    cursor_shown_ = 0;
  }
  // After a clear every blank cell is already right; otherwise a cell is
  // sent when it differs from what the last flush left.
  auto to_send = [&](int r, int c) {
    const Cell& now = model.at(r, c);
    return whole ? !shows_blank(now) : !(now == shown_.at(r, c));
  };
  for (int r = 1; r <= screen_rows; ++r) {
    const int last_col = (r == screen_rows && !strings_.bottom_right_safe) ? screen_cols - 1 : screen_cols;
    int c = 1;
    while (c <= last_col) {
      if (!to_send(r, c)) {
        ++c;
        continue;
      }
      int end = c;
      for (int k = c + 1; k <= last_col && k - end <= gap_resent + 1; ++k)
        if (to_send(r, k)) end = k;
      move_to(out, r, c);
      for (int k = c; k <= end; ++k) {
        const Cell& cell = model.at(r, k);
        set_colour(out, cell.colour);
        out += glyphs_[cell.ch];
      }
      // A character in the last column leaves the cursor where terminals
      // disagree: it is moved before anything else is written.
      if (end == screen_cols) {
        cursor_row_ = cursor_col_ = -1;
      } else {
        cursor_col_ = end + 1;
      }
      c = end + 1;
    }
  }
  if (model.cursor_visible) {
    move_to(out, std::clamp(model.row, 1, screen_rows), std::clamp(model.col, 1, screen_cols));
    if (cursor_shown_ != 1) {
      out += strings_.show_cursor;
      cursor_shown_ = 1;
    }
  }
  shown_ = model;
  known_ = true;
  return out;
}

}  // namespace console
