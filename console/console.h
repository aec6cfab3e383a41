#pragma once
// The console layer every screen of both programs is built from: text placed
// at (row, column) in colours 7, 15 and 31, single keys, the error beep, line
// entry of text and numbers, and numbers shown through print pictures.
// Everything works on the screen model; the terminal shows it whenever the
// program waits for a key, and before a beep.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_model.h"
#include "console/terminal.h"

namespace console {

inline constexpr std::uint8_t colour_normal = 7;
inline constexpr std::uint8_t colour_bright = 15;
inline constexpr std::uint8_t colour_blink = 31;

// Code page 437 characters the screens draw with.
namespace glyph {
inline constexpr char up_arrow = 24, down_arrow = 25;
inline constexpr char h_line = static_cast<char>(196), v_line = static_cast<char>(179);
inline constexpr char tl = static_cast<char>(218), tr = static_cast<char>(191);
inline constexpr char bl = static_cast<char>(192), br = static_cast<char>(217);
inline constexpr char dh_line = static_cast<char>(205), dv_line = static_cast<char>(186);
inline constexpr char dtl = static_cast<char>(201), dtr = static_cast<char>(187);
inline constexpr char dbl = static_cast<char>(200), dbr = static_cast<char>(188);
inline constexpr char full_block = static_cast<char>(219), lower_half = static_cast<char>(220),
                      upper_half = static_cast<char>(223);
}  // namespace glyph

class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  ScreenModel& model() { return model_; }
  const ScreenModel& model() const { return model_; }
  Terminal& terminal() { return terminal_; }

  void locate(int row, int col);
  void set_colour(std::uint8_t colour);
  void clear_screen();  // the whole text window blank, cursor to its top-left
  // Rows top..bottom are the text window: printing past its last row scrolls
  // only those rows. (1, 25) is the whole screen.
  void set_text_window(int top, int bottom);

  // Text in code page 437 at the cursor, in the current colour. A character
  // written into column 80 moves the cursor to the next row. Bytes below 32
  // and 127 are shown as their glyphs, never acted on.
  void print_text(std::string_view text);
  // The same, then the line ends: the cursor goes to column 1 of the next row,
  // scrolling the text window at its last row.
  void print_line(std::string_view text = {});
  void print_at(int row, int col, std::string_view text) {
    locate(row, col);
    print_text(text);
  }
  void print_at(int row, int col, std::uint8_t colour, std::string_view text);
  void print_spaces(int n) { print_repeat(n, ' '); }
  // `width` spaces from (row, col) in the current colour: how a screen takes a
  // value, prompt or option off before writing over it.
  void blank(int row, int col, int width) {
    locate(row, col);
    print_spaces(width);
  }
  void print_repeat(int n, char ch);
  // An integer with one leading sign position and one trailing blank.
  void print_int(long n);
  // A real through a picture ("$$##.####", "###,###.##", ...).
  void print_using(std::string_view picture, double value);

  // Waits for one key (shown screen first); never echoes.
  Key wait_key();
  void press_any_key() { wait_key(); }
  void error_beep();

  // Writes the prompt at the cursor, reads one line with echo and Backspace
  // editing until Enter, and returns it as typed (code page 437). At most
  // max_length characters are taken; by default up to the end of the row.
  std::string input_line(std::string_view prompt = {}, int max_length = 0);
  // A number line: blanks around it aside, an optional sign, digits with at
  // most one decimal point and an optional exponent; empty reads 0. Anything
  // else, or a value a single cannot hold, shows "Redo from start" on the row
  // below and the entry is asked again at the same place; once a number is
  // accepted the cells the message covered are restored. A prompt ending in
  // "?" gets one blank after it, so the answer never touches the question
  // mark.
  float input_number(std::string_view prompt = {});
  // A whole number (a department number): the value rounded to the nearest
  // whole number, which must fit 16 bits, else "Redo from start".
  int input_whole(std::string_view prompt = {});

 private:
  float read_number(std::string_view prompt, const std::function<bool(float)>& acceptable);
  void put(char ch);
  void next_row();
  void present() { terminal_.present(model_); }

  Terminal& terminal_;
  ScreenModel model_;
};

}  // namespace console
