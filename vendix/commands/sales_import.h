#pragma once
// Item sales from a point-of-sale CSV export turned into the lines of a mix
// file. Each row names a menu item by its name, by a till code the kitchen's
// map ties to one, or by a column that plainly holds menu item numbers, and
// gives a quantity sold; the rows of one menu item are added up into one
// line, in the order the items are first met. A row whose readings name two
// different menu items is an error, never a guess. Refunds and voids
// subtract. Every row is checked before anything is written.
#include <string>
#include <vector>

#include "cli/columns.h"
#include "cli/command_line.h"
#include "cli/csv.h"
#include "cli/figures.h"
#include "cli/map_file.h"
#include "cli/text.h"
#include "store/data_files.h"
#include "store/numbering.h"
#include "store/records.h"

namespace vendix::commands {

// The fields a sales file gives, each with the header spellings taken for
// it: number (a menu item number, only from a column plainly named so),
// code (a till's own code: PLU, SKU, ..., read only through the map), name,
// quantity, net quantity (taken before quantity where both stand), refunded
// (subtracted from the quantity) and type (a row of type refund, return or
// void subtracts).
const std::vector<cli::ColumnSpec>& sales_columns();
// The fields a header must give to be the header: a quantity, and a number
// or a name (or a code, with a map).
std::vector<std::vector<std::string>> sales_header_needs(bool with_map);

struct ImportedSales {
  std::vector<store::MixLine> lines;   // written as the mix sheet writes them
  std::vector<cli::Problem> problems;  // any problem: nothing is written
  long more_problems = 0;              // problems past the first 1,000, counted only
  std::vector<cli::Problem> skipped;   // rows no menu item matches (with skip_unknown)
  long more_skipped = 0;               // skipped rows past the first 1,000, counted only
  std::vector<cli::Problem> warnings;  // lines that add up to less than nothing
  std::vector<long> total_rows;        // lines of "Total" rows passed over
  long rows_used = 0;                  // data rows that went into the lines
};

// Reads the data rows of a sales file one at a time, adding them up as they
// come. Without skip_unknown a row that matches no menu item is a problem
// like any other; with it, the row is left out and named in skipped.
class SalesReader {
 public:
  SalesReader(const cli::CsvTable& head, const cli::Columns& columns, const cli::NumberMap& map,
              const store::DataFiles& files, bool skip_unknown);
  void row(const cli::CsvRow& row);
  ImportedSales finish();

 private:
  struct Reading;
  Reading match(const cli::CsvRow& row) const;
  std::string item_name(int n) const;
  void problem(long line, std::string what);

  const cli::CsvTable& head_;
  const cli::Columns& columns_;
  const cli::NumberMap& map_;
  const store::DataFiles& files_;
  bool skip_unknown_;
  cli::DecimalMark mark_;
  store::ItemFile menu_;
  cli::NameIndex names_;
  std::vector<int> line_of_item_;  // menu item number -> index in lines + 1 (0: none yet)
  std::vector<double> totals_;     // parallel to lines
  std::vector<bool> too_large_;    // parallel to lines: said once
  ImportedSales out_;
};

// The lines of a sales table whose rows are held and whose columns are found.
ImportedSales read_sales(const cli::CsvTable& table, const cli::Columns& columns, const cli::NumberMap& map,
                         const store::DataFiles& files, bool skip_unknown);

}  // namespace vendix::commands
