#pragma once
// What a change of ingredient costs does to the menu: each live menu item
// costed through the chain twice, with the ingredients as they were and as
// they are (or would be), recipes included.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/costing.h"
#include "store/data_files.h"

namespace kostra::commands {

struct MenuCostChange {
  int number = 0;
  std::string name;  // as stored
  float total_before = 0, total_after = 0;
  float pct_before = 0, pct_after = 0;  // food cost % of the selling price
  std::optional<float> target_pct;      // desired food cost %: 100 - desired gross-profit %, when one is set
  bool over() const { return target_pct && pct_after > *target_pct; }
  float rise() const { return pct_after - pct_before; }
};

// Ingredient costs by ingredient number.
using CostsByIngredient = std::map<int, float>;

// The live menu items whose total food cost moved from what it was with the
// given ingredients at the given costs to what it is with the costs the files
// hold now, in number order.
std::vector<MenuCostChange> menu_changes_since(const store::DataFiles& files, CostsByIngredient old_costs);
// The same, from the costs the files hold to what they would be with the given
// ingredients at the given costs.
std::vector<MenuCostChange> menu_changes_with(const store::DataFiles& files, CostsByIngredient new_costs);

// The table of menu items: number, name, food cost % before and after, the
// desired food cost % and "OVER" where the item goes over it; with_rise adds
// the rise in points.
std::string menu_change_table(const std::vector<MenuCostChange>& items, bool with_rise);

}  // namespace kostra::commands
