#pragma once
// kostra import-costs FILE.csv [--apply] [--map FILE.csv] [--skip-unknown]
//                              [--column FIELD="Header"]... [--data PATH]
//
// Reads new purchase-unit costs from a supplier's price list and shows what
// would change: the ingredients with their old and new costs, then the menu
// items whose food cost moves. With --apply each changed ingredient gets its
// new cost and today's cost date, as the ingredient editor saves them, and
// the cost history gains a record for each. Every row is checked before
// anything is written.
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
  std::vector<std::string> columns;  // FIELD=Header
  std::optional<std::string> data;
};

// The fields a price list is read by, with the header spellings accepted.
const std::vector<cli::ColumnSpec>& price_list_columns();

void add_import_costs(cli::Program& program, ImportCostsOptions& options, const cli::CommandIo& io);
int import_costs(const ImportCostsOptions& options, const cli::CommandIo& io);

}  // namespace kostra::commands
