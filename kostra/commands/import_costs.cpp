#include "kostra/commands/import_costs.h"

#include <algorithm>
#include <map>

#include "cli/csv.h"
#include "cli/data_location.h"
#include "cli/figures.h"
#include "cli/map_file.h"
#include "cli/text.h"
#include "kostra/commands/menu_effects.h"
#include "kostra/commands/report_text.h"
#include "store/cost_history.h"
#include "store/costing.h"
#include "store/numbering.h"

namespace kostra::commands {

const std::vector<cli::ColumnSpec>& price_list_columns() {
  static const std::vector<cli::ColumnSpec> specs = {
      {"number",
       {"number", "inventory number", "inventory item number", "inventory no", "inventory #", "inv number", "inv no",
        "inv #", "kostra number", "kostra #"}},
      {"code",
       {"code", "item code", "item #", "item no", "item number", "sku", "product code", "product #", "product no",
        "supplier code", "supplier item #", "vendor code", "vendor item #", "catalog #", "catalog no", "part #",
        "part no", "upc"}},
      {"name",
       {"name", "description", "item", "product", "item description", "product description", "item name",
        "product name", "ingredient", "desc"}},
      {"cost",
       {"cost", "new cost", "price", "unit price", "case price", "cost price", "unit cost", "case cost", "net price",
        "price each"}},
  };
  return specs;
}

namespace {

constexpr int highest_ingredient = 998;

// A row of the price list matched to a live ingredient.
struct PricedRow {
  long line = 0;
  int number = 0;
  float cost = 0;  // the new cost, held as a single
};

// One ingredient whose cost changes.
struct CostUpdate {
  int number = 0;
  std::string name;
  float old_cost = 0, new_cost = 0;
};

// How a row names its ingredient.
struct Match {
  enum class Kind { Found, Unknown, Wrong } kind = Kind::Wrong;
  int number = 0;
  std::string why;  // for Unknown and Wrong
};

class PriceListReader {
 public:
  PriceListReader(const store::DataFiles& files, const cli::CsvTable& table, const cli::Columns& columns,
                  const cli::NumberMap* map)
      : files_(files), table_(table), columns_(columns), map_(map), inventory_(store::ingredients_of(files.inv)) {
    for (std::optional<long> n = inventory_.first_live(); n; n = inventory_.next_live_after(*n))
      names_.add(static_cast<int>(*n), files.ingredient(*n).name());
  }

  // Matches and checks every row: the priced rows, the problems, the rows
  // that name no ingredient.
  void read(std::vector<PricedRow>& priced, std::vector<cli::Problem>& problems, std::vector<cli::Problem>& unknown) {
    std::map<int, long> seen;  // ingredient -> line that priced it
    for (const cli::CsvRow& row : table_.rows) {
      Match m = match(row);
      if (m.kind == Match::Kind::Unknown) {
        unknown.push_back({table_.file, row.line, m.why});
        continue;
      }
      if (m.kind == Match::Kind::Wrong) {
        problems.push_back({table_.file, row.line, m.why});
        continue;
      }
      std::string who = "ingredient " + std::to_string(m.number) + " (" +
                        cli::record_text(files_.ingredient(m.number).name()) + ")";
      const std::string& cell = columns_.cell(row, "cost");
      cli::ParsedAmount cost = cli::parse_money(cell);
      switch (cost.kind) {
        case cli::ParsedAmount::Kind::Empty:
          problems.push_back({table_.file, row.line, "no cost for " + who});
          continue;
        case cli::ParsedAmount::Kind::Invalid:
          problems.push_back({table_.file, row.line, "\"" + cell + "\" is not a cost (for " + who + ")"});
          continue;
        case cli::ParsedAmount::Kind::Negative:
          problems.push_back({table_.file, row.line, "negative cost \"" + cell + "\" for " + who});
          continue;
        case cli::ParsedAmount::Kind::Value:
          break;
      }
      auto [earlier, first] = seen.try_emplace(m.number, row.line);
      if (!first) {
        problems.push_back(
            {table_.file, row.line, who + " is priced twice (line " + std::to_string(earlier->second) + " too)"});
        continue;
      }
      priced.push_back({row.line, m.number, store::held(cost.value)});
    }
  }

 private:
  Match live(int number, const std::string& how) const {
    switch (inventory_.state(number)) {
      case store::SlotState::Live: return {Match::Kind::Found, number, ""};
      case store::SlotState::Deleted:
        return {Match::Kind::Unknown, 0, how + "ingredient " + std::to_string(number) + ", which is deleted"};
      case store::SlotState::PastEnd: break;
    }
    return {Match::Kind::Unknown, 0, how + "ingredient " + std::to_string(number) + ", which does not exist"};
  }

  // Through the map: "code 10452 (map.csv:3) names ".
  std::optional<Match> mapped(const std::string& key, const std::string& what) const {
    if (map_ == nullptr || key.empty()) return std::nullopt;
    const cli::NumberMap::Entry* e = map_->find(key);
    if (e == nullptr) return std::nullopt;
    return live(e->number, what + " (" + map_->file() + ":" + std::to_string(e->line) + ") names ");
  }

  Match match(const cli::CsvRow& row) const {
    std::string number = store::trim(columns_.cell(row, "number"));
    std::string code = store::trim(columns_.cell(row, "code"));
    std::string name = store::trim(columns_.cell(row, "name"));
    if (!number.empty()) {
      std::optional<int> n = cli::parse_record_number(number, highest_ingredient);
      if (!n) return {Match::Kind::Wrong, 0, "\"" + number + "\" is not an inventory item number (1 to 998)"};
      return live(*n, "number " + number + " names ");
    }
    if (auto m = mapped(code, "code " + code)) return *m;
    if (auto m = mapped(name, "\"" + name + "\"")) return *m;
    if (!name.empty()) {
      std::vector<int> found = names_.find(name);
      if (found.size() == 1) return {Match::Kind::Found, found[0], ""};
      if (found.size() > 1)
        return {Match::Kind::Wrong, 0,
                "\"" + name + "\" is the name of ingredients " + cli::list_numbers(found) +
                    "; give the number (a number column or the map file)"};
    }
    std::string why;
    if (!code.empty()) why = map_ == nullptr ? "code " + code + " (no --map to look it up)" : "code " + code + " is not in " + map_->file();
    if (!name.empty()) why += (why.empty() ? "" : " and ") + std::string("no ingredient is named \"") + name + "\"";
    if (why.empty()) return {Match::Kind::Wrong, 0, "no number, code or name to find the ingredient by"};
    return {Match::Kind::Unknown, 0, why};
  }

  const store::DataFiles& files_;
  const cli::CsvTable& table_;
  const cli::Columns& columns_;
  const cli::NumberMap* map_;
  store::ItemFile inventory_;
  cli::NameIndex names_;
};

std::string cost_table(const std::vector<CostUpdate>& updates) {
  std::string out = cost_change_headings() + "\n";
  for (const CostUpdate& u : updates) out += cost_change_columns(u.number, u.name, u.old_cost, u.new_cost) + "\n";
  return out;
}

void print_summary(std::ostream& out, const std::vector<CostUpdate>& updates,
                   const std::vector<MenuCostChange>& menu, bool applied) {
  if (updates.empty()) {
    out << "No ingredient cost changes.\n";
    return;
  }
  out << (applied ? "Ingredient costs changed: " : "Ingredient costs that would change (nothing is written without "
                                                   "--apply): ")
      << updates.size() << "\n\n"
      << cost_table(updates) << "\n";
  if (menu.empty()) {
    out << "No menu item's food cost changes.\n";
    return;
  }
  out << "Menu items whose food cost changes: " << menu.size() << " (food cost % of the selling price)\n\n"
      << menu_change_table(menu, false);
}

// Writes the new costs as the ingredient editor saves a cost: the cost and
// today's date, nothing else; and a history record of each change. The
// store does it as one batch under the locks of INV.DTA and COSTHIST.DTA,
// reading each record again under them, so a change made meanwhile by
// another run is the old cost the history keeps, and a kill at any moment
// leaves no saved cost without its history (store/cost_history.h).
int apply_updates(store::DataFiles& files, std::vector<CostUpdate>& updates, const cli::CommandIo& io) {
  if (store::keeps_no_locks(files))
    io.err << "kostra import-costs: the data files lie where no file locks are kept; going on unlocked\n";
  std::vector<store::NewCost> costs;
  std::map<int, std::string> names;
  for (const CostUpdate& u : updates) {
    costs.push_back({u.number, u.new_cost});
    names[u.number] = u.name;
  }
  std::vector<store::ImportedCost> done;
  bool costs_saved = false;
  const store::Status applied = store::import_cost_batch(files, costs, io.clock.today(), done, costs_saved);
  std::vector<CostUpdate> written;
  long already = 0;
  bool deleted = false;
  for (const store::ImportedCost& d : done) {
    switch (d.outcome) {
      case store::ImportedCost::Outcome::Changed:
        written.push_back({d.number, names[d.number], d.old_cost, d.new_cost});
        break;
      case store::ImportedCost::Outcome::AlreadySo:
        ++already;
        break;
      case store::ImportedCost::Outcome::Deleted:
        io.err << "INV.DTA: ingredient " << d.number << " was deleted meanwhile; its cost is not changed\n";
        deleted = true;
        break;
    }
  }
  if (!applied.ok()) {
    if (!costs_saved) {
      io.err << applied.message() << ": no cost was changed\n";
      updates.clear();
    } else {
      io.err << applied.message() << ": the new costs are saved; their cost history waits in "
             << store::cost_journal_file_name << " for the next kostra command or save that reads or adds to it\n";
      updates = written;
    }
    return cli::exit_bad_input;
  }
  // Another run (an import of the same list, say) set these costs
  // meanwhile: they are what this run was asked to save.
  if (already > 0)
    io.err << already << (already == 1 ? " ingredient" : " ingredients")
           << " had the new cost already (saved meanwhile by another run)\n";
  updates = written;
  return deleted ? cli::exit_bad_input : cli::exit_ok;
}

}  // namespace

void add_import_costs(cli::Program& program, ImportCostsOptions& o, const cli::CommandIo& io) {
  CLI::App& cmd = program.add_command(
      "import-costs",
      "Reads new purchase-unit costs from a supplier's price list (CSV) and shows what they change: the ingredients "
      "and the menu items whose food cost moves. Nothing is written without --apply.",
      [&o, &io] { return import_costs(o, io); });
  cmd.add_option("file", o.file, "The price list: a CSV file with a header row; - reads standard input")->required();
  cmd.add_flag("--apply", o.apply, "Save the new costs (with today's date) and add them to the cost history");
  cmd.add_option("--map", o.map,
                 "A two-column CSV file of supplier codes or names and inventory item numbers (- reads standard "
                 "input)");
  cmd.add_flag("--skip-unknown", o.skip_unknown,
               "Import the rows that name an ingredient; list the others on standard error");
  cmd.add_flag("-q,--quiet", o.quiet, "Do not list the skipped rows on standard error");
  cmd.add_option("--column", o.columns,
                 "FIELD=\"Header\": the header of a field (number, code, name, cost) in this file")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli::add_data_option(cmd, o.data);
}

int import_costs(const ImportCostsOptions& o, const cli::CommandIo& io) {
  if (cli::is_standard_input(o.file) && o.map && cli::is_standard_input(*o.map)) {
    io.err << "kostra import-costs: " << cli::standard_input_once << "\n";
    return cli::exit_bad_usage;
  }
  const std::vector<cli::ColumnSpec>& specs = price_list_columns();
  cli::ColumnOverrides overrides;
  if (std::optional<std::string> bad = cli::parse_column_overrides(o.columns, specs, overrides)) {
    io.err << "kostra import-costs: " << *bad << "\n";
    return cli::exit_bad_usage;
  }

  std::vector<cli::Problem> problems;
  cli::CsvTable table;
  if (std::optional<cli::Problem> p = cli::read_csv_file(o.file, table)) {
    cli::report(io.err, {*p});
    return cli::exit_bad_input;
  }
  cli::NumberMap map;
  if (o.map) {
    problems = cli::read_map_file(*o.map, map, highest_ingredient);
    if (!problems.empty()) {
      cli::report(io.err, problems);
      return cli::exit_bad_input;
    }
  }
  cli::Columns columns;
  problems = cli::find_columns(table, specs, overrides, columns);
  if (!columns.has("cost") && problems.empty()) problems.push_back(cli::missing_column(table, specs[3]));
  bool findable = columns.has("number") || columns.has("name") || (columns.has("code") && o.map);
  if (!findable && problems.empty())
    problems.push_back({table.file, table.header_line,
                        "no column to find the ingredients by: a number or name column, or a code column with --map"});
  if (!problems.empty()) {
    cli::report(io.err, problems);
    return cli::exit_bad_input;
  }

  store::DataFiles files(io.drives);
  if (std::optional<cli::Problem> p =
          cli::open_data(o.data, files, cli::DataFilesWanted::MustExist, cli::DataFilesOf::MainProgram,
                         o.apply ? cli::DataAccess::ReadWrite : cli::DataAccess::ReadOnly)) {
    cli::report(io.err, {*p});
    return cli::exit_bad_input;
  }

  std::vector<PricedRow> priced;
  std::vector<cli::Problem> unknown;
  PriceListReader(files, table, columns, o.map ? &map : nullptr).read(priced, problems, unknown);
  if (!o.skip_unknown) problems.insert(problems.end(), unknown.begin(), unknown.end());
  if (!problems.empty()) {
    std::sort(problems.begin(), problems.end(), [](const cli::Problem& a, const cli::Problem& b) { return a.line < b.line; });
    cli::report(io.err, problems);
    io.err << "nothing was written\n";
    return cli::exit_bad_input;
  }
  if (!o.quiet)
    for (const cli::Problem& u : unknown) io.err << cli::to_text({u.file, u.line, "skipped: " + u.what}) << "\n";

  std::vector<CostUpdate> updates;
  for (const PricedRow& row : priced) {
    store::Ingredient ing = files.ingredient(row.number);
    if (ing.cost() == row.cost) continue;  // an unchanged cost is not a change
    updates.push_back({row.number, ing.name(), ing.cost(), row.cost});
  }
  int status = cli::exit_ok;
  // Applied: what was saved, against the costs it replaced. Otherwise: the
  // costs held against the new ones.
  if (o.apply && !updates.empty()) status = apply_updates(files, updates, io);
  CostsByIngredient costs;
  for (const CostUpdate& u : updates) costs[u.number] = o.apply ? u.old_cost : u.new_cost;
  std::vector<MenuCostChange> menu = o.apply ? menu_changes_since(files, costs) : menu_changes_with(files, costs);
  print_summary(io.out, updates, menu, o.apply);
  return status;
}

}  // namespace kostra::commands
