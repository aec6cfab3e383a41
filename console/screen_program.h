#pragma once
// The full-screen run of either program on the real terminal.
#include "console/curses_terminal.h"
#include "console/screen_loop.h"
#include "console/services.h"
#include "console/stop_signals.h"

namespace console {

// Builds the real services (terminal, clock, printer, launcher) and the
// program's run-wide state on them, runs the screens from `first` until the
// program ends, and gives the terminal back with the last screen left on it.
// The stop signals are installed before the terminal is taken, which happens
// at the first screen drawn. The files are closed on every way out. Returns
// the exit status. `program` ("kostra" or "vendix") names the PDF files its
// reports are printed to.
template <class State>
int run_screen_program(const char* program, Next<State> first) {
  install_stop_signals();
  CursesTerminal terminal;
  Console con(terminal);
  SystemClock clock;
  SettingPrinterFactory printers(program);
  ExecLauncher launcher;
  State state(Services{con, clock, printers, launcher});
  int status = run_on_terminal(terminal, [&] {
    run_screens(state, first);
    terminal.present(con.model());  // the last screen, left as it is
  });
  state.close_all();
  return status;
}

}  // namespace console
