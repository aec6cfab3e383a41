// vendix engineer: the menu engineering worksheet of a mix, on standard
// output as text, CSV or JSON, or on the printer.
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/data_location.h"
#include "cli/text.h"
#include "console/cp437.h"
#include "store/mix_files.h"
#include "store/whole_file.h"
#include "vendix/commands/menu_engineering.h"
#include "vendix/commands/mix_name.h"
#include "vendix/commands/sales_commands.h"
#include "vendix/commands/worksheet_output.h"

namespace vendix::commands {
namespace {

// CLI11 fills these from the command line, and engineer reads them once parsing is done.
// department and all cannot both be set, because add_engineer makes --department exclude --all.
// format stays "text" unless --format names csv or json.
struct EngineerOptions {
  std::string mix_name;
  std::optional<std::string> department;
  bool all = false;
  std::string format = "text";
  bool print = false;
  std::optional<std::string> data;
};

// This prefix opens every message engineer writes to standard error, apart from the problems
// passed to cli::report.
constexpr const char* command_name = "vendix engineer";

// Each block on a page of its own, with the printer line rules.
bool print_blocks(console::Printer& printer, const std::vector<TextBlock>& blocks) {
  console::PrintStream out(printer);
  // If the stream cannot open, nothing is written and the caller reports printer.problem() and
  // printer.where().
  if (!out.open()) return false;
  for (const TextBlock& block : blocks) {
    for (const std::string& line : block) {
      out.text(line);
      // A line of 80 columns has ended at its last column already.
      if (line.empty() || out.column() != 1) out.line_end();
    }
    // Each block ends with a form feed and then a line end, the last block too, so every worksheet
    // starts on a fresh page.
    out.form_feed();
    out.line_end();
  }
  // The answer is whatever close reports, so a failure met while the job is closed also counts as
  // a failed print.
  return out.close();
}

void write_text(std::ostream& out, const std::vector<TextBlock>& blocks) {
  // Blocks are parted by one empty line, and each line goes from CP437 to UTF-8 for the terminal.
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (b > 0) out << "\n";
    for (const std::string& line : blocks[b]) out << console::cp437_to_utf8(line) << "\n";
  }
}

// The lines of the mix, or the problem met on the way.
std::optional<cli::Problem> read_mix(const store::DataFiles& files, const std::string& mix_name,
                                     std::vector<store::MixLine>& lines) {
  const std::string mix_file = store::mix_file_name(mix_name);
  const std::string shown = files.data_path() + cli::record_text(mix_file);
  const store::HostPath where = files.host_path(mix_file);
  if (where.error != 0) return cli::Problem{shown, 0, std::strerror(where.error)};
  // A missing mix is told apart from an unreadable one and names the folder searched, or "the
  // current folder" when the data path is empty.
  if (!store::path_exists(where.path))
    return cli::Problem{shown, 0,
                        "no mix " + cli::record_text(mix_name) + " in " +
                            (files.data_path().empty() ? std::string("the current folder") : files.data_path())};
  // Opened for reading only and read under a shared lock: the mix as one
  // writer left it, also on a read-only folder.
  if (const store::Status read = store::read_mix_file(where.path, lines, *files.env()); !read.ok())
    return cli::Problem{shown, 0, std::string("could not be read (") + read.reason() + ")"};
  // No problem means lines now holds the mix.
  return std::nullopt;
}

// The checks run in order: the mix name, then --print against --format, then the data folder, then
// the mix. Each one that fails returns before anything reaches standard output. Usage faults exit
// with exit_bad_usage and data faults with exit_bad_input.
int engineer(const EngineerOptions& o, const cli::CommandIo& io, console::PrinterFactory& printers) {
  const std::optional<std::string> mix_name = mix_name_of(o.mix_name);
  if (!mix_name) {
    io.err << command_name << ": " << not_a_mix_name(o.mix_name) << "\n";
    return cli::exit_bad_usage;
  }
  // Only the text form can be printed, so --print together with csv or json is refused.
  if (o.print && o.format != "text") {
    io.err << command_name << ": --print prints the text form; leave out --format " << o.format << "\n";
    return cli::exit_bad_usage;
  }
  store::DataFiles files(io.drives);
  // The data folder is opened read-only and must already hold the sales-mix files.
  if (std::optional<cli::Problem> bad = cli::open_data(o.data, files, cli::DataFilesWanted::MustExist,
                                                       cli::DataFilesOf::SalesMix, cli::DataAccess::ReadOnly)) {
    cli::report(io.err, {*bad});
    return cli::exit_bad_input;
  }
  std::vector<store::MixLine> lines;
  if (std::optional<cli::Problem> bad = read_mix(files, *mix_name, lines)) {
    cli::report(io.err, {*bad});
    return cli::exit_bad_input;
  }

  // Without --all or --department the Scope keeps its default kind. --department replaces the
  // whole scope and takes the name as it was typed.
  Scope scope;
  if (o.all) scope.kind = Scope::Kind::WholeMix;
  if (o.department) scope = {Scope::Kind::OneDepartment, *o.department};
  const Worksheet sheet = engineer_mix(lines, files, scope);
  // A department with no valued line gives no analysis, and that is reported as an error so no
  // empty worksheet is printed.
  if (scope.kind == Scope::Kind::OneDepartment && sheet.analyses.empty()) {
    io.err << command_name << ": the mix " << o.mix_name << " has no valued line of a menu item in department "
           << *o.department << "\n";
    return cli::exit_bad_input;
  }

  // The heading carries the checked mix name and the date from io.clock, not the name as it was
  // typed.
  const WorksheetHeading heading{*mix_name, io.clock.today()};
  if (o.format == "csv") {
    for (const std::vector<std::string>& row : worksheet_csv_rows(sheet)) io.out << cli::csv_line(row);
  } else if (o.format == "json") {
    io.out << worksheet_json(sheet, heading);
  } else if (o.print) {
    console::Printer& printer = printers.printer();
    if (!print_blocks(printer, worksheet_text(sheet, heading))) {
      const std::string why = printer.problem();
      // The printer's own reason is added only when it is not empty.
      io.err << command_name << ": the printer failed (" << printer.where() << ")" << (why.empty() ? "" : ": " + why)
             << "; the worksheet was not printed whole\n";
      return cli::exit_bad_input;
    }
    // Where the job went: the file it was added to, the PDF file, the command.
    io.err << "The worksheet of " << o.mix_name << " went to " << printer.where() << ".\n";
  } else {
    write_text(io.out, worksheet_text(sheet, heading));
  }
  return cli::exit_ok;
}

}  // namespace

// The options object is shared between this function and the callback. The callback runs after
// CLI11 has filled it, so engineer sees the parsed values.
void add_engineer(cli::Program& program, const cli::CommandIo& io, console::PrinterFactory& printers) {
  auto o = std::make_shared<EngineerOptions>();
  CLI::App& cmd = program.add_command(
      "engineer",
      "The menu engineering worksheet of a mix: per menu item the number sold, its share of the items sold "
      "(menu mix %), food cost, price, contribution margin and their totals, rated against the analysis and "
      "classed STAR, PLOWHORSE, PUZZLE or DOG, with what each class calls for. The mix is valued from today's "
      "menu items, recipes and ingredients, as the mix report values it.",
      [o, &io, &printers] { return engineer(*o, io, printers); });
  cmd.add_option("mixname", o->mix_name, "The mix, as named on the file list screen")->required();
  CLI::Option* dept = cmd.add_option("--department", o->department,
                                     "Only this menu department (letter case and trailing blanks aside)");
  CLI::Option* all = cmd.add_flag("--all", o->all, "The whole mix in one analysis");
  // Giving both options is refused at parse time, before engineer runs.
  dept->excludes(all);
  cmd.add_option("--format", o->format,
                 "text (80 columns, the default; a figure too wide for its column shows as %###), csv or json "
                 "(every figure unrounded; null in JSON where a figure is not a number)")
      ->check(CLI::IsMember({"text", "csv", "json"}));
  cmd.add_flag("--print", o->print,
               "Send the text to the printer (the KOSTRA_PRINTER setting), a page a worksheet, and say where it went");
  // This adds the option that names the data folder, which cli::open_data then uses.
  cli::add_data_option(cmd, o->data);
  cmd.footer(
      "Without --department or --all there is one worksheet per menu department that\n"
      "has lines in the mix, since items compete within their own category.\n"
      "Ratings: the contribution margin (price - food cost) is HIGH when above the\n"
      "average margin (the total margin / the items sold); the menu mix is HIGH when\n"
      "the item's share of the items sold is at or above the popularity threshold,\n"
      "70 % of an even share (70 % / the number of items). STAR: both high;\n"
      "PLOWHORSE: popular, low margin; PUZZLE: high margin, not popular; DOG: both\n"
      "low.\n"
      "An item whose lines add up to zero sold, or to fewer than zero (more returned\n"
      "than sold), stays in the analysis: it counts as an item for the threshold, its\n"
      "share is zero or negative and so never popular, which makes it a DOG or a\n"
      "PUZZLE by its margin, and its quantities, revenue, food cost and margin count\n"
      "in the totals as on the mix report. When an analysis sells zero or fewer items\n"
      "in all, every share and the average margin are 0.\n"
      "Lines whose menu item was deleted or renamed since they were entered are\n"
      "listed apart, flagged as on the mix report, and left out of every analysis.");
}

}  // namespace vendix::commands
