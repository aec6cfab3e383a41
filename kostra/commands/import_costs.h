#pragma once
// kostra import-costs FILE.csv [--apply [--accept-jumps]] [--map FILE.csv]
//                              [--skip-unknown] [--skip-unpriced]
//                              [--max-rise PCT] [--max-fall PCT] [--header-line N]
//                              [--column FIELD="Header"]... [--data PATH]
//
// Reads new purchase-unit costs from a supplier's price list and shows what
// would change: the ingredients with their old and new costs, then the menu
// items whose food cost moves. With --apply each changed ingredient gets its
// new cost and today's cost date, as the ingredient editor saves them, and
// the cost history gains a record for each. Every row is checked before
// anything is written; a cost that moves by more than the limits is marked
// CHECK and saved only with --accept-jumps.
#include <optional>
#include <string>
#include <vector>

#include "cli/columns.h"
#include "cli/command_line.h"

namespace kostra::commands {

struct ImportCostsOptions {
  std::string file;
  bool apply = false;
  std::optional<std::string> map;
  bool skip_unknown = false;
  bool quiet = false;                // the skipped rows are not listed
  bool skip_unpriced = false;        // rows without a cost are passed over with a warning
  bool accept_jumps = false;         // --apply saves costs marked CHECK too
  double max_rise = 200;             // percent: a larger rise is marked CHECK
  double max_fall = 66;              // percent: a larger fall is marked CHECK
  long header_line = 0;              // 0: the first line that names the columns
  std::vector<std::string> columns;  // FIELD=Header
  std::optional<std::string> data;
};

// The fields a price list is read by, with the header spellings accepted.
const std::vector<cli::ColumnSpec>& price_list_columns();

void add_import_costs(cli::Program& program, ImportCostsOptions& options, const cli::CommandIo& io);
int import_costs(const ImportCostsOptions& options, const cli::CommandIo& io);

}  // namespace kostra::commands
