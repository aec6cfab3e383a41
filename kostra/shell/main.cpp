// kostra: the food-costing program. Builds the real terminal, clock, printer
// and launcher, then runs the screens from start-up until the user quits.
#include "console/curses_terminal.h"
#include "console/stop_signals.h"
#include "kostra/shell/shell.h"

int main() {
  console::install_stop_signals();  // before the terminal is taken
  console::CursesTerminal terminal;
  console::Console con(terminal);
  console::SystemClock clock;
  console::SettingPrinterFactory printers;
  console::ExecLauncher launcher;
  kostra::KostraState state({con, clock, printers, launcher});
  int status = console::run_on_terminal(terminal, [&] {
    kostra::run_screens(state, {kostra::start_up});
    terminal.present(con.model());  // the farewell screen, left as it is
  });
  state.files.close_all();
  return status;
}
