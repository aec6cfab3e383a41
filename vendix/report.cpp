#include "vendix/report.h"

#include <string>

#include "console/pager.h"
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
// The end of the report: the rule and the totals line.
constexpr int end_lines = 2;

// Ends a printer line, unless its text reached column 80 and the printer
// line already ended there.
void end_line(console::PrintStream& out) {
  if (out.column() != 1) out.line_end();
}

void print_row(console::PrintStream& out, const PlacedRow& fields) {
  for (const Placed& f : fields) out.at(f.col, f.text);
  end_line(out);
}

class MixReport {
 public:
  // A page ends with a form feed and a line end; the end of the report is
  // printed wherever the last page stands, and ends that page.
  MixReport(VendixState& s, console::PrintStream& out)
      : s_(s),
        out_(out),
        pager_(out, {.full_at = page_full, .line_end_after_form_feed = true},
               {heading_lines, [this](console::PrintStream&) { print_heading(); }}),
        figures_(s.files),
        date_(store::short_date(s.services.clock.today())) {}

  // A mix file the disk cannot read throws ReadFailure.
  void print() {
    pager_.heading_now();
    // Read under a shared lock: a line being added elsewhere is read whole
    // or not at all.
    store::FileLock lock(s_.mix, store::LockKind::Shared);
    if (!lock.held()) throw store::ReadFailure(lock.status());
    store::MixLineReader lines(s_.mix);
    for (int n = 1; !out_.failed(); ++n) {
      const store::MixLine line = lines.line(n);
      if (line.menu_no() <= 0) break;
      const store::ItemFigures& item = figures_.of(line.menu_no());
      ++totals_.line_count;
      if (!store::is_valued_line(line, item.menu)) {
        // A flagged line counts towards a full page but never ends one.
        pager_.block(
            1,
            [&] {
              out_.at(column::flagged, flagged_line_text);
              end_line(out_);
            },
            console::Pager::Ends::Never);
        continue;
      }
      pager_.block(1, [&] { print_valued(line, item); });
    }
    pager_.block(
        end_lines, [&] { print_end(); }, console::Pager::Ends::Never);
    pager_.finish();
  }

 private:
  void print_heading() {
    for (int k = 0; k < 3; ++k) out_.line_end();
    out_.at(7, "This report uses KOSTRA data defined as of " + date_);
    out_.line_end();
    out_.line_end();
    out_.at(7, "Current File = " + s_.cursors.mix_name);
    out_.line_end();
    for (const PlacedRow& row : column_titles()) print_row(out_, row);
  }

  void print_valued(const store::MixLine& line, const store::ItemFigures& item) {
    const store::MixFigures mix = store::mix_figures(line.qty(), item);
    PlacedRow fields{{column::qty, qty_text(line.qty())}};
    for (PlacedRow part : {item_fields(item), mix_fields(mix)}) fields.insert(fields.end(), part.begin(), part.end());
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
  }

  VendixState& s_;
  console::PrintStream& out_;
  console::Pager pager_;
  store::ItemFigureCache figures_;
  std::string date_;
  store::MixTotals totals_;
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
