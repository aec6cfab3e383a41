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
  std::optional<float> target_pct;     // desired food cost %: 100 - desired gross-profit %, when one is set
  bool over() const { return target_pct && pct_after > *target_pct; }
  float rise() const { return pct_after - pct_before; }
};

// The ingredients of the files with some costs put in place (by number).
store::IngredientSource ingredients_with_costs(const store::DataFiles& files, std::map<int, float> costs);
// The ingredients as the files hold them.
store::IngredientSource ingredients_of(const store::DataFiles& files);

// Live menu items whose total food cost differs between the two sources, in
// number order.
std::vector<MenuCostChange> menu_cost_changes(const store::DataFiles& files, const store::IngredientSource& before,
                                              const store::IngredientSource& after);

// The table of menu items: number, name, food cost % before and after, the
// desired food cost % and "OVER" where the item goes over it; with_rise adds
// the rise in points.
std::string menu_change_table(const std::vector<MenuCostChange>& items, bool with_rise);

}  // namespace kostra::commands
