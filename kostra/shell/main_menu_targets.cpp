// Where the main menu's I, B, M and P keys lead. A subsystem that is not part
// of this build leaves its entry empty, and the key is refused like any other.
#include "kostra/inventory/inventory.h"
#include "kostra/recipes/recipes.h"
#include "kostra/reports/reports.h"
#include "kostra/shell/shell.h"

namespace kostra {

const MainMenuTargets& main_menu_targets() {
  static const MainMenuTargets targets{
      .inventory = browse_forward,
      .recipes = open_recipe_browser,
      .menu_items = nullptr,
      .printing = printing_menu,
  };
  return targets;
}

}  // namespace kostra
