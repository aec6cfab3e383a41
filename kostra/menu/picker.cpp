#include "kostra/menu/picker.h"

#include <optional>
#include <span>
#include <string>

#include "console/menu_table.h"
#include "kostra/core/filters.h"
#include "kostra/core/screens.h"
#include "kostra/menu/item_display.h"
#include "store/costing.h"
#include "store/numbering.h"
#include "store/record_scan.h"

namespace kostra::menu {
namespace {

using console::colour_bright;
using console::colour_normal;

// The list's name as the options show it.
std::string list_name(PickerSource source) {
  return source == PickerSource::batch_recipes ? "BATCH RECIPES" : "INVENTORY";
}

bool scrolling_inventory(const PickerMemory& picker) { return picker.picker_source == PickerSource::inventory; }

void show_inventory_filter(console::Console& con, const std::string& filter) {
  con.blank(24, 33, 9);
  con.print_at(24, 33, filter);
}

// The picker's options, in three parts: the scroll keys (F's label goes on
// with the list scrolled), the department filter (only while the inventory
// is scrolled; its label goes on with the department) and the three options
// on the right, worded for the entry or the editor.
enum class PickKey { Forward, Backward, SwitchList, Filter, Use, Done, Cancel };
constexpr console::MenuEntry<PickKey> scroll_options[] = {
    {21, 10, console::menu_up, "\x18-- SCROLL FORWARD", PickKey::Forward},
    {22, 10, console::menu_down, "\x19-- SCROLL BACKWARD", PickKey::Backward},
    {23, 10, "F", "F -- SCROLL FROM: ", PickKey::SwitchList},
};
constexpr console::MenuEntry<PickKey> filter_option[] = {
    {24, 10, "S", "S -- DEPT. TO SCROLL = ", PickKey::Filter},
};
constexpr console::MenuEntry<PickKey> entry_options[] = {
    {21, 45, "+", "+ -- USE THIS INGREDIENT", PickKey::Use},
    {22, 45, "D", "D -- DONE SELECTING", PickKey::Done},
    {23, 45, "C", "C -- CANCEL RECORD (NOT SAVED)", PickKey::Cancel},
};
constexpr console::MenuEntry<PickKey> edit_options[] = {
    {21, 45, "+", "+ -- USE THIS INGREDIENT", PickKey::Use},
    {22, 45, "D", "D -- DONE (TOTAL AS DISPLAYED)", PickKey::Done},
    {23, 45, "C", "C -- CANCEL ALL CHANGES", PickKey::Cancel},
};

std::span<const console::MenuEntry<PickKey>> right_options(PickerMode mode) {
  if (mode == PickerMode::Edit) return edit_options;
  return entry_options;
}

// The option a key chooses on the picker as it stands.
std::optional<PickKey> picker_key(const console::Key& k, const PickerMemory& picker, PickerMode mode) {
  if (std::optional<PickKey> key = console::menu_action<PickKey>(k, scroll_options)) return key;
  if (scrolling_inventory(picker))
    if (std::optional<PickKey> key = console::menu_action<PickKey>(k, filter_option)) return key;
  return console::menu_action<PickKey>(k, right_options(mode));
}

// The department option and the three options on the right.
void draw_list_options(console::Console& con, const PickerMemory& picker, const std::string& filter, PickerMode mode) {
  if (scrolling_inventory(picker)) {
    console::draw_menu<PickKey>(con, filter_option);
    con.print_text(filter);
  }
  console::draw_menu<PickKey>(con, right_options(mode));
}

void draw_options(console::Console& con, const PickerMemory& picker, const std::string& filter, PickerMode mode) {
  con.print_at(19, 10, colour_bright, "**************************** SELECT ****************************");
  console::draw_menu<PickKey>(con, scroll_options);
  con.print_text(list_name(picker.picker_source));
  draw_list_options(con, picker, filter, mode);
}

// A department with no ingredient: the beep, and the filter back to "ALL".
void inventory_filter_gives_up(console::Console& con, inventory::BrowserMemory& memory) {
  con.error_beep();
  reset_inventory_filter(memory);
  show_inventory_filter(con, memory.inv_scroll_dept);
}

// Over the inventory from current_ingredient to the next ingredient the
// filter passes; the filter gives up (beep, "ALL") as often as the scan says,
// and the first ingredient it refused becomes scroll_anchor when there was
// none. False when the file holds no live ingredient.
bool scan_inventory(console::Console& con, const store::DataFiles& files, inventory::BrowserMemory& memory,
                    store::ScanDirection direction) {
  const store::ScanResult found =
      store::scan_records(inventory_scan_file(files, memory.inv_scroll_dept), memory.current_ingredient, direction,
                          memory.scroll_anchor, store::picker_limits);
  memory.current_ingredient = found.record;
  for (int k = 0; k < found.filter_gave_up; ++k) inventory_filter_gives_up(con, memory);
  if (found.anchor_taken) memory.scroll_anchor = found.anchor_taken;
  return found.end == store::ScanEnd::Found;
}

// Over the recipes from current_recipe; false when none is live.
bool scan_recipes(const store::RecordFile& recipe_file, int& current_recipe, store::ScanDirection direction) {
  const store::ScanResult found =
      store::scan_records(store::scan_file_of(store::recipes_of(recipe_file)), current_recipe, direction, std::nullopt,
                          store::picker_recipe_limits);
  current_recipe = found.record;
  return found.end == store::ScanEnd::Found;
}

// Puts the ingredient or recipe the scan stopped at (`record` of the list
// the picker scrolls) on the row; returns its cost per measure.
float show_scanned_item(console::Pen pen, const store::DataFiles& files, const PickerMemory& picker,
                        const std::string& filter, int record, int row, PickerMode mode) {
  pen.con.blank(row, 22, 56);
  float c = 0;
  if (scrolling_inventory(picker)) {
    store::Ingredient inv = files.ingredient(record);
    c = store::cost_per_use_unit(inv);
    draw_measure(pen, row, inv.use_unit(), inv.name(), c);
    draw_options(pen.con, picker, filter, mode);
  } else {
    store::Recipe rcp = files.recipe(record);
    c = store::recipe_cost_per_measure(rcp, files.inv);
    draw_measure(pen, row, rcp.use_unit(), rcp.name(), c);
  }
  return c;
}

void switch_list(console::Console& con, PickerMemory& picker, const std::string& filter, int row, PickerMode mode) {
  bool to_recipes = scrolling_inventory(picker);
  picker.picker_source = to_recipes ? PickerSource::batch_recipes : PickerSource::inventory;
  con.blank(23, 28, 14);
  con.print_at(23, 28, list_name(picker.picker_source));
  if (to_recipes) con.blank(24, 10, 40);  // recipes have no department filter
  con.blank(row, 14, 64);                 // the item goes, the markers stay
  if (!to_recipes) draw_list_options(con, picker, filter, mode);
}

}  // namespace

void clear_picker_options(console::Console& con) {
  for (int row : {19, 21, 22, 23}) con.blank(row, 10, 65);
  con.blank(24, 10, 35);
}

PickResult pick_line(KostraState& s, store::MenuItem& item, int row, PickerMode mode, bool fresh_start) {
  console::Console& con = s.services.con;
  if (fresh_start) {
    con.print_at(row, 10, colour_bright, "-->");
    con.print_at(row, 78, colour_bright, "<--");
  }
  draw_options(con, s.menu_picker, s.inventory_browser.inv_scroll_dept, mode);
  bool item_shown = false;
  float cost_per_measure = 0;
  for (;;) {
    const std::optional<PickKey> key = picker_key(con.wait_key(), s.menu_picker, mode);
    if (key == PickKey::Forward || key == PickKey::Backward) {
      bool forward = key == PickKey::Forward;
      const store::ScanDirection direction = forward ? store::ScanDirection::Up : store::ScanDirection::Down;
      item_shown = true;
      if (scrolling_inventory(s.menu_picker)) {
        s.inventory_browser.current_ingredient += forward ? 1 : -1;
        if (!scan_inventory(con, s.files, s.inventory_browser, direction)) return {PickerEnd::NoIngredients};
      } else {
        s.recipe_browser.current_recipe += forward ? 1 : -1;
        if (!scan_recipes(s.files.rcp, s.recipe_browser.current_recipe, direction)) return {PickerEnd::NoRecipes};
      }
      const int record =
          scrolling_inventory(s.menu_picker) ? s.inventory_browser.current_ingredient : s.recipe_browser.current_recipe;
      cost_per_measure =
          show_scanned_item(s.pen(), s.files, s.menu_picker, s.inventory_browser.inv_scroll_dept, record, row, mode);
    } else if (key == PickKey::SwitchList) {
      switch_list(con, s.menu_picker, s.inventory_browser.inv_scroll_dept, row, mode);
      item_shown = false;
    } else if (key == PickKey::Filter) {
      advance_inventory_filter(s.inventory_browser, s.files);
      show_inventory_filter(con, s.inventory_browser.inv_scroll_dept);
    } else if (key == PickKey::Use && item_shown) {
      int k = row - 4;
      int reference = scrolling_inventory(s.menu_picker)
                          ? s.inventory_browser.current_ingredient
                          : s.recipe_browser.current_recipe + store::recipe_reference_offset;
      item.set_line_item(k, static_cast<std::int16_t>(reference));
      con.locate(row, 1);
      float qty = con.input_number("ENTER QTY--> ");
      item.set_line_qty(k, qty);
      float line_cost = store::held(static_cast<double>(qty) * static_cast<double>(cost_per_measure));
      draw_line_cost(s.pen(), row, line_cost);
      con.blank(row, 1, 20);
      con.blank(row, 78, 3);
      draw_quantity(s.pen(), row, qty);
      if (mode == PickerMode::Edit) clear_picker_options(con);
      return {PickerEnd::LineFilled, line_cost};
    } else if (key == PickKey::Done) {
      if (mode == PickerMode::Edit) clear_picker_options(con);
      return {PickerEnd::Done};
    } else if (key == PickKey::Cancel) {
      return {PickerEnd::Cancel};
    } else {
      con.error_beep();
    }
  }
}

Next leave_for_new_ingredient(KostraState&) { return {new_ingredient}; }

Next leave_for_new_recipe(KostraState&) { return {new_recipe}; }

}  // namespace kostra::menu
