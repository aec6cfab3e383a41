// vendix: the sales-mix program. Builds the real terminal, clock, printer and
// launcher, then runs the screens from start-up until the program ends or
// hands over to the main program.
#include <cstdio>
#include <exception>

#include "console/curses_terminal.h"
#include "console/stop_signals.h"
#include "vendix/shell.h"

int main() {
  console::install_stop_signals();  // before the terminal is taken
  console::CursesTerminal terminal;
  console::Console con(terminal);
  store::SystemClock clock;
  console::SettingPrinterFactory printers;
  console::ExecLauncher launcher;
  vendix::VendixState state({con, clock, printers, launcher});
  try {
    vendix::run_screens(state, {vendix::start_up});
    terminal.present(con.model());
  } catch (const console::RunEnded&) {
    // Stopped by a signal: close the files and give the terminal back.
  } catch (const std::exception& e) {
    state.close_all();
    terminal.release();
    std::fprintf(stderr, "vendix: %s\n", e.what());
    return 1;
  }
  state.close_all();
  terminal.release();
  return 0;
}
