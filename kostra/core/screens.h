#pragma once
// The screens one folder of the main program hands over to in another. Each
// is defined in the folder named beside it; a screen that only its own folder
// reaches is declared there instead.
#include "kostra/core/state.h"

namespace kostra {

// shell/: the whole start-up (run-wide state, open sequence, title unless
// skipped), also the restart after a failed start of the sales-mix program.
Next start_up(KostraState& s);
// shell/: the main menu, where every screen's way back ends.
Next main_menu(KostraState& s);

// inventory/: the first ingredient from current_ingredient upward that passes
// the department filter, wrapping from the end to record 1; the
// new-ingredient form when there is none. The main menu's I key leads here.
Next browse_forward(KostraState& s);
// inventory/: the entry of a new ingredient.
Next new_ingredient(KostraState& s);

// recipes/: main menu key B, and after a new recipe is saved or cancelled or
// a recipe is deleted: shows the live recipe at or after current_recipe, or
// opens the new-recipe entry when there is none.
Next open_recipe_browser(KostraState& s);
// recipes/: the entry of a new batch recipe.
Next new_recipe(KostraState& s);

// menu/: the menu item browser from current_menu_item upward (main menu key M).
Next menu_item_browser(KostraState& s);

// reports/: "MAIN PRINTING MENU" (main menu key P).
Next printing_menu(KostraState& s);

}  // namespace kostra
