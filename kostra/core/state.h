#pragma once
// The run-wide state of the main program and the way its screens hand over.
//
// The state comes in the parts a run treats differently: the services it was
// given, the open data files, the cursors and filters every start and restart
// sets back, and what a restart keeps.
#include <optional>
#include <string>

#include "console/pen.h"
#include "console/picture.h"
#include "console/screen_loop.h"
#include "console/services.h"
#include "store/costing.h"
#include "store/data_files.h"

namespace kostra {

// Which list the ingredient and recipe picker scrolls. The picker shows it as
// "INVENTORY" or "BATCH RECIPES".
enum class PickerSource { inventory, batch_recipes };

// The records last shown and the department filters. A start or restart puts
// back a value-initialised block.
struct Cursors {
  int current_ingredient = 1;
  int current_recipe = 1;
  int current_menu_item = 1;
  int inv_scroll_index = 1;  // position in the cycle of inventory department filters
  std::string inv_scroll_dept = "ALL";
  int menu_scroll_index = 1;  // position in the cycle of menu department filters
  std::string menu_scroll_dept = "ALL";
  PickerSource picker_source = PickerSource::inventory;
};

// What a restart after a failed start of the sales-mix program keeps.
struct Kept {
  // The record on screen when a filter was last changed; set only there.
  std::optional<int> scroll_anchor;
  std::optional<int> menu_scroll_anchor;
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
  Cursors cursors;
  Kept kept;

  // A screen gives up with a ReadFailure when a record file cannot be read;
  // recover() (in the shell) tells the user and goes back to the main menu.
  using Failure = store::ReadFailure;
  static console::Next<KostraState> recover(KostraState& s, const Failure& failure, bool saved_meanwhile);
  unsigned long writes_made() const { return files.writes(); }

  // What the drawing helpers draw with.
  console::Pen pen() { return {services.con, kept.pics}; }
  void close_all() { files.close_all(); }
};

using Next = console::Next<KostraState>;
inline constexpr Next end_program{};

}  // namespace kostra
