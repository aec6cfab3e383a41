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

struct ImportSalesOptions {
  std::string csv_file;
  std::string mix_name;
  bool replace = false;
  std::vector<std::string> columns;
  std::optional<std::string> map_file;
  bool skip_unknown = false;
  std::optional<std::string> data;
};

constexpr const char* command_name = "vendix import-sales";

// What was written, one line per menu item, on standard output.
void show_lines(std::ostream& out, const std::string& mix_file, const ImportedSales& sales,
                const std::string& csv_file) {
  out << mix_file << ": " << sales.lines.size() << (sales.lines.size() == 1 ? " line" : " lines") << " from "
      << sales.rows_used << (sales.rows_used == 1 ? " row" : " rows") << " of " << csv_file << "\n";
  out << "        Qty   No. Menu Item Name\n";
  for (const store::MixLine& line : sales.lines) {
    char number[8];
    std::snprintf(number, sizeof number, "%5d", line.menu_no());
    std::string qty = cli::exact_figure(line.qty());
    if (qty.size() < 11) qty.insert(0, 11 - qty.size(), ' ');
    out << qty << " " << number << " " << cli::record_text(line.menu_name()) << "\n";
  }
}

int import_sales(const ImportSalesOptions& o, const cli::CommandIo& io) {
  const std::optional<std::string> mix_name = mix_name_of(o.mix_name);
  if (!mix_name) {
    io.err << command_name << ": " << not_a_mix_name(o.mix_name) << "\n";
    return cli::exit_bad_usage;
  }
  cli::ColumnOverrides overrides;
  if (std::optional<std::string> bad = cli::parse_column_overrides(o.columns, sales_columns(), overrides)) {
    io.err << command_name << ": " << *bad << "\n";
    return cli::exit_bad_usage;
  }

  store::DataFiles files(io.drives);
  if (std::optional<cli::Problem> bad =
          cli::open_data(o.data, files, cli::DataFilesWanted::MustExist, cli::DataFilesOf::SalesMix)) {
    cli::report(io.err, {*bad});
    return cli::exit_bad_input;
  }
  cli::CsvTable table;
  if (std::optional<cli::Problem> bad = cli::read_csv_file(o.csv_file, table)) {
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
  cli::Columns columns;
  if (std::vector<cli::Problem> bad = cli::find_columns(table, sales_columns(), overrides, columns); !bad.empty()) {
    cli::report(io.err, bad);
    return cli::exit_bad_input;
  }
  const ImportedSales sales = read_sales(table, columns, map, files, o.skip_unknown);
  if (!sales.problems.empty()) {
    cli::report(io.err, sales.problems);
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
  if (store::keeps_no_locks(files))
    io.err << command_name << ": the data files lie where no file locks are kept; going on unlocked\n";
  // The mix as found now; it is replaced only while it is still this file.
  store::PathStat found;
  if (const store::Status looked = files.env()->stat(where.path, found); !looked.ok()) {
    cli::report(io.err, {{shown, 0, looked.reason()}});
    return cli::exit_bad_input;
  }
  const bool existed = found.kind != store::PathKind::Missing;
  if (existed && !o.replace) {
    io.err << shown << ": the mix " << o.mix_name
           << " exists already; --replace writes over it. Nothing was written.\n";
    return cli::exit_bad_input;
  }
  if (existed && found.kind != store::PathKind::Regular) {
    cli::report(io.err, {{shown, 0, "is not a mix file; nothing was written"}});
    return cli::exit_bad_input;
  }
  const store::MixWrite written = store::write_mix_file(
      where.path, sales.lines, existed ? std::optional<store::PathStat>(found) : std::nullopt, *files.env());
  switch (written.outcome) {
    case store::MixWriteOutcome::written:
      break;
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
    case store::MixWriteOutcome::failed:
      cli::report(io.err, {{shown, 0,
                            written.renamed ? "was written but may not be on the disk yet (" +
                                                  written.status.reason() + ")"
                                            : "could not be written (" + written.status.reason() +
                                                  "); nothing was changed"}});
      return cli::exit_bad_input;
  }
  for (const cli::Problem& p : sales.skipped) io.err << cli::to_text(p) << " (row skipped)\n";
  show_lines(io.out, shown, sales, o.csv_file);
  return cli::exit_ok;
}

}  // namespace

void add_import_sales(cli::Program& program, const cli::CommandIo& io) {
  auto o = std::make_shared<ImportSalesOptions>();
  CLI::App& cmd = program.add_command(
      "import-sales",
      "Writes a mix file from a point-of-sale export of item sales (CSV with a header row), as if the quantities "
      "had been typed on the mix sheet: one line per menu item in the order first met, several rows of one item "
      "added up.",
      [o, &io] { return import_sales(*o, io); });
  cmd.add_option("file", o->csv_file, "The sales file (CSV)")->required();
  cmd.add_option("mixname", o->mix_name, "The mix to write: at most 8 characters, as on the file list screen")
      ->required();
  cmd.add_flag("--replace", o->replace, "Write over a mix of that name (otherwise it is refused)");
  cmd.add_option("--column", o->columns,
                 "FIELD=\"Header\": the header of a field (number, name or quantity) when it is none of the "
                 "usual ones; may be given for each field")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cmd.add_option("--map", o->map_file,
                 "A CSV file of two columns: a point-of-sale code or name, and the menu item number it stands for");
  cmd.add_flag("--skip-unknown", o->skip_unknown,
               "Import the rows that name a menu item and list the others on standard error (otherwise a row "
               "that names none is an error)");
  cli::add_data_option(cmd, o->data);
  cmd.footer(
      "Columns are found by their headers, in any letter case: the menu item number\n"
      "(number, plu, item number), its name (name, item, item name, menu item) and\n"
      "the quantity sold (quantity, qty, items sold, sold, count); other columns are\n"
      "left alone. Where a row has a number (or a code the map ties to one), the\n"
      "number decides and the name is only shown in messages; a name must be that of\n"
      "one live menu item, letter case and trailing blanks aside. A quantity may be\n"
      "fractional, zero or negative. Every row is checked before anything is written:\n"
      "any fault is shown as FILE:LINE: what is wrong, and nothing is written.\n"
      "The mix is written whole beside the old one and renamed over it: killed at\n"
      "any moment, the import leaves the old mix or the new one, never a part.");
}

}  // namespace vendix::commands
