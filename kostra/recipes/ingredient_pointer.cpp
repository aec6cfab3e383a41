#include "kostra/recipes/ingredient_pointer.h"

#include <cmath>
#include <optional>

#include "console/number_entry.h"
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

// The select line under the pointer row; the filter's name follows "Select = ".
constexpr console::Option select_options[] = {
    {20, '+', "Use", 22}, {31, 'D', "one"}, {41, 'C', "ancel"}, {52, 'F', "ind"}, {62, 'S', "elect = "}};

bool is_single_letter(const std::string& line) {
  if (line.size() != 1) return false;
  char c = line[0];
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void IngredientPointer::start_row(int row) {
  row_ = row;
  shown_ = false;
  pen_.con.print_at(row, 10, colour_bright, "--->");
  pen_.con.print_at(row, 75, colour_bright, "<---");
  pen_.con.set_colour(colour_normal);
  draw_select_line();
}

void IngredientPointer::draw_select_line() {
  console::Console& con = pen_.con;
  con.locate(24, 6);
  con.set_colour(colour_bright);
  con.print_text(std::string{console::glyph::up_arrow, console::glyph::down_arrow});
  con.set_colour(colour_normal);
  con.print_at(24, 9, "Scroll");
  console::draw_options(con, 24, select_options);
  con.print_text(memory_.inv_scroll_dept);
}

PointerChoice IngredientPointer::read_select_keys() {
  console::Console& con = pen_.con;
  for (;;) {
    console::Key k = con.wait_key();
    if (k == console::key_up || k == console::key_down) {
      entry_anchor_ = memory_.current_ingredient;
      shown_ = true;
      bool found;
      if (k == console::key_up) {
        ++memory_.current_ingredient;
        found = scroll_forward();
      } else {
        --memory_.current_ingredient;
        found = scroll_backward();
      }
      if (!found) return PointerChoice::NoIngredient;
      continue;
    }
    switch (console::chosen_option(k, select_options)) {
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
  store::ItemFile inventory = store::ingredients_of(files_.inv);
  int& current = memory_.current_ingredient;
  int wraps = 0, anchor_passes = 0;
  for (;;) {
    if (current == entry_anchor_) ++anchor_passes;
    if (anchor_passes == 3) {
      pen_.con.error_beep();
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
    store::Ingredient inv = files_.ingredient(current);
    if (inventory_filter_passes(memory_, inv.dept())) {
      pen_.con.locate(row_, 23);
      pen_.con.print_spaces(52);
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
  store::ItemFile inventory = store::ingredients_of(files_.inv);
  int& current = memory_.current_ingredient;
  int anchor_passes = 0;
  for (;;) {
    if (current == entry_anchor_) ++anchor_passes;
    // A wrap and the anchor may both count on one step, so the count can pass
    // 4 without standing on it: compare with "at least", or the scroll would
    // never end when nothing qualifies.
    if (anchor_passes >= 4) {
      if (memory_.inv_scroll_dept == "ALL") return false;
      pen_.con.error_beep();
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
        pen_.con.error_beep();
        fall_back_to_all();
        anchor_passes = 0;
        continue;
      }
    }
    store::Ingredient inv = files_.ingredient(current);
    if (inventory_filter_passes(memory_, inv.dept())) {
      pen_.con.locate(row_, 23);
      pen_.con.print_spaces(52);
      show_current();
      return true;
    }
    if (entry_anchor_ == 0) entry_anchor_ = current;
    --current;
  }
}

void IngredientPointer::find() {
  console::Console& con = pen_.con;
  store::ItemFile inventory = store::ingredients_of(files_.inv);
  con.locate(24, 1);
  con.print_spaces(80);
  con.print_at(24, 40, "Press <Enter> to cancel find");
  // A refused answer moves current_ingredient; giving up must bring back the
  // ingredient still shown on the pointer row, or "+" would use a number that
  // names no ingredient.
  const int shown_before = memory_.current_ingredient;
  for (;;) {
    con.locate(24, 10);
    std::string answer = con.input_line("Find inventory number: ");
    if (answer.empty()) {
      memory_.current_ingredient = shown_before;
      con.locate(24, 1);
      con.print_spaces(80);
      draw_select_line();
      return;
    }
    if (!is_single_letter(answer)) {
      // A value beyond 16 bits names no record and leaves the number alone.
      const std::optional<int> typed = console::typed_record_number(answer);
      if (typed) memory_.current_ingredient = *typed;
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
  const std::optional<int> browser_anchor = memory_.scroll_anchor;
  advance_inventory_filter(memory_, files_);
  memory_.scroll_anchor = browser_anchor;
  entry_anchor_ = memory_.current_ingredient;
  pen_.con.locate(24, filter_col);
  pen_.con.print_spaces(9);
  pen_.con.print_at(24, filter_col, memory_.inv_scroll_dept);
}

void IngredientPointer::fall_back_to_all() {
  pen_.con.locate(24, filter_col);
  pen_.con.print_spaces(9);
  reset_inventory_filter(memory_);
  pen_.con.print_at(24, filter_col, memory_.inv_scroll_dept);
}

void IngredientPointer::show_current() {
  draw_ingredient(pen_, row_, files_.ingredient(memory_.current_ingredient));
  shown_ = true;
  draw_select_line();
}

}  // namespace kostra::recipes
