#pragma once
// Runs the real main program on a ScriptTerminal in a temporary folder: the
// test types keys, the run goes until the script ends, and the test looks at
// the screen model, the beeps, the files and the printer.
#include <memory>
#include <string_view>

#include "kostra/shell/shell.h"
#include "tests/support/scripted_run.h"

namespace testing_support {

class KostraRun : public ScriptedSurroundings {
 public:
  KostraRun();  // a fresh folder with nothing in it
  ~KostraRun();

  kostra::KostraState& state() { return *state_; }

  // Runs from start-up (or from the given screen) until the key script ends
  // or the program ends. True when the program ended by itself.
  bool run(kostra::Next first = {kostra::start_up});
  // Runs from start-up with a script: any key past the title, then keys.
  bool run_keys(std::string_view keys);

 private:
  std::unique_ptr<kostra::KostraState> state_;
};

}  // namespace testing_support
