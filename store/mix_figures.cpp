/*
 * Works out a menu item's price, food cost and gross profit, scales them by a mix line's quantity
 * and adds them into running totals; ItemFigureCache keeps each menu number's figures once worked
 * out.
 */
#include "store/mix_figures.h"

#include "store/costing.h"

namespace store {

ItemFigures item_figures(const MenuItem& menu, const DataFiles& files) {
  ItemFigures f;
  f.menu = menu;
  f.price = menu.price();
  f.food_cost = cost_menu_item(menu, files).total_food_cost;
  f.gross_profit = gross_profit(f.price, f.food_cost);
  return f;
}

MixFigures mix_figures(float qty, const ItemFigures& item) {
  // Widened first so each product is formed in double.
  const double q = qty;
  return {held(q * static_cast<double>(item.price)), held(q * static_cast<double>(item.food_cost)),
          held(q * static_cast<double>(item.gross_profit))};
}

void MixTotals::add(const MixFigures& line) {
  revenue = held(static_cast<double>(revenue) + static_cast<double>(line.revenue));
  food_cost = held(static_cast<double>(food_cost) + static_cast<double>(line.food_cost));
  // Uses the revenue and food cost just updated above, so these two lines must run first.
  gross_profit = held(static_cast<double>(revenue) - static_cast<double>(food_cost));
}

namespace {
char capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (capital(a[i]) != capital(b[i])) return false;
  return true;
}
}  // namespace

bool is_valued_line(const MixLine& line, const MenuItem& menu) {
  // 999 is the menu file's deletion mark.
  return menu.number() != 999 && same_name(line.menu_name(), menu.name());
}

const ItemFigures& ItemFigureCache::of(int menu_no) {
  auto found = figures_.find(menu_no);
  if (found != figures_.end()) return found->second;
  const MenuItem menu = files_.menu_item(menu_no);
  ItemFigures f;
  f.menu = menu;
  f.price = menu.price();
  f.food_cost = cost_menu_item(menu, files_, recipes_).total_food_cost;
  f.gross_profit = gross_profit(f.price, f.food_cost);
  // Elements of an unordered_map keep their address when it grows, so the returned reference lasts
  // as long as the cache.
  return figures_.emplace(menu_no, f).first->second;
}

}  // namespace store
