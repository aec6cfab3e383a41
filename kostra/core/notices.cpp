#include "kostra/core/notices.h"

#include <string>

namespace kostra {

void show_notice(console::Console& con, std::string_view text, int row) {
  console::ScreenModel& model = con.model();
  auto saved_row = model.cells[static_cast<std::size_t>(row - 1)];
  int cursor_row = model.row, cursor_col = model.col;
  std::uint8_t colour = model.colour;
  con.error_beep();
  con.locate(row, 1);
  con.set_colour(console::colour_normal);
  con.print_spaces(79);
  int col = text.size() < 80 ? static_cast<int>((80 - text.size()) / 2) + 1 : 1;
  con.print_at(row, col, console::colour_bright, text.substr(0, 79));
  con.press_any_key();
  model.cells[static_cast<std::size_t>(row - 1)] = saved_row;
  con.locate(cursor_row, cursor_col);
  con.set_colour(colour);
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
