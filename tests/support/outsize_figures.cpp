/*
 * Builds the outsize figures the tests try and a small kitchen that holds one of them.
 * outsize_values hands out one list, built on first use. put_outsize_kitchen writes ingredients,
 * both kinds of departments, a recipe, menu items, the WEEK mix and two cost changes through the
 * folder's put, and places the given value in several of them.
 */
#include "tests/support/outsize_figures.h"

#include <limits>

#include "store/cost_history.h"
#include "store/records.h"

namespace testing_support {

const std::vector<OutsizeValue>& outsize_values() {
  // A function-local static is built once, on the first call, and its initialisation is
  // thread-safe, so the returned reference stays valid for the rest of the program.
  static const std::vector<OutsizeValue> values = {
      {"1e25", 1e25f},
      {"-1e25", -1e25f},
      {"the largest single", std::numeric_limits<float>::max()},
      {"NaN", std::numeric_limits<float>::quiet_NaN()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
  };
  return values;
}

void put_outsize_kitchen(const DataFolder& folder, float value) {
  folder.put("INV.DTA", 1, make_ingredient(1, "GROUND BEEF", value, 6, 24, "CUP", "MEAT"));
  folder.put("INV.DTA", 2, make_ingredient(2, "TOMATO SAUCE", 10, 1, 40, "CUP", "DRY"));
  folder.put("INV.DTA", 3, make_ingredient(3, "STEAK", 40, 1, 10, "PORTION", "MEAT"));
  folder.put("INV.DTA", 4, make_ingredient(4, "POTATO", 5, 1, 20, "PIECE", "PRODUCE"));
  store::InventoryDepartments inventory;
  inventory.set_name(1, "MEAT");
  inventory.set_name(2, "DRY");
  inventory.set_name(3, "PRODUCE");
  folder.put("IDEPT.DTA", 1, inventory);
  folder.put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10));
  store::MenuDepartments menu;
  menu.set_name(1, "ENTREES");
  folder.put("DEPART.DTA", 1, menu);
  folder.put("MENU2.DTA", 1, make_menu_item(1, "CHILI BOWL", {{1001, 6}}, 6.00f, 4.5f, 75, "ENTREES"));
  folder.put("MENU2.DTA", 2, make_menu_item(2, "BAKED POTATO", {{4, 4}}, 3.00f, 2, 66, "ENTREES"));
  folder.put("MENU2.DTA", 3, make_menu_item(3, "STEAK PLATE", {{3, 1}, {4, 2}}, value, 7.5f, 62, "ENTREES"));
  folder.put("MENU2.DTA", 4, make_menu_item(4, "SPAGHETTI", {{2, 4}}, 2.50f, 1.5f, 60, "ENTREES"));
  // Pairs of quantity and menu item number; the value goes into the line of item 2, the BAKED
  // POTATO.
  const std::pair<float, int> mix[] = {{20, 1}, {value, 2}, {34, 3}, {30, 4}};
  const char* names[] = {"CHILI BOWL", "BAKED POTATO", "STEAK PLATE", "SPAGHETTI"};
  // Mix records count from 1 in the order of mix, so the line of item k is record k.
  long n = 1;
  for (const auto& [qty, item] : mix) {
    store::MixLine line;
    line.set_qty(qty);
    line.set_menu_no(static_cast<std::int16_t>(item));
    // Item numbers run 1 to 4 in order, so item - 1 picks the matching name.
    line.set_menu_name(names[item - 1]);
    folder.put("WEEK.MIX", n++, line);
  }
  // The value stands once as the second figure and once as the first, so each cost figure position
  // of a change is tried.
  folder.put("COSTHIST.DTA", 1, store::make_cost_change(1, "12-01-2026", 24, value, store::CostSource::Import));
  folder.put("COSTHIST.DTA", 2, store::make_cost_change(3, "12-02-2026", value, 40, store::CostSource::Editor));
}

}  // namespace testing_support
