#pragma once
// Inventory ingredients: the browser with its find screen, the new-ingredient
// form, the editor, deletion and the where-used listing. browse_forward and
// new_ingredient, which other folders hand over to, are declared with the
// other hand-over points.
#include "kostra/core/screens.h"

namespace kostra {

// The same as browse_forward downward, wrapping from record 1 to the last record.
Next browse_backward(KostraState& s);
// Clears the screen and shows current_ingredient with the record menu.
Next show_ingredient(KostraState& s);
Next find_ingredient(KostraState& s);

}  // namespace kostra
