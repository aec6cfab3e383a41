#pragma once
// The console's own 80 x 25 screen: per cell a code page 437 byte and a colour
// (7, 15 or 31 on black), plus the cursor, the current colour and the text
// window that printing scrolls.
#include <array>
#include <cstdint>
#include <string>

namespace console {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t colour = 7;
  bool operator==(const Cell&) const = default;
};

struct ScreenModel {
  std::array<std::array<Cell, screen_cols>, screen_rows> cells{};
  int row = 1, col = 1;  // cursor, from 1
  std::uint8_t colour = 7;
  int window_top = 1, window_bottom = screen_rows;
  bool cursor_visible = false;

  Cell& at(int r, int c) { return cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }
  const Cell& at(int r, int c) const { return cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }

  // The code page 437 text of a row, or of part of one (columns from 1).
  std::string row_text(int r) const;
  std::string text_at(int r, int c, int width) const;
  // Text of the whole screen, rows joined by '\n' (for test failure output).
  std::string dump() const;
};

}  // namespace console
