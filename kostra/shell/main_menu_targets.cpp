// Where the main menu's I, B, M and P keys lead. A subsystem that is not part
// of this build leaves its entry empty, and the key is refused like any other.
#include "kostra/menu/menu_screens.h"
#include "kostra/shell/shell.h"

namespace kostra {

const MainMenuTargets& main_menu_targets() {
  static const MainMenuTargets targets{
      .inventory = nullptr,
      .recipes = nullptr,
      .menu_items = menu_item_browser,
      .printing = nullptr,
  };
  return targets;
}

}  // namespace kostra
