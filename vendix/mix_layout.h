#pragma once
// The columns, pictures and fixed texts that the sheet and the printed mix
// report share: a mix line stands in the same columns on the screen and on
// paper.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/mix_figures.h"

namespace vendix {

// Columns of a mix line.
namespace column {
inline constexpr int qty = 1, name = 8, price = 34, item_cost = 40, revenue = 47, mix_cost = 58, gross_profit = 70;
inline constexpr int totals_label = 35, flagged = 3;
}  // namespace column

inline constexpr std::string_view pic_qty = "######";
inline constexpr std::string_view pic_price = "##.##";
inline constexpr std::string_view pic_item_cost = "##.###";
inline constexpr std::string_view pic_revenue = "###,###.##";
inline constexpr std::string_view pic_mix_cost = "###,###.###";

inline constexpr std::string_view flagged_line_text =
    "******* THIS ITEM WAS DELETED OR NAME WAS CHANGED IN MENU ITEM FILE *******";
inline constexpr std::string_view totals_label_text = "$ TOTALS =";
inline constexpr std::string_view line_count_label = "LINE COUNT = ";

struct Placed {
  int col;
  std::string text;
};
using PlacedRow = std::vector<Placed>;

// The four rows of column titles (the last one the runs of "-" under them).
const std::array<PlacedRow, 4>& column_titles();

// Name, unit sales revenue and unit food cost of a menu item.
PlacedRow item_fields(const store::ItemFigures& item);
std::string qty_text(float qty);
// Mix revenue, mix food cost and mix gross profit.
PlacedRow mix_fields(const store::MixFigures& mix);
// The three totals in the same columns.
PlacedRow total_fields(const store::MixTotals& totals);

}  // namespace vendix
