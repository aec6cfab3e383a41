#pragma once
// The recipe entry screen. New mode builds a new recipe line by line; edit
// mode runs the same screen over a stored recipe, walking its lines first.
// Nothing is written to RECIPE2.DTA before the user saves on the summary.
#include "console/pen.h"
#include "kostra/core/memory.h"
#include "store/data_files.h"

namespace kostra::recipes {

enum class FormMode { New, Edit };

// Where the screen ended. The editor's caller treats every ending alike and
// shows the recipe again.
enum class FormEnd {
  MainMenu,       // empty name, or cancelled while there is no recipe to show
  Browser,        // saved, or cancelled with recipes to show
  NewIngredient,  // the pointer row found no usable inventory ingredient
};

// current_recipe is the recipe edited, and becomes the number a new recipe is
// saved under; the pointer row moves the ingredient browser's current
// ingredient and filter.
FormEnd enter_recipe(console::Pen pen, store::DataFiles& files, int& current_recipe,
                     inventory::BrowserMemory& ingredients, FormMode mode);

}  // namespace kostra::recipes
