#pragma once
// Where a mix line stands and how its figures are written: the columns,
// pictures and fixed texts that the sheet, the printed mix report and the
// worksheet command share. Constants only, so that the commands can take them
// without any screen code.
#include <string_view>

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

}  // namespace vendix
