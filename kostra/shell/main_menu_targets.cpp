// Where the main menu's I, B, M and P keys lead.
#include "kostra/inventory/inventory.h"
#include "kostra/menu/menu_screens.h"
#include "kostra/recipes/recipes.h"
#include "kostra/reports/reports.h"
#include "kostra/shell/shell.h"

namespace kostra {

const MainMenuTargets& main_menu_targets() {
  static const MainMenuTargets targets{
      .inventory = browse_forward,
      .recipes = open_recipe_browser,
      .menu_items = menu_item_browser,
      .printing = printing_menu,
  };
  return targets;
}

}  // namespace kostra
