// The main printing menu, reached with P from the main menu.
#include "console/menu_table.h"
#include "kostra/core/screens.h"
#include "kostra/reports/reports.h"

namespace kostra {

namespace {

// Each key's action is the screen to go to next: the inventory, recipe or menu item printing, or
// the main menu.
constexpr console::MenuEntry<Next> printing_menu_table[] = {
    {10, 28, "I", "I -- Inventory Ingredients", {print_inventory}},
    {12, 28, "B", "B -- Batch Recipes", {print_recipes_menu}},
    {14, 28, "M", "M -- Menu Items", {print_menu_items}},
    {16, 28, "R", "R -- Return to MAIN MENU", {main_menu}},
};

}  // namespace

Next printing_menu(KostraState& s) {
  console::Console& con = s.services.con;
  con.clear_screen();
  con.print_at(7, 23, console::colour_bright, "******** MAIN PRINTING MENU ********");
  con.set_colour(console::colour_normal);
  console::draw_menu<Next>(con, printing_menu_table);
  // The Next of the chosen entry goes back to the caller unchanged, and that decides the following
  // screen.
  return console::wait_for_menu<Next>(con, printing_menu_table);
}

}  // namespace kostra
