// The edit menu of a menu item: selling price, desired gross profit in
// dollars and percent, name, department, and the edit walk through the lines.
// Everything changes the record in memory; only S writes it.
#include <optional>
#include <span>
#include <string>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "kostra/core/saving.h"
#include "kostra/core/screens.h"
#include "kostra/menu/departments.h"
#include "kostra/menu/item_display.h"
#include "kostra/menu/menu_screens.h"
#include "kostra/menu/picker.h"

namespace kostra {
namespace {

using console::colour_blink;
using console::colour_bright;
using console::colour_normal;
using menu::PickerEnd;

// The item being edited and the figures on the screen. They start as the
// browser worked them out; each key works out again only the ones it changes.
struct Edit {
  store::MenuItem item;
  float total = 0;
  store::MenuPricing figures;
  int rule_row = menu::first_line_row;  // D; the REQ. PRICE row is D + 7

  void reprice() { figures = store::price_menu_item(total, item.price(), item.desired_gp(), item.desired_gp_pct()); }
};

enum class EditKey { Price, Name, Lines, Department, DesiredGp, Abandon, DesiredPct, Save };
constexpr console::MenuEntry<EditKey> edit_menu[] = {
    {21, 39, "1", "1 - SELLING PRICE", EditKey::Price},
    {21, 61, "N", "N - NAME", EditKey::Name},
    {22, 39, "2", "2 - QTY OR ITEM", EditKey::Lines},
    {22, 61, "D", "D - DEPARTMENT", EditKey::Department},
    {23, 39, "3", "3 - DESIRED", EditKey::DesiredGp},
    {23, 61, "A", "A - ABANDON CHANGES", EditKey::Abandon, console::LabelLook::bright},
    {24, 39, "4", "4 - DESIRED GP%", EditKey::DesiredPct},
    {24, 61, "S", "S - SAVE AS CHANGED", EditKey::Save, console::LabelLook::bright},
};

void draw_edit_menu(console::Console& con, bool clear_first) {
  if (clear_first)
    for (int row = 20; row <= 24; ++row) con.blank(row, 39, 42);
  con.print_at(20, 39, colour_bright, "--------------- EDIT MENU ---------------");
  const std::span<const console::MenuEntry<EditKey>> menu = edit_menu;
  console::draw_menu<EditKey>(con, menu.first(5));
  con.print_at(23, 51, colour_bright, "GP$");  // the rest of the label of 3
  console::draw_menu<EditKey>(con, menu.subspan(5));
}

void edit_price(console::Pen pen, console::Clock& clock, Edit& e) {
  console::Console& con = pen.con;
  menu::PricingBlock block(pen, e.rule_row);
  const int row = block.rule_row() + 3;
  con.blank(row, 27, 8);
  float price = 0;
  for (;;) {
    con.locate(row, 3);
    price = con.input_number("CURRENT SELLING PRICE = ");
    if (store::price_accepted(price)) break;
    con.error_beep();
    con.blank(row, 27, 7);
  }
  e.item.set_price(price);
  e.item.set_price_date(clock.today());  // also when the same price is typed again
  e.reprice();
  block.show_price(price);
  block.show_gross_profit(e.figures.gross_profit);
  con.set_colour(colour_bright);
  block.show_food_cost_pct(e.figures.food_cost_pct);
  con.set_colour(colour_normal);
}

void edit_desired_gp(console::Pen pen, Edit& e) {
  console::Console& con = pen.con;
  menu::PricingBlock block(pen, e.rule_row);
  const int row = block.required_row() - 1;
  con.set_colour(colour_bright);
  float g = 0;
  for (;;) {
    con.blank(row, 16, 9);
    con.locate(row, 16);
    g = store::desired_gp_from_entry(con.input_number(), e.figures.gross_profit);
    if (store::desired_gp_accepted(e.total, g)) break;
    con.error_beep();
  }
  e.item.set_desired_gp(g);
  e.figures.required_by_dollars = store::required_by_dollars(e.total, g);
  block.show_desired_gp(g);
  block.show_required_by_dollars(e.figures.required_by_dollars);
  con.set_colour(colour_normal);
}

void edit_desired_pct(console::Pen pen, Edit& e) {
  console::Console& con = pen.con;
  menu::PricingBlock block(pen, e.rule_row);
  const int row = block.required_row() - 1;
  for (;;) {
    con.blank(row, 27, 8);
    con.locate(row, 27);
    float typed = con.input_number();
    if (!store::desired_pct_entry_accepted(typed)) {
      con.error_beep();
      continue;
    }
    float pct = store::desired_pct_from_entry(typed, e.figures.food_cost_pct);
    block.show_desired_pct(pct);
    if (!store::required_by_pct_accepted(e.total, pct)) {
      con.error_beep();  // the stored percentage stays as it was
      continue;
    }
    e.item.set_desired_gp_pct(pct);
    e.figures.required_by_pct = store::required_by_pct(e.total, pct);
    block.show_required_by_pct(e.figures.required_by_pct);
    return;
  }
}

void edit_name(console::Console& con, Edit& e) {
  con.blank(1, 38, 26);
  con.print_at(1, 63, colour_blink, "<--");
  con.locate(1, 38);
  std::string name = con.input_line();
  con.blank(1, 63, 3);
  e.item.set_name(name);
}

enum class WalkEnd { Finished, Cancel, NoIngredients, NoRecipes };

// Asks a Y/N question on row 22 until one of the two is pressed.
bool ask_yes_no(console::Console& con, int col, std::string_view question) {
  con.print_at(22, col, colour_bright, question);
  const bool yes = console::ask_yes_no(con);
  con.blank(22, 15, 55);
  return yes;
}

void draw_markers(console::Console& con, int row) {
  con.print_at(row, 10, colour_bright, "-->");
  con.print_at(row, 78, colour_bright, "<--");
}

// The edit walk: each line in turn, offering to change it, then to add lines
// after the last one. Ends with the new total and the rule row set in e.
WalkEnd walk_lines(KostraState& s, Edit& e) {
  console::Console& con = s.services.con;
  con.clear_screen();
  float line_cost = 0, total = 0;
  menu::draw_item_heading(con, e.item, s.menu_browser.current_menu_item, "MENU ITEM NUMBER:  ");
  menu::draw_line_headings(con);
  int row = menu::first_line_row;
  auto finish = [&](int rule_row) {
    e.total = total;
    e.rule_row = rule_row;
    return WalkEnd::Finished;
  };
  for (;;) {
    if (row > menu::first_line_row) total = store::held(static_cast<double>(total) + static_cast<double>(line_cost));
    if (row == menu::past_last_line_row) return finish(row);
    int k = row - 4;
    store::LineRef ref = store::decode_line_ref(e.item.line_item(k));
    bool picking = false;
    if (ref.kind == store::LineRefKind::Empty) {
      picking = ask_yes_no(con, 18, "WOULD YOU LIKE TO ADD ANOTHER INGREDIENT ? (Y/N)");
      if (!picking) return finish(row);
      draw_markers(con, row);
    } else {
      if (ref.kind == store::LineRefKind::Ingredient) s.inventory_browser.current_ingredient = ref.record;
      if (ref.kind == store::LineRefKind::Recipe) s.recipe_browser.current_recipe = ref.record;
      draw_markers(con, row);
      store::CostedLine line = store::cost_menu_line(e.item.line_item(k), e.item.line_qty(k), s.files);
      menu::draw_costed_line(s.pen(), row, line);
      line_cost = line.line_cost;
      picking = ask_yes_no(con, 15, "WOULD YOU LIKE TO CHANGE THIS ITEM OR QUANTITY ? (Y/N)");
      if (picking) {
        con.blank(row, 14, 60);
      } else {
        con.blank(row, 10, 3);
        con.blank(row, 78, 3);
      }
    }
    if (picking) {
      menu::PickResult pick = menu::pick_line(s, e.item, row, menu::PickerMode::Edit, false);
      switch (pick.end) {
        case PickerEnd::LineFilled:
          line_cost = pick.line_cost;
          break;
        case PickerEnd::Done:
          // This line and every one after it go; the total holds the lines walked.
          for (int i = k; i <= store::MenuItem::max_lines; ++i) {
            e.item.set_line_item(i, 0);
            e.item.set_line_qty(i, 0.0f);
          }
          return finish(row);
        case PickerEnd::Cancel:
          return WalkEnd::Cancel;
        case PickerEnd::NoIngredients:
          return WalkEnd::NoIngredients;
        case PickerEnd::NoRecipes:
          return WalkEnd::NoRecipes;
      }
    }
    ++row;
  }
}

}  // namespace

Next edit_menu_item(KostraState& s) {
  console::Console& con = s.services.con;
  Edit e;
  e.item = s.files.menu_item(s.menu_browser.current_menu_item);
  const store::MenuItem before = e.item;  // as read, to tell another terminal's save
  const GoneAtStart gone = gone_at_start(s.files, before);
  const store::MenuFigures shown = store::cost_menu_item(e.item, s.files);
  e.total = shown.total_food_cost;
  e.figures = {shown.food_cost_pct, shown.gross_profit, shown.required_by_dollars, shown.required_by_pct};
  e.rule_row = menu::first_line_row + static_cast<int>(shown.lines.size());
  draw_edit_menu(con, true);
  for (;;) {
    const std::optional<EditKey> key = console::menu_action<EditKey>(con.wait_key(), edit_menu);
    if (key == EditKey::Price) {
      edit_price(s.pen(), s.services.clock, e);
    } else if (key == EditKey::Lines) {
      WalkEnd end = walk_lines(s, e);
      if (end == WalkEnd::Cancel) return {show_menu_item};
      if (end == WalkEnd::NoIngredients) return menu::leave_for_new_ingredient(s);
      if (end == WalkEnd::NoRecipes) return menu::leave_for_new_recipe(s);
      con.blank(e.rule_row, 10, 3);
      con.blank(e.rule_row, 78, 3);
      e.reprice();
      menu::PricingBlock(s.pen(), e.rule_row).draw(e.item, e.total, e.figures);
      draw_edit_menu(con, false);
    } else if (key == EditKey::DesiredGp) {
      edit_desired_gp(s.pen(), e);
    } else if (key == EditKey::DesiredPct) {
      edit_desired_pct(s.pen(), e);
    } else if (key == EditKey::Name) {
      edit_name(con, e);
    } else if (key == EditKey::Department) {
      menu::choose_department_for_edit(con, s.files, e.item);
      draw_edit_menu(con, true);
    } else if (key == EditKey::Abandon) {
      return {menu_item_browser};
    } else if (key == EditKey::Save) {
      const SaveOutcome saved = save_edited(con, s.files.menu, s.menu_browser.current_menu_item, before, e.item,
                                            named_by_menu_item(s.files, e.item, gone));
      if (saved == SaveOutcome::Failed) continue;  // not saved: the edit goes on
      // Saved, or another terminal's change kept: the browser shows what the
      // file holds.
      s.menu_browser.menu_scroll_dept = "ALL";
      return {menu_item_browser};
    } else {
      con.error_beep();
    }
  }
}

}  // namespace kostra
