#pragma once
// Runs the real sales-mix program on a ScriptTerminal in a temporary folder:
// the test types keys, the run goes until the script ends or the program
// ends, and the test looks at the screen model, the beeps, the files and the
// printer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scripted_run.h"
#include "vendix/shell.h"

namespace testing_support {

class VendixRun : public ScriptedSurroundings {
 public:
  VendixRun();  // a fresh folder with nothing in it
  ~VendixRun();

  vendix::VendixState& state() { return *state_; }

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

 private:
  std::unique_ptr<vendix::VendixState> state_;
};

}  // namespace testing_support
