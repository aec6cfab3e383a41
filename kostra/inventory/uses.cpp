/*
 * Finds references to a number in recipes and menu items. recipe_uses and menu_item_uses compare
 * every line slot, from 1 to max_lines. The first_ functions walk record numbers from 1 until
 * state reports PastEnd, so deleted slots do not end the walk. Each returns the first live match,
 * or nullopt when there is none.
 */
#include "kostra/inventory/uses.h"

#include "store/numbering.h"

namespace kostra::inventory {

bool recipe_uses(const store::Recipe& r, std::int16_t item_no) {
  for (int k = 1; k <= store::Recipe::max_lines; ++k)
    if (r.line_item(k) == item_no) return true;
  return false;
}

bool menu_item_uses(const store::MenuItem& m, std::int16_t reference) {
  for (int i = 1; i <= store::MenuItem::max_lines; ++i)
    if (m.line_item(i) == reference) return true;
  return false;
}

std::optional<long> first_recipe_using(const store::DataFiles& files, std::int16_t item_no) {
  store::ItemFile recipes = store::recipes_of(files.rcp);
  // Only live slots are read; a slot that is not live is passed over and the walk goes on.
  for (long n = 1; recipes.state(n) != store::SlotState::PastEnd; ++n)
    if (recipes.is_live(n) && recipe_uses(files.recipe(n), item_no)) return n;
  return std::nullopt;
}

std::optional<long> first_menu_item_using(const store::DataFiles& files, std::int16_t item_no) {
  store::ItemFile items = store::menu_items_of(files.menu);
  for (long n = 1; items.state(n) != store::SlotState::PastEnd; ++n)
    if (items.is_live(n) && menu_item_uses(files.menu_item(n), item_no)) return n;
  return std::nullopt;
}

}  // namespace kostra::inventory
