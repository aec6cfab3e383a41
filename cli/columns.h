#pragma once
// Finding a CSV file's columns by their headers. A command lists the fields
// it reads, each with the header spellings it accepts; a header meets a
// spelling when their header keys are equal (case, "_", dots and extra blanks
// aside). --column FIELD="Header" names the header of a field outright.
//
//   std::vector<cli::ColumnSpec> specs = {{"cost", {"cost", "price", "unit price"}}, ...};
//   cli::ColumnOverrides overrides;            // from --column options
//   if (auto bad = cli::parse_column_overrides(column_args, specs, overrides)) ...  // exit 2
//   cli::Columns columns;
//   std::vector<cli::Problem> problems = cli::find_columns(table, specs, overrides, columns);
//   if (!columns.has("cost")) problems.push_back(cli::missing_column(table, specs[0]));
//   const std::string& cost = columns.cell(row, "cost");
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/csv.h"

namespace cli {

struct ColumnSpec {
  std::string field;                   // the field's own name, as --column names it
  std::vector<std::string> spellings;  // headers that mean this field
  // Headers that mean this field only where none of spellings stands (a
  // "Count" column is the quantity only when no "Qty" column is there).
  std::vector<std::string> weak_spellings = {};
};

// field -> header, from "--column FIELD=Header" values.
using ColumnOverrides = std::map<std::string, std::string>;
// Reads the values of the --column options. A value without "=", or naming a
// field no spec has, is a wrong command line: the answer says why.
std::optional<std::string> parse_column_overrides(const std::vector<std::string>& values,
                                                  const std::vector<ColumnSpec>& specs, ColumnOverrides& out);

// Where each field found stands in the header.
class Columns {
 public:
  bool has(const std::string& field) const { return index_.count(field) != 0; }
  std::optional<std::size_t> index(const std::string& field) const;
  // The header text of the field's column ("" when absent).
  const std::string& header(const std::string& field) const;
  // The row's cell of the field ("" when the field or the cell is absent).
  const std::string& cell(const CsvRow& row, const std::string& field) const;
  void set(const std::string& field, std::size_t index, std::string header);

 private:
  std::map<std::string, std::pair<std::size_t, std::string>> index_;
};

// Finds each field of specs in the table's header: the overriding header when
// one is given (its absence is a problem), else the one header that meets a
// spelling. Two headers that both could be a field are a problem (the user
// names one with --column). Fields not found are simply absent: the command
// decides which it needs.
std::vector<Problem> find_columns(const CsvTable& table, const std::vector<ColumnSpec>& specs,
                                  const ColumnOverrides& overrides, Columns& out);
// A header rule's test for the line that names the columns a command needs:
// for each group of needed, at least one of its fields has a column (its
// --column header, or a header that meets one of its spellings).
std::function<bool(const std::vector<std::string>&)> names_needed(const std::vector<ColumnSpec>& specs,
                                                                  const ColumnOverrides& overrides,
                                                                  const std::vector<std::vector<std::string>>& needed);

// A row of totals that point-of-sale reports and price lists end with: its
// first filled field or its name reads "Total", "Totals" or "Grand Total"
// (letter case and a colon aside).
bool is_total_row(const CsvRow& row, const std::string& name);

// "FILE:LINE: no cost column (looked for ...; name it with --column cost=HEADER)"
Problem missing_column(const CsvTable& table, const ColumnSpec& spec);

}  // namespace cli
