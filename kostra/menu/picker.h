#pragma once
// The ingredient and recipe picker: fills one ingredient line of a menu item
// on its pointer row (rows 5 to 16) by scrolling the live inventory
// ingredients or the batch recipes there, one at a time. It shares
// current_ingredient, current_recipe and the inventory department filter with
// the ingredient and recipe browsers.
#include "kostra/core/state.h"
#include "store/records.h"

namespace kostra::menu {

// Entry mode fills lines 1, 2, 3 ... of a new item; edit mode refills one
// line (or adds one) for the edit walk. The mode words two options and decides
// who adds the line cost to the total.
enum class PickerMode { Entry, Edit };

enum class PickerEnd {
  LineFilled,     // the line holds the item and its quantity; the row shows it
  Done,           // D: no more lines
  Cancel,         // C: drop the item being built or edited
  NoIngredients,  // the inventory holds no live ingredient
  NoRecipes,      // the recipe file holds no live recipe
};

struct PickResult {
  PickerEnd end;
  float line_cost = 0;  // of the filled line
};

// Runs the picker on `row` for line row - 4 of `item`. A fresh start draws
// the row's markers; the edit walk has drawn them already.
PickResult pick_line(KostraState& s, store::MenuItem& item, int row, PickerMode mode, bool fresh_start);

// Rows 19 to 24 under the lines, where the picker draws its options.
void clear_picker_options(console::Console& con);

// The screens the picker leaves for when its list holds no live record: the
// new-ingredient and the new-recipe entry.
Next leave_for_new_ingredient(KostraState& s);
Next leave_for_new_recipe(KostraState& s);

}  // namespace kostra::menu
