#pragma once
// Item sales from a point-of-sale CSV export turned into the lines of a mix
// file. Each row names a menu item by number (or a code the kitchen's map
// ties to one) or by name, and a quantity sold; the rows of one menu item are
// added up into one line, in the order the items are first met. Every row is
// checked before anything is written.
#include <string>
#include <vector>

#include "cli/columns.h"
#include "cli/command_line.h"
#include "cli/csv.h"
#include "cli/map_file.h"
#include "store/data_files.h"
#include "store/records.h"

namespace vendix::commands {

// The fields a sales file gives, each with the header spellings taken for it.
const std::vector<cli::ColumnSpec>& sales_columns();

struct ImportedSales {
  std::vector<store::MixLine> lines;  // written as the mix sheet writes them
  std::vector<cli::Problem> problems;  // any problem: nothing is written
  std::vector<cli::Problem> skipped;   // rows no menu item matches (with skip_unknown)
  long rows_used = 0;                  // data rows that went into the lines
};

// The lines of a sales table whose columns are found already. Without
// skip_unknown a row that matches no menu item is a problem like any other;
// with it, the row is left out and named in skipped.
ImportedSales read_sales(const cli::CsvTable& table, const cli::Columns& columns, const cli::NumberMap& map,
                         const store::DataFiles& files, bool skip_unknown);

}  // namespace vendix::commands
