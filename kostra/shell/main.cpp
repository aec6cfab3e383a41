// kostra: the food-costing program. Runs the screens from start-up until the
// user quits or hands over to the sales-mix program.
#include <cstdio>
#include <string>

#include "console/screen_program.h"
#include "console/terminal_check.h"
#include "kostra/shell/shell.h"
#include "store/dos_path.h"

int main(int argc, char** argv) {
  // Commands beside the screens read the arguments here and end before any
  // screen starts; with no command the screens run.
  static_cast<void>(argc);
  static_cast<void>(argv);
  // Without a terminal the screens would wait for keys that never come.
  if (const std::string problem = console::screen_terminal_problem("kostra"); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  const store::DrivesSetting drives = store::drives_from_environment();
  if (!drives.error.empty()) {
    std::fprintf(stderr, "kostra: %s\n", drives.error.c_str());
    return 2;
  }
  return console::run_screen_program("kostra", kostra::Next{kostra::start_up}, drives.drives);
}
