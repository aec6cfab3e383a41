/*
 * Builds a report's print job and the pieces every report shares. The job's stream writes through
 * OpenOnFirstWrite, which opens the real printer only on the first write and remembers a failed
 * open, so every later write fails too. Also here: headings, costed lines, the report date and the
 * bright screen messages.
 */
#include "kostra/reports/print_job.h"

#include "store/record_bytes.h"

namespace kostra::reports {

bool PrintJob::OpenOnFirstWrite::write(std::string_view bytes) {
  if (open_failed_) return false;
  if (!opened_) {
    if (!target_.open()) {
      open_failed_ = true;
      return false;
    }
    opened_ = true;
  }
  return target_.write(bytes);
}

bool PrintJob::OpenOnFirstWrite::close() {
  // A job that never wrote closes without touching the printer; it fails only if an earlier open
  // failed.
  if (!opened_) return !open_failed_;
  opened_ = false;
  return target_.close();
}

// printer_ is declared before stream_, so the wrapper exists when the stream takes it;
// stream_.open() only reaches the wrapper's open, which returns true.
PrintJob::PrintJob(console::Printer& printer) : printer_(printer), stream_(printer_) { stream_.open(); }

console::PageHeading page_break_top() {
  return {2, [](Out& out) {
            out.line();
            out.line();
          }};
}

std::string report_date(const console::Clock& clock) { return store::short_date(clock.today()); }

void show_bright(console::Console& con, int row, int col, std::string_view text) {
  con.print_at(row, col, console::colour_bright, text);
  con.set_colour(console::colour_normal);
}

void report_printer_failure(console::Console& con, int row, int col) {
  con.error_beep();
  show_bright(con, row, col, check_printer_text);
}

void print_heading(Out& out, int top_margin, std::initializer_list<std::initializer_list<HeadingCell>> rows) {
  for (int k = 0; k < top_margin; ++k) out.line();
  for (const auto& row : rows) {
    for (const HeadingCell& cell : row) out.at(cell.col, cell.text);
    out.line_end();
  }
}

void print_costed_lines(Out& out, const std::vector<store::CostedLine>& lines, const console::Pictures& pics,
                        int qty_column) {
  const int c = qty_column;
  bool first = true;
  for (const store::CostedLine& line : lines) {
    using_at(out, c, pics.pic_qty, line.qty);
    out.at(c + 8, line.use_unit);
    out.at(c + 16, "@");
    // The first row's cost per measure starts one column further left than later rows.
    if (first)
      using_at(out, c + 17, pics.pic_unitcost, line.cost_per_measure);
    else
      using_at(out, c + 18, pics.pic_unitcost_plain, line.cost_per_measure);
    out.at(c + 27, "=");
    using_at(out, c + 29, first ? pics.pic_fixed_dollar : pics.pic_num4, line.line_cost);
    out.at(c + 39, line.name);
    out.line_end();
    first = false;
  }
}

}  // namespace kostra::reports
