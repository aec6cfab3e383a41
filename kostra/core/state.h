#pragma once
// The run-wide state of the main program and the way its screens hand over.
//
// The state comes in the parts a run treats differently: the services it was
// given, the open data files, the memory of each screen folder (which every
// start and restart sets back, but for the scroll anchors), and what a
// restart keeps.
#include <optional>
#include <string>

#include "console/pen.h"
#include "console/picture.h"
#include "console/screen_loop.h"
#include "console/services.h"
#include "kostra/core/memory.h"
#include "store/costing.h"
#include "store/data_files.h"

namespace kostra {

// What a restart after a failed start of the sales-mix program keeps besides
// the scroll anchors.
struct Kept {
  // After a failed start of the sales-mix program: the title screen is not
  // shown again in this run.
  bool skip_title = false;
  console::Pictures pics;  // the print-picture slots
};

struct KostraState {
  explicit KostraState(console::Services given, store::DosDrives drives = {})
      : services(given), files(std::move(drives)) {}

  console::Services services;
  store::DataFiles files;
  // Recipe costs the menu item browser keeps from key to key while the
  // files stay as they were.
  store::KeptRecipeCosts recipe_costs;
  // Each screen folder's memory (kostra/core/memory.h).
  inventory::BrowserMemory inventory_browser;
  recipes::BrowserMemory recipe_browser;
  menu::BrowserMemory menu_browser;
  menu::PickerMemory menu_picker;
  Kept kept;

  // A screen gives up with a ReadFailure when a record file cannot be read;
  // recover() (in the shell) tells the user and goes back to the main menu.
  using Failure = store::ReadFailure;
  static console::Next<KostraState> recover(KostraState& s, const Failure& failure, bool saved_meanwhile);
  unsigned long writes_made() const { return files.writes(); }

  // What the drawing helpers draw with.
  console::Pen pen() { return {services.con, kept.pics}; }
  // A start or restart: every screen folder's memory back to its start.
  void restart_screens() {
    inventory_browser.restart();
    recipe_browser.restart();
    menu_browser.restart();
    menu_picker.restart();
  }
  void close_all() { files.close_all(); }
};

using Next = console::Next<KostraState>;
inline constexpr Next end_program{};

}  // namespace kostra
