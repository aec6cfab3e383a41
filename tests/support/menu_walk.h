#pragma once
// Walks a single-key menu of either program the way a user at it would: the
// menu is reached through the program's own screens, then every key of a
// wide probe set is pressed. A key the menu does not take plays the error
// beep and leaves the whole screen as it was; a key the menu shows is taken
// (in either case for a letter), which is never that refusal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/script_terminal.h"
#include "tests/support/scripted_run.h"

namespace testing_support {

struct MenuWalk {
  std::string name;
  std::string reach;    // the key script from start-up to the menu (ScriptTerminal::type form)
  std::string keys;     // the keys the menu shows, one character each, letters in upper case
  bool arrows = false;  // the up and down arrows are among them
  // A menu that answers a refused key with a reminder besides the beep:
  // where it writes it, and the text found there afterwards.
  int reminder_row = 0, reminder_col = 0;
  std::string reminder = {};
  // Another terminal's write on the way to the menu: made as the program
  // reads key number `other_terminal_at` (from 1) of `reach`.
  std::size_t other_terminal_at = 0;
  std::function<void(const DataFolder&)> other_terminal = {};
};

// A fresh run of one program over the walk's fixture, ready for keys.
struct WalkedRun {
  virtual ~WalkedRun() = default;
  virtual ScriptedSurroundings& surroundings() = 0;
  virtual void run() = 0;  // from start-up until the keys run out or the program ends
};
using WalkedRunFactory = std::function<std::unique_ptr<WalkedRun>()>;

// Every key a user could press at a menu: the printable characters, the
// control keys a keyboard sends and a few extended keys.
std::vector<console::Key> probe_keys();

// Checks the walk; failures name the menu and the key.
void walk_menu(const MenuWalk& walk, const WalkedRunFactory& make_run);

}  // namespace testing_support
