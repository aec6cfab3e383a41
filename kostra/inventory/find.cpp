// The find screen: an ingredient by its number.
#include <optional>
#include <string>

#include "console/number_entry.h"
#include "kostra/inventory/inventory.h"
#include "kostra/inventory/screen_parts.h"
#include "store/numbering.h"

namespace kostra {

Next find_ingredient(KostraState& s) {
  console::Console& con = s.services.con;
  using console::colour_bright;
  con.clear_screen();
  con.print_at(10, 58, colour_bright, "<--");
  con.print_at(15, 17, colour_bright, "TYPE A NUMBER OR \"R\" TO RETURN TO LAST SCREEN");
  con.print_at(17, 31, colour_bright, "THEN PRESS <ENTER>");
  for (;;) {
    con.locate(10, 27);
    std::string line = con.input_line("FIND INVENTORY NUMBER: ");
    inventory::blank(con, 10, 62, 15);
    inventory::blank(con, 11, 62, 16);
    if (line == "R" || line == "r") {
      con.clear_screen();
      return {browse_forward};
    }
    if (!line.empty()) {
      // The leading number of the line, rounded. Only a number that is a
      // record number (1 to 32767) becomes current_ingredient, so a wrong
      // answer below 1 or too large leaves the browser where it was.
      const std::optional<int> wanted = console::typed_record_number(line);
      if (wanted && *wanted >= 1) {
        s.inventory_browser.current_ingredient = *wanted;
        if (store::ingredients_of(s.files.inv).is_live(s.inventory_browser.current_ingredient))
          return {show_ingredient};
      }
    }
    con.error_beep();
    con.print_at(10, 62, colour_bright, "DOES NOT EXIST");
    con.print_at(11, 62, colour_bright, "RE-ENTER, PLEASE");
    inventory::blank(con, 10, 50, 5);
  }
}

}  // namespace kostra
