#pragma once
// The figures of a sales mix, the last step of the costing chain: what one
// menu item sells and costs, what a mix line makes of it, and the running
// totals, as the mix sheet, the mix report and the commands on a mix all work
// them out. Nothing of this is stored; it comes from the current menu items,
// recipes and ingredients.
#include <string_view>
#include <unordered_map>

#include "store/costing.h"
#include "store/data_files.h"
#include "store/records.h"

namespace store {

struct ItemFigures {
  MenuItem menu;
  float price = 0;         // unit sales revenue: menu.price
  float food_cost = 0;     // the menu item's total food cost
  float gross_profit = 0;  // price - food cost
};
ItemFigures item_figures(const MenuItem& menu, const DataFiles& files);

struct MixFigures {
  float revenue = 0;
  float food_cost = 0;
  float gross_profit = 0;
};
MixFigures mix_figures(float qty, const ItemFigures& item);

// The largest value the picture "###,###.##" can show.
inline constexpr double overflow_limit = 999999.99;

struct MixTotals {
  long line_count = 0;  // lines shown or entered, flagged ones included
  float revenue = 0;
  float food_cost = 0;
  float gross_profit = 0;  // always revenue - food cost, never a sum

  void add(const MixFigures& line);
  // The revenue or the food cost total cannot be shown any more.
  bool over_limit() const {
    return static_cast<double>(revenue) > overflow_limit || static_cast<double>(food_cost) > overflow_limit;
  }
};

// A mix line is valued when its menu item is not deleted and still carries
// the name the line was entered with (letters a to z compared as capitals);
// otherwise it is flagged.
bool is_valued_line(const MixLine& line, const MenuItem& menu);

// Item figures worked out once per listing or printing: the data files
// cannot change while either runs, and a mix file names the same few menu
// items over and over. Each recipe is costed once, however many menu items
// name it, and each ingredient read once.
class ItemFigureCache {
 public:
  explicit ItemFigureCache(const DataFiles& files) : files_(files) {}
  const ItemFigures& of(int menu_no);

 private:
  const DataFiles& files_;
  std::unordered_map<int, ItemFigures> figures_;
  RecipeCostCache recipes_;
};

}  // namespace store
