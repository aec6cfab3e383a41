// kostra: the food-costing program. With a command on its command line it
// runs the command and ends without touching the terminal; otherwise it runs
// the screens from start-up until the user quits or hands over to the
// sales-mix program.
#include <cstdio>
#include <iostream>
#include <string>

#include "console/clock.h"
#include "console/screen_program.h"
#include "console/standard_output.h"
#include "console/terminal_check.h"
#include "kostra/commands/commands.h"
#include "kostra/shell/shell.h"
#include "store/dos_path.h"

int main(int argc, char** argv) {
  const store::DrivesSetting drives = store::drives_from_environment();
  if (!drives.error.empty()) {
    std::fprintf(stderr, "kostra: %s\n", drives.error.c_str());
    return 2;
  }
  // A command runs and ends before anything touches the terminal.
  if (argc > 1) {
    console::SystemClock clock;
    console::StandardOutputBuffer checked;  // a failed write of the results is the command's failure
    std::ostream out(&checked);
    return kostra::commands::run(argc, argv, {out, std::cerr, clock, drives.drives, console::help_columns()});
  }
  // Without a terminal the screens would wait for keys that never come.
  if (const std::string problem = console::screen_terminal_problem("kostra"); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  return console::run_screen_program("kostra", kostra::Next{kostra::start_up}, drives.drives);
}
