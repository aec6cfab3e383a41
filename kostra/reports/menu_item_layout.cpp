/*
 * Works out the figures of menu items and prints them in the complete report and the listings. A
 * MenuItemCosting takes store::cost_menu_item's figures and replaces the food cost percentage;
 * callers get the figures first and hand them to the print functions, which only read them. The
 * complete item prints a fixed frame around one line per costed ingredient. price_needs_change
 * compares both required selling prices with the current price to pick items for the price change
 * listing.
 */
#include "kostra/reports/menu_item_layout.h"

#include <cmath>

#include "store/record_bytes.h"

namespace kostra::reports {

// recipes_ is shared by every call on this object, so figures for several items of one run go
// through the same recipe cache.
store::MenuFigures MenuItemCosting::figures(const store::MenuItem& m) {
  store::MenuFigures f = store::cost_menu_item(m, files_, recipes_);
  // On paper the percentage is worked out multiplying first.
  f.food_cost_pct = store::food_cost_pct(f.total_food_cost, m.price());
  return f;
}

void print_complete_item(Out& out, long n, const store::MenuItem& m, const store::MenuFigures& f,
                         const console::Pictures& pics, bool with_closing_rule) {
  // Line count, traced: five line ends before the costed lines, n costed lines, then nine more,
  // for 14 + n; the closing rule adds two, for 16 + n.
  out.line();
  out.at(9, "NUMBER: ");
  out.print_int(n);
  out.line_end();
  out.at(9, "MENU ITEM: " + m.name());
  out.at(51, "DEPARTMENT:");
  out.at(63, m.dept());
  out.line_end();
  out.line();
  out.at(10, "QTY");
  out.at(17, "MEASURE");
  out.at(26, "PER MEAS.");
  out.at(40, "COST");
  out.at(58, "ITEM");
  out.line_end();
  out.at(9, "------");
  out.at(17, "-------");
  out.at(26, "---------");
  out.at(38, "--------");
  out.at(48, std::string(25, '-'));
  out.line_end();
  print_costed_lines(out, f.lines, pics, 9);
  out.at(9, std::string(64, '-'));
  out.line_end();
  out.at(14, "TOTAL MENU ITEM COST");
  using_at(out, 35, pics.pic_money_wide, f.total_food_cost);
  using_at(out, 47, pics.pic_num2b, f.food_cost_pct);
  out.at(54, "%");
  out.line_end();
  out.line();
  out.at(14, "CURRENT SELLING PRICE =");
  using_at(out, 37, pics.pic_money, m.price());
  out.at(49, "PRICE DATE IS");
  out.at(63, store::short_date(m.price_date()));
  out.line_end();
  out.at(14, "GROSS PROFIT ON ITEM  =");
  // No tab here: the figure starts right after the 23-character text that began at column 14, at
  // column 37, the column of the selling price above.
  out.print_using(pics.pic_unitcost2, f.gross_profit);
  out.line_end();
  out.line();
  out.at(10, "DESIRED GROSS PROFIT $,%  =");
  out.print_using(pics.pic_unitcost2, m.desired_gp());
  using_at(out, 47, pics.pic_num2b, m.desired_gp_pct());
  out.at(54, "%");
  out.line_end();
  out.at(10, "REQUIRED SELLING PRICE    =");
  out.print_using(pics.pic_money, f.required_by_dollars);
  using_at(out, 47, pics.pic_money, f.required_by_pct);
  out.line_end();
  if (with_closing_rule) {
    out.line();
    out.at(3, std::string(75, '*'));
    out.line_end();
  }
}

void print_listing_heading(Out& out, const std::string& title) {
  print_heading(out, 4,
                {{{6, title}},
                 {},
                 {{70, "DESIRED"}},
                 {{1, "------- MENU ITEM -------"},
                  {27, "CURRENT"},
                  {38, "FOOD"},
                  {47, "GROSS"},
                  {56, "CURRENT"},
                  {68, "GP$ --- GP%"}},
                 {{2, "ITEM #"},
                  {12, "PRICE DATE"},
                  {28, "PRICE"},
                  {38, "COST"},
                  {46, "ON ITEM"},
                  {56, "COST %"},
                  {64, "-- REQ. PRICE --"}},
                 {{1, std::string(79, '=')}}});
}

void print_listing_entry(Out& out, long n, const store::MenuItem& m, const store::MenuFigures& f,
                         const console::Pictures& pics) {
  out.at(1, m.name());
  using_at(out, 63, pics.pic_unitcost2, m.desired_gp());
  using_at(out, 73, pics.pic_num2b, m.desired_gp_pct());
  out.at(80, "%");  // column 80: the printer line ends here, without a line end of its own
  // The first line ended at the "%" in column 80, so this tab is on the second line; line_end
  // closes it and line() gives the empty third.
  out.tab(3);
  out.print_int(n);
  out.at(13, store::short_date(m.price_date()));
  using_at(out, 27, pics.pic_money, m.price());
  using_at(out, 34, pics.pic_money_wide, f.total_food_cost);
  using_at(out, 45, pics.pic_unitcost2, f.gross_profit);
  using_at(out, 55, pics.pic_num2b, f.food_cost_pct);
  out.at(62, "%");
  using_at(out, 63, pics.pic_money, f.required_by_dollars);
  using_at(out, 73, pics.pic_money, f.required_by_pct);
  out.line_end();
  out.line();
}

// Both required prices must lie within 0.005 of the price for the item to stay off the listing.
// Example: price 2.00, required 2.003 and 1.99; the second is 0.01 away, so the result is true.
bool price_needs_change(const store::MenuItem& m, const store::MenuFigures& f) {
  const double price = m.price();
  const auto close_to_price = [price](float required) {
    return std::fabs(static_cast<double>(required) - price) <= 0.005;
  };
  return !(close_to_price(f.required_by_dollars) && close_to_price(f.required_by_pct));
}

}  // namespace kostra::reports
