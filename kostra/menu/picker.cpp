#include "kostra/menu/picker.h"

#include <string>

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

// The department option and the three options on the right.
void draw_list_options(KostraState& s, PickerMode mode) {
  console::Console& con = s.services.con;
  if (scrolling_inventory(s)) con.print_at(24, 10, "S -- DEPT. TO SCROLL = " + s.cursors.inv_scroll_dept);
  con.print_at(21, 45, "+ -- USE THIS INGREDIENT");
  con.print_at(22, 45, mode == PickerMode::Edit ? "D -- DONE (TOTAL AS DISPLAYED)" : "D -- DONE SELECTING");
  con.print_at(23, 45, mode == PickerMode::Edit ? "C -- CANCEL ALL CHANGES" : "C -- CANCEL RECORD (NOT SAVED)");
}

void draw_options(KostraState& s, PickerMode mode) {
  console::Console& con = s.services.con;
  con.print_at(19, 10, colour_bright, "**************************** SELECT ****************************");
  con.print_at(21, 10, std::string(1, console::glyph::up_arrow) + "-- SCROLL FORWARD");
  con.print_at(22, 10, std::string(1, console::glyph::down_arrow) + "-- SCROLL BACKWARD");
  con.print_at(23, 10, "F -- SCROLL FROM: " + list_name(s.cursors.picker_source));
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
    console::Key key = con.wait_key();
    if (key == console::key_up || key == console::key_down) {
      bool forward = key == console::key_up;
      item_shown = true;
      if (scrolling_inventory(s)) {
        s.cursors.current_ingredient += forward ? 1 : -1;
        if (!(forward ? scan_inventory_forward(s) : scan_inventory_backward(s))) return {PickerEnd::NoIngredients};
      } else {
        s.cursors.current_recipe += forward ? 1 : -1;
        if (!(forward ? scan_recipes_forward(s) : scan_recipes_backward(s))) return {PickerEnd::NoRecipes};
      }
      cost_per_measure = show_scanned_item(s, row, mode);
    } else if (console::key_is(key, 'F')) {
      switch_list(s, row, mode);
      item_shown = false;
    } else if (console::key_is(key, 'S') && scrolling_inventory(s)) {
      advance_inventory_filter(s);
      show_inventory_filter(s);
    } else if (key == "+" && item_shown) {
      int k = row - 4;
      int reference = scrolling_inventory(s) ? s.cursors.current_ingredient : s.cursors.current_recipe + store::recipe_reference_offset;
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
    } else if (console::key_is(key, 'D')) {
      if (mode == PickerMode::Edit) clear_picker_options(con);
      return {PickerEnd::Done};
    } else if (console::key_is(key, 'C')) {
      return {PickerEnd::Cancel};
    } else {
      con.error_beep();
    }
  }
}

Next leave_for_new_ingredient(KostraState&) { return {new_ingredient}; }

Next leave_for_new_recipe(KostraState&) { return {new_recipe}; }

}  // namespace kostra::menu
