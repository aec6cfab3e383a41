#pragma once
// The run-wide state of the main program and the way its screens hand over.
#include <optional>
#include <string>

#include "console/picture.h"
#include "console/services.h"
#include "store/data_files.h"

namespace kostra {

using console::Services;

struct KostraState {
  KostraState(Services services, store::DosDrives drives = {})
      : con(services.con), clock(services.clock), printers(services.printers), launcher(services.launcher),
        files(std::move(drives)) {}

  console::Console& con;
  console::Clock& clock;
  console::PrinterFactory& printers;
  console::Launcher& launcher;
  store::DataFiles files;
  console::Pictures pics;

  int current_ingredient = 1;
  int current_recipe = 1;
  int current_menu_item = 1;
  int inv_scroll_index = 1;
  std::string inv_scroll_dept = "ALL";
  int menu_scroll_index = 1;
  std::string menu_scroll_dept = "ALL";
  // Set only where the filters change; kept across a restart.
  std::optional<int> scroll_anchor;
  std::optional<int> menu_scroll_anchor;
  std::string picker_source = "INVENTORY";
  // "Y" after a failed start of the sales-mix program; never cleared in a run.
  std::string skip_title;
  // "N" when the data-path screen is entered from the main menu, "Y" after an
  // invalid entry sends it straight back to the input.
  std::string path_screen_first_pass = "N";

  // The start values of a (re)start; the anchors and skip_title stay.
  void reset_run_state();
};

// A screen runs until it hands over, and returns the screen to run next. One
// loop runs them, so hand-overs never nest and the stack stays flat however
// long the program runs. An empty Next ends the program.
struct Next {
  Next (*run)(KostraState&) = nullptr;
};
inline constexpr Next end_program{};

// Runs screens from first until one ends the program.
void run_screens(KostraState& state, Next first);

}  // namespace kostra
