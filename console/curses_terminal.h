#pragma once
// The real terminal: the screen model drawn into the top-left 80 x 25 cells,
// keys read from the keyboard as bytes and decoded by the console's own
// KeyDecoder (curses' key decoding is not used). Curses (ncursesw) sets the
// terminal's modes and knows its terminfo strings; the screen writer sends
// the cells that changed, in one write each time the program waits for a key.
//
// How a program's main() uses it:
//
//   int main() {
//     console::install_stop_signals();          // before the terminal is taken
//     console::CursesTerminal terminal;         // takes nothing until shown
//     console::ExecLauncher launcher;
//     return console::run_on_terminal(terminal, [&] {
//       // ... the whole run: open the files, run the screens ...
//       // Before launcher.replace_with(...): close every file, then
//       // terminal.release().
//     });
//   }
//
// run_on_terminal() gives the terminal back on every way out (the normal end,
// a stop signal, an escaping exception) and leaves the last screen visible.
#include <cstdint>
#include <functional>
#include <optional>

#include "console/key_decoder.h"
#include "console/screen_model.h"
#include "console/screen_writer.h"
#include "console/terminal.h"

struct screen;  // curses' SCREEN, kept out of this header with its macros

namespace console {

class CursesTerminal : public Terminal {
 public:
  // Touches nothing yet: the terminal is taken by the first present(),
  // read_key() or beep().
  CursesTerminal() = default;
  // Gives the terminal back (as release()) if it is still held.
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const ScreenModel& model) override;
  // Blocks until a key arrives: the terminal's bytes are read as they come
  // and decoded whole (KeyDecoder). A stop signal wakes the wait and throws
  // RunEnded; a new window size draws the screen again. Keys typed while the
  // window is too small are not taken.
  Key read_key() override;
  // A 110 Hz tone of a tenth of a second on a Linux console, else the
  // terminal's bell.
  void beep() override;
  // Ends curses mode (the terminal's own modes back, echo and line editing
  // on) and draws the last screen again on the normal screen with the cursor
  // below it, so it stays visible after the program ends or hands over.
  void release() override;

 private:
  void take();
  void learn_terminal_key_sequences();
  void wait_for_input();
  void follow_window_size();
  void draw();
  void draw_too_small_notice();
  void reprint_after_release();
  bool window_big_enough() const;
  TerminalStrings terminal_strings() const;
  GlyphBytes glyph_bytes() const;

  ::screen* screen_ = nullptr;
  bool held_ = false;     // in curses mode now
  bool utf8_ = false;     // the locale can show the glyphs
  bool colours_ = false;  // grey on black set up as colour pair 1
  bool have_model_ = false;
  ScreenModel shown_;                   // the model last presented
  std::optional<ScreenWriter> writer_;  // made once curses knows the terminal
  KeyDecoder decoder_;
};

// Runs a program's whole run on the terminal and returns its exit status:
// 0 for a normal end, 128 + the signal number when a stop signal ended it,
// 1 when an exception escaped (its message goes to standard error once the
// terminal is restored). The terminal is released on every way out.
int run_on_terminal(CursesTerminal& terminal, const std::function<void()>& run);

}  // namespace console
