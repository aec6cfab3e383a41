/*
 * Draws a menu item's parts at fixed console rows and columns: the heading row, the bright column
 * headings, the parts of one ingredient line, and the pricing block. The ingredient-line helpers
 * take a Pen and print through its Pictures, choosing the dollar pictures only on first_line_row.
 * PricingBlock keeps the console, the pictures and the rule row d_, and places every figure at an
 * offset from d_. Each figure is drawn through figure_at, which can blank its field first.
 */
#include "kostra/menu/item_display.h"

#include <string>

#include "store/record_bytes.h"

namespace kostra::menu {

using console::colour_bright;
using console::colour_normal;

// The number is printed right after the label, so the label's length sets the number's column.
void draw_item_heading(console::Console& con, const store::MenuItem& item, int number, std::string_view number_label) {
  con.locate(1, 5);
  con.print_text(number_label);
  con.print_int(number);
  con.print_at(1, 32, "NAME: ");
  con.print_text(item.name());
  con.print_at(1, 68, item.dept());
}

void draw_line_headings(console::Console& con) {
  con.set_colour(colour_bright);
  con.print_at(3, 15, "QTY");
  con.print_at(3, 22, "MEASURE");
  con.print_at(3, 31, "PER MEAS.");
  con.print_at(3, 45, "COST");
  con.print_at(3, 63, "ITEM");
  con.print_at(4, 14, "------");
  con.print_at(4, 22, "-------");
  con.print_at(4, 31, "---------");
  con.print_at(4, 43, "--------");
  con.print_at(4, 53, "-------------------------");
  con.set_colour(colour_normal);
}

// The cost starts one column further right below row 5: column 31 with pic_unitcost2 on row 5,
// column 32 with pic_unitcost_plain on rows 6 and below.
void draw_measure(console::Pen pen, int row, std::string_view use_unit, std::string_view name, float cost_per_measure) {
  console::Console& con = pen.con;
  con.print_at(row, 22, use_unit);
  con.print_at(row, 30, "@");
  con.print_at(row, 53, name);
  if (row == first_line_row) {
    con.locate(row, 31);
    con.print_using(pen.pics.pic_unitcost2, cost_per_measure);
  } else {
    con.locate(row, 32);
    con.print_using(pen.pics.pic_unitcost_plain, cost_per_measure);
  }
}

void draw_line_cost(console::Pen pen, int row, float line_cost) {
  console::Console& con = pen.con;
  con.print_at(row, 41, "=");
  con.locate(row, 43);
  // Both pictures start at column 43; only row 5 uses pic_fixed_dollar.
  con.print_using(row == first_line_row ? pen.pics.pic_fixed_dollar : pen.pics.pic_num4, line_cost);
}

void draw_quantity(console::Pen pen, int row, float qty) {
  pen.con.locate(row, 14);
  pen.con.print_using(pen.pics.pic_qty, qty);
}

void draw_costed_line(console::Pen pen, int row, const store::CostedLine& line) {
  draw_quantity(pen, row, line.qty);
  draw_measure(pen, row, line.use_unit, line.name, line.cost_per_measure);
  draw_line_cost(pen, row, line.line_cost);
}

// The show_ calls that print in the current colour rely on the set_colour just before them, and
// colour is set back to normal after each one. With the rule on row 17, the total and date are on
// row 18, the price on 20, the gross profit on 21, the desired figures on 23 and the required
// prices on 24.
void PricingBlock::draw(const store::MenuItem& item, float total, const store::MenuPricing& figures) {
  show_rule(colour_bright);
  con_.set_colour(colour_normal);
  show_total(total);
  con_.print_at(d_ + 1, 1, "PRICE DATE");
  con_.print_at(d_ + 1, 12, store::short_date(item.price_date()));
  con_.print_at(d_ + 3, 3, "CURRENT SELLING PRICE = ");
  show_price(item.price());
  con_.print_at(d_ + 4, 3, "GROSS PROFIT ON ITEM  =");
  show_gross_profit(figures.gross_profit);
  show_food_cost_pct(figures.food_cost_pct);
  // "DES. GP$, GP%" with the GP$ in bright.
  con_.print_at(d_ + 6, 1, "DES.    , GP%");
  con_.print_at(d_ + 6, 6, colour_bright, "GP$");
  con_.set_colour(colour_bright);
  show_desired_gp(item.desired_gp());
  con_.set_colour(colour_normal);
  show_desired_pct(item.desired_gp_pct());
  con_.print_at(d_ + 7, 1, "REQ. PRICE");
  con_.set_colour(colour_bright);
  show_required_by_dollars(figures.required_by_dollars);
  con_.set_colour(colour_normal);
  show_required_by_pct(figures.required_by_pct);
}

// The 64 dashes start at column 14 and so end at column 77.
void PricingBlock::show_rule(std::uint8_t colour) { con_.print_at(d_, 14, colour, std::string(64, '-')); }

namespace {
// A figure of the block: the field blanked (when a width is given), then the
// value through its picture.
void figure_at(console::Console& con, int row, int col, int blank_width, std::string_view picture, double value) {
  // A width of 0 skips the blanking, so the value is printed over whatever the field held.
  if (blank_width > 0) con.blank(row, col, blank_width);
  con.locate(row, col);
  con.print_using(picture, value);
}
}  // namespace

void PricingBlock::show_total(float total) {
  con_.print_at(d_ + 1, 25, "TOTAL FOOD COST");
  figure_at(con_, d_ + 1, 40, 0, pics_.pic_money_wide, total);
}

void PricingBlock::show_food_cost_pct(float pct) {
  // The blank covers columns 51 to 58, which includes column 58, where the "%" then goes.
  figure_at(con_, d_ + 1, 51, 8, pics_.pic_num2b, pct);
  con_.print_at(d_ + 1, 58, "%");
}

void PricingBlock::show_price(float price) { figure_at(con_, d_ + 3, 27, 7, pics_.pic_money, price); }

void PricingBlock::show_gross_profit(float gp) { figure_at(con_, d_ + 4, 27, 8, pics_.pic_unitcost2, gp); }

void PricingBlock::show_desired_gp(float desired_gp) {
  figure_at(con_, d_ + 6, 16, 9, pics_.pic_unitcost2, desired_gp);
}

void PricingBlock::show_desired_pct(float desired_pct) {
  figure_at(con_, d_ + 6, 27, 8, pics_.pic_num2b, desired_pct);
  con_.print_at(d_ + 6, 34, "%");
}

void PricingBlock::show_required_by_dollars(float price) { figure_at(con_, d_ + 7, 16, 8, pics_.pic_money, price); }

// There is no blanking here, unlike show_required_by_dollars, which clears 8 columns first.
void PricingBlock::show_required_by_pct(float price) { figure_at(con_, d_ + 7, 27, 0, pics_.pic_money, price); }

}  // namespace kostra::menu
