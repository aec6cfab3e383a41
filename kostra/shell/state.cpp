/*
 * Puts the browsing positions and filters back to their start values, and runs screens one after
 * another until one returns an empty Next.
 */
#include "kostra/shell/state.h"

namespace kostra {

void KostraState::reset_run_state() {
  current_ingredient = 1;
  current_recipe = 1;
  current_menu_item = 1;
  inv_scroll_index = 1;
  inv_scroll_dept = "ALL";
  menu_scroll_index = 1;
  menu_scroll_dept = "ALL";
  picker_source = "INVENTORY";
  pics = console::Pictures{};
}

void run_screens(KostraState& state, Next next) {
  while (next.run != nullptr) next = next.run(state);
}

}  // namespace kostra
