#pragma once
// The test terminal: keys come from a script, beeps are counted, and when the
// script runs out read_key() throws RunEnded so the test can look at the
// screen model, the files and the printer.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_writer.h"
#include "console/terminal.h"

namespace console {

class ScriptTerminal : public Terminal {
 public:
  ScriptTerminal() = default;
  explicit ScriptTerminal(std::string_view keys) { type(keys); }

  // Each character is one key, "\n" is Enter, and keys without a character
  // are named: "<Up>", "<Down>", "<Enter>", "<Esc>", "<Backspace>" (so
  // " I<Up><Up>E" is a space, I, two up arrows and E). Any other "<" is the
  // character. The older "\x01" and "\x02" still stand for up and down.
  // type_line() adds Enter.
  void type(std::string_view keys);
  void type_line(std::string_view line) {
    type(line);
    push(key_enter);
  }
  void push(const Key& key) { keys_.push_back(key); }
  // Drops the keys not yet read (a test that makes the disk fail ends the
  // script where the failure is met).
  void clear_keys() { keys_.clear(); }
  void up() { push(key_up); }
  void down() { push(key_down); }

  void present(const ScreenModel& model) override;
  Key read_key() override;
  void beep() override { ++beeps_; }

  int beeps() const { return beeps_; }
  std::size_t keys_left() const { return keys_.size(); }
  std::size_t keys_read() const { return keys_read_; }
  // Beeps counted so far, reset to zero (for checking one step at a time).
  int take_beeps() {
    int b = beeps_;
    beeps_ = 0;
    return b;
  }
  // Runs after every key is read (the random-key test checks the model there).
  void set_key_observer(std::function<void(const ScreenModel&)> f) { observer_ = std::move(f); }
  // Every present() also goes through the writer, as on the real terminal
  // (for counting what a key sends); nullptr stops it.
  void show_through(ScreenWriter* writer) { writer_ = writer; }

 private:
  std::deque<Key> keys_;
  int beeps_ = 0;
  std::size_t keys_read_ = 0;
  const ScreenModel* last_model_ = nullptr;
  ScreenWriter* writer_ = nullptr;
  std::function<void(const ScreenModel&)> observer_;
};

}  // namespace console
