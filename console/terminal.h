#pragma once
// What the console layer needs from a terminal: show the screen model, read one
// key, sound the error beep.
#include <stdexcept>
#include <string>

#include "console/screen_model.h"

namespace console {

// Keys are code page 437 strings: one character, or "\0H" (up arrow), "\0P"
// (down arrow) and "\0" plus the PC scan code for other extended keys. Enter
// is "\r", Backspace "\b", Escape "\x1b".
using Key = std::string;
inline const Key key_up = std::string("\0H", 2);
inline const Key key_down = std::string("\0P", 2);
inline const Key key_enter = "\r";
inline const Key key_backspace = "\b";
inline const Key key_escape = "\x1b";

// True when k is the letter key `upper`, typed in either case.
inline bool key_is(const Key& k, char upper) {
  return k.size() == 1 && (k[0] == upper || (upper >= 'A' && upper <= 'Z' && k[0] == upper - 'A' + 'a'));
}

// Thrown by read_key() when the run must end: the test script ran out, or the
// program was asked to stop by a signal. It unwinds every screen.
struct RunEnded : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual void present(const ScreenModel& model) = 0;
  // Blocks until a key is available.
  virtual Key read_key() = 0;
  virtual void beep() = 0;
  // Gives the terminal back as the program found it (before another program
  // is started in place of this one); the next present() takes it again.
  virtual void release() {}
};

}  // namespace console
