// vendix: the sales-mix program. Builds the real terminal, clock, printer and
// launcher, then runs the screens from start-up until the program ends or
// hands over to the main program.
#include "console/curses_terminal.h"
#include "console/stop_signals.h"
#include "vendix/shell.h"

int main() {
  console::install_stop_signals();  // before the terminal is taken
  console::CursesTerminal terminal;
  console::Console con(terminal);
  console::SystemClock clock;
  console::SettingPrinterFactory printers;
  console::ExecLauncher launcher;
  vendix::VendixState state({con, clock, printers, launcher});
  int status = console::run_on_terminal(terminal, [&] {
    vendix::run_screens(state, {vendix::start_up});
    terminal.present(con.model());  // the last screen, left as it is
  });
  state.close_all();
  return status;
}
