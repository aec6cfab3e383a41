#pragma once
// Start-up, title screen, main menu, hand-over to the sales-mix program, quit,
// and the data drive and path screens.
#include "kostra/shell/state.h"

namespace kostra {

// The whole start-up: run-wide state, open sequence, title (unless skipped).
Next start_up(KostraState& s);
// Opens the data files and greets: the title screen unless skip_title is "Y",
// then the main menu. A failed open leads to the open-failure screen.
Next open_and_greet(KostraState& s);
Next title_screen(KostraState& s);
Next main_menu(KostraState& s);
Next data_path_screen(KostraState& s);
Next open_failure_screen(KostraState& s);

// The screens the main menu leads to, filled in by each subsystem.
struct MainMenuTargets {
  Next (*inventory)(KostraState&);
  Next (*recipes)(KostraState&);
  Next (*menu_items)(KostraState&);
  Next (*printing)(KostraState&);
};
const MainMenuTargets& main_menu_targets();

}  // namespace kostra
