#pragma once
// One print job of a report, and the screen pieces every report screen shares.
//
// A job reaches the printer the run is set up with (s.services.printers.printer()) and
// opens it only when the first character goes out: a report that finds nothing
// to print sends no job at all (an empty job piped to a spooler would be
// refused and read as a printer failure). Once any part of the job fails, the
// stream stays failed and the report stops; what went out stays printed.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/pager.h"
#include "console/picture.h"
#include "console/printer.h"
#include "store/costing.h"

namespace kostra::reports {

class PrintJob {
 public:
  explicit PrintJob(console::Printer& printer);
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  console::PrintStream& out() { return stream_; }
  bool failed() const { return stream_.failed(); }
  // Ends the job. True when opening, every write and the end all succeeded.
  bool finish() { return stream_.close(); }

 private:
  // Opens the real printer on the first write; ending a job that never wrote
  // anything succeeds without touching the printer.
  class OpenOnFirstWrite : public console::Printer {
   public:
    explicit OpenOnFirstWrite(console::Printer& target) : target_(target) {}
    bool open() override { return true; }
    bool write(std::string_view bytes) override;
    bool close() override;

   private:
    console::Printer& target_;
    bool opened_ = false;
    bool open_failed_ = false;
  };

  OpenOnFirstWrite printer_;
  console::PrintStream stream_;
};

// The print stream the report layouts write to.
using Out = console::PrintStream;

// A number through a picture, starting at a column.
inline void using_at(Out& out, int column, std::string_view picture, double value) {
  out.tab(column);
  out.print_using(picture, value);
}

// Text of a heading row, from a column.
struct HeadingCell {
  int col;
  std::string_view text;
};
// A report heading: `top_margin` empty lines, then each row as one printer
// line (a row without cells is an empty line).
void print_heading(Out& out, int top_margin, std::initializer_list<std::initializer_list<HeadingCell>> rows);

// The costed ingredient lines of a recipe or menu item, one printer line
// each: quantity at `qty_column`, then the unit, "@", the cost per measure,
// "=", the line cost and the name at fixed distances from it. The money
// columns show the dollar sign on their first row only.
void print_costed_lines(Out& out, const std::vector<store::CostedLine>& lines, const console::Pictures& pics,
                        int qty_column);

// The top of a page of a complete report with page breaks: two empty lines,
// counted on the page.
console::PageHeading page_break_top();

// Today's date as printed on the reports, "mm-dd-yy".
std::string report_date(const console::Clock& clock);

// Screen pieces.
inline constexpr std::string_view completed_text = "Printing is completed.  Please make your next selection.";
inline constexpr std::string_view check_printer_text = "Please check printer then try your selection again.";
// The message in bright white, the colour back to grey.
void show_bright(console::Console& con, int row, int col, std::string_view text);
// Error beep, then the check-printer message at (row, col).
void report_printer_failure(console::Console& con, int row, int col);
// "1 -- " to "6 -- " at `col` on rows 11 to 16, each followed by its name.
template <class Departments>
void draw_department_choices(console::Console& con, const Departments& names, int col) {
  for (int k = 1; k <= 6; ++k) {
    con.locate(10 + k, col);
    con.print_text(std::string(1, static_cast<char>('0' + k)) + " -- " + names.name(k));
  }
}

}  // namespace kostra::reports
