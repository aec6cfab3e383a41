#pragma once
// The full-screen run of either program on the real terminal.
#include <utility>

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
// reports are printed to; `state_settings` go to the state after the
// services (the drive letters the user mapped).
template <class State, class... StateSettings>
int run_screen_program(const char* program, Next<State> first, StateSettings&&... state_settings) {
  install_stop_signals();
  CursesTerminal terminal;
  Console con(terminal);
  SystemClock clock;
  SettingPrinterFactory printers(program);
  ExecLauncher launcher;
  State state(Services{con, clock, printers, launcher}, std::forward<StateSettings>(state_settings)...);
  int status = run_on_terminal(terminal, [&] {
    run_screens(state, first);
    terminal.present(con.model());  // the last screen, left as it is
  });
  state.close_all();
  return status;
}

}  // namespace console
