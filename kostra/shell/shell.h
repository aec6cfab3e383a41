#pragma once
// Start-up, title screen, main menu, hand-over to the sales-mix program, quit,
// and the data drive and path screens. start_up and main_menu are reached from
// every folder and are declared with the other hand-over points.
#include "kostra/core/screens.h"

namespace kostra {

// Opens the data files and greets: the title screen unless skip_title is set,
// then the main menu. A failed open leads to the open-failure screen.
Next open_and_greet(KostraState& s);
Next title_screen(KostraState& s);
// The data drive and path screen from the main menu: the current setting and
// its own menu first.
Next data_path_screen(KostraState& s);
// The same screen straight at the input, after an invalid entry.
Next data_path_entry(KostraState& s);
Next open_failure_screen(KostraState& s);
// The same when the data folder (or LOCDTA.CFG's folder) is read-only.
Next read_only_data_screen(KostraState& s);

}  // namespace kostra
