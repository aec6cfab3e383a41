// vendix: the sales-mix program. With a command on its command line it runs
// the command and ends without touching the terminal; otherwise it runs the
// screens from start-up until the program ends or hands over to the main
// program.
#include <cstdio>
#include <iostream>
#include <string>

#include "console/clock.h"
#include "console/screen_program.h"
#include "console/standard_output.h"
#include "console/terminal_check.h"
#include "store/dos_path.h"
#include "vendix/commands/commands.h"
#include "vendix/shell.h"

int main(int argc, char** argv) {
  const store::DrivesSetting drives = store::drives_from_environment();
  if (!drives.error.empty()) {
    std::fprintf(stderr, "vendix: %s\n", drives.error.c_str());
    return 2;
  }
  // A command runs and ends before anything touches the terminal.
  if (argc > 1) {
    console::SystemClock clock;
    console::StandardOutputBuffer checked;  // a failed write of the results is the command's failure
    std::ostream out(&checked);
    return vendix::commands::run(argc, argv, {out, std::cerr, clock, drives.drives, console::help_columns()});
  }
  // Without a terminal the screens would wait for keys that never come.
  if (const std::string problem = console::screen_terminal_problem("vendix"); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  return console::run_screen_program("vendix", vendix::Next{vendix::start_up}, drives.drives);
}
