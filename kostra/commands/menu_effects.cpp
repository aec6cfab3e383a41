#include "kostra/commands/menu_effects.h"

#include "kostra/commands/report_text.h"
#include "store/numbering.h"

namespace kostra::commands {

namespace {

// Each live menu item costed twice, kept where the total food cost differs:
// with the ingredients as INV.DTA holds them and with some costs put in
// place (before or after, as `changed_are_old` says). Each ingredient is read
// once and each recipe costed once per side, however many items name it.
std::vector<MenuCostChange> menu_cost_changes(const store::DataFiles& files, const CostsByIngredient& changed,
                                              bool changed_are_old) {
  store::IngredientsOfOnePass ingredients(files.inv);
  const store::IngredientSource as_held = [&ingredients](long n) { return ingredients(n); };
  const store::IngredientSource with_costs = [&ingredients, &changed](long n) {
    store::Ingredient ing = ingredients(n);
    if (auto it = changed.find(static_cast<int>(n)); it != changed.end()) ing.set_cost(it->second);
    return ing;
  };
  store::RecipeCostCache before(changed_are_old ? with_costs : as_held);
  store::RecipeCostCache after(changed_are_old ? as_held : with_costs);
  std::vector<MenuCostChange> out;
  store::ItemFile menu = store::menu_items_of(files.menu);
  for (std::optional<long> n = menu.first_live(); n; n = menu.next_live_after(*n)) {
    store::MenuItem item = files.menu_item(*n);
    float total_before = store::cost_menu_item(item, files, before).total_food_cost;
    float total_after = store::cost_menu_item(item, files, after).total_food_cost;
    if (total_before == total_after) continue;
    MenuCostChange c;
    c.number = static_cast<int>(*n);
    c.name = item.name();
    c.total_before = total_before;
    c.total_after = total_after;
    c.pct_before = store::food_cost_pct(total_before, item.price());
    c.pct_after = store::food_cost_pct(total_after, item.price());
    if (item.desired_gp_pct() != 0.0f) c.target_pct = store::held(100.0 - static_cast<double>(item.desired_gp_pct()));
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace

std::vector<MenuCostChange> menu_changes_since(const store::DataFiles& files, CostsByIngredient old_costs) {
  return menu_cost_changes(files, old_costs, true);
}

std::vector<MenuCostChange> menu_changes_with(const store::DataFiles& files, CostsByIngredient new_costs) {
  return menu_cost_changes(files, new_costs, false);
}

std::string menu_change_table(const std::vector<MenuCostChange>& items, bool with_rise) {
  // Food cost % of the selling price before and after, the rise in points,
  // and the item's desired food cost %.
  std::string out = right("NO", 3) + "  " + name_column("NAME", 25) + "  " + right("BEFORE", 7) + "  " +
                    right("AFTER", 7) + "  " + (with_rise ? right("RISE", 7) + "  " : "") + right("TARGET", 7) + "\n";
  for (const MenuCostChange& c : items) {
    std::string line = right(std::to_string(c.number), 3) + "  " + name_column(c.name, 25) + "  " +
                       figure_column(c.pct_before, 2, 7) + "  " + figure_column(c.pct_after, 2, 7);
    if (with_rise) line += "  " + figure_column(c.rise(), 2, 7);
    line += "  " + (c.target_pct ? figure_column(*c.target_pct, 2, 7) : std::string(7, ' '));
    if (c.over()) line += "  OVER";
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace kostra::commands
