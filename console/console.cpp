#include "console/console.h"

#include <cmath>

#include "console/number_entry.h"
#include "console/picture.h"

namespace console {

void Console::locate(int row, int col) {
  if (row < 1) row = 1;
  if (row > screen_rows) row = screen_rows;
  if (col < 1) col = 1;
  if (col > screen_cols) col = screen_cols;
  model_.row = row;
  model_.col = col;
}

void Console::set_colour(std::uint8_t colour) { model_.colour = colour; }

void Console::set_text_window(int top, int bottom) {
  if (top < 1 || bottom > screen_rows || top > bottom) return;
  model_.window_top = top;
  model_.window_bottom = bottom;
  locate(top, 1);
}

void Console::clear_screen() {
  for (int r = model_.window_top; r <= model_.window_bottom; ++r)
    for (int c = 1; c <= screen_cols; ++c) model_.at(r, c) = Cell{' ', colour_normal};
  locate(model_.window_top, 1);
}

void Console::next_row() {
  model_.col = 1;
  if (model_.row == model_.window_bottom) {
    // Scroll the text window up one row.
    for (int r = model_.window_top; r < model_.window_bottom; ++r)
      model_.cells[static_cast<std::size_t>(r - 1)] = model_.cells[static_cast<std::size_t>(r)];
    for (int c = 1; c <= screen_cols; ++c) model_.at(model_.window_bottom, c) = Cell{' ', colour_normal};
  } else if (model_.row < screen_rows) {
    ++model_.row;
  }
}

void Console::put(char ch) {
  model_.at(model_.row, model_.col) = Cell{static_cast<std::uint8_t>(ch), model_.colour};
  if (model_.col < screen_cols) {
    ++model_.col;
    return;
  }
  // A character in the last column moves the cursor to the next row. At the
  // bottom of the whole screen the cursor stays, so a form never scrolls away.
  if (model_.row == screen_rows && model_.window_bottom == screen_rows) return;
  next_row();
}

void Console::print_text(std::string_view text) {
  for (char ch : text) put(ch);
}

void Console::print_line(std::string_view text) {
  print_text(text);
  next_row();
}

void Console::print_at(int row, int col, std::uint8_t colour, std::string_view text) {
  std::uint8_t previous = model_.colour;
  set_colour(colour);
  print_at(row, col, text);
  set_colour(previous);
}

void Console::print_repeat(int n, char ch) {
  for (int i = 0; i < n; ++i) put(ch);
}

void Console::print_int(long n) { print_text(format_int(n)); }

void Console::print_using(std::string_view picture, double value) { print_text(format_using(picture, value)); }

Key Console::wait_key() {
  model_.cursor_visible = false;
  present();
  return terminal_.read_key();
}

// What was drawn before the beep is on the screen when it sounds.
void Console::error_beep() {
  present();
  terminal_.beep();
}

std::string Console::input_line(std::string_view prompt, int max_length) {
  print_text(prompt);
  int start_row = model_.row, start_col = model_.col;
  int room = screen_cols - start_col + 1;
  if (max_length <= 0 || max_length > room) max_length = room;
  std::string line;
  for (;;) {
    model_.row = start_row;
    model_.col = start_col + static_cast<int>(line.size());
    if (model_.col > screen_cols) model_.col = screen_cols;
    model_.cursor_visible = true;
    present();
    Key k = terminal_.read_key();
    if (k == key_enter) break;
    if (k == key_backspace) {
      if (!line.empty()) {
        line.pop_back();
        model_.at(start_row, start_col + static_cast<int>(line.size())) = Cell{' ', model_.colour};
      }
      continue;
    }
    // Extended keys and control characters are not part of a typed line.
    if (k.size() != 1 || static_cast<unsigned char>(k[0]) < 32 || k[0] == 127) continue;
    if (static_cast<int>(line.size()) >= max_length) {
      error_beep();
      continue;
    }
    model_.at(start_row, start_col + static_cast<int>(line.size())) =
        Cell{static_cast<std::uint8_t>(k[0]), model_.colour};
    line += k;
  }
  model_.cursor_visible = false;
  // Enter ends the line: the cursor goes to the start of the next row.
  model_.row = start_row;
  model_.col = start_col + static_cast<int>(line.size());
  if (model_.col > screen_cols) model_.col = screen_cols;
  next_row();
  return line;
}

namespace {
std::string with_question_mark(std::string_view prompt) {
  std::string p(prompt);
  if (!p.empty() && p.back() == '?') p += ' ';
  return p;
}
}  // namespace

float Console::input_number(std::string_view prompt) {
  return read_number(prompt, [](float) { return true; });
}

int Console::input_whole(std::string_view prompt) {
  float value = read_number(prompt, [](float v) {
    double rounded = std::nearbyint(static_cast<double>(v));
    return rounded >= -32768.0 && rounded <= 32767.0;
  });
  return static_cast<int>(std::nearbyint(static_cast<double>(value)));
}

float Console::read_number(std::string_view prompt, const std::function<bool(float)>& acceptable) {
  int row = model_.row;
  const int col = model_.col;
  std::string shown_prompt = with_question_mark(prompt);
  std::optional<int> message_row;
  std::optional<std::array<Cell, screen_cols>> covered;  // the row the message overwrote
  for (;;) {
    locate(row, col);
    std::string line = input_line(shown_prompt);
    std::optional<float> value = parse_number(line);
    if (value && acceptable(*value)) {
      if (covered) model_.cells[static_cast<std::size_t>(*message_row - 1)] = *covered;
      return *value;
    }
    // The Enter moved down a line: on the last row of a narrowed text window
    // that scrolled the window, and the entry went up one row with it.
    const bool scrolled = row == model_.window_bottom && model_.window_bottom < screen_rows;
    if (scrolled) --row;
    // Blank what was typed, then tell the user on the next line.
    locate(row, col + static_cast<int>(shown_prompt.size()));
    print_spaces(static_cast<int>(line.size()));
    if (!message_row) {
      message_row = row < screen_rows ? row + 1 : row;
      covered = model_.cells[static_cast<std::size_t>(*message_row - 1)];
    }
    locate(*message_row, 1);
    print_text("Redo from start");
  }
}

}  // namespace console
