#pragma once
// The run-wide state of the sales-mix program and the way its screens hand
// over: the services it was given, the open data files and mix file, and the
// cursors and filter every start sets back.
#include <string>

#include "console/screen_loop.h"
#include "console/services.h"
#include "store/data_files.h"
#include "store/record_file.h"
#include "store/records.h"

namespace vendix {

// Where the sheet stands. A start or restart puts back a value-initialised
// block.
struct Cursors {
  std::string mix_name;       // as typed on the file list screen, without ".MIX"
  int line_number = 1;        // the mix record read or written next
  int current_menu_item = 1;  // where the sheet's scrolling goes on from
  std::string dept_filter = "ALL";
  int dept_step = 1;     // which of departments 1-6 or "ALL" the next S takes
  int start_record = 0;  // the current menu item at the last department choice
};

struct VendixState {
  explicit VendixState(console::Services given, store::DosDrives drives = {})
      : services(given), files(std::move(drives)) {}

  console::Services services;
  store::DataFiles files;
  store::RecordFile mix{store::MixLine::length};  // the open mix file
  Cursors cursors;

  // A screen gives up with a ReadFailure when a file cannot be read;
  // recover() tells the user the disk failed and goes back to the file list.
  using Failure = store::ReadFailure;
  static console::Next<VendixState> recover(VendixState& s, const Failure& failure, bool saved_meanwhile);
  unsigned long writes_made() const { return files.writes() + mix.writes(); }

  // Closes every file, the mix file included.
  void close_all() {
    (void)mix.close();  // every line was flushed when it was added
    files.close_all();
  }
};

using Next = console::Next<VendixState>;
inline constexpr Next end_program{};

}  // namespace vendix
