#pragma once
// Runs the real main program on a ScriptTerminal in a temporary folder: the
// test types keys, the run goes until the script ends, and the test looks at
// the screen model, the beeps, the files and the printer.
#include <memory>
#include <string>
#include <vector>

#include "console/script_terminal.h"
#include "kostra/shell/shell.h"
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

class KostraRun {
 public:
  KostraRun();  // a fresh folder with nothing in it
  ~KostraRun();

  DataFolder& folder() { return folder_; }
  console::ScriptTerminal& keys() { return terminal_; }
  kostra::KostraState& state() { return *state_; }
  const console::ScreenModel& screen() const { return con_.model(); }
  MemoryPrinterFactory& printers() { return printers_; }
  FakeLauncher& launcher() { return launcher_; }

  // Runs from start-up (or from the given screen) until the key script ends
  // or the program ends. True when the program ended by itself.
  bool run(kostra::Next first = {kostra::start_up});
  // Runs from start-up with a script: any key past the title, then keys.
  bool run_keys(std::string_view keys);

  std::string text_at(int row, int col, int width) const { return screen().text_at(row, col, width); }
  std::string row(int r) const { return screen().row_text(r); }
  int colour_at(int row, int col) const { return screen().at(row, col).colour; }
  int beeps() const { return terminal_.beeps(); }
  // True when text stands at (row, col) in the given colour.
  bool shows(int row, int col, const std::string& text, int colour = -1) const;

 private:
  DataFolder folder_;
  InDirectory in_folder_;
  console::ScriptTerminal terminal_;
  console::Console con_;
  console::FixedClock clock_{"12-10-1991"};
  MemoryPrinterFactory printers_;
  FakeLauncher launcher_;
  std::unique_ptr<kostra::KostraState> state_;
};

}  // namespace testing_support
