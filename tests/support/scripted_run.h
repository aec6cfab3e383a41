#pragma once
// What a scripted run of either program works in: a fresh temporary folder as
// the current directory (drive C: mapped to it), a ScriptTerminal under the
// console, a fixed date, a memory printer and a launcher that only records,
// data files whose syncs return at once (no_sync_env.h); and the ways a test
// reads the screen.
#include <string>
#include <vector>

#include "console/script_terminal.h"
#include "console/services.h"
#include "store/dos_path.h"
#include "tests/support/data_folder.h"

namespace testing_support {

class MemoryPrinterFactory : public console::PrinterFactory {
 public:
  console::Printer& printer() override { return printer_; }
  console::MemoryPrinter& memory() { return printer_; }
  void fail_after(std::size_t bytes) { printer_ = console::MemoryPrinter(bytes); }

 private:
  console::MemoryPrinter printer_;
};

// Records the program asked for; a start "succeeds" by ending the run, or
// fails by returning, as the test chooses.
class FakeLauncher : public console::Launcher {
 public:
  void replace_with(const std::string& program_name) override {
    started.push_back(program_name);
    if (succeed) throw console::RunEnded("replaced by " + program_name);
  }
  bool succeed = false;
  std::vector<std::string> started;
};

class ScriptedSurroundings {
 public:
  DataFolder& folder() { return folder_; }
  const DataFolder& folder() const { return folder_; }
  console::ScriptTerminal& keys() { return terminal_; }
  const console::ScreenModel& screen() const { return con_.model(); }
  MemoryPrinterFactory& printers() { return printers_; }
  const std::string& printed() { return printers_.memory().text(); }
  FakeLauncher& launcher() { return launcher_; }

  std::string text_at(int row, int col, int width) const { return screen().text_at(row, col, width); }
  std::string row(int r) const { return screen().row_text(r); }
  int colour_at(int row, int col) const { return screen().at(row, col).colour; }
  int beeps() const { return terminal_.beeps(); }
  // True when text stands at (row, col), in the given colour unless it is -1.
  bool shows(int row, int col, const std::string& text, int colour = -1) const;

 protected:
  ScriptedSurroundings() : in_folder_(folder_.path()), con_(terminal_) {}
  console::Services services() { return {con_, clock_, printers_, launcher_}; }
  store::DosDrives drives() const { return {folder_.path()}; }

 private:
  DataFolder folder_;
  InDirectory in_folder_;
  console::ScriptTerminal terminal_;
  console::Console con_;
  console::FixedClock clock_{"12-10-1991"};
  MemoryPrinterFactory printers_;
  FakeLauncher launcher_;
};

}  // namespace testing_support
