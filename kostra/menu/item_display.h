#pragma once
// How a menu item is drawn: the heading row, the column headings, the
// ingredient lines (rows 5 to 16) and the pricing block under them. The
// browser, the entry, the picker and the editor all draw through here, so an
// item looks the same wherever it is shown.
#include <string_view>

#include "console/pen.h"
#include "store/costing.h"

namespace kostra::menu {

inline constexpr int first_line_row = 5;                                                // line k is on row 4 + k
inline constexpr int past_last_line_row = first_line_row + store::MenuItem::max_lines;  // 17

// Row 1: number, name and department. The edit walk labels the number with
// one blank more than the browser does.
void draw_item_heading(console::Console& con, const store::MenuItem& item, int number,
                       std::string_view number_label = "MENU ITEM NUMBER: ");
// Rows 3 and 4, bright.
void draw_line_headings(console::Console& con);

// The parts of an ingredient line. The first line (row 5) carries the dollar
// signs; the rows below print the same pictures without them.
void draw_measure(console::Pen pen, int row, std::string_view use_unit, std::string_view name, float cost_per_measure);
void draw_line_cost(console::Pen pen, int row, float line_cost);
void draw_quantity(console::Pen pen, int row, float qty);
void draw_costed_line(console::Pen pen, int row, const store::CostedLine& line);

// The pricing block of an item whose rule is on row `rule_row` (the row after
// its last line): total and food-cost % on the next row, price and gross
// profit three and four rows down, the desired figures and required prices on
// the last two rows.
class PricingBlock {
 public:
  PricingBlock(console::Pen pen, int rule_row) : con_(pen.con), pics_(pen.pics), d_(rule_row) {}
  int rule_row() const { return d_; }
  int required_row() const { return d_ + 7; }

  void draw(const store::MenuItem& item, float total, const store::MenuPricing& figures);

  void show_rule(std::uint8_t colour);
  void show_total(float total);
  void show_food_cost_pct(float pct);  // in the current colour
  void show_price(float price);
  void show_gross_profit(float gp);
  void show_desired_gp(float desired_gp);      // in the current colour
  void show_desired_pct(float desired_pct);    // in the current colour
  void show_required_by_dollars(float price);  // in the current colour
  void show_required_by_pct(float price);

 private:
  console::Console& con_;
  const console::Pictures& pics_;
  int d_;
};

}  // namespace kostra::menu
