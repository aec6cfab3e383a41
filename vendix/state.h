#pragma once
// The run-wide state of the sales-mix program and the way its screens hand
// over.
#include <string>

#include "console/services.h"
#include "store/data_files.h"
#include "store/record_file.h"
#include "store/records.h"

namespace vendix {

using console::Services;

struct VendixState {
  VendixState(Services services, store::DosDrives drives = {})
      : con(services.con), clock(services.clock), printers(services.printers), launcher(services.launcher),
        files(std::move(drives)) {}

  console::Console& con;
  console::Clock& clock;
  console::PrinterFactory& printers;
  console::Launcher& launcher;
  store::DataFiles files;
  store::RecordFile mix{store::MixLine::length};  // the open mix file

  std::string mix_name;        // as typed on the file list screen, without ".MIX"
  int line_number = 1;         // the mix record read or written next
  int current_menu_item = 1;   // where the sheet's scrolling goes on from
  std::string dept_filter = "ALL";
  int dept_step = 1;           // which of departments 1-6 or "ALL" the next S takes
  int start_record = 0;        // the current menu item at the last department choice

  // The start values of a (re)start.
  void reset_run_state();
  // Closes every file, the mix file included.
  void close_all();
};

// A screen runs until it hands over, and returns the screen to run next. One
// loop runs them, so hand-overs never nest and the stack stays flat however
// long the program runs. An empty Next ends the program.
struct Next {
  Next (*run)(VendixState&) = nullptr;
};
inline constexpr Next end_program{};

// Runs screens from first until one ends the program.
void run_screens(VendixState& state, Next first);

}  // namespace vendix
