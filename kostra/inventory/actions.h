#pragma once
// The dialogs the ingredient browser runs over its own screen. Each returns to
// the browser, which decides what to show next.
#include "console/clock.h"
#include "console/pen.h"
#include "kostra/core/memory.h"
#include "store/data_files.h"
#include "store/records.h"

namespace kostra::inventory {

// Edits the ingredient on screen field by field; returns after the user saves
// (the record is written) or abandons (the record is read back).
void edit_ingredient(console::Pen pen, console::Clock& clock, store::DataFiles& files, int number,
                     store::Ingredient& shown);
// Asks, checks that no live recipe or menu item uses the ingredient and marks
// it deleted; the department filter goes back to "ALL". False when it was kept
// (answer N, a user found, a failed write).
bool delete_ingredient(console::Console& con, store::DataFiles& files, BrowserMemory& memory, store::Ingredient& shown);
// Lists every menu item and recipe that uses the ingredient, page by page.
void list_uses(console::Console& con, const store::DataFiles& files, int number, const store::Ingredient& shown);
// The department set-up of the new-ingredient form: renames one of the six
// inventory departments and writes IDEPT.DTA at once.
void setup_inventory_departments(console::Console& con, store::RecordFile& idept);

// The filter back to "ALL", its 9 columns at (22, 70) blanked.
void reset_filter_on_screen(console::Console& con, BrowserMemory& memory);

}  // namespace kostra::inventory
