#include "kostra/recipes/ingredient_pointer.h"

#include <cmath>
#include <optional>
#include <span>

#include "console/number_entry.h"
#include "console/menu_table.h"
#include "console/screen_kit.h"
#include "kostra/core/filters.h"
#include "kostra/recipes/recipe_lines.h"
#include "store/numbering.h"

namespace kostra::recipes {
namespace {

using console::colour_bright;
using console::colour_normal;
using store::SlotState;

constexpr int filter_col = 71;

// The select line under the pointer row: the two arrows share one word,
// "Scroll", drawn after them; the filter's name follows "Select = ". The
// action is the key, the arrows' their glyph.
constexpr char up = console::glyph::up_arrow, down = console::glyph::down_arrow;
constexpr console::MenuEntry<char> select_options[] = {
    {24, 6, console::menu_up, "\x18", up, console::LabelLook::bright},
    {24, 7, console::menu_down, "\x19", down, console::LabelLook::bright},
    {24, 20, "+", "Use", '+', console::LabelLook::bright_key, 22},
    {24, 31, "D", "one", 'D', console::LabelLook::bright_key},
    {24, 41, "C", "ancel", 'C', console::LabelLook::bright_key},
    {24, 52, "F", "ind", 'F', console::LabelLook::bright_key},
    {24, 62, "S", "elect = ", 'S', console::LabelLook::bright_key},
};

bool is_single_letter(const std::string& line) {
  if (line.size() != 1) return false;
  char c = line[0];
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void IngredientPointer::start_row(int row) {
  row_ = row;
  shown_ = false;
  s_.services.con.print_at(row, 10, colour_bright, "--->");
  s_.services.con.print_at(row, 75, colour_bright, "<---");
  s_.services.con.set_colour(colour_normal);
  draw_select_line();
}

void IngredientPointer::draw_select_line() {
  console::Console& con = s_.services.con;
  const std::span<const console::MenuEntry<char>> options = select_options;
  console::draw_menu<char>(con, options.first(2));
  con.set_colour(colour_normal);
  con.print_at(24, 9, "Scroll");
  console::draw_menu<char>(con, options.subspan(2));
  con.print_text(s_.cursors.inv_scroll_dept);
}

PointerChoice IngredientPointer::read_select_keys() {
  console::Console& con = s_.services.con;
  for (;;) {
    const char k = console::menu_action<char>(con.wait_key(), select_options).value_or('\0');
    if (k == up || k == down) {
      entry_anchor_ = s_.cursors.current_ingredient;
      shown_ = true;
      bool found;
      if (k == up) {
        ++s_.cursors.current_ingredient;
        found = scroll_forward();
      } else {
        --s_.cursors.current_ingredient;
        found = scroll_backward();
      }
      if (!found) return PointerChoice::NoIngredient;
      continue;
    }
    switch (k) {
      case '+':
        if (!shown_) {
          con.error_beep();  // nothing on the pointer row yet
          break;
        }
        return PointerChoice::Use;
      case 'D':
        return PointerChoice::Done;
      case 'C':
        return PointerChoice::Cancel;
      case 'S':
        next_filter();
        break;
      case 'F':
        find();
        break;
      default:
        con.error_beep();
    }
  }
}

// Upward from current_ingredient over deleted ingredients, wrapping from the
// end of the file to record 1. A filter that nothing matches is noticed by
// passing the anchor three times; it then falls back to "ALL".
bool IngredientPointer::scroll_forward() {
  store::ItemFile inventory = store::ingredients_of(s_.files.inv);
  int& current = s_.cursors.current_ingredient;
  int wraps = 0, anchor_passes = 0;
  for (;;) {
    if (current == entry_anchor_) ++anchor_passes;
    if (anchor_passes == 3) {
      s_.services.con.error_beep();
      fall_back_to_all();
      anchor_passes = 0;
      continue;
    }
    SlotState state = inventory.state(current);
    if (current == 1 && state == SlotState::PastEnd) return false;  // no ingredient at all
    if (state == SlotState::Deleted) {
      ++current;
      continue;
    }
    if (wraps == 4) return false;  // only deleted ingredients
    if (state == SlotState::PastEnd) {
      current = 1;
      ++wraps;
      continue;
    }
    store::Ingredient inv = s_.files.ingredient(current);
    if (inventory_filter_passes(s_, inv.dept())) {
      s_.services.con.locate(row_, 23);
      s_.services.con.print_spaces(52);
      show_current();
      return true;
    }
    if (entry_anchor_ == 0) entry_anchor_ = current;
    ++current;
  }
}

// Downward from current_ingredient, wrapping below record 1 to the last
// ingredient; each wrap counts as a pass of the anchor.
bool IngredientPointer::scroll_backward() {
  store::ItemFile inventory = store::ingredients_of(s_.files.inv);
  int& current = s_.cursors.current_ingredient;
  int anchor_passes = 0;
  for (;;) {
    if (current == entry_anchor_) ++anchor_passes;
    // A wrap and the anchor may both count on one step, so the count can pass
    // 4 without standing on it: compare with "at least", or the scroll would
    // never end when nothing qualifies.
    if (anchor_passes >= 4) {
      if (s_.cursors.inv_scroll_dept == "ALL") return false;
      s_.services.con.error_beep();
      fall_back_to_all();
      anchor_passes = 0;
      continue;
    }
    if (current >= 1) {
      // Deleted ingredients are stepped over, and so are numbers past the end
      // of the inventory (left by a refused find): they name no ingredient
      // and must never be offered for use.
      if (inventory.state(current) != SlotState::Live) {
        --current;
        continue;
      }
    } else {
      if (inventory.state(1) == SlotState::PastEnd) return false;  // no ingredient at all
      long end = inventory.end_of_data();
      ++anchor_passes;
      if (inventory.state(end - 1) == SlotState::Deleted) {
        current = static_cast<int>(end - 2);
        continue;
      }
      current = static_cast<int>(end - 1);
      if (anchor_passes >= 4) {
        s_.services.con.error_beep();
        fall_back_to_all();
        anchor_passes = 0;
        continue;
      }
    }
    store::Ingredient inv = s_.files.ingredient(current);
    if (inventory_filter_passes(s_, inv.dept())) {
      s_.services.con.locate(row_, 23);
      s_.services.con.print_spaces(52);
      show_current();
      return true;
    }
    if (entry_anchor_ == 0) entry_anchor_ = current;
    --current;
  }
}

void IngredientPointer::find() {
  console::Console& con = s_.services.con;
  store::ItemFile inventory = store::ingredients_of(s_.files.inv);
  con.locate(24, 1);
  con.print_spaces(80);
  con.print_at(24, 40, "Press <Enter> to cancel find");
  // A refused answer moves current_ingredient; giving up must bring back the
  // ingredient still shown on the pointer row, or "+" would use a number that
  // names no ingredient.
  const int shown_before = s_.cursors.current_ingredient;
  for (;;) {
    con.locate(24, 10);
    std::string answer = con.input_line("Find inventory number: ");
    if (answer.empty()) {
      s_.cursors.current_ingredient = shown_before;
      con.locate(24, 1);
      con.print_spaces(80);
      draw_select_line();
      return;
    }
    if (!is_single_letter(answer)) {
      // A value beyond 16 bits names no record and leaves the number alone.
      const std::optional<int> typed = console::typed_record_number(answer);
      if (typed) s_.cursors.current_ingredient = *typed;
      if (typed && *typed >= 1 && inventory.is_live(*typed)) {
        con.locate(24, 10);
        con.print_spaces(60);
        show_current();
        return;
      }
    }
    con.error_beep();
    con.locate(24, 33);
    con.print_spaces(7);
  }
}

void IngredientPointer::next_filter() {
  // The pointer row measures its scrolls from its own anchor; scroll_anchor
  // belongs to the ingredient browser and the picker and stays as they left it.
  const std::optional<int> browser_anchor = s_.kept.scroll_anchor;
  advance_inventory_filter(s_);
  s_.kept.scroll_anchor = browser_anchor;
  entry_anchor_ = s_.cursors.current_ingredient;
  s_.services.con.locate(24, filter_col);
  s_.services.con.print_spaces(9);
  s_.services.con.print_at(24, filter_col, s_.cursors.inv_scroll_dept);
}

void IngredientPointer::fall_back_to_all() {
  s_.services.con.locate(24, filter_col);
  s_.services.con.print_spaces(9);
  reset_inventory_filter(s_);
  s_.services.con.print_at(24, filter_col, s_.cursors.inv_scroll_dept);
}

void IngredientPointer::show_current() {
  draw_ingredient(s_.pen(), row_, s_.files.ingredient(s_.cursors.current_ingredient));
  shown_ = true;
  draw_select_line();
}

}  // namespace kostra::recipes
