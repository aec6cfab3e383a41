#pragma once
// Notices that any screen may need to give over its own form: the line is
// written over one row, the user presses a key, and the row comes back as it
// was.
#include <string>
#include <string_view>

#include "console/console.h"
#include "store/saving.h"

namespace kostra {

// A record write failed (disk full, read-only file): nothing was saved.
void report_failed_write(console::Console& con, int row = 25);
// A record file could not be read: the screen gave up before writing
// anything more. `saved_before` tells whether it had saved something first.
void report_failed_read(console::Console& con, bool saved_before, int row = 25);
// A new record went to another number than the form showed, because another
// terminal took that one meanwhile.
void report_saved_under_other_number(console::Console& con, long saved, long shown, int row = 25);
// A record the form's lines name (`what`: "INGREDIENT 5") was deleted from
// another terminal while the form was open: nothing was saved.
void report_named_record_deleted(console::Console& con, const std::string& what, int row = 25);
// Another terminal changed the record being saved since this one read it:
// the row above the question names the fields it changed. True when the
// user keeps that change (K), false to write this one (W).
bool keep_other_change(console::Console& con, const store::ChangedFields& changed, int row = 25);
// The line naming them: "CHANGED THERE: NAME, COST" (every field of a record
// at once: "CHANGED THERE: EVERY FIELD"), or "DELETED THERE".
std::string changed_there(const store::ChangedFields& changed);
// A record was saved but its cost history entry could not be added.
void report_failed_history_write(console::Console& con, int row = 25);
// A new item would need the number that is the file's deletion mark: the file
// is full and nothing is written. `items` names them ("INGREDIENTS").
void report_no_free_number(console::Console& con, std::string_view items, int row = 25);
// Any other one-line notice, with the error beep.
void show_notice(console::Console& con, std::string_view text, int row = 25);

}  // namespace kostra
