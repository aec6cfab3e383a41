#pragma once
// Start-up and restart, the main menu, the about screen, the hand-over to the
// main program, and the screen shown when the menu item file cannot be used.
#include "vendix/state.h"

namespace vendix {

// Closes every file, sets the program state to its start values and opens
// the data files; also the restart.
Next start_up(VendixState& s);
// Shows the main menu without closing or reopening anything.
Next main_menu(VendixState& s);
// The menu item file holds no usable menu item: tells the user, then restarts.
Next data_unavailable_screen(VendixState& s);

}  // namespace vendix
