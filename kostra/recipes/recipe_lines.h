#pragma once
// The ingredient-line table shared by the browser's page 1 and the entry and
// edit screen: line k of a recipe stands on row k + 4 (rows 5 to 23). Money
// columns show the dollar sign only on row 5; the rows below use the picture
// without the sign so that the digits line up.
#include <string_view>

#include "console/pen.h"
#include "store/costing.h"
#include "store/records.h"

namespace kostra::recipes {

inline constexpr int first_line_row = 5;
inline constexpr int last_line_row = first_line_row + store::Recipe::max_lines - 1;  // 23
inline int row_of_line(int k) { return k + first_line_row - 1; }
inline int line_of_row(int row) { return row - first_line_row + 1; }

// Rows 3 and 4: QTY, MEASURE, PER MEAS., COST, ITEM and their underlines.
void draw_column_heads(console::Console& con);
// The ingredient's use unit, "@", its cost per use unit and its name.
void draw_ingredient(console::Pen pen, int row, const store::Ingredient& inv);
// The same from a costed line, which holds them already.
void draw_ingredient(console::Pen pen, int row, const store::CostedLine& line);
void draw_quantity(console::Pen pen, int row, float qty);
// "=" and the line cost.
void draw_line_cost(console::Pen pen, int row, float line_cost);
// The number after "RECIPE NUMBER:" and the like: print_int's form.
void print_number(console::Console& con, int row, int col, std::string_view label, long number);

}  // namespace kostra::recipes
