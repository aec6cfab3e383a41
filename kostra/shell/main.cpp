// kostra: the food-costing program. Runs the screens from start-up until the
// user quits or hands over to the sales-mix program.
#include "console/screen_program.h"
#include "kostra/shell/shell.h"

int main(int argc, char** argv) {
  // Commands beside the screens read the arguments here and end before any
  // screen starts; with no command the screens run.
  static_cast<void>(argc);
  static_cast<void>(argv);
  return console::run_screen_program("kostra", kostra::Next{kostra::start_up});
}
