/*
 * Puts the cursors back to their start values, closes the mix and data files, and runs the chain
 * of screens.
 */
#include "vendix/state.h"

namespace vendix {

void VendixState::reset_run_state() {
  mix_name.clear();
  line_number = 1;
  current_menu_item = 1;
  dept_filter = "ALL";
  dept_step = 1;
  start_record = 0;
}

void VendixState::close_all() {
  mix.close();
  files.close_all();
}

// Each screen returns the next one, and the loop stops at a Next whose run is null.
void run_screens(VendixState& state, Next next) {
  while (next.run != nullptr) next = next.run(state);
}

}  // namespace vendix
