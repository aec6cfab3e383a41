// The set-up of the six inventory department names, reached from the
// department menu of the new-ingredient form. A name is written at once and
// stays even when the new ingredient is cancelled.
#include <string>

#include "kostra/core/notices.h"
#include "kostra/inventory/actions.h"
#include "kostra/inventory/screen_parts.h"
#include "store/saving.h"

namespace kostra::inventory {

void setup_inventory_departments(console::Console& con, store::RecordFile& idept) {
  using console::colour_bright;
  blank(con, 14, 46, 30);
  blank(con, 15, 46, 24);
  con.locate(6, 41);
  con.set_colour(colour_bright);
  int department = con.input_whole("Department to change (1-6)?");
  con.set_colour(console::colour_normal);
  if (department < 1 || department > 6) {
    con.error_beep();
  } else {
    con.locate(6, 41);
    con.set_colour(colour_bright);
    con.print_text("<-- Enter new name for department");
    con.print_int(department);
    con.set_colour(console::colour_normal);
    con.locate(6, 33);
    std::string name = con.input_line();
    if (name.empty()) {
      con.error_beep();
    } else {
      if (!store::rename_department<store::InventoryDepartments>(idept, department, name).ok())
        report_failed_write(con);
    }
  }
  blank(con, 6, 33, 47);
}

}  // namespace kostra::inventory
