#include "vendix/report.h"

#include <string>

#include "console/printer.h"
#include "store/mix_figures.h"
#include "store/mix_files.h"
#include "store/record_bytes.h"
#include "vendix/mix_layout.h"

namespace vendix {
namespace {

constexpr int heading_lines = 10;
// Lines on a page, heading included, after which the next valued line ends it.
constexpr int page_full = 57;

// Ends a printer line, unless its text reached column 80 and the printer
// line already ended there.
void end_line(console::PrintStream& out) {
  if (out.column() != 1) out.line_end();
}

void print_row(console::PrintStream& out, const PlacedRow& fields) {
  for (const Placed& f : fields) out.at(f.col, f.text);
  end_line(out);
}

void end_page(console::PrintStream& out) {
  out.form_feed();
  out.line_end();
}

class MixReport {
 public:
  MixReport(VendixState& s, console::PrintStream& out)
      : s_(s), out_(out), figures_(s.files), date_(store::short_date(s.services.clock.today())) {}

  // A mix file the disk cannot read throws ReadFailure.
  void print() {
    print_heading();
    // Read under a shared lock: a line being added elsewhere is read whole
    // or not at all.
    store::FileLock lock(s_.mix, store::LockKind::Shared);
    if (!lock.held()) throw store::ReadFailure(lock.status());
    store::MixLineReader lines(s_.mix);
    for (int n = 1; !out_.failed(); ++n) {
      const store::MixLine line = lines.line(n);
      if (line.menu_no() <= 0) break;
      const store::ItemFigures& item = figures_.of(line.menu_no());
      ++lines_on_page_;
      ++totals_.line_count;
      if (!store::is_valued_line(line, item.menu)) {
        // A flagged line counts towards a full page but never ends one.
        out_.at(column::flagged, flagged_line_text);
        end_line(out_);
        continue;
      }
      print_valued(line, item);
      if (lines_on_page_ >= page_full) {
        end_page(out_);
        print_heading();
      }
    }
    print_end();
  }

 private:
  void print_heading() {
    lines_on_page_ = 0;
    for (int k = 0; k < 3; ++k) out_.line_end();
    out_.at(7, "This report uses KOSTRA data defined as of " + date_);
    out_.line_end();
    out_.line_end();
    out_.at(7, "Current File = " + s_.cursors.mix_name);
    out_.line_end();
    for (const PlacedRow& row : column_titles()) print_row(out_, row);
    lines_on_page_ += heading_lines;
  }

  void print_valued(const store::MixLine& line, const store::ItemFigures& item) {
    const store::MixFigures mix = store::mix_figures(line.qty(), item);
    PlacedRow fields{{column::qty, qty_text(line.qty())}};
    for (PlacedRow part : {item_fields(item), mix_fields(mix)})
      fields.insert(fields.end(), part.begin(), part.end());
    print_row(out_, fields);
    totals_.add(mix);
  }

  void print_end() {
    out_.text(std::string(80, '-'));
    end_line(out_);
    out_.at(10, line_count_label);
    out_.print_int(totals_.line_count);
    out_.at(column::totals_label, totals_label_text);
    print_row(out_, total_fields(totals_));
    end_page(out_);
  }

  VendixState& s_;
  console::PrintStream& out_;
  store::ItemFigureCache figures_;
  std::string date_;
  store::MixTotals totals_;
  int lines_on_page_ = 0;
};

}  // namespace

bool print_mix_report(VendixState& s) {
  console::PrintStream out(s.services.printers.printer());
  if (!out.open()) return false;
  MixReport(s, out).print();
  const bool printed = out.close();
  s.cursors.line_number = 1;
  return printed;
}

}  // namespace vendix
