/*
 * Draws the inventory record display and the small field steps the inventory forms share. Every
 * blanking goes through blank, which sets colour_normal first, so text printed after a blank comes
 * out in normal colour unless the call names colour_bright. draw_ingredient puts each value at the
 * same row and column where the new-ingredient form asks for it, so a saved record shows where it
 * was typed. read_number_at and show_figure are used in pairs: the first reads the figure, the
 * second replaces the typed digits with the formatted value.
 */
#include "kostra/inventory/screen_parts.h"

#include "store/costing.h"

namespace kostra::inventory {

using console::colour_bright;
using console::colour_normal;

void blank(console::Console& con, int row, int col, int width) {
  con.set_colour(colour_normal);
  con.blank(row, col, width);
}

void blank_rows(console::Console& con, int col, int first, int last, int width) {
  for (int row = first; row <= last; ++row) blank(con, row, col, width);
}

// The 23 columns are blanked first because the new line may be shorter than the one already on row
// 13. Only the use unit is trimmed, so a pack unit keeps any trailing blanks it has.
void draw_unit_line(console::Console& con, std::string_view use_unit, std::string_view pack_unit) {
  blank(con, 13, 8, 23);
  con.print_at(13, 8, store::trim_right(use_unit) + " (S) PER " + std::string(pack_unit));
}

// colour_normal is set before the labels so they come out in normal colour whatever colour the
// previous screen left.
void draw_ingredient(console::Pen pen, int number, const store::Ingredient& inv, const std::string& filter) {
  console::Console& con = pen.con;
  const console::Pictures& pics = pen.pics;
  con.set_colour(colour_normal);
  con.print_at(2, 5, "COST DATE IS " + store::short_date(inv.cost_date()));
  con.print_at(2, 31, "INVENTORY ITEM NUMBER: ");
  con.print_int(number);
  con.print_at(4, 13, "INVENTORY NAME    : " + inv.name());
  con.print_at(6, 13, "THIS ITEM IS      : " + inv.dept());
  con.print_at(7, 13, "PURCHASED BY THE  : " + inv.purchase_unit());
  con.print_at(8, 13, "PACK PER          : ");
  con.print_at(8, 22, inv.purchase_unit());
  con.locate(8, 33);
  con.print_using(pics.pic_pack, inv.pack_count());
  con.print_at(9, 13, "PACKED BY THE     : " + inv.pack_unit());
  con.print_at(10, 13, "COST PER          : ");
  con.print_at(10, 22, inv.purchase_unit());
  con.locate(10, 32);
  // Cost goes at column 32, one left of pack and yield at 33, matching where ask_cost shows it in
  // the new-ingredient form.
  con.print_using(pics.pic_cost, inv.cost());
  con.print_at(12, 8, "THIS ITEM USED BY THE  : " + inv.use_unit());
  draw_unit_line(con, inv.use_unit(), inv.pack_unit());
  con.print_at(13, 31, ":");
  con.locate(13, 33);
  con.print_using(pics.pic_yield, inv.yield());
  con.print_at(14, 8, "COST PER               : ");
  con.print_at(14, 17, inv.use_unit());
  con.locate(14, 32);
  // The cost per use unit is worked out from the record each time it is drawn, not read from a
  // stored field.
  con.print_using(pics.pic_unitcost, store::cost_per_use_unit(inv));

  con.print_at(17, 19, colour_bright, "--------------------- SELECT ---------------------");
  console::draw_menu<RecordKey>(con, record_menu);
  con.print_at(18, 41, inv.name());
  con.print_at(22, 70, filter);
}

float read_number_at(console::Console& con, int row, int col) {
  con.locate(row, col);
  return con.input_number();
}

// blank_col and col can differ: ask_cost blanks from 33 but prints at 32, so the formatted cost
// starts one column left of the typed digits.
void show_figure(console::Console& con, int row, int blank_col, int col, std::string_view picture, double value) {
  blank(con, row, blank_col, 8);
  con.locate(row, col);
  con.print_using(picture, value);
}

void draw_department_choices(console::Console& con, const store::DataFiles& files) {
  con.print_at(6, 41, colour_bright, "<-- SELECT BEST DESCRIPTION");
  store::InventoryDepartments depts = files.inventory_departments();
  // For k from 1 to 6, row 6 + k runs from 7 to 12, the rows where the new-ingredient form's
  // department keys 1 to 6 sit at column 46.
  for (int k = 1; k <= 6; ++k) con.print_at(6 + k, 46, std::to_string(k) + " -- " + depts.name(k));
}

}  // namespace kostra::inventory
