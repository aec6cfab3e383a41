#pragma once
// Runs the real sales-mix program on a ScriptTerminal in a temporary folder:
// the test types keys, the run goes until the script ends or the program
// ends, and the test looks at the screen model, the beeps, the files and the
// printer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/script_terminal.h"
#include "tests/support/data_folder.h"
#include "tests/support/kostra_run.h"  // MemoryPrinterFactory, FakeLauncher
#include "vendix/shell.h"

namespace testing_support {

class VendixRun {
 public:
  VendixRun();  // a fresh folder with nothing in it
  ~VendixRun();

  DataFolder& folder() { return folder_; }
  console::ScriptTerminal& keys() { return terminal_; }
  vendix::VendixState& state() { return *state_; }
  const console::ScreenModel& screen() const { return con_.model(); }
  MemoryPrinterFactory& printers() { return printers_; }
  FakeLauncher& launcher() { return launcher_; }

  // Runs from start-up (or from the given screen) until the key script ends
  // or the program ends. True when the program ended by itself.
  bool run(vendix::Next first = {vendix::start_up});
  // Types the keys, then runs from start-up.
  bool run_keys(std::string_view keys);

  // A menu item in MENU2.DTA (record = number).
  void put_menu_item(int number, const std::string& name, float price,
                     const std::vector<std::pair<int, float>>& lines = {}, const std::string& dept = "");
  // A mix file NAME.MIX with lines of (quantity, menu item number, name).
  struct Line {
    float qty;
    int menu_no;
    std::string name;
  };
  void put_mix(const std::string& file_name, const std::vector<Line>& lines);
  std::vector<store::MixLine> mix_lines(const std::string& file_name) const;

  std::string text_at(int row, int col, int width) const { return screen().text_at(row, col, width); }
  std::string row(int r) const { return screen().row_text(r); }
  int beeps() const { return terminal_.beeps(); }
  // True when text stands at (row, col), in the given colour unless it is -1.
  bool shows(int row, int col, const std::string& text, int colour = -1) const;
  const std::string& printed() { return printers_.memory().text(); }

 private:
  DataFolder folder_;
  InDirectory in_folder_;
  console::ScriptTerminal terminal_;
  console::Console con_;
  console::FixedClock clock_{"12-10-1991"};
  MemoryPrinterFactory printers_;
  FakeLauncher launcher_;
  std::unique_ptr<vendix::VendixState> state_;
};

}  // namespace testing_support
