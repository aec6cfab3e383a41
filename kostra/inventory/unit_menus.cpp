#include "kostra/inventory/unit_menus.h"

#include <array>

#include "console/screen_kit.h"
#include "kostra/inventory/screen_parts.h"

namespace kostra::inventory {
namespace {

constexpr std::array<UnitChoice, 6> purchase_units{{
    {'1', "1 -- CASE", 8, 45, "CASE"},
    {'2', "2 -- BOX", 9, 45, "BOX"},
    {'3', "3 -- BAG", 10, 45, "BAG"},
    {'4', "4 -- PAIL", 11, 45, "PAIL"},
    {'5', "5 -- 1 ONLY", 12, 45, "1 ONLY"},
    {'6', "6 -- EACH", 13, 45, "EACH"},
}};

constexpr std::array<UnitChoice, 9> new_form_packs{{
    {'1', "1 -- INDIVIDUAL", 10, 45, "INDIVID"},
    {'2', "2 -- GALLON", 11, 45, "GALLON"},
    {'3', "3 -- CAN", 12, 45, "CAN"},
    {'4', "4 -- DOZEN", 13, 45, "DOZEN"},
    {'5', "5 -- POUND", 14, 45, "POUND"},
    {'6', "6 -- BOX", 15, 45, "BOX"},
    {'7', "7 -- PIECE", 16, 45, "PIECE"},
    {'8', "8 -- PACKAGE", 17, 45, "PKG"},
    {'9', "9 -- BOTTLE", 18, 45, "BOTTLE"},
}};

constexpr std::array<UnitChoice, 9> new_form_uses{{
    {'1', "1 -- PIECE", 13, 45, "PIECE"},
    {'2', "2 -- CUP", 14, 45, "CUP"},
    {'3', "3 -- SLICE", 15, 45, "SLICE"},
    {'4', "4 -- PORTION", 16, 45, "PORTION"},
    {'5', "5 -- OUNCE (WEIGHT)", 17, 45, "WT. OZ."},
    {'6', "6 -- OUNCE (FLUID)", 18, 45, "FL. OZ."},
    {'7', "7 -- TEASPOON", 19, 45, "TSP"},
    {'8', "8 -- PACKAGE", 20, 45, "PKG"},
    {'9', "9 -- INDIVIDUAL", 21, 45, "INDIVID"},
}};

constexpr std::array<UnitChoice, 9> editor_packs{{
    {'1', "1 -- INDIVIDUAL", 10, 45, "INDIVID"},
    {'2', "2 -- GALLON", 11, 45, "GALLON"},
    {'3', "3 -- CAN", 12, 45, "CAN"},
    {'4', "4 -- DOZEN", 13, 45, "DOZEN"},
    {'5', "5 -- POUND", 14, 45, "POUND"},
    {'6', "6 -- BOX", 10, 63, "BOX"},
    {'7', "7 -- PIECE", 11, 63, "PIECE"},
    {'8', "8 -- PACKAGE", 12, 63, "PACKAGE"},
    {'9', "9 -- BOTTLE", 13, 63, "BOTTLE"},
}};

constexpr std::array<UnitChoice, 10> editor_uses{{
    {'1', "1 -- PIECE", 13, 45, "PIECE"},
    {'2', "2 -- CUP", 14, 45, "CUP"},
    {'3', "3 -- SLICE", 15, 45, "SLICE"},
    {'4', "4 -- PORTION", 16, 45, "PORTION"},
    {'5', "5 -- TEASPOON", 17, 45, "TSP"},
    {'6', "6 -- OUNCE (FLUID)", 13, 61, "FL. OZ."},
    {'7', "7 -- OUNCE (WEIGHT)", 14, 61, "WT. OZ."},
    {'8', "8 -- PACKAGE", 15, 61, "PACKAGE"},
    {'9', "9 -- CAN", 16, 61, "CAN"},
    {'0', "0 -- INDIVIDUAL", 17, 61, "INDIVID"},
}};

constexpr std::string_view cancel_new = "C -- CANCEL NEW RECORD";
constexpr std::string_view cancel_edit = "C -- CANCEL EDIT";

const UnitMenu new_purchase{purchase_units, 15, 16, cancel_new};
const UnitMenu new_pack{new_form_packs, 20, 21, cancel_new};
const UnitMenu new_use{new_form_uses, 23, 24, cancel_new};
const UnitMenu edit_purchase{purchase_units, 15, 16, cancel_edit};
const UnitMenu edit_pack{editor_packs, 16, 17, cancel_edit};
const UnitMenu edit_use{editor_uses, 19, 20, cancel_edit};

}  // namespace

const UnitMenu& new_form_menu(UnitField field) {
  switch (field) {
    case UnitField::Purchase: return new_purchase;
    case UnitField::Pack: return new_pack;
    case UnitField::Use: break;
  }
  return new_use;
}

const UnitMenu& editor_menu(UnitField field) {
  switch (field) {
    case UnitField::Purchase: return edit_purchase;
    case UnitField::Pack: return edit_pack;
    case UnitField::Use: break;
  }
  return edit_use;
}

std::optional<std::string> ask_unit(console::Console& con, const UnitPrompt& prompt) {
  const UnitMenu& menu = prompt.menu;
  con.print_at(prompt.row, 40, console::colour_bright, prompt.arrow);
  std::string keys = "EC";
  for (const UnitChoice& choice : menu.choices) {
    con.print_at(choice.row, choice.col, choice.label);
    keys += choice.key;
  }
  con.print_at(menu.describe_row, 45, "E -- ENTER A DESCRIPTION");
  con.print_at(menu.cancel_row, 45, menu.cancel_label);

  char key = console::wait_for_one_of(con, keys);
  if (key == 'C') return std::nullopt;
  if (key == 'E') {
    blank_rows(con, 40, prompt.first_row, prompt.last_row, 41);
    con.print_at(prompt.row, 40, console::colour_bright, "<-- ENTER A DESCRIPTION");
    con.locate(prompt.row, 33);
    return con.input_line();
  }
  for (const UnitChoice& choice : menu.choices)
    if (choice.key == key) return std::string(choice.stored);
  return std::nullopt;  // not reached: every accepted key is handled above
}

void take_away_unit_menu(console::Console& con, const UnitPrompt& prompt, std::string_view shown) {
  con.print_at(prompt.row, 33, shown);
  blank_rows(con, 40, prompt.first_row, prompt.last_row, 41);
}

}  // namespace kostra::inventory
