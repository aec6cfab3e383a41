// vendix import-sales: a point-of-sale export of item sales written as a mix
// file, exactly as the mix sheet would have written the same quantities.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/data_location.h"
#include "cli/figures.h"
#include "cli/map_file.h"
#include "cli/text.h"
#include "store/mix_files.h"
#include "vendix/commands/mix_name.h"
#include "vendix/commands/sales_commands.h"
#include "vendix/commands/sales_import.h"

namespace vendix::commands {
namespace {

// These fields are filled by CLI11 from the options set up in add_import_sales. header_line stays
// 0 unless --header-line gives a positive line. In that case the header is searched for, as the
// footer text says.
struct ImportSalesOptions {
  std::string csv_file;
  std::string mix_name;
  bool replace = false;
  std::vector<std::string> columns;
  std::optional<std::string> map_file;
  bool skip_unknown = false;
  bool quiet = false;
  long header_line = 0;
  std::optional<std::string> data;
};

// This prefix opens the messages import_sales writes itself to standard error.
constexpr const char* command_name = "vendix import-sales";

// What was written, one line per menu item, on standard output.
void show_lines(std::ostream& out, const std::string& mix_file, const ImportedSales& sales,
                const std::string& csv_file) {
  // The count line picks the singular for exactly one line or one row, for example "JUNE.MIX: 1
  // line from 3 rows of sales.csv".
  out << mix_file << ": " << sales.lines.size() << (sales.lines.size() == 1 ? " line" : " lines") << " from "
      << sales.rows_used << (sales.rows_used == 1 ? " row" : " rows") << " of " << csv_file << "\n";
  out << "        Qty   No. Menu Item Name\n";
  for (const store::MixLine& line : sales.lines) {
    char number[8];
    // The menu number is right-aligned in five columns.
    std::snprintf(number, sizeof number, "%5d", line.menu_no());
    std::string qty = cli::exact_figure(line.qty());
    // The exact quantity is right-aligned in eleven columns. A longer figure is not cut, it only
    // pushes the rest of the line right.
    if (qty.size() < 11) qty.insert(0, 11 - qty.size(), ' ');
    out << qty << " " << number << " " << cli::record_text(line.menu_name()) << "\n";
  }
}

// Usage faults are checked first and exit with exit_bad_usage: the mix name, standard input used
// twice, then the column overrides. After that come the data folder, the map, the CSV rows and the
// write, each failing with exit_bad_input. Nothing is written until every row has been checked.
int import_sales(const ImportSalesOptions& o, const cli::CommandIo& io) {
  const std::optional<std::string> mix_name = mix_name_of(o.mix_name);
  if (!mix_name) {
    io.err << command_name << ": " << not_a_mix_name(o.mix_name) << "\n";
    return cli::exit_bad_usage;
  }
  // Standard input can be read only once, so "-" cannot be given both as the sales file and as the
  // map.
  if (cli::is_standard_input(o.csv_file) && o.map_file && cli::is_standard_input(*o.map_file)) {
    io.err << command_name << ": " << cli::standard_input_once << "\n";
    return cli::exit_bad_usage;
  }
  cli::ColumnOverrides overrides;
  // Each FIELD="Header" is checked against the fields of sales_columns(). An unknown field or a
  // malformed pair is a usage fault.
  if (std::optional<std::string> bad = cli::parse_column_overrides(o.columns, sales_columns(), overrides)) {
    io.err << command_name << ": " << *bad << "\n";
    return cli::exit_bad_usage;
  }
  // A code column is useful only through a map, so naming its header without --map is refused.
  if (overrides.count("code") != 0 && !o.map_file) {
    io.err << command_name
           << ": --column code=... names a column of the till's own codes, which are read only "
              "through --map FILE\n";
    return cli::exit_bad_usage;
  }
  // A till's codes mean nothing without the kitchen's map: without one, a
  // code column is no column of this file.
  std::vector<cli::ColumnSpec> specs;
  // Without a map the code spec is dropped, so no header is ever taken as the till's code column.
  for (const cli::ColumnSpec& spec : sales_columns())
    if (spec.field != "code" || o.map_file) specs.push_back(spec);

  store::DataFiles files(io.drives);
  if (std::optional<cli::Problem> bad =
          cli::open_data(o.data, files, cli::DataFilesWanted::MustExist, cli::DataFilesOf::SalesMix)) {
    cli::report(io.err, {*bad});
    return cli::exit_bad_input;
  }
  cli::NumberMap map;
  if (o.map_file) {
    if (std::vector<cli::Problem> bad = cli::read_map_file(*o.map_file, map); !bad.empty()) {
      cli::report(io.err, bad);
      return cli::exit_bad_input;
    }
  }

  // The rows are added up as they are read: the file is never held whole.
  const cli::CsvHeaderRule rule{o.header_line,
                                cli::names_needed(specs, overrides, sales_header_needs(o.map_file.has_value()))};
  // read_csv_rows fills head. Its file name is later used for the total-rows message.
  cli::CsvTable head;
  cli::Columns columns;
  std::vector<cli::Problem> header_problems;
  // The reader is built in on_header only once the header passes. on_row therefore relies on rows
  // being handed over only after on_header has returned true.
  std::optional<SalesReader> reader;
  cli::CsvHandlers handlers;
  handlers.on_header = [&](const cli::CsvTable& h) {
    header_problems = cli::find_columns(h, specs, overrides, columns);
    if (!header_problems.empty()) return false;
    // A row must be able to name its menu item, so at least one of the number, name or code
    // columns has to be found.
    if (!columns.has("number") && !columns.has("name") && !columns.has("code")) {
      std::string what =
          "no number or name column; name one with --column number=\"Header\" or --column name=\"Header\"";
      // The hint is added only when the header does hold a column that the code spec would match.
      // Without --map that column was left out of specs.
      if (cli::names_needed(sales_columns(), overrides, {{"code"}})(h.header))
        what += " (a column of the till's own codes is read only through --map FILE)";
      header_problems.push_back({h.file, h.header_line, what});
    }
    // The quantity comes from a quantity column or a net quantity column. With neither, the
    // missing column is reported as sales_columns()[3].
    if (!columns.has("quantity") && !columns.has("net quantity"))
      header_problems.push_back(cli::missing_column(h, sales_columns()[3]));
    if (!header_problems.empty()) return false;
    // skip_unknown decides whether a row that names no menu item is skipped or counted as a fault.
    reader.emplace(h, columns, map, files, o.skip_unknown);
    return true;
  };
  handlers.on_row = [&](const cli::CsvRow& row) { reader->row(row); };
  if (std::optional<cli::Problem> bad = cli::read_csv_rows(o.csv_file, rule, head, handlers)) {
    cli::report(io.err, {*bad});
    return cli::exit_bad_input;
  }
  // A rejected header does not come back from read_csv_rows as a problem, so the problems
  // on_header collected are checked on their own here.
  if (!header_problems.empty()) {
    cli::report(io.err, header_problems);
    return cli::exit_bad_input;
  }
  // finish returns the lines added up per menu item. Any fault in any row stops the import before
  // the mix is touched. more_problems counts the faults beyond those listed.
  const ImportedSales sales = reader->finish();
  if (!sales.problems.empty()) {
    cli::report(io.err, sales.problems);
    if (sales.more_problems > 0) io.err << "... and " << sales.more_problems << " more rows with faults\n";
    io.err << "Nothing was written.\n";
    return cli::exit_bad_input;
  }

  const std::string mix_file = store::mix_file_name(*mix_name);
  const std::string shown = files.data_path() + cli::record_text(mix_file);
  const store::HostPath where = files.host_path(mix_file);
  if (where.error != 0) {
    cli::report(io.err, {{shown, 0, std::strerror(where.error)}});
    return cli::exit_bad_input;
  }
  // With no file locks the import warns and goes on, rather than failing.
  if (store::keeps_no_locks(files))
    io.err << command_name << ": the data files lie where no file locks are kept; going on unlocked\n";
  // The mix as found now; it is replaced only while it is still this file.
  store::PathStat found;
  // The stat taken now goes to write_mix_file, so an existing mix is replaced only while it is
  // still the file seen here.
  if (const store::Status looked = files.env()->stat(where.path, found); !looked.ok()) {
    cli::report(io.err, {{shown, 0, looked.reason()}});
    return cli::exit_bad_input;
  }
  const bool existed = found.kind != store::PathKind::Missing;
  // Without --replace an existing mix is refused before anything is written.
  if (existed && !o.replace) {
    io.err << shown << ": the mix " << o.mix_name
           << " exists already; --replace writes over it. Nothing was written.\n";
    return cli::exit_bad_input;
  }
  // Even with --replace, a name held by something other than a regular file is not written over.
  if (existed && found.kind != store::PathKind::Regular) {
    cli::report(io.err, {{shown, 0, "is not a mix file; nothing was written"}});
    return cli::exit_bad_input;
  }
  // Passing nullopt when no file existed makes the write expect the name to be free. Each race
  // between this stat and the write comes back as its own outcome.
  const store::MixWrite written = store::write_mix_file(
      where.path, sales.lines, existed ? std::optional<store::PathStat>(found) : std::nullopt, *files.env());
  switch (written.outcome) {
    case store::MixWriteOutcome::written:
      break;
    // Another run made the mix after the stat said it was missing.
    case store::MixWriteOutcome::exists_already:
      io.err << shown << ": the mix " << o.mix_name
             << " was made by another run meanwhile; --replace writes over it. Nothing was written.\n";
      return cli::exit_bad_input;
    case store::MixWriteOutcome::deleted_meanwhile:
      io.err << shown << ": the mix " << o.mix_name << " was deleted meanwhile. Nothing was written.\n";
      return cli::exit_bad_input;
    case store::MixWriteOutcome::replaced_meanwhile:
      io.err << shown << ": the mix " << o.mix_name << " was written by another run meanwhile. Nothing was written.\n";
      return cli::exit_bad_input;
    // renamed tells whether the new file had already taken the name. If so the mix is in place but
    // may not be on the disk yet; if not, the old state is left.
    case store::MixWriteOutcome::failed:
      cli::report(io.err,
                  {{shown, 0,
                    written.renamed ? "was written but may not be on the disk yet (" + written.status.reason() + ")"
                                    : "could not be written (" + written.status.reason() + "); nothing was changed"}});
      return cli::exit_bad_input;
  }
  // Skipped rows are listed only after a successful write, and --quiet silences them. The total
  // rows and the warnings are still shown.
  if (!o.quiet) {
    for (const cli::Problem& p : sales.skipped) io.err << cli::to_text(p) << " (row skipped)\n";
    if (sales.more_skipped > 0) io.err << "... and " << sales.more_skipped << " more rows skipped\n";
  }
  cli::say_total_rows(io.err, head.file, sales.total_rows);
  // Only this summary goes to standard output; everything else goes to standard error.
  show_lines(io.out, shown, sales, o.csv_file);
  cli::report(io.err, sales.warnings);
  return cli::exit_ok;
}

}  // namespace

// As in add_engineer, the shared options object is filled by CLI11 before the callback runs
// import_sales.
void add_import_sales(cli::Program& program, const cli::CommandIo& io) {
  auto o = std::make_shared<ImportSalesOptions>();
  CLI::App& cmd = program.add_command(
      "import-sales",
      "Writes a mix file from a point-of-sale export of item sales (CSV with a header row), as if the quantities "
      "had been typed on the mix sheet: one line per menu item in the order first met, several rows of one item "
      "added up.",
      [o, &io] { return import_sales(*o, io); });
  cmd.add_option("file", o->csv_file, "The sales file (CSV); - reads standard input")->required();
  cmd.add_option("mixname", o->mix_name, "The mix to write: at most 8 characters, as on the file list screen")
      ->required();
  cmd.add_flag("--replace", o->replace, "Write over a mix of that name (otherwise it is refused)");
  // --column may be repeated. Each use takes one value and all of them are kept.
  cmd.add_option("--column", o->columns,
                 "FIELD=\"Header\": the header of a field (number, name or quantity) when it is none of the "
                 "usual ones; may be given for each field")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cmd.add_option("--map", o->map_file,
                 "A CSV file of two columns: a point-of-sale code or name, and the menu item number it stands for "
                 "(- reads standard input)");
  // PositiveNumber refuses 0 and below, so 0 is left to mean that no line was given.
  cmd.add_option("--header-line", o->header_line,
                 "The line the header row stands on (otherwise the first line that names the columns)")
      ->check(CLI::PositiveNumber);
  cmd.add_flag("--skip-unknown", o->skip_unknown,
               "Import the rows that name a menu item and list the others on standard error (otherwise a row "
               "that names none is an error)");
  cmd.add_flag("-q,--quiet", o->quiet, "Do not list the skipped rows on standard error");
  cli::add_data_option(cmd, o->data);
  cmd.footer(
      "Columns are found by their headers, in any letter case, on the first line that\n"
      "names them (title lines above are passed over; --header-line N says which).\n"
      "The separator is \",\", \";\" or a tab; a \";\" file writes decimals with a comma\n"
      "(2,5). A row names its menu item by name (letter case aside: Jalape\u00f1o finds\n"
      "JALAPE\u00d1O), by a column plainly of menu item numbers (number, no., menu item\n"
      "number), or by a till's code (PLU, SKU, code, item number, ...), which is read\n"
      "only through --map. A row whose number or code and name name two menu items\n"
      "is an error. The quantity is Qty, Sold, Item Qty, Qty Sold and the like, or\n"
      "Net Quantity where it stands; a Refunded column is subtracted, and so is a row\n"
      "whose type is Refund, Return or Void. A line that adds up below nothing is\n"
      "written with a warning. A quantity must be less than 1,000,000. Total rows are\n"
      "passed over. Every row is checked before anything is written: any fault is\n"
      "shown as FILE:LINE: what is wrong, and nothing is written.\n"
      "The mix is written whole beside the old one and renamed over it: killed at\n"
      "any moment, the import leaves the old mix or the new one, never a part.");
}

}  // namespace vendix::commands
