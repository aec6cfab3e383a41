#pragma once
// Notices that any screen may need to give over its own form: the line is
// written over one row, the user presses a key, and the row comes back as it
// was.
#include <string_view>

#include "console/console.h"

namespace kostra {

// A record write failed (disk full, read-only file): nothing was saved.
void report_failed_write(console::Console& con, int row = 25);
// A record was saved but its cost history entry could not be added.
void report_failed_history_write(console::Console& con, int row = 25);
// A new item would need the number that is the file's deletion mark: the file
// is full and nothing is written. `items` names them ("INGREDIENTS").
void report_no_free_number(console::Console& con, std::string_view items, int row = 25);
// Any other one-line notice, with the error beep.
void show_notice(console::Console& con, std::string_view text, int row = 25);

}  // namespace kostra
