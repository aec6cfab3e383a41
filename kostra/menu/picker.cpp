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

namespace kostra::menu {
namespace {

using console::colour_bright;
using console::colour_normal;

// The list's name as the options show it.
std::string list_name(PickerSource source) {
  return source == PickerSource::batch_recipes ? "BATCH RECIPES" : "INVENTORY";
}

bool scrolling_inventory(const KostraState& s) { return s.cursors.picker_source == PickerSource::inventory; }

void show_inventory_filter(KostraState& s) {
  s.services.con.blank(24, 33, 9);
  s.services.con.print_at(24, 33, s.cursors.inv_scroll_dept);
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
std::optional<PickKey> picker_key(const console::Key& k, const KostraState& s, PickerMode mode) {
  if (std::optional<PickKey> key = console::menu_action<PickKey>(k, scroll_options)) return key;
  if (scrolling_inventory(s))
    if (std::optional<PickKey> key = console::menu_action<PickKey>(k, filter_option)) return key;
  return console::menu_action<PickKey>(k, right_options(mode));
}

// The department option and the three options on the right.
void draw_list_options(KostraState& s, PickerMode mode) {
  console::Console& con = s.services.con;
  if (scrolling_inventory(s)) {
    console::draw_menu<PickKey>(con, filter_option);
    con.print_text(s.cursors.inv_scroll_dept);
  }
  console::draw_menu<PickKey>(con, right_options(mode));
}

void draw_options(KostraState& s, PickerMode mode) {
  console::Console& con = s.services.con;
  con.print_at(19, 10, colour_bright, "**************************** SELECT ****************************");
  console::draw_menu<PickKey>(con, scroll_options);
  con.print_text(list_name(s.cursors.picker_source));
  draw_list_options(s, mode);
}

// A department with no ingredient: the beep, and the filter back to "ALL".
void inventory_filter_gives_up(KostraState& s) {
  s.services.con.error_beep();
  reset_inventory_filter(s);
  show_inventory_filter(s);
}

// Forward over the inventory from current_ingredient to the next ingredient
// the filter passes. The filter gives up once the scan has stood on
// scroll_anchor three times. False when the file holds no live ingredient.
bool scan_inventory_forward(KostraState& s) {
  const store::ItemFile inv = store::ingredients_of(s.files.inv);
  int& n = s.cursors.current_ingredient;
  int wraps = 0;
  int anchor_passes = 0;
  for (;;) {
    if (s.kept.scroll_anchor == n) ++anchor_passes;
    if (anchor_passes == 3) {
      inventory_filter_gives_up(s);
      anchor_passes = 0;
      continue;
    }
    store::SlotState state = inv.state(n);
    if (n == 1 && state == store::SlotState::PastEnd) return false;
    if (state == store::SlotState::Deleted) {
      ++n;
      continue;
    }
    if (wraps == 4) {
      // Four passes over the file and nothing the filter passes. With live
      // ingredients left the department is empty (its anchor lies beyond the
      // data, where the scan never stands): give up on the filter rather
      // than leave the item being built.
      if (!inv.first_live()) return false;
      inventory_filter_gives_up(s);
      wraps = 0;
      anchor_passes = 0;
      continue;
    }
    if (state == store::SlotState::PastEnd) {
      n = 1;
      ++wraps;
      continue;
    }
    if (!inventory_filter_passes(s, s.files.ingredient(n).dept())) {
      if (!s.kept.scroll_anchor) s.kept.scroll_anchor = n;
      ++n;
      continue;
    }
    return true;
  }
}

// Backward over the inventory. Every wrap below record 1 counts as a pass of
// the anchor, so a filter that passes nothing gives up after four. Records
// that are not live are stepped over, past-the-end ones included.
bool scan_inventory_backward(KostraState& s) {
  const store::ItemFile inv = store::ingredients_of(s.files.inv);
  int& n = s.cursors.current_ingredient;
  int anchor_passes = 0;
  auto passed_four_times = [&] {
    if (anchor_passes < 4) return false;
    inventory_filter_gives_up(s);
    anchor_passes = 0;
    return true;
  };
  for (;;) {
    if (s.kept.scroll_anchor == n) ++anchor_passes;
    if (passed_four_times()) continue;
    if (n >= 1) {
      if (!inv.is_live(n)) {
        --n;
        continue;
      }
    } else {
      std::optional<long> last = inv.last_live();
      if (!last) {
        // No live ingredient at all: every wrap counts a pass, so a filter
        // gives up (beep, "ALL") before the scan leaves.
        if (s.cursors.inv_scroll_dept != "ALL") inventory_filter_gives_up(s);
        return false;
      }
      n = static_cast<int>(*last);
      ++anchor_passes;
      if (passed_four_times()) continue;
    }
    if (!inventory_filter_passes(s, s.files.ingredient(n).dept())) {
      if (!s.kept.scroll_anchor) s.kept.scroll_anchor = n;
      --n;
      continue;
    }
    return true;
  }
}

// Forward over the recipes from current_recipe; false when none is live.
bool scan_recipes_forward(KostraState& s) {
  const store::ItemFile rcp = store::recipes_of(s.files.rcp);
  int& n = s.cursors.current_recipe;
  int wraps = 0;
  for (;;) {
    store::SlotState state = rcp.state(n);
    if (n == 1 && state == store::SlotState::PastEnd) return false;
    if (state == store::SlotState::Deleted) {
      ++n;
      continue;
    }
    if (wraps == 4) return false;
    if (state == store::SlotState::PastEnd) {
      n = 1;
      ++wraps;
      continue;
    }
    return true;
  }
}

// Backward over the recipes, wrapping to the last live one below record 1.
bool scan_recipes_backward(KostraState& s) {
  const store::ItemFile rcp = store::recipes_of(s.files.rcp);
  int& n = s.cursors.current_recipe;
  while (n >= 1 && !rcp.is_live(n)) --n;
  if (n >= 1) return true;
  std::optional<long> last = rcp.last_live();
  if (!last) return false;
  n = static_cast<int>(*last);
  return true;
}

// Puts the ingredient or recipe the scan stopped at on the row; returns its
// cost per measure.
float show_scanned_item(KostraState& s, int row, PickerMode mode) {
  s.services.con.blank(row, 22, 56);
  float c = 0;
  if (scrolling_inventory(s)) {
    store::Ingredient inv = s.files.ingredient(s.cursors.current_ingredient);
    c = store::cost_per_use_unit(inv);
    draw_measure(s.pen(), row, inv.use_unit(), inv.name(), c);
    draw_options(s, mode);
  } else {
    store::Recipe rcp = s.files.recipe(s.cursors.current_recipe);
    c = store::recipe_cost_per_measure(rcp, s.files.inv);
    draw_measure(s.pen(), row, rcp.use_unit(), rcp.name(), c);
  }
  return c;
}

void switch_list(KostraState& s, int row, PickerMode mode) {
  console::Console& con = s.services.con;
  bool to_recipes = scrolling_inventory(s);
  s.cursors.picker_source = to_recipes ? PickerSource::batch_recipes : PickerSource::inventory;
  con.blank(23, 28, 14);
  con.print_at(23, 28, list_name(s.cursors.picker_source));
  if (to_recipes) con.blank(24, 10, 40);  // recipes have no department filter
  con.blank(row, 14, 64);                 // the item goes, the markers stay
  if (!to_recipes) draw_list_options(s, mode);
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
  draw_options(s, mode);
  bool item_shown = false;
  float cost_per_measure = 0;
  for (;;) {
    const std::optional<PickKey> key = picker_key(con.wait_key(), s, mode);
    if (key == PickKey::Forward || key == PickKey::Backward) {
      bool forward = key == PickKey::Forward;
      item_shown = true;
      if (scrolling_inventory(s)) {
        s.cursors.current_ingredient += forward ? 1 : -1;
        if (!(forward ? scan_inventory_forward(s) : scan_inventory_backward(s))) return {PickerEnd::NoIngredients};
      } else {
        s.cursors.current_recipe += forward ? 1 : -1;
        if (!(forward ? scan_recipes_forward(s) : scan_recipes_backward(s))) return {PickerEnd::NoRecipes};
      }
      cost_per_measure = show_scanned_item(s, row, mode);
    } else if (key == PickKey::SwitchList) {
      switch_list(s, row, mode);
      item_shown = false;
    } else if (key == PickKey::Filter) {
      advance_inventory_filter(s);
      show_inventory_filter(s);
    } else if (key == PickKey::Use && item_shown) {
      int k = row - 4;
      int reference = scrolling_inventory(s) ? s.cursors.current_ingredient : s.cursors.current_recipe + store::recipe_reference_offset;
      item.set_line_item(k, static_cast<std::int16_t>(reference));
      con.locate(row, 1);
      float qty = con.input_number("ENTER QTY--> ");
      item.set_line_qty(k, qty);
      float line_cost = store::held(static_cast<double>(qty) * cost_per_measure);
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
