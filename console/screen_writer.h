#pragma once
// Brings a terminal's screen up to date with the screen model: only the cells
// that changed since the last flush are sent, gathered into one piece that
// goes out in a single write. The terminal is driven with the byte strings of
// its own terminfo entry, handed in by the real terminal (or made up by a
// test), so this part needs no terminal to run.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "console/screen_model.h"

namespace console {

// The strings that drive one kind of terminal.
struct TerminalStrings {
  std::string clear;                                  // blanks the screen, cursor to the top left
  std::function<std::string(int row, int col)> move;  // cursor to (row, col), counted from 0
  std::string normal;                                 // grey on black, no other attribute
  std::string reset;                                  // the terminal's own attributes back
  std::string bold;                                   // added for colour 15 (and 31)
  std::string blink;                                  // added for colour 31
  std::string hide_cursor, show_cursor;
  // False on a terminal that scrolls as soon as its bottom-right cell is
  // written: that cell is then left alone.
  bool bottom_right_safe = true;
};

// What is sent for each code page 437 byte: its glyph in the terminal's
// encoding, or an ASCII shape where the glyph cannot be shown.
using GlyphBytes = std::array<std::string, 256>;

class ScreenWriter {
 public:
  // Receives each flush as one piece; the real one makes one write() of it.
  using Sink = std::function<void(std::string_view)>;

  ScreenWriter(TerminalStrings strings, GlyphBytes glyphs, Sink sink);

  // Sends what differs from the last flush in one piece (nothing at all when
  // nothing differs). The first time, and after forget(), the screen is
  // cleared and every cell that is not blank is drawn.
  void present(const ScreenModel& model);
  // The bytes present() would send, taking the model as shown.
  std::string changes(const ScreenModel& model);
  // The terminal's screen is no longer known (given back, resized, written by
  // someone else): the next present() draws it whole.
  void forget() { known_ = false; }
  // Sends bytes of the caller's own as one piece (a notice, a bell).
  void send(std::string_view bytes) const;

  const TerminalStrings& strings() const { return strings_; }

 private:
  void set_colour(std::string& out, std::uint8_t colour);
  void move_to(std::string& out, int row, int col);

  TerminalStrings strings_;
  GlyphBytes glyphs_;
  Sink sink_;
  bool known_ = false;
  ScreenModel shown_;  // what the terminal shows, as of the last flush
  // The terminal's own state as the last flush left it; -1 unknown.
  int colour_ = -1;
  int cursor_row_ = -1, cursor_col_ = -1;
  int cursor_shown_ = -1;
};

// True for a cell that shows nothing (a blank, or the bytes 0 and 255 that
// are drawn as one).
inline bool shows_blank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 255; }

}  // namespace console
