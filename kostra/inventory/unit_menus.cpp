/*
 * Holds the six unit menus, three for the new-ingredient form and three for the editor, and the
 * two steps that use them. new_form_menu and editor_menu pick a table by field. ask_unit draws the
 * chosen table beside a field and reads a key. take_away_unit_menu then writes the field's text
 * and clears the menu. The tables are namespace-scope constants, so the spans handed out stay
 * valid for the whole run. A caller's UnitPrompt has to cover every row of its table, since only
 * first_row to last_row are blanked.
 */
#include "kostra/inventory/unit_menus.h"

#include "kostra/inventory/screen_parts.h"

namespace kostra::inventory {
namespace {

// Each menu: its units (the action holds the text stored), then E and C.
constexpr UnitChoice new_purchase[] = {
    {8, 45, "1", "1 -- CASE", {UnitAction::Unit, "CASE"}},
    {9, 45, "2", "2 -- BOX", {UnitAction::Unit, "BOX"}},
    {10, 45, "3", "3 -- BAG", {UnitAction::Unit, "BAG"}},
    {11, 45, "4", "4 -- PAIL", {UnitAction::Unit, "PAIL"}},
    {12, 45, "5", "5 -- 1 ONLY", {UnitAction::Unit, "1 ONLY"}},
    {13, 45, "6", "6 -- EACH", {UnitAction::Unit, "EACH"}},
    {15, 45, "E", "E -- ENTER A DESCRIPTION", {UnitAction::Describe, ""}},
    {16, 45, "C", "C -- CANCEL NEW RECORD", {UnitAction::Cancel, ""}},
};

// Rows 10 to 21; the new form's pack prompt blanks rows 9 to 21, so every row is covered.
constexpr UnitChoice new_pack[] = {
    {10, 45, "1", "1 -- INDIVIDUAL", {UnitAction::Unit, "INDIVID"}},
    {11, 45, "2", "2 -- GALLON", {UnitAction::Unit, "GALLON"}},
    {12, 45, "3", "3 -- CAN", {UnitAction::Unit, "CAN"}},
    {13, 45, "4", "4 -- DOZEN", {UnitAction::Unit, "DOZEN"}},
    {14, 45, "5", "5 -- POUND", {UnitAction::Unit, "POUND"}},
    {15, 45, "6", "6 -- BOX", {UnitAction::Unit, "BOX"}},
    {16, 45, "7", "7 -- PIECE", {UnitAction::Unit, "PIECE"}},
    {17, 45, "8", "8 -- PACKAGE", {UnitAction::Unit, "PKG"}},
    {18, 45, "9", "9 -- BOTTLE", {UnitAction::Unit, "BOTTLE"}},
    {20, 45, "E", "E -- ENTER A DESCRIPTION", {UnitAction::Describe, ""}},
    {21, 45, "C", "C -- CANCEL NEW RECORD", {UnitAction::Cancel, ""}},
};

// Rows 13 to 24; the new form's use prompt blanks rows 12 to 24.
constexpr UnitChoice new_use[] = {
    {13, 45, "1", "1 -- PIECE", {UnitAction::Unit, "PIECE"}},
    {14, 45, "2", "2 -- CUP", {UnitAction::Unit, "CUP"}},
    {15, 45, "3", "3 -- SLICE", {UnitAction::Unit, "SLICE"}},
    {16, 45, "4", "4 -- PORTION", {UnitAction::Unit, "PORTION"}},
    {17, 45, "5", "5 -- OUNCE (WEIGHT)", {UnitAction::Unit, "WT. OZ."}},
    {18, 45, "6", "6 -- OUNCE (FLUID)", {UnitAction::Unit, "FL. OZ."}},
    {19, 45, "7", "7 -- TEASPOON", {UnitAction::Unit, "TSP"}},
    {20, 45, "8", "8 -- PACKAGE", {UnitAction::Unit, "PKG"}},
    {21, 45, "9", "9 -- INDIVIDUAL", {UnitAction::Unit, "INDIVID"}},
    {23, 45, "E", "E -- ENTER A DESCRIPTION", {UnitAction::Describe, ""}},
    {24, 45, "C", "C -- CANCEL NEW RECORD", {UnitAction::Cancel, ""}},
};

constexpr UnitChoice edit_purchase[] = {
    {8, 45, "1", "1 -- CASE", {UnitAction::Unit, "CASE"}},
    {9, 45, "2", "2 -- BOX", {UnitAction::Unit, "BOX"}},
    {10, 45, "3", "3 -- BAG", {UnitAction::Unit, "BAG"}},
    {11, 45, "4", "4 -- PAIL", {UnitAction::Unit, "PAIL"}},
    {12, 45, "5", "5 -- 1 ONLY", {UnitAction::Unit, "1 ONLY"}},
    {13, 45, "6", "6 -- EACH", {UnitAction::Unit, "EACH"}},
    {15, 45, "E", "E -- ENTER A DESCRIPTION", {UnitAction::Describe, ""}},
    {16, 45, "C", "C -- CANCEL EDIT", {UnitAction::Cancel, ""}},
};

// Two columns, at 45 and 63. Blanking 41 columns from column 40 reaches column 80, so the right
// column is taken off too: "9 -- BOTTLE" at 63 ends at 73.
constexpr UnitChoice edit_pack[] = {
    {10, 45, "1", "1 -- INDIVIDUAL", {UnitAction::Unit, "INDIVID"}},
    {11, 45, "2", "2 -- GALLON", {UnitAction::Unit, "GALLON"}},
    {12, 45, "3", "3 -- CAN", {UnitAction::Unit, "CAN"}},
    {13, 45, "4", "4 -- DOZEN", {UnitAction::Unit, "DOZEN"}},
    {14, 45, "5", "5 -- POUND", {UnitAction::Unit, "POUND"}},
    {10, 63, "6", "6 -- BOX", {UnitAction::Unit, "BOX"}},
    {11, 63, "7", "7 -- PIECE", {UnitAction::Unit, "PIECE"}},
    {12, 63, "8", "8 -- PACKAGE", {UnitAction::Unit, "PACKAGE"}},
    {13, 63, "9", "9 -- BOTTLE", {UnitAction::Unit, "BOTTLE"}},
    {16, 45, "E", "E -- ENTER A DESCRIPTION", {UnitAction::Describe, ""}},
    {17, 45, "C", "C -- CANCEL EDIT", {UnitAction::Cancel, ""}},
};

// Ten units, so the last one takes the key "0". The right column starts at 61.
constexpr UnitChoice edit_use[] = {
    {13, 45, "1", "1 -- PIECE", {UnitAction::Unit, "PIECE"}},
    {14, 45, "2", "2 -- CUP", {UnitAction::Unit, "CUP"}},
    {15, 45, "3", "3 -- SLICE", {UnitAction::Unit, "SLICE"}},
    {16, 45, "4", "4 -- PORTION", {UnitAction::Unit, "PORTION"}},
    {17, 45, "5", "5 -- TEASPOON", {UnitAction::Unit, "TSP"}},
    {13, 61, "6", "6 -- OUNCE (FLUID)", {UnitAction::Unit, "FL. OZ."}},
    {14, 61, "7", "7 -- OUNCE (WEIGHT)", {UnitAction::Unit, "WT. OZ."}},
    {15, 61, "8", "8 -- PACKAGE", {UnitAction::Unit, "PACKAGE"}},
    {16, 61, "9", "9 -- CAN", {UnitAction::Unit, "CAN"}},
    {17, 61, "0", "0 -- INDIVIDUAL", {UnitAction::Unit, "INDIVID"}},
    {19, 45, "E", "E -- ENTER A DESCRIPTION", {UnitAction::Describe, ""}},
    {20, 45, "C", "C -- CANCEL EDIT", {UnitAction::Cancel, ""}},
};

}  // namespace

// Use leaves the switch and returns after it, so the function also returns a menu for a value
// outside the three enumerators.
UnitMenu new_form_menu(UnitField field) {
  switch (field) {
    case UnitField::Purchase:
      return new_purchase;
    case UnitField::Pack:
      return new_pack;
    case UnitField::Use:
      break;
  }
  return new_use;
}

UnitMenu editor_menu(UnitField field) {
  switch (field) {
    case UnitField::Purchase:
      return edit_purchase;
    case UnitField::Pack:
      return edit_pack;
    case UnitField::Use:
      break;
  }
  return edit_use;
}

// The arrow is printed before the menu so both are on screen before the key is read. wait_for_menu
// only gives back the action of a listed entry, so the switch below sees one of the three kinds.
std::optional<std::string> ask_unit(console::Console& con, const UnitPrompt& prompt) {
  con.print_at(prompt.row, 40, console::colour_bright, prompt.arrow);
  console::draw_menu<UnitAction>(con, prompt.menu);
  const UnitAction chosen = console::wait_for_menu<UnitAction>(con, prompt.menu);
  switch (chosen.kind) {
    case UnitAction::Cancel:
      return std::nullopt;
    case UnitAction::Describe:
      // The menu is blanked before the description is read, and the arrow on the field's row is
      // replaced. Typing starts at column 33, where take_away_unit_menu later writes the text.
      blank_rows(con, 40, prompt.first_row, prompt.last_row, 41);
      con.print_at(prompt.row, 40, console::colour_bright, "<-- ENTER A DESCRIPTION");
      con.locate(prompt.row, 33);
      // An empty line comes back as an empty string, not nullopt, so an empty description is kept
      // as the unit instead of cancelling.
      return con.input_line();
    case UnitAction::Unit:
      break;
  }
  // A unit key gives the table's stored text, which can differ from its label: PACKAGE is shown,
  // but PKG is stored by the new form.
  return std::string(chosen.stored);
}

// The text is written before the blanking; the blanking starts at column 40, so it leaves the text
// at column 33 in place.
void take_away_unit_menu(console::Console& con, const UnitPrompt& prompt, std::string_view shown) {
  con.print_at(prompt.row, 33, shown);
  blank_rows(con, 40, prompt.first_row, prompt.last_row, 41);
}

}  // namespace kostra::inventory
