#pragma once
// Inventory ingredients: the browser with its find screen, the new-ingredient
// form, the editor, deletion and the where-used listing. These are the screens
// other parts of the program hand over to.
#include "kostra/shell/state.h"

namespace kostra {

// The first ingredient from current_ingredient upward that passes the
// department filter, wrapping from the end to record 1; the new-ingredient
// form when there is none. The main menu's I key leads here.
Next browse_forward(KostraState& s);
// The same downward, wrapping from record 1 to the last record.
Next browse_backward(KostraState& s);
// Clears the screen and shows current_ingredient with the record menu.
Next show_ingredient(KostraState& s);
Next find_ingredient(KostraState& s);
Next new_ingredient(KostraState& s);

}  // namespace kostra
