/*
 * Reads a supplier's price list as CSV, matches each row to a live ingredient by number, by mapped
 * code or by name, and shows the cost changes and the menu items whose food cost moves; with
 * --apply it saves them. import_costs checks the options, reads the map and opens the data, then
 * streams the CSV. The header handler finds the columns and builds a PriceListReader, which
 * matches and checks each row, gathering priced rows, problems, unknown rows and unpriced rows.
 * Any problem, or under --apply an unaccepted jump, stops the run before anything is written;
 * otherwise apply_updates saves the batch and print_summary reports the costs and their menu
 * effects.
 */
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

// Built on the first call and kept for the run. import_costs drops the code field when no --map is
// given, and uses the whole table then only to tell the user why a code column was not read.
const std::vector<cli::ColumnSpec>& price_list_columns() {
  static const std::vector<cli::ColumnSpec> specs = {
      // A record number only from a column plainly named so: a supplier's
      // "Number" or "Item Number" is the supplier's own code.
      {"number",
       {"ingredient number", "ingredient no", "ingredient #", "inventory number", "inventory item number",
        "inventory no", "inventory #", "inv number", "inv no", "inv #", "kostra number", "kostra #", "no"}},
      {"code",
       {"code",        "number",         "item code",  "item #",     "item no",      "item number",   "sku",
        "supc",        "product number", "product no", "product #",  "product code", "supplier code", "supplier item #",
        "vendor code", "vendor item #",  "catalog #",  "catalog no", "part #",       "part no",       "upc"}},
      {"name",
       {"name", "description", "item", "product", "item description", "product description", "item name",
        "product name", "ingredient", "desc"}},
      {"cost",
       {"cost", "new cost", "price", "unit price", "case price", "cost price", "unit cost", "case cost", "net price",
        "price each", "product price", "case $"}},
  };
  return specs;
}

namespace {

// The highest number a row or the map may name; priced_on_ has one slot for each number up to it.
constexpr int highest_ingredient = 998;

// A row of the price list matched to a live ingredient.
struct PricedRow {
  long line = 0;
  int number = 0;
  float cost = 0;      // the new cost, held as a single
  std::string listed;  // the row's own name for it (or its code)
};

// One ingredient whose cost changes.
struct CostUpdate {
  int number = 0;
  std::string name;
  float old_cost = 0, new_cost = 0;
  long line = 0;       // of the price list
  std::string listed;  // the row's own name
  bool jump = false;   // moves by more than the limits allow unchecked
};

// How a row names its ingredient.
struct Match {
  // Wrong rows are faults that stop the run; Unknown rows name no live ingredient, and
  // --skip-unknown lets them pass. A Match built without a kind counts as Wrong.
  enum class Kind { Found, Unknown, Wrong } kind = Kind::Wrong;
  int number = 0;
  std::string why;  // for Unknown and Wrong
};

// A cost cell that says the price is not set: empty, or a market price.
bool unpriced(const std::string& cell) {
  // An empty key covers an empty cell; the other keys are the words and short forms a list writes
  // for a market price.
  std::string key = cli::header_key(cell);
  return key.empty() || key == "mkt" || key == "market" || key == "market price" || key == "mkt price" || key == "mp";
}

// Built once the header has been read. It indexes the live ingredients' names once, then row() is
// called for each data row; the public members are what import_costs reads afterwards.
class PriceListReader {
 public:
  PriceListReader(const store::DataFiles& files, const cli::CsvTable& head, const cli::Columns& columns,
                  const cli::NumberMap* map, bool skip_unpriced)
      : files_(files),
        head_(head),
        columns_(columns),
        map_(map),
        skip_unpriced_(skip_unpriced),
        mark_(head.decimal_comma() ? cli::DecimalMark::Comma : cli::DecimalMark::Point),
        inventory_(store::ingredients_of(files.inv)),
        priced_on_(static_cast<std::size_t>(highest_ingredient) + 1, 0) {
    // Only live ingredients are indexed, so a name never finds a deleted one.
    for (std::optional<long> n = inventory_.first_live(); n; n = inventory_.next_live_after(*n))
      names_.add(static_cast<int>(*n), files.ingredient(*n).name());
  }

  std::vector<PricedRow> priced;
  std::vector<cli::Problem> problems;
  long more_problems = 0;             // past the first 1,000, counted only
  std::vector<cli::Problem> unknown;  // rows that name no ingredient (the first 1,000)
  long more_unknown = 0;
  std::vector<cli::Problem> unpriced_rows;
  // Lines that cli::is_total_row takes for totals; they are passed over and reported after the
  // run.
  std::vector<long> total_rows;

  // Matches and checks one row.
  void row(const cli::CsvRow& row) {
    // Total rows are set apart before matching, so a totals line is neither an unknown row nor a
    // fault.
    if (cli::is_total_row(row, columns_.cell(row, "name"))) {
      total_rows.push_back(row.line);
      return;
    }
    Match m = match(row);
    // Past 1,000 unknown rows only a count is kept, so a list full of other goods does not grow
    // the list without end.
    if (m.kind == Match::Kind::Unknown) {
      if (unknown.size() < 1000)
        unknown.push_back({head_.file, row.line, m.why});
      else
        ++more_unknown;
      return;
    }
    if (m.kind == Match::Kind::Wrong) {
      problem(row.line, m.why);
      return;
    }
    const int number = m.number;
    auto who = [&] { return this->who(number); };  // for a message: read only for one
    const std::string& cell = columns_.cell(row, "cost");
    // Unpriced cells are tested before parsing, so a market-price word is not reported as a bad
    // number; with --skip-unpriced they become warnings, and otherwise they are faults.
    if (unpriced(cell)) {
      std::string what = store::trim(cell).empty()
                             ? "no cost for " + who()
                             : cli::quoted_value(store::trim(cell)) + " is a market price, not a cost, for " + who();
      if (skip_unpriced_)
        unpriced_rows.push_back({head_.file, row.line, what});
      else
        problem(row.line, what + " (--skip-unpriced passes unpriced rows over)");
      return;
    }
    // The decimal mark was chosen once for the whole file: in a file separated by ";" the comma is
    // the decimal mark, so 1.296,00 reads as 1296.
    cli::ParsedAmount cost = cli::parse_money(cell, mark_);
    switch (cost.kind) {
      case cli::ParsedAmount::Kind::Empty:
      case cli::ParsedAmount::Kind::Invalid:
        problem(row.line, cli::quoted_value(cell) + " is not a cost (for " + who() + ")" +
                              (head_.decimal_comma() ? "; this file is separated by \";\", so decimals follow a comma "
                                                       "(1.296,00)"
                                                     : ""));
        return;
      case cli::ParsedAmount::Kind::Negative:
        problem(row.line, "negative cost " + cli::quoted_value(cell) + " for " + who());
        return;
      case cli::ParsedAmount::Kind::Value:
        break;
    }
    // The negated test also refuses a value that compares false with everything, such as NaN.
    if (!(cost.value < cli::money_limit)) {
      problem(row.line, "cost " + cli::quoted_value(cell) + " for " + who() +
                            " is too large: a cost must be less than 100,000 (the records hold it to the cent only "
                            "below that)");
      return;
    }
    long& earlier = priced_on_[static_cast<std::size_t>(m.number)];
    if (earlier != 0) {
      problem(row.line, who() + " is priced twice (line " + std::to_string(earlier) + " too)");
      return;
    }
    earlier = row.line;
    // The table shows the row's own name for the ingredient, or failing that its code, or failing
    // that its number.
    std::string listed = store::trim(columns_.cell(row, "name"));
    if (listed.empty()) listed = store::trim(columns_.cell(row, "code"));
    if (listed.empty()) listed = store::trim(columns_.cell(row, "number"));
    // store::held gives the single the record would hold, which import_costs compares with the
    // stored cost to drop rows that change nothing.
    priced.push_back({row.line, m.number, store::held(cost.value), listed});
  }

 private:
  // Only the first 1,000 problems are kept with their text; the rest are counted for the closing
  // line.
  void problem(long line, std::string what) {
    if (problems.size() >= 1000) {
      ++more_problems;
      return;
    }
    problems.push_back({head_.file, line, std::move(what)});
  }

  std::string who(int number) const {
    return "ingredient " + std::to_string(number) + " (" + cli::record_text(files_.ingredient(number).name()) + ")";
  }

  // "" for a live ingredient, else why it is not one.
  std::string missing(int number) const {
    // A number past the file's end falls to "does not exist".
    switch (inventory_.state(number)) {
      case store::SlotState::Live:
        return "";
      case store::SlotState::Deleted:
        return "which is deleted";
      case store::SlotState::PastEnd:
        break;
    }
    return "which does not exist";
  }

  // Reads the row's number, then its code through the map, then its name, and requires them to
  // agree. A number or code that names a missing ingredient makes the row Unknown. The one
  // exception is a missing number whose row name names exactly one live ingredient: that row is
  // Wrong. A name that finds nothing leaves a number or code to decide, as the supplier's own
  // name. A name that finds another ingredient is Wrong. With no number or code, one matching name
  // is Found and several are Wrong.
  Match match(const cli::CsvRow& row) const {
    const std::string number = store::trim(columns_.cell(row, "number"));
    const std::string code = store::trim(columns_.cell(row, "code"));
    const std::string name = store::trim(columns_.cell(row, "name"));
    const std::string& number_header = columns_.header("number");
    // Built only for a message.
    auto way_out = [&] {
      return "; correct the row, or read the " + number_header +
             " column as the supplier's codes with --column code=\"" + number_header + "\" and --map";
    };

    // The reading of the number column, or of the code through the map.
    std::optional<int> by_key;
    const cli::NumberMap::Entry* key_entry = nullptr;  // where the code was mapped
    // How the row came to by_key, for a message (built only for one).
    auto key_reading = [&] {
      if (key_entry == nullptr) return number_header + " " + number + " is " + who(*by_key);
      return "code " + code + " is mapped to " + who(key_entry->number) + " (" + map_->file() + ":" +
             std::to_string(key_entry->line) + ")";
    };
    if (!number.empty()) {
      // A number cell that does not read as 1 to highest_ingredient is a fault, not an unknown
      // row.
      std::optional<int> n = cli::parse_record_number(number, highest_ingredient);
      if (!n) return {Match::Kind::Wrong, 0, cli::quoted_value(number) + " is not an inventory item number (1 to 998)"};
      if (std::string why = missing(*n); !why.empty()) {
        // A missing number beside a name of exactly one live ingredient suggests the column holds
        // supplier codes, so the message offers --column code with --map.
        std::vector<int> named = name.empty() ? std::vector<int>{} : names_.find(name);
        if (named.size() == 1)
          return {Match::Kind::Wrong, 0,
                  "number " + number + " names ingredient " + number + ", " + why + ", but " + cli::quoted_value(name) +
                      " is the name of " + who(named[0]) + way_out()};
        return {Match::Kind::Unknown, 0, "number " + number + " names ingredient " + number + ", " + why};
      }
      by_key = *n;
    }
    // The map is looked in only when --map was given; a code not in the map leaves by_key as the
    // number column set it.
    if (!code.empty() && map_ != nullptr) {
      if (const cli::NumberMap::Entry* e = map_->find(code)) {
        const std::string where = map_->file() + ":" + std::to_string(e->line);
        if (std::string why = missing(e->number); !why.empty())
          return {Match::Kind::Unknown, 0,
                  "code " + code + " (" + where + ") names ingredient " + std::to_string(e->number) + ", " + why};
        // A number and a mapped code that disagree are a fault; when they agree, key_entry is set
        // so that later messages cite the map line.
        if (by_key && *by_key != e->number)
          return {Match::Kind::Wrong, 0,
                  key_reading() + ", but code " + code + " is mapped to " + who(e->number) + " (" + where +
                      "); correct the row or the map"};
        by_key = e->number;
        key_entry = e;
      }
    }

    if (!name.empty()) {
      std::vector<int> named;
      const cli::NumberMap::Entry* name_entry = nullptr;
      auto name_reading = [&] {
        if (name_entry != nullptr)
          return cli::quoted_value(name) + " is mapped to " + who(name_entry->number) + " (" + map_->file() + ":" +
                 std::to_string(name_entry->line) + ")";
        return cli::quoted_value(name) + " is the name of " + who(named[0]);
      };
      // A name is looked up in the map first and only then among the ingredients' names, so a
      // mapped name wins even where an ingredient of that name exists.
      const cli::NumberMap::Entry* e = map_ == nullptr ? nullptr : map_->find(name);
      if (e != nullptr) {
        const std::string where = map_->file() + ":" + std::to_string(e->line);
        if (std::string why = missing(e->number); !why.empty())
          return {
              Match::Kind::Unknown, 0,
              cli::quoted_value(name) + " (" + where + ") names ingredient " + std::to_string(e->number) + ", " + why};
        named = {e->number};
        name_entry = e;
      } else {
        named = names_.find(name);
      }
      if (by_key) {
        if (named.empty()) return {Match::Kind::Found, *by_key, ""};  // the supplier's own name for it
        // When several ingredients share the name, any of them equal to the number or code is
        // accepted.
        for (int n : named)
          if (n == *by_key) return {Match::Kind::Found, n, ""};
        if (named.size() > 1)
          return {Match::Kind::Wrong, 0,
                  key_reading() + ", but " + cli::quoted_value(name) + " is the name of ingredients " +
                      cli::list_numbers(named) + "; correct the row"};
        return {Match::Kind::Wrong, 0,
                key_reading() + ", but " + name_reading() +
                    (!number.empty() ? way_out() : std::string("; correct the row or the map"))};
      }
      if (named.size() == 1) return {Match::Kind::Found, named[0], ""};
      if (named.size() > 1)
        return {Match::Kind::Wrong, 0,
                cli::quoted_value(name) + " is the name of ingredients " + cli::list_numbers(named) +
                    "; give the number (a number column or the map file)"};
    } else if (by_key) {
      return {Match::Kind::Found, *by_key, ""};
    }
    // Nothing matched, so the reason says what was tried. A row with a code but no map, or with
    // nothing to go by, is a fault rather than an unknown row.
    std::string why;
    if (!code.empty() && map_ != nullptr) why = "code " + code + " is not in " + map_->file();
    if (!name.empty())
      why += (why.empty() ? "" : " and ") + std::string("no ingredient is named ") + cli::quoted_value(name);
    if (why.empty()) {
      if (!code.empty())
        return {Match::Kind::Wrong, 0, "code " + code + " is a supplier's code, read only through --map FILE"};
      return {Match::Kind::Wrong, 0, "no number, code or name to find the ingredient by"};
    }
    return {Match::Kind::Unknown, 0, why};
  }

  const store::DataFiles& files_;
  const cli::CsvTable& head_;
  const cli::Columns& columns_;
  const cli::NumberMap* map_;
  bool skip_unpriced_;
  cli::DecimalMark mark_;
  store::ItemFile inventory_;
  cli::NameIndex names_;
  std::vector<long> priced_on_;  // ingredient -> line that priced it (0: none yet)
};

// A list's name in the records' character set for a table column: a
// character that set lacks shows as "?".
std::string shown_as_record_text(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto c = static_cast<unsigned char>(utf8[i]);
    // The length of a UTF-8 sequence from its lead byte: below 0x80 one byte, 110xxxxx two,
    // 1110xxxx three, anything else four.
    std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    // A sequence cut short by the end of the text is taken as it stands, so no byte past the end
    // is read.
    length = std::min(length, utf8.size() - i);
    // Each character is converted on its own, so one the record set lacks becomes a single "?" and
    // the rest still show.
    out += cli::to_record_text(utf8.substr(i, length)).value_or("?");
    i += length;
  }
  return out;
}

// The cost table: each ingredient with the row's own name for it beside
// its record's, the old and the new cost, the change, and CHECK where the
// cost moves by more than the limits.
std::string cost_table(const std::vector<CostUpdate>& updates) {
  std::string out = right("NO", 3) + "  " + name_column("NAME", 16) + "  " + name_column("ON THE LIST", 16) + "  " +
                    right("OLD COST", 9) + " " + right("NEW COST", 9) + " " + right("CHANGE", 8) + "\n";
  for (const CostUpdate& u : updates) {
    std::string listed = shown_as_record_text(u.listed);
    std::string line = right(std::to_string(u.number), 3) + "  " + name_column(u.name, 16) + "  " +
                       name_column(listed, 16) + "  " + figure_column(u.old_cost, 2, 9) + " " +
                       figure_column(u.new_cost, 2, 9) + " " + right(change_percent(u.old_cost, u.new_cost), 8);
    // Under --apply, CHECK can appear only when --accept-jumps let the jump through, since an
    // unaccepted jump stops the run first.
    if (u.jump) line += "  CHECK";
    out += line + "\n";
  }
  return out;
}

// Only the menu items whose food cost % shows a change at two decimals.
std::vector<MenuCostChange> visible_changes(std::vector<MenuCostChange> menu) {
  // A change hidden by rounding is dropped: 31.004% to 31.001% shows as 31.00 both times, which
  // would look like no change.
  std::erase_if(menu, [](const MenuCostChange& c) {
    return cli::fixed_figure(c.pct_before, 2) == cli::fixed_figure(c.pct_after, 2);
  });
  return menu;
}

void print_summary(std::ostream& out, const std::vector<CostUpdate>& updates,
                   const std::vector<MenuCostChange>& all_menu, bool applied) {
  // With no cost changes there is no table and no menu effect to show.
  if (updates.empty()) {
    out << "No ingredient cost changes.\n";
    return;
  }
  const std::string costs = cost_table(updates);
  out << (applied ? "Ingredient costs changed: "
                  : "Ingredient costs that would change (nothing is written without "
                    "--apply): ")
      << updates.size() << "\n\n"
      << costs << "\n";
  long checks = std::count_if(updates.begin(), updates.end(), [](const CostUpdate& u) { return u.jump; });
  // The note is left out under --apply, where any CHECK shown was already accepted.
  if (checks > 0 && !applied)
    out << checks << (checks == 1 ? " cost moves" : " costs move")
        << " beyond the limits (CHECK); --apply saves them with --accept-jumps.\n\n";
  const std::vector<MenuCostChange> menu = visible_changes(all_menu);
  if (menu.empty()) {
    out << "No menu item's food cost changes.\n" << overflow_note(costs);
    return;
  }
  const std::string menu_table = menu_change_table(menu, false);
  out << "Menu items whose food cost changes: " << menu.size() << " (food cost % of the selling price)\n\n"
      << menu_table << overflow_note(costs + menu_table);
}

// Writes the new costs as the ingredient editor saves a cost: the cost and
// today's date, nothing else; and a history record of each change. The
// store does it as one batch under the locks of INV.DTA and COSTHIST.DTA,
// reading each record again under them, so a change made meanwhile by
// another run is the old cost the history keeps, and a kill at any moment
// leaves no saved cost without its history (store/cost_history.h).
int apply_updates(store::DataFiles& files, std::vector<CostUpdate>& updates, const cli::CommandIo& io) {
  // Where no locks can be kept the run still writes, but says so first on standard error.
  if (store::keeps_no_locks(files))
    io.err << "kostra import-costs: the data files lie where no file locks are kept; going on unlocked\n";
  std::vector<store::NewCost> costs;
  // asked keeps each update by number, so each outcome the store returns finds the update it
  // answers.
  std::map<int, CostUpdate> asked;
  for (const CostUpdate& u : updates) {
    costs.push_back({u.number, u.new_cost});
    asked[u.number] = u;
  }
  std::vector<store::ImportedCost> done;
  bool costs_saved = false;
  // costs_saved tells a failure before the costs were saved from one after it: in the first case
  // nothing changed; in the second the costs are saved and only their history waits.
  const store::Status applied = store::import_cost_batch(files, costs, io.clock.today(), done, costs_saved);
  std::vector<CostUpdate> written;
  long already = 0;
  bool deleted = false;
  for (const store::ImportedCost& d : done) {
    switch (d.outcome) {
      case store::ImportedCost::Outcome::Changed:
        // The cost the save replaced, which another run may have set meanwhile.
        written.push_back(asked[d.number]);
        // The table then shows the cost actually replaced and the cost saved, not the ones read
        // before the locks were taken.
        written.back().old_cost = d.old_cost;
        written.back().new_cost = d.new_cost;
        break;
      case store::ImportedCost::Outcome::AlreadySo:
        ++already;
        break;
      case store::ImportedCost::Outcome::Deleted:
        // A deleted ingredient is only reported; the other costs are still saved, but the run ends
        // with the bad-input status.
        io.err << "INV.DTA: ingredient " << d.number << " was deleted meanwhile; its cost is not changed\n";
        deleted = true;
        break;
    }
  }
  if (!applied.ok()) {
    if (!costs_saved) {
      io.err << applied.message() << ": no cost was changed\n";
      // Cleared so the summary reports no ingredient cost changes.
      updates.clear();
    } else {
      io.err << applied.message() << ": the new costs are saved; their cost history waits in "
             << store::cost_journal_file_name << " for the next kostra command or save that reads or adds to it\n";
      // The saved changes are reported as made, since the costs are in INV.DTA even though their
      // history is not.
      updates = written;
    }
    return cli::exit_bad_input;
  }
  // Another run (an import of the same list, say) set these costs
  // meanwhile: they are what this run was asked to save.
  if (already > 0)
    io.err << already << (already == 1 ? " ingredient" : " ingredients")
           << " had the new cost already (saved meanwhile by another run)\n";
  // From here the updates hold only what this run wrote, so costs another run had already set are
  // left out of the table.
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
  cmd.add_flag("--skip-unpriced", o.skip_unpriced,
               "Pass over rows without a cost (empty, MKT, market) with a warning; otherwise they are errors");
  cmd.add_flag("--accept-jumps", o.accept_jumps,
               "With --apply: also save costs that move by more than --max-rise or --max-fall (marked CHECK)");
  cmd.add_option("--max-rise", o.max_rise, "A rise in percent above which a cost is marked CHECK (default 200)")
      ->check(CLI::PositiveNumber);
  // A fall of 100% would take a cost to zero, and jumps() never finds a ratio below zero, so 100
  // is the widest limit that means anything.
  cmd.add_option("--max-fall", o.max_fall, "A fall in percent above which a cost is marked CHECK (default 66)")
      ->check(CLI::Range(0.0, 100.0));
  cmd.add_option("--header-line", o.header_line,
                 "The line the header row stands on (otherwise the first line that names the columns)")
      ->check(CLI::PositiveNumber);
  // Each --column takes one value and every use is kept, so several fields can be renamed in one
  // run.
  cmd.add_option("--column", o.columns,
                 "FIELD=\"Header\": the header of a field (number, code, name, cost) in this file")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli::add_data_option(cmd, o.data);
  cmd.footer(
      "A row finds its ingredient by name (letter case aside), by a supplier's code\n"
      "(SUPC, SKU, Item #, Product Number, Number, ...) through --map, or by a column\n"
      "plainly of ingredient numbers (Ingredient Number, No.). A row whose number or\n"
      "code and name name two ingredients is an error. A cost must be less than\n"
      "100,000. Files separated by \";\" write decimals with a comma (1.296,00).");
}

namespace {

// True when the cost moves by more than the limits allow unchecked.
bool jumps(float old_cost, float new_cost, const ImportCostsOptions& o) {
  // A stored cost of 0 or less gives no ratio to compare against, so setting a first cost is never
  // CHECK.
  if (old_cost <= 0) return false;  // a first cost is no jump
  // With limits of 200 and 66, a cost of 2.00 becomes a jump when its new value is above 6.00 (a
  // ratio over 3) or below 0.68 (a ratio under 0.34).
  double ratio = static_cast<double>(new_cost) / static_cast<double>(old_cost);
  return ratio > 1 + o.max_rise / 100 || ratio < 1 - o.max_fall / 100;
}

}  // namespace

int import_costs(const ImportCostsOptions& o, const cli::CommandIo& io) {
  // Standard input can be read only once, so the list and the map cannot both come from it.
  if (cli::is_standard_input(o.file) && o.map && cli::is_standard_input(*o.map)) {
    io.err << "kostra import-costs: " << cli::standard_input_once << "\n";
    return cli::exit_bad_usage;
  }
  cli::ColumnOverrides overrides;
  if (std::optional<std::string> bad = cli::parse_column_overrides(o.columns, price_list_columns(), overrides)) {
    io.err << "kostra import-costs: " << *bad << "\n";
    return cli::exit_bad_usage;
  }
  if (overrides.count("code") != 0 && !o.map) {
    io.err << "kostra import-costs: --column code=... names a column of the supplier's codes, which are read only "
              "through --map FILE\n";
    return cli::exit_bad_usage;
  }
  // A supplier's codes mean nothing without the kitchen's map: without one,
  // a code column is no column of this file.
  std::vector<cli::ColumnSpec> specs;
  for (const cli::ColumnSpec& spec : price_list_columns())
    if (spec.field != "code" || o.map) specs.push_back(spec);

  std::vector<cli::Problem> problems;
  cli::NumberMap map;
  // The map is read and checked before the data is opened, so a bad map stops the run without
  // touching the data files.
  if (o.map) {
    problems = cli::read_map_file(*o.map, map, highest_ingredient);
    if (!problems.empty()) {
      cli::report(io.err, problems);
      return cli::exit_bad_input;
    }
  }
  store::DataFiles files(io.drives);
  // The data is opened read-write only under --apply. If opening fails, the failure is held in
  // no_data, reported after any header faults, and no rows are read.
  std::optional<cli::Problem> no_data =
      cli::open_data(o.data, files, cli::DataFilesWanted::MustExist, cli::DataFilesOf::MainProgram,
                     o.apply ? cli::DataAccess::ReadWrite : cli::DataAccess::ReadOnly);

  std::vector<std::string> finding = {"number", "name"};
  if (o.map) finding.push_back("code");
  // Unless --header-line gives the line, the header row is found by needing the cost column and
  // one of the columns to find ingredients by.
  const cli::CsvHeaderRule rule{o.header_line, cli::names_needed(specs, overrides, {{"cost"}, finding})};
  cli::CsvTable head;
  cli::Columns columns;
  std::optional<PriceListReader> reader;
  cli::CsvHandlers handlers;
  // The header handler decides whether rows are read at all: returning false ends the reading, and
  // the reader is built only from a good header with the data open.
  handlers.on_header = [&](const cli::CsvTable& h) {
    problems = cli::find_columns(h, specs, overrides, columns);
    // specs.back() is the cost spec, the last in both tables, so the missing-column message names
    // the cost column.
    if (!columns.has("cost") && problems.empty()) problems.push_back(cli::missing_column(h, specs.back()));
    bool findable = columns.has("number") || columns.has("name") || columns.has("code");
    if (!findable && problems.empty()) {
      std::string what = "no column to find the ingredients by: a number or name column, or a code column with --map";
      // Without --map, a header that would match a code column gets a note that codes are read
      // only through the map.
      if (!o.map && cli::names_needed(price_list_columns(), overrides, {{"code"}})(h.header))
        what += " (this file's codes are read only through --map FILE)";
      problems.push_back({h.file, h.header_line, what});
    }
    if (!problems.empty() || no_data) return false;
    reader.emplace(files, h, columns, o.map ? &map : nullptr, o.skip_unpriced);
    return true;
  };
  // reader is set by the header handler before any row is handed on.
  handlers.on_row = [&](const cli::CsvRow& row) { reader->row(row); };
  if (std::optional<cli::Problem> p = cli::read_csv_rows(o.file, rule, head, handlers)) {
    cli::report(io.err, {*p});
    return cli::exit_bad_input;
  }
  if (!problems.empty()) {
    cli::report(io.err, problems);
    return cli::exit_bad_input;
  }
  if (no_data) {
    cli::report(io.err, {*no_data});
    return cli::exit_bad_input;
  }

  std::vector<PricedRow>& priced = reader->priced;
  problems = std::move(reader->problems);
  std::vector<cli::Problem>& unknown = reader->unknown;
  // Unknown rows are faults unless --skip-unknown is given; with it they are only listed.
  if (!o.skip_unknown) problems.insert(problems.end(), unknown.begin(), unknown.end());

  std::vector<CostUpdate> updates;
  for (const PricedRow& row : priced) {
    store::Ingredient ing = files.ingredient(row.number);
    // Compared as singles, so a list cost that rounds to the stored cost is no change.
    if (ing.cost() == row.cost) continue;  // an unchanged cost is not a change
    updates.push_back(
        {row.number, ing.name(), ing.cost(), row.cost, row.line, row.listed, jumps(ing.cost(), row.cost, o)});
  }
  // Under --apply a cost that jumps is saved only when the user says so.
  if (o.apply && !o.accept_jumps)
    for (const CostUpdate& u : updates)
      if (u.jump)
        problems.push_back({head.file, u.line,
                            "the cost of ingredient " + std::to_string(u.number) + " (" + cli::record_text(u.name) +
                                ") moves from " + cli::fixed_figure(u.old_cost, 2) + " to " +
                                cli::fixed_figure(u.new_cost, 2) + " (" + change_percent(u.old_cost, u.new_cost) +
                                "), more than the limits (+" + cli::fixed_figure(o.max_rise, 0) + "%, -" +
                                cli::fixed_figure(o.max_fall, 0) +
                                "%); check it (a case price for a unit?), then --apply --accept-jumps"});
  // Sorted by line so faults read in the list's order; the stable sort keeps two faults on one
  // line in the order they were found.
  if (!problems.empty()) {
    std::stable_sort(problems.begin(), problems.end(),
                     [](const cli::Problem& a, const cli::Problem& b) { return a.line < b.line; });
    cli::report(io.err, problems);
    long more = reader->more_problems;
    if (!o.skip_unknown) more += reader->more_unknown;
    if (more > 0) io.err << "... and " << more << " more rows with faults\n";
    io.err << "nothing was written\n";
    return cli::exit_bad_input;
  }
  // Skipped rows are listed only once the run is known to go on.
  if (!o.quiet) {
    for (const cli::Problem& u : unknown) io.err << cli::to_text({u.file, u.line, "skipped: " + u.what}) << "\n";
    if (reader->more_unknown > 0) io.err << "... and " << reader->more_unknown << " more rows skipped\n";
    for (const cli::Problem& u : reader->unpriced_rows)
      io.err << cli::to_text({u.file, u.line, "skipped: " + u.what}) << "\n";
  }
  cli::say_total_rows(io.err, head.file, reader->total_rows);

  int status = cli::exit_ok;
  // Applied: what was saved, against the costs it replaced. Otherwise: the
  // costs held against the new ones.
  if (o.apply && !updates.empty()) status = apply_updates(files, updates, io);
  CostsByIngredient costs;
  // Menu effects need the costs that INV.DTA does not hold: under --apply the old costs, since the
  // new ones are saved; otherwise the new costs, since the file still holds the old ones.
  for (const CostUpdate& u : updates) costs[u.number] = o.apply ? u.old_cost : u.new_cost;
  std::vector<MenuCostChange> menu = o.apply ? menu_changes_since(files, costs) : menu_changes_with(files, costs);
  // Printed after the apply, so under --apply the table shows what was written.
  print_summary(io.out, updates, menu, o.apply);
  return status;
}

}  // namespace kostra::commands
