// The main printing menu, reached with P from the main menu.
#include "kostra/core/screens.h"
#include "kostra/reports/reports.h"

namespace kostra {

Next printing_menu(KostraState& s) {
  console::Console& con = s.services.con;
  con.clear_screen();
  con.print_at(7, 23, console::colour_bright, "******** MAIN PRINTING MENU ********");
  con.set_colour(console::colour_normal);
  con.print_at(10, 28, "I -- Inventory Ingredients");
  con.print_at(12, 28, "B -- Batch Recipes");
  con.print_at(14, 28, "M -- Menu Items");
  con.print_at(16, 28, "R -- Return to MAIN MENU");
  for (;;) {
    const console::Key k = con.wait_key();
    if (console::key_is(k, 'I')) return {print_inventory};
    if (console::key_is(k, 'B')) return {print_recipes_menu};
    if (console::key_is(k, 'M')) return {print_menu_items};
    if (console::key_is(k, 'R')) return {main_menu};
    con.error_beep();
  }
}

}  // namespace kostra
