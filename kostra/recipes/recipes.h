#pragma once
// Batch recipes: the recipe browser and the screens it leads to (new-recipe
// entry, editor, deletion and where-used listing).
#include "kostra/shell/state.h"

namespace kostra {

// Main menu key B, and after a new recipe is saved or cancelled or a recipe is
// deleted: shows the live recipe at or after current_recipe, or opens the
// new-recipe entry when there is none.
Next open_recipe_browser(KostraState& s);
// The entry of a new batch recipe (browser key N, or no recipe to show).
Next new_recipe(KostraState& s);

}  // namespace kostra
