#pragma once
// The unit menus of the new-ingredient form and of the editor. The two forms
// have their own menus on purpose: the editor's are laid out in two columns,
// list some units in another order and store "PACKAGE" where the new form
// stores "PKG".
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/menu_table.h"

namespace kostra::inventory {

// What a key of a unit menu does: a unit key gives the text stored for it,
// E asks for the user's own description, C cancels.
struct UnitAction {
  enum Kind { Unit, Describe, Cancel } kind;
  std::string_view stored;
};
using UnitChoice = console::MenuEntry<UnitAction>;
using UnitMenu = std::span<const UnitChoice>;

enum class UnitField { Purchase, Pack, Use };
UnitMenu new_form_menu(UnitField field);
UnitMenu editor_menu(UnitField field);

// Where a unit menu stands beside its field: the field's row (the arrow is at
// column 40, typed text at column 33) and the rows the menu covers, which are
// blanked 41 columns wide from column 40 to take it away.
struct UnitPrompt {
  int row;
  std::string_view arrow;
  int first_row, last_row;
  UnitMenu menu;
};

// Shows the arrow and the menu and reads a key: a unit key gives its text, E
// asks for the user's own description, C gives nothing. The menu is still on
// screen when this returns; take_away_unit_menu removes it.
std::optional<std::string> ask_unit(console::Console& con, const UnitPrompt& prompt);
// The field's text at column 33 of its row, then the menu rows blanked.
void take_away_unit_menu(console::Console& con, const UnitPrompt& prompt, std::string_view shown);

}  // namespace kostra::inventory
