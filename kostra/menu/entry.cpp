// A new menu item: its number, name and department, its lines through the
// picker, then the totals and pricing screen and the save.
#include <optional>
#include <string>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "kostra/core/saving.h"
#include "kostra/core/screens.h"
#include "kostra/menu/departments.h"
#include "kostra/menu/item_display.h"
#include "kostra/menu/menu_screens.h"
#include "kostra/menu/picker.h"
#include "store/numbering.h"

namespace kostra {
namespace {

using console::colour_bright;
using console::colour_normal;
using menu::PickerEnd;

// Asks for the selling price on row p until one from 0 to 99.99 is given.
float ask_price(console::Console& con, int p) {
  for (;;) {
    con.print_at(p, 36, "<-- MAXIMUM INPUT IS 99.99");
    con.locate(p, 1);
    float price = con.input_number("CURRENT SELLING PRICE     =   ");
    con.blank(p, 36, 27);
    if (store::price_accepted(price)) return price;
    con.error_beep();
    con.blank(p, 29, 7);
  }
}

// Asks for the desired gross profit on row p + 3; Enter takes the current
// gross profit. The required price by dollars must stay within 0 to 99.99.
float ask_desired_gp(console::Console& con, int p, float total, float gross_profit) {
  for (;;) {
    con.print_at(p + 3, 35, "<-- PRESS <ENTER> FOR CURRENT GP $");
    con.locate(p + 3, 1);
    float typed = con.input_number("DESIRED GROSS PROFIT $    =  ");
    con.blank(p + 3, 35, 35);
    float g = store::desired_gp_from_entry(typed, gross_profit);
    if (store::desired_gp_accepted(total, g)) return g;
    con.error_beep();
    con.blank(p + 3, 29, 7);
  }
}

// Asks for the desired percentage at (p + 3, 40); Enter takes the current
// gross-profit percentage. The typed value must lie from 0 to 99.99 and the
// required price by percentage must not exceed 100.
float ask_desired_pct(console::Pen pen, int p, float total, float food_cost_pct) {
  console::Console& con = pen.con;
  for (;;) {
    con.print_at(p + 3, 45, "<-- PRESS <ENTER> FOR CURRENT GP %");
    con.locate(p + 3, 40);
    float typed = con.input_number();
    if (!store::desired_pct_entry_accepted(typed)) {
      con.error_beep();
      con.blank(p + 3, 40, 7);
      continue;
    }
    float pct = store::desired_pct_from_entry(typed, food_cost_pct);
    con.blank(p + 3, 45, 34);
    con.blank(p + 3, 40, 7);
    con.locate(p + 3, 40);
    con.print_using(pen.pics.pic_num2b, pct);
    con.print_at(p + 3, 47, "%");
    if (store::required_by_pct_accepted(total, pct)) return pct;
    con.error_beep();
    con.blank(p + 3, 40, 7);
  }
}

// The three prompts of the pricing screen (price, desired $, desired %) and
// the figures they give, on rows d + 1 to d + 7.
void ask_pricing(console::Pen pen, store::MenuItem& item, int d, float total) {
  console::Console& con = pen.con;
  const int p = d + 3;
  menu::PricingBlock block(pen, d);

  float price = ask_price(con, p);
  item.set_price(price);
  con.blank(p, 29, 7);
  con.locate(p, 29);
  con.print_using(pen.pics.pic_money, price);
  store::MenuPricing figures = store::price_menu_item(total, price, 0, 0);
  con.print_at(p + 1, 1, "GROSS PROFIT ON ITEM      =");
  con.locate(p + 1, 29);
  con.print_using(pen.pics.pic_unitcost2, figures.gross_profit);
  con.set_colour(colour_bright);
  block.show_food_cost_pct(figures.food_cost_pct);
  con.set_colour(colour_normal);

  float g = ask_desired_gp(con, p, total, figures.gross_profit);
  item.set_desired_gp(g);
  con.blank(p + 3, 29, 7);
  con.locate(p + 3, 29);
  con.print_using(pen.pics.pic_unitcost2, g);
  con.print_at(p + 4, 1, "REQUIRED SELLING PRICE    = ");
  con.locate(p + 4, 29);
  con.print_using(pen.pics.pic_money, store::required_by_dollars(total, g));
  con.print_at(p + 3, 23, ", %");

  float pct = ask_desired_pct(pen, p, total, figures.food_cost_pct);
  item.set_desired_gp_pct(pct);
  con.locate(p + 4, 40);
  con.print_using(pen.pics.pic_money, store::required_by_pct(total, pct));
}

// Totals, pricing and the final Cancel / Redo / Save of a new item whose
// lines end above row d.
Next price_and_save(KostraState& s, store::MenuItem& item, int n, int d, float total) {
  console::Console& con = s.services.con;
  // Lines after the last one filled name nothing.
  for (int k = d - 4; k <= store::MenuItem::max_lines; ++k) item.set_line_item(k, 0);
  for (int row = 19; row <= 24; ++row) con.blank(row, 10, 66);
  con.blank(d, 10, 71);
  menu::PricingBlock block(s.pen(), d);
  block.show_rule(colour_bright);
  con.set_colour(colour_bright);
  block.show_total(total);
  con.set_colour(colour_normal);
  for (;;) {
    ask_pricing(s.pen(), item, d, total);
    con.print_at(21, 50, colour_bright, "--------- SELECT ---------");
    // The action is the key.
    static constexpr console::MenuEntry<char> closing_menu[] = {
        {22, 50, "C", "C -- CANCEL NEW MENU ITEM", 'C'},
        {23, 50, "R", "R -- REDO FROM CURRENT PRICE", 'R'},
        {24, 50, "S", "S -- SAVE THIS MENU ITEM", 'S'},
    };
    console::draw_menu<char>(con, closing_menu);
    for (;;) {
      const char key = console::wait_for_menu<char>(con, closing_menu);
      if (key == 'C') return {menu_items_after_cancelled_entry};
      if (key == 'R') {
        for (int row = d + 3; row <= d + 7; ++row) con.blank(row, 1, 80);
        break;
      }
      if (key == 'S') {
        item.set_price_date(s.services.clock.today());
        if (std::optional<long> saved = save_new(con, s.files.menu, store::ItemKind::MenuItem, item, n,
                                                 named_by_menu_item(s.files, item, {}))) {
          s.menu_browser.current_menu_item = static_cast<int>(*saved);
          return {show_menu_item};
        }
        continue;  // not saved (the user was told): the user may save again or cancel
      }
    }
  }
}

}  // namespace

Next new_menu_item(KostraState& s) {
  console::Console& con = s.services.con;
  const store::ItemFile menu_file = store::menu_items_of(s.files.menu);
  long free_number = menu_file.first_free();
  if (free_number > menu_file.highest_number()) {
    // 999 is the deletion mark: no item can take it.
    report_no_free_number(con, "MENU ITEMS");
    return {show_menu_item};
  }
  con.clear_screen();
  s.menu_picker.picker_source = PickerSource::inventory;
  float total = 0;
  const int n = static_cast<int>(free_number);
  s.menu_browser.current_menu_item = n;
  store::MenuItem item = s.files.menu_item(n);
  item.set_number(static_cast<std::int16_t>(n));

  con.locate(1, 5);
  con.print_text("MENU ITEM NUMBER: ");
  con.print_int(n);
  con.print_at(1, 63, colour_bright, "<--TYPE NAME, THEN");
  con.print_at(2, 67, colour_bright, "PRESS <ENTER>");
  con.print_at(9, 11, colour_bright, "PRESS <ENTER> TO CANCEL ADDING NEW ITEM AND RETURN TO MAIN MENU");
  con.locate(1, 32);
  std::string name = con.input_line("NAME: ");
  if (name.empty()) return {main_menu};
  con.blank(9, 11, 65);
  item.set_name(name);
  con.blank(1, 63, 18);
  con.blank(2, 63, 17);

  con.print_at(4, 22, colour_bright, "SELECT DEPARTMENT FOR THIS MENU ITEM");
  con.print_at(5, 22, colour_bright, "------------------------------------");
  std::optional<int> dept = menu::choose_department_for_entry(con, s.files);
  if (!dept) return {menu_items_after_cancelled_entry};
  item.set_dept(s.files.menu_departments().name(*dept));
  con.print_at(1, 68, item.dept());

  for (int row = 4; row <= 16; ++row) con.blank(row, 16, 64);
  menu::draw_line_headings(con);

  int row = menu::first_line_row;
  while (row < menu::past_last_line_row) {
    menu::PickResult pick = menu::pick_line(s, item, row, menu::PickerMode::Entry, true);
    if (pick.end == PickerEnd::LineFilled) {
      total = store::held(static_cast<double>(total) + static_cast<double>(pick.line_cost));
      ++row;
      continue;
    }
    if (pick.end == PickerEnd::Done) break;
    if (pick.end == PickerEnd::Cancel) return {menu_items_after_cancelled_entry};
    return pick.end == PickerEnd::NoIngredients ? menu::leave_for_new_ingredient(s) : menu::leave_for_new_recipe(s);
  }
  return price_and_save(s, item, n, row, total);
}

}  // namespace kostra
