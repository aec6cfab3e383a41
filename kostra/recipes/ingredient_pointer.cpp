#include "kostra/recipes/ingredient_pointer.h"

#include <cmath>
#include <optional>
#include <span>

#include "console/number_entry.h"
#include "console/menu_table.h"
#include "kostra/core/filters.h"
#include "kostra/recipes/recipe_lines.h"
#include "store/numbering.h"

namespace kostra::recipes {
namespace {

using console::colour_bright;
using console::colour_normal;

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
  pen_.con.print_at(row, 10, colour_bright, "--->");
  pen_.con.print_at(row, 75, colour_bright, "<---");
  pen_.con.set_colour(colour_normal);
  draw_select_line();
}

void IngredientPointer::draw_select_line() {
  console::Console& con = pen_.con;
  const std::span<const console::MenuEntry<char>> options = select_options;
  console::draw_menu<char>(con, options.first(2));
  con.set_colour(colour_normal);
  con.print_at(24, 9, "Scroll");
  console::draw_menu<char>(con, options.subspan(2));
  con.print_text(memory_.inv_scroll_dept);
}

PointerChoice IngredientPointer::read_select_keys() {
  console::Console& con = pen_.con;
  for (;;) {
    const char k = console::menu_action<char>(con.wait_key(), select_options).value_or('\0');
    if (k == up || k == down) {
      entry_anchor_ = memory_.current_ingredient;
      shown_ = true;
      memory_.current_ingredient += k == up ? 1 : -1;
      if (!scroll(k == up ? store::ScanDirection::Up : store::ScanDirection::Down)) return PointerChoice::NoIngredient;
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

// From current_ingredient over the inventory, stepping over what is not
// live and wrapping round the file. A filter that nothing matches is noticed
// by passing the anchor again and again; it then falls back to "ALL" and the
// scroll goes on.
bool IngredientPointer::scroll(store::ScanDirection direction) {
  const store::ScanResult found =
      store::scan_records(inventory_scan_file(files_, memory_.inv_scroll_dept), memory_.current_ingredient, direction,
                          entry_anchor_, store::pointer_limits);
  memory_.current_ingredient = found.record;
  if (found.anchor_taken) entry_anchor_ = *found.anchor_taken;
  for (int k = 0; k < found.filter_gave_up; ++k) {
    pen_.con.error_beep();
    fall_back_to_all();
  }
  if (found.end != store::ScanEnd::Found) return false;
  pen_.con.locate(row_, 23);
  pen_.con.print_spaces(52);
  show_current();
  return true;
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
