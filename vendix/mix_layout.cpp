/*
 * Builds a mix line's placed fields: fixed column titles, and item, mix and total figures
 * formatted with the shared pictures at the shared columns.
 */
#include "vendix/mix_layout.h"

#include "console/picture.h"

namespace vendix {

const std::array<PlacedRow, 4>& column_titles() {
  // Built once on the first call and returned by reference. Each dash run covers its column, e.g.
  // 6 dashes from column 1 for qty and 25 from column 8 for the name.
  static const std::array<PlacedRow, 4> rows = {
      PlacedRow{{34, "Unit"}, {41, "Unit"}, {49, "Total"}, {61, "Total"}, {73, "Total"}},
      PlacedRow{{34, "Sales"}, {41, "Food"}, {49, "Sales"}, {62, "Food"}, {73, "Gross"}},
      PlacedRow{
          {2, "Qty"}, {13, "Menu Item Name"}, {35, "Rev"}, {41, "Cost"}, {48, "Revenue"}, {62, "Cost"}, {72, "Profit"}},
      PlacedRow{{1, std::string(6, '-')},
                {8, std::string(25, '-')},
                {34, std::string(5, '-')},
                {40, std::string(6, '-')},
                {47, std::string(10, '-')},
                {58, std::string(11, '-')},
                {70, std::string(11, '-')}},
  };
  return rows;
}

PlacedRow item_fields(const store::ItemFigures& item) {
  return {{column::name, item.menu.name()},
          {column::price, console::format_using(pic_price, item.price)},
          {column::item_cost, console::format_using(pic_item_cost, item.food_cost)}};
}

std::string qty_text(float qty) { return console::format_using(pic_qty, qty); }

PlacedRow mix_fields(const store::MixFigures& mix) {
  // Gross profit uses the mix cost picture, three decimals.
  return {{column::revenue, console::format_using(pic_revenue, mix.revenue)},
          {column::mix_cost, console::format_using(pic_mix_cost, mix.food_cost)},
          {column::gross_profit, console::format_using(pic_mix_cost, mix.gross_profit)}};
}

PlacedRow total_fields(const store::MixTotals& totals) {
  // Totals go through mix_fields so that they land under the revenue, mix cost and gross profit
  // columns.
  return mix_fields({totals.revenue, totals.food_cost, totals.gross_profit});
}

}  // namespace vendix
