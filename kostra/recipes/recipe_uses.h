#pragma once
// Where a recipe is used: the menu items whose ingredient lines name it. A
// menu line names a recipe by the recipe's self-number (recipe number + 1000),
// so a use is found by comparing the two stored bytes directly.
#include "console/console.h"
#include "store/data_files.h"

namespace kostra::recipes {

enum class DeletionOutcome {
  Kept,         // the user answered N: the browser's select line comes back
  Refused,      // a live menu item uses the recipe; nothing was written
  Deleted,      // the slot now holds the deletion mark
  WriteFailed,  // the user was told; the recipe is still live
};

// Browser key D on recipe `number`: asks, checks every live menu item, and
// deletes. current_menu_item is left on the item that refused the deletion or
// on the first record past the menu items.
DeletionOutcome delete_recipe(console::Console& con, store::DataFiles& files, int number, int& current_menu_item);

// Browser key L: every live menu item that uses recipe `number`, 34 to a
// page. current_menu_item moves with the scan.
void list_recipe_uses(console::Console& con, const store::DataFiles& files, int number, int& current_menu_item);

}  // namespace kostra::recipes
