// kostra: the food-costing program. Builds the real terminal, clock, printer
// and launcher, then runs the screens from start-up until the user quits.
#include <cstdio>
#include <exception>

#include "console/curses_terminal.h"
#include "console/stop_signals.h"
#include "kostra/shell/shell.h"

int main() {
  console::install_stop_signals();  // before the terminal is taken
  console::CursesTerminal terminal;
  console::Console con(terminal);
  store::SystemClock clock;
  console::SettingPrinterFactory printers;
  console::ExecLauncher launcher;
  kostra::KostraState state({con, clock, printers, launcher});
  int status = 0;
  try {
    kostra::run_screens(state, {kostra::start_up});
    terminal.present(con.model());
  } catch (const console::RunEnded&) {
    // Stopped by a signal: close the files and give the terminal back.
  } catch (const std::exception& e) {
    state.files.close_all();
    terminal.release();
    std::fprintf(stderr, "kostra: %s\n", e.what());
    return 1;
  }
  state.files.close_all();
  terminal.release();
  return status;
}
