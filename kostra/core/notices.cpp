/*
 * Shows one- or two-line notices centred and bright over rows of the text screen, with the error
 * beep, waits for the user's key and puts the screen back. Each public call builds a fixed message
 * for a failed read or write, a record renumbered or deleted from another terminal, or a full
 * file, and hands it to show_notice; a clash with another terminal's change goes to show_over_rows
 * with a K/W menu instead, whose answer comes back to the caller.
 */
#include "kostra/core/notices.h"

#include <string>
#include <vector>

#include "console/menu_table.h"

namespace kostra {

namespace {

// Blanks columns 1 to 79 of the row in the normal colour, then centres the text: a 70-character
// line starts at column (80 - 70) / 2 + 1 = 6 and ends at 75, while text of 80 or more starts at
// column 1, cut to 79 characters.
void print_centred(console::Console& con, int row, std::string_view text) {
  con.locate(row, 1);
  con.set_colour(console::colour_normal);
  con.print_spaces(79);
  int col = text.size() < 80 ? static_cast<int>((80 - text.size()) / 2) + 1 : 1;
  con.print_at(row, col, console::colour_bright, text.substr(0, 79));
}

// Writes the lines centred on the rows from `row` down, bright, over blanked
// rows, with the error beep; `answer` waits for the user's key; then the rows
// and the cursor come back as they were. The key the user answered with.
template <class Answer>
auto show_over_rows(console::Console& con, const std::vector<std::string_view>& lines, int row, Answer answer) {
  console::ScreenModel& model = con.model();
  // Whole rows of the screen model are copied before drawing and, after the answer, written
  // straight back into model.cells, so the blanking done by print_centred does not outlive the
  // notice. Rows row to row + lines - 1 must lie on the screen, since they index cells directly.
  std::vector<typename decltype(model.cells)::value_type> saved_rows;
  for (std::size_t k = 0; k < lines.size(); ++k)
    saved_rows.push_back(model.cells[static_cast<std::size_t>(row - 1) + k]);
  int cursor_row = model.row, cursor_col = model.col;
  std::uint8_t colour = model.colour;
  con.error_beep();
  for (std::size_t k = 0; k < lines.size(); ++k) print_centred(con, row + static_cast<int>(k), lines[k]);
  auto answered = answer();
  for (std::size_t k = 0; k < lines.size(); ++k) model.cells[static_cast<std::size_t>(row - 1) + k] = saved_rows[k];
  con.locate(cursor_row, cursor_col);
  con.set_colour(colour);
  return answered;
}

template <class Answer>
auto show_over_row(console::Console& con, std::string_view text, int row, Answer answer) {
  return show_over_rows(con, {text}, row, answer);
}

}  // namespace

void show_notice(console::Console& con, std::string_view text, int row) {
  show_over_row(con, text, row, [&] { return con.wait_key(); });
}

void report_failed_read(console::Console& con, bool saved_before, int row) {
  show_notice(con,
              saved_before ? "DISK READ FAILED - NOTHING MORE WAS SAVED.  PRESS ANY KEY TO CONTINUE"
                           : "DISK READ FAILED - NOTHING WAS SAVED.  PRESS ANY KEY TO CONTINUE",
              row);
}

void report_saved_under_other_number(console::Console& con, long saved, long shown, int row) {
  show_notice(con,
              "SAVED AS NUMBER " + std::to_string(saved) + " (" + std::to_string(shown) +
                  " WAS TAKEN FROM ANOTHER TERMINAL).  PRESS ANY KEY",
              row);
}

void report_named_record_deleted(console::Console& con, const std::string& what, int row) {
  show_notice(con, "NOT SAVED - " + what + " WAS DELETED FROM ANOTHER TERMINAL.  PRESS ANY KEY", row);
}

// A deletion wins over any field list; when the names cover every field of the record
// (changed.of), one phrase replaces the list; otherwise the names are joined with commas, so two
// names A and B give "CHANGED THERE: A, B".
std::string changed_there(const store::ChangedFields& changed) {
  if (changed.deleted) return "DELETED THERE";
  if (changed.names.size() == changed.of) return "CHANGED THERE: EVERY FIELD";
  std::string text = "CHANGED THERE: ";
  for (std::size_t k = 0; k < changed.names.size(); ++k) text += (k > 0 ? ", " : "") + std::string(changed.names[k]);
  return text;
}

// The keys are named in the notice's own text, so the table draws nothing.
constexpr console::MenuEntry<bool> keep_or_write_menu[] = {
    {0, 0, "K", "", true, console::LabelLook::unseen},
    {0, 0, "W", "", false, console::LabelLook::unseen},
};

// Puts the changed fields on the row above row and the prompt on row itself; returns true for K,
// the entry marked true in keep_or_write_menu, and false for W.
bool keep_other_change(console::Console& con, const store::ChangedFields& changed, int row) {
  const std::string fields = changed_there(changed);
  return show_over_rows(con, {fields, "RECORD CHANGED FROM ANOTHER TERMINAL.  K - KEEP THAT CHANGE   W - WRITE MINE"},
                        row - 1, [&] { return console::wait_for_menu<bool>(con, keep_or_write_menu); });
}

void report_failed_write(console::Console& con, int row) {
  show_notice(con, "DISK WRITE FAILED - NOTHING WAS SAVED.  PRESS ANY KEY TO CONTINUE", row);
}

void report_failed_history_write(console::Console& con, int row) {
  show_notice(con, "COST SAVED, BUT THE COST HISTORY WAS NOT WRITTEN.  PRESS ANY KEY TO CONTINUE", row);
}

void report_no_free_number(console::Console& con, std::string_view items, int row) {
  show_notice(con, "NO ROOM FOR MORE " + std::string(items) + " - THE FILE IS FULL.  PRESS ANY KEY", row);
}

}  // namespace kostra
