/*
 * Draws the ingredient-line table: the column heads, and for each row the quantity, the measure
 * with its unit cost and name, and the line cost. Both draw_ingredient overloads feed one column
 * writer, so a stored ingredient and an already costed line are drawn the same way.
 */
#include "kostra/recipes/recipe_lines.h"

#include "store/costing.h"

namespace kostra::recipes {

using console::colour_bright;
using console::colour_normal;

void draw_column_heads(console::Console& con) {
  con.print_at(3, 16, colour_bright, "QTY");
  con.print_at(3, 23, colour_bright, "MEASURE");
  con.print_at(3, 32, colour_bright, "PER MEAS.");
  con.print_at(3, 46, colour_bright, "COST");
  con.print_at(3, 62, colour_bright, "ITEM");
  con.print_at(4, 15, colour_bright, "------");
  con.print_at(4, 23, colour_bright, "-------");
  con.print_at(4, 32, colour_bright, "---------");
  con.print_at(4, 44, colour_bright, "--------");
  con.print_at(4, 54, colour_bright, "--------------------");
  con.set_colour(colour_normal);
}

namespace {

void draw_ingredient_columns(console::Pen pen, int row, std::string_view use_unit, float cost, std::string_view name) {
  console::Console& con = pen.con;
  con.print_at(row, 23, use_unit);
  con.print_at(row, 31, "@");
  // The picture with the sign starts at column 32, one column left of the plain picture at 33.
  if (row == first_line_row) {
    con.locate(row, 32);
    con.print_using(pen.pics.pic_unitcost, cost);
  } else {
    con.locate(row, 33);
    con.print_using(pen.pics.pic_unitcost_plain, cost);
  }
  con.print_at(row, 54, name);
}

}  // namespace

void draw_ingredient(console::Pen pen, int row, const store::Ingredient& inv) {
  draw_ingredient_columns(pen, row, inv.use_unit(), store::cost_per_use_unit(inv), inv.name());
}

void draw_ingredient(console::Pen pen, int row, const store::CostedLine& line) {
  draw_ingredient_columns(pen, row, line.use_unit, line.cost_per_measure, line.name);
}

void draw_quantity(console::Pen pen, int row, float qty) {
  pen.con.locate(row, 15);
  pen.con.print_using(pen.pics.pic_qty, qty);
}

void draw_line_cost(console::Pen pen, int row, float line_cost) {
  console::Console& con = pen.con;
  con.print_at(row, 42, "=");
  con.locate(row, 44);
  // The line cost follows the same row-5 rule as the unit cost, with pic_fixed_dollar there and
  // pic_num4 below it.
  con.print_using(row == first_line_row ? pen.pics.pic_fixed_dollar : pen.pics.pic_num4, line_cost);
}

void print_number(console::Console& con, int row, int col, std::string_view label, long number) {
  con.print_at(row, col, label);
  // The number is printed at the cursor print_at leaves, right after the label.
  con.print_int(number);
}

}  // namespace kostra::recipes
