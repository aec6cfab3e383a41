#pragma once
// The menu engineering worksheet of a sales mix (Kasavana and Smith): each
// menu item's popularity (its share of the items sold) and its contribution
// margin (price - food cost) are rated against the analysis as a whole, and
// the two ratings give its class and what to do with it.
//
// The mix is valued as the mix report values it: from today's menu items,
// recipes and ingredients, line by line, every figure held as a single. A
// line whose menu item was deleted or renamed since entry is flagged as on
// the report and stays out of the analysis.
#include <string>
#include <string_view>
#include <vector>

#include "store/data_files.h"
#include "store/records.h"

namespace vendix::commands {

enum class MenuClass { Star, Plowhorse, Puzzle, Dog };

std::string_view class_name(MenuClass c);    // "STAR", "PLOWHORSE", "PUZZLE", "DOG"
std::string_view class_action(MenuClass c);  // what the class calls for, one line
MenuClass class_of(bool high_margin, bool high_popularity);

// One menu item of an analysis: every valued line of the item added up.
struct EngineeredItem {
  int number = 0;
  std::string name;        // menu.name, 25 characters as stored
  std::string dept;        // menu.dept, 10 characters as stored
  float sold = 0;          // quantities of its lines added up
  float menu_mix_pct = 0;  // sold / items sold x 100
  float food_cost = 0;     // the item's total food cost
  float price = 0;
  float margin = 0;           // contribution margin: price - food cost
  float total_food_cost = 0;  // the lines' mix food costs added up
  float total_revenue = 0;    // the lines' mix revenues added up
  float total_margin = 0;     // total revenue - total food cost
  bool high_margin = false;
  bool high_popularity = false;
  MenuClass menu_class = MenuClass::Dog;
};

// One worksheet: a menu department, or the whole mix.
struct Analysis {
  bool whole_mix = false;
  std::string dept;                   // 10 characters as stored; unused for the whole mix
  std::vector<EngineeredItem> items;  // in the order the mix first names them
  float items_sold = 0;
  float revenue = 0;
  float food_cost = 0;
  float food_cost_pct = 0;             // food cost x 100 / revenue, or 0
  float margin = 0;                    // revenue - food cost
  float average_margin = 0;            // margin / items sold, or 0
  float popularity_threshold_pct = 0;  // 70 / number of items
};

// A mix line left out of the analysis.
struct FlaggedLine {
  int line = 0;  // record number in the mix file
  float qty = 0;
  int menu_no = 0;
  std::string name;  // mix.menu_name as entered
};

struct Worksheet {
  std::vector<Analysis> analyses;
  std::vector<FlaggedLine> flagged;
};

struct Scope {
  enum class Kind { ByDepartment, OneDepartment, WholeMix };
  Kind kind = Kind::ByDepartment;
  std::string dept;  // for OneDepartment: matched ignoring case and trailing blanks
};

// The worksheet of a mix's lines. By department there is one analysis per
// menu department that has valued lines: the departments of DEPART.DTA in
// their order, then any other department name (one given up since) in the
// order the mix first names it. One department that has no valued line gives
// no analysis.
Worksheet engineer_mix(const std::vector<store::MixLine>& lines, const store::DataFiles& files, const Scope& scope);

// Rates and totals one analysis whose items carry their sold quantities and
// totals already; items_sold, revenue and food_cost are those of the lines.
void rate_analysis(Analysis& a);

}  // namespace vendix::commands
