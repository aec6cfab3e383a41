/*
 * Lists ingredient cost changes from the history records, keeping those on or after --since and of
 * --item, newest first and with names from the inventory. Each ingredient's cost when the period
 * began is the old cost of its earliest kept change. menu_changes_since weighs the menu items
 * against those costs, and the items whose food cost % rose are listed with the largest rise
 * first, at most --top of them. Entry pairs each change with a sortable date and its position in
 * the file, so the stable sorts keep file order within one day.
 */
#include "kostra/commands/cost_history.h"

#include <algorithm>

#include "cli/data_location.h"
#include "cli/figures.h"
#include "kostra/commands/menu_effects.h"
#include "kostra/commands/report_text.h"
#include "store/cost_history.h"

namespace kostra::commands {
namespace {

// A history record with its place in the file, for ordering.
struct Entry {
  store::CostChange change;
  long order = 0;     // yyyymmdd; 0 for a date that is not one
  std::size_t index;  // position in the file
};

// Any letter other than E or I, a damaged one included, prints "?".
std::string source_name(char source) {
  switch (source) {
    case 'E':
      return "editor";
    case 'I':
      return "import";
    default:
      return "?";
  }
}

std::string history_table(const std::vector<Entry>& newest_first, const store::DataFiles& files) {
  std::string out = name_column("DATE", 10) + "  " + cost_change_headings() + "  SOURCE\n";
  for (const Entry& e : newest_first) {
    const store::CostChange& c = e.change;
    int n = c.item_no();
    // Names are looked up only for numbers 1 to 998, the range --item also allows; any other
    // number in a record gets an empty name.
    std::string name = n >= 1 && n <= 998 ? files.ingredient(n).name() : std::string();
    out += name_column(c.date(), 10) + "  " + cost_change_columns(n, name, c.old_cost(), c.new_cost()) + "  " +
           source_name(c.source()) + "\n";
  }
  return out;
}

}  // namespace

void add_cost_history(cli::Program& program, CostHistoryOptions& o, const cli::CommandIo& io) {
  CLI::App& cmd = program.add_command(
      "cost-history",
      "Lists the changes of ingredient costs, newest first, and the menu items whose food cost % rose most over "
      "that time (the price movers).",
      [&o, &io] { return cost_history(o, io); });
  cli::add_date_option(cmd, "--since", o.since, "Only changes on this day or later");
  cmd.add_option("--item", o.item, "Only changes of this ingredient")->check(CLI::Range(1, 998));
  cmd.add_option("--top", o.top, "How many price movers to list (10 unless given)")->check(CLI::Range(0, 998));
  cli::add_data_option(cmd, o.data);
}

int cost_history(const CostHistoryOptions& o, const cli::CommandIo& io) {
  store::DataFiles files(io.drives);
  if (std::optional<cli::Problem> p = cli::open_data(o.data, files, cli::DataFilesWanted::MustExist,
                                                     cli::DataFilesOf::MainProgram, cli::DataAccess::ReadOnly)) {
    cli::report(io.err, {*p});
    return cli::exit_bad_input;
  }
  std::vector<store::CostChange> history;
  store::Status read = store::read_cost_history(files, history);
  if (!read.ok()) {
    io.err << read.message() << "\n";
    return cli::exit_bad_input;
  }
  long since = o.since ? *cli::date_order(*o.since) : 0;
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < history.size(); ++i) {
    // A date that does not parse orders as 0. Such a change is kept only when --since is absent,
    // and it sorts before every dated change.
    long order = cli::date_order(history[i].date()).value_or(0);
    if (order < since) continue;
    if (o.item && history[i].item_no() != *o.item) continue;
    entries.push_back({history[i], order, i});
  }

  std::string scope;
  if (o.since) scope += " since " + *o.since;
  if (o.item) scope += " of ingredient " + std::to_string(*o.item);
  if (entries.empty()) {
    io.out << "No cost changes" << scope << ".\n";
    return cli::exit_ok;
  }

  // Oldest first: the cost each ingredient had when the period began is the
  // old cost of its first change in it.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  CostsByIngredient costs_at_start;
  // try_emplace keeps the first entry for each ingredient, and the list is oldest first. Changes
  // 2.00→2.50 and then 2.50→3.00 leave a start cost of 2.00.
  for (const Entry& e : entries) costs_at_start.try_emplace(e.change.item_no(), e.change.old_cost());
  // Reversing the stable oldest-first order also puts later file positions first within one day.
  std::vector<Entry> newest_first(entries.rbegin(), entries.rend());

  const std::string changes = history_table(newest_first, files);
  io.out << "Cost changes" << scope << ": " << entries.size() << "\n\n" << changes << "\n";

  std::vector<MenuCostChange> movers = menu_changes_since(files, costs_at_start);
  // The negated test also drops a NaN rise, which compares false both ways.
  std::erase_if(movers, [](const MenuCostChange& c) { return !(c.rise() > 0.0f); });
  std::stable_sort(movers.begin(), movers.end(),
                   [](const MenuCostChange& a, const MenuCostChange& b) { return a.rise() > b.rise(); });
  if (movers.size() > static_cast<std::size_t>(o.top)) movers.resize(static_cast<std::size_t>(o.top));
  if (movers.empty()) {
    io.out << "Price movers: no menu item's food cost % rose.\n";
    // overflow_note gets the text of every table printed: here the changes alone, below the
    // changes and the movers together.
    io.out << overflow_note(changes);
    return cli::exit_ok;
  }
  const std::string movers_table = menu_change_table(movers, true);
  io.out << "Price movers: the menu items whose food cost % rose most (of the selling price)\n\n" << movers_table;
  io.out << overflow_note(changes + movers_table);
  return cli::exit_ok;
}

}  // namespace kostra::commands
