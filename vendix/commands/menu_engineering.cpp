/*
 * Builds the menu engineering worksheet from the lines of a mix. engineer_mix values each line,
 * sets aside the lines that do not pass is_valued_line as flagged, and adds the rest to one
 * analysis per department, or to a single one for a whole-mix or one-department scope. Each
 * Building keeps running totals for its analysis and for each item, line by line in mix order. The
 * analyses are then ordered by department rank and rated by rate_analysis, which classes each item
 * through class_of. class_name and class_action give the text for a class.
 */
#include "vendix/commands/menu_engineering.h"

#include <algorithm>
#include <cctype>

#include "store/costing.h"
#include "store/record_bytes.h"
#include "store/mix_figures.h"

namespace vendix::commands {

std::string_view class_name(MenuClass c) {
  switch (c) {
    case MenuClass::Star:
      return "STAR";
    case MenuClass::Plowhorse:
      return "PLOWHORSE";
    case MenuClass::Puzzle:
      return "PUZZLE";
    case MenuClass::Dog:
      return "DOG";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

std::string_view class_action(MenuClass c) {
  switch (c) {
    case MenuClass::Star:
      return "Keep: hold its quality, price and place on the menu";
    case MenuClass::Plowhorse:
      return "Reprice: raise the price a little or cut the portion cost";
    case MenuClass::Puzzle:
      return "Promote: better place on the menu, rename, suggest it";
    case MenuClass::Dog:
      return "Drop or replace it";
  }
  return "";
}

// High margin with high popularity gives STAR, high margin alone PUZZLE, popularity alone
// PLOWHORSE, and neither DOG.
MenuClass class_of(bool high_margin, bool high_popularity) {
  if (high_margin) return high_popularity ? MenuClass::Star : MenuClass::Puzzle;
  return high_popularity ? MenuClass::Plowhorse : MenuClass::Dog;
}

namespace {

bool same_dept_name(std::string_view stored, std::string_view asked) {
  // Trailing blanks and letter case are ignored, so "Bar  " matches "bar".
  const std::string a = store::trim_right(stored), b = store::trim_right(asked);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// An analysis while the lines are added to it: the totals are kept as the
// mix report keeps them, line by line in mix order.
struct Building {
  Analysis analysis;
  store::MixTotals totals;
  // Entry k holds the totals of analysis.items[k]. An item and its totals are always appended
  // together.
  std::vector<store::MixTotals> item_totals;  // parallel to analysis.items

  void add(const store::MixLine& line, const store::ItemFigures& item) {
    const store::MixFigures mix = store::mix_figures(line.qty(), item);
    auto& items = analysis.items;
    // Items are found by menu number with a linear search. The first line of an item fixes its
    // name, department and unit figures.
    auto found =
        std::find_if(items.begin(), items.end(), [&](const EngineeredItem& e) { return e.number == line.menu_no(); });
    if (found == items.end()) {
      EngineeredItem e;
      e.number = line.menu_no();
      e.name = item.menu.name();
      e.dept = item.menu.dept();
      e.food_cost = item.food_cost;
      e.price = item.price;
      e.margin = item.gross_profit;
      items.push_back(std::move(e));
      item_totals.emplace_back();
      found = items.end() - 1;
    }
    EngineeredItem& e = *found;
    store::MixTotals& t = item_totals[static_cast<std::size_t>(found - items.begin())];
    // Quantities are summed in double and passed through store::held. A negative line lowers sold.
    e.sold = store::held(static_cast<double>(e.sold) + static_cast<double>(line.qty()));
    t.add(mix);
    e.total_revenue = t.revenue;
    e.total_food_cost = t.food_cost;
    e.total_margin = t.gross_profit;

    analysis.items_sold = store::held(static_cast<double>(analysis.items_sold) + static_cast<double>(line.qty()));
    totals.add(mix);
    analysis.revenue = totals.revenue;
    analysis.food_cost = totals.food_cost;
    analysis.margin = totals.gross_profit;
  }
};

// Where an analysis of the department stands among the others: the
// departments of DEPART.DTA in their order, then the rest as first met.
int department_rank(const std::string& dept, const store::MenuDepartments& names) {
  // Departments named in slots 1 to 6 take their slot as rank and any other takes 7. Because the
  // sort is stable, rank-7 departments keep the order in which they were first met.
  for (int k = 1; k <= 6; ++k)
    if (names.name(k) == dept) return k;
  return 7;
}

}  // namespace

void rate_analysis(Analysis& a) {
  const std::size_t n = a.items.size();
  a.food_cost_pct = store::food_cost_pct(a.food_cost, a.revenue);
  // With 4 items the threshold is 70 / 4 = 17.5 percent. With no items it is 0.
  a.popularity_threshold_pct = n == 0 ? 0.0f : store::held(70.0 / static_cast<double>(n));
  // With no items sold in all (or returns outweighing sales) there is no
  // share to rate and no average: both stand at 0.
  const bool sold_any = a.items_sold > 0;
  // For example, a margin of 34.5 over 12 items sold gives an average margin of 2.875.
  a.average_margin = sold_any ? store::held(static_cast<double>(a.margin) / static_cast<double>(a.items_sold)) : 0.0f;
  for (EngineeredItem& e : a.items) {
    e.menu_mix_pct =
        sold_any ? store::held(static_cast<double>(e.sold) * 100.0 / static_cast<double>(a.items_sold)) : 0.0f;
    // The item's margin must be strictly above the average; an equal margin counts as low.
    e.high_margin = e.margin > a.average_margin;
    e.high_popularity = sold_any && e.menu_mix_pct >= a.popularity_threshold_pct;
    e.menu_class = class_of(e.high_margin, e.high_popularity);
  }
}

Worksheet engineer_mix(const std::vector<store::MixLine>& lines, const store::DataFiles& files, const Scope& scope) {
  Worksheet sheet;
  store::ItemFigureCache figures(files);
  std::vector<Building> building;
  int line_number = 0;
  for (const store::MixLine& line : lines) {
    ++line_number;
    const store::ItemFigures& item = figures.of(line.menu_no());
    // A flagged line keeps its 1-based place in the mix and joins no analysis.
    if (!store::is_valued_line(line, item.menu)) {
      sheet.flagged.push_back({line_number, line.qty(), line.menu_no(), line.menu_name()});
      continue;
    }
    const std::string dept = item.menu.dept();
    if (scope.kind == Scope::Kind::OneDepartment && !same_dept_name(dept, scope.dept)) continue;
    // One department asked for is one analysis, whatever letter case its
    // items carry the name in.
    const bool whole = scope.kind == Scope::Kind::WholeMix;
    // When single is true, the first Building is taken whatever its department, so only one
    // analysis is ever made.
    const bool single = whole || scope.kind == Scope::Kind::OneDepartment;
    auto group = std::find_if(building.begin(), building.end(),
                              [&](const Building& b) { return single || b.analysis.dept == dept; });
    if (group == building.end()) {
      Building b;
      b.analysis.whole_mix = whole;
      if (!whole) b.analysis.dept = dept;
      building.push_back(std::move(b));
      group = building.end() - 1;
    }
    group->add(line, item);
  }

  // The department names are read once, after every line has been grouped, and are used only for
  // ordering.
  const store::MenuDepartments names = files.menu_departments();
  std::stable_sort(building.begin(), building.end(), [&](const Building& x, const Building& y) {
    return department_rank(x.analysis.dept, names) < department_rank(y.analysis.dept, names);
  });
  for (Building& b : building) {
    rate_analysis(b.analysis);
    sheet.analyses.push_back(std::move(b.analysis));
  }
  return sheet;
}

}  // namespace vendix::commands
