// vendix: the sales-mix program. Runs the screens from start-up until the
// program ends or hands over to the main program.
#include "console/screen_program.h"
#include "vendix/shell.h"

int main(int argc, char** argv) {
  // Commands beside the screens read the arguments here and end before any
  // screen starts; with no command the screens run.
  static_cast<void>(argc);
  static_cast<void>(argv);
  return console::run_screen_program("vendix", vendix::Next{vendix::start_up});
}
