#pragma once
// The recipe entry screen. New mode builds a new recipe line by line; edit
// mode runs the same screen over a stored recipe, walking its lines first.
// Nothing is written to RECIPE2.DTA before the user saves on the summary.
#include "kostra/core/state.h"

namespace kostra::recipes {

enum class FormMode { New, Edit };

// Where the screen ended. The editor's caller treats every ending alike and
// shows the recipe again.
enum class FormEnd {
  MainMenu,       // empty name, or cancelled while there is no recipe to show
  Browser,        // saved, or cancelled with recipes to show
  NewIngredient,  // the pointer row found no usable inventory ingredient
};

FormEnd enter_recipe(KostraState& s, FormMode mode);

}  // namespace kostra::recipes
