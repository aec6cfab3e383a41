#include "vendix/commands/sales_import.h"

#include <cmath>
#include <optional>

#include "cli/figures.h"
#include "cli/text.h"
#include "store/costing.h"
#include "store/numbering.h"

namespace vendix::commands {

const std::vector<cli::ColumnSpec>& sales_columns() {
  static const std::vector<cli::ColumnSpec> specs = {
      {"number", {"number", "plu", "item number", "menu item number", "item no", "item #"}},
      {"name", {"name", "item", "item name", "menu item", "menu item name"}},
      {"quantity", {"quantity", "qty", "items sold", "sold", "count", "quantity sold", "qty sold"}},
  };
  return specs;
}

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// How a row named its menu item.
struct Match {
  enum class Kind { Found, Unmatched, Wrong } kind = Kind::Unmatched;
  int number = 0;
  std::string why;  // for Unmatched and Wrong
};

class RowMatcher {
 public:
  RowMatcher(const cli::NumberMap& map, const store::DataFiles& files)
      : map_(map), menu_(store::menu_items_of(files.menu)) {
    for (long n = 1; n < menu_.end_of_data(); ++n)
      if (menu_.is_live(n)) names_.add(static_cast<int>(n), files.menu_item(n).name());
  }

  Match match(const std::string& code, const std::string& name) const {
    // The name is only shown in messages when the number decides.
    const std::string named = name.empty() ? std::string() : " (" + quoted(name) + ")";
    if (!code.empty()) {
      if (const cli::NumberMap::Entry* mapped = map_.find(code)) return mapped_item(code, *mapped);
      if (std::optional<int> n = cli::parse_record_number(code, static_cast<int>(menu_.highest_number())))
        return item(*n, named);
      // A code that is neither a menu item number nor in the map leaves the
      // row to its name.
      if (name.empty())
        return {Match::Kind::Unmatched, 0,
                quoted(code) + " is not a menu item number" + (map_.size() > 0 ? " and not in the map" : "")};
    }
    if (!name.empty()) {
      if (const cli::NumberMap::Entry* mapped = map_.find(name)) return mapped_item(name, *mapped);
      const std::vector<int> found = names_.find(name);
      if (found.empty()) return {Match::Kind::Unmatched, 0, "no menu item is named " + quoted(name)};
      if (found.size() > 1)
        return {Match::Kind::Wrong, 0,
                quoted(name) + " names menu items " + cli::list_numbers(found) + "; give the number"};
      return {Match::Kind::Found, found[0], ""};
    }
    return {Match::Kind::Unmatched, 0, "no menu item number or name"};
  }

 private:
  // "was deleted", "does not exist", or nothing for a live menu item.
  std::string missing(int n) const {
    switch (menu_.state(n)) {
      case store::SlotState::Live: return "";
      case store::SlotState::Deleted: return "was deleted";
      case store::SlotState::PastEnd: break;
    }
    return "does not exist";
  }

  Match item(int n, const std::string& named) const {
    const std::string why = missing(n);
    if (why.empty()) return {Match::Kind::Found, n, ""};
    return {Match::Kind::Unmatched, 0, "menu item " + std::to_string(n) + named + " " + why};
  }

  // The kitchen's own map naming an item that is not there is a fault of the
  // map, never a row to pass over.
  Match mapped_item(const std::string& key, const cli::NumberMap::Entry& entry) const {
    const std::string why = missing(entry.number);
    if (why.empty()) return {Match::Kind::Found, entry.number, ""};
    return {Match::Kind::Wrong, 0,
            quoted(key) + " is mapped to menu item " + std::to_string(entry.number) + ", which " + why + " (" +
                map_.file() + ":" + std::to_string(entry.line) + ")"};
  }

  const cli::NumberMap& map_;
  store::ItemFile menu_;
  cli::NameIndex names_;
};

// The quantity of a row: a decimal that may be zero or negative, held as a
// single.
std::optional<float> quantity_of(const std::string& text, std::string& why) {
  const cli::ParsedAmount parsed = cli::parse_number(text);
  switch (parsed.kind) {
    case cli::ParsedAmount::Kind::Empty: why = "no quantity"; return std::nullopt;
    case cli::ParsedAmount::Kind::Invalid: why = "quantity " + quoted(text) + " is not a number"; return std::nullopt;
    case cli::ParsedAmount::Kind::Value:
    case cli::ParsedAmount::Kind::Negative: break;
  }
  const float qty = store::held(parsed.value);
  if (!std::isfinite(qty)) {
    why = "quantity " + quoted(text) + " is too large";
    return std::nullopt;
  }
  return qty;
}

}  // namespace

ImportedSales read_sales(const cli::CsvTable& table, const cli::Columns& columns, const cli::NumberMap& map,
                         const store::DataFiles& files, bool skip_unknown) {
  ImportedSales out;
  if (!columns.has("number") && !columns.has("name"))
    out.problems.push_back({table.file, table.header_line,
                            "no number or name column; name one with --column number=\"Header\" or --column "
                            "name=\"Header\""});
  if (!columns.has("quantity")) out.problems.push_back(cli::missing_column(table, sales_columns()[2]));
  if (!out.problems.empty()) return out;

  const RowMatcher matcher(map, files);
  std::vector<float> totals;  // parallel to out.lines, the quantities added up
  for (const cli::CsvRow& row : table.rows) {
    const std::string code = store::trim(columns.cell(row, "number"));
    const std::string name = store::trim(columns.cell(row, "name"));
    const Match m = matcher.match(code, name);
    if (m.kind == Match::Kind::Unmatched && skip_unknown) {
      out.skipped.push_back({table.file, row.line, m.why});
      continue;
    }
    if (m.kind != Match::Kind::Found) {
      out.problems.push_back({table.file, row.line, m.why});
      continue;
    }
    std::string why;
    const std::optional<float> qty = quantity_of(columns.cell(row, "quantity"), why);
    if (!qty) {
      out.problems.push_back({table.file, row.line, why});
      continue;
    }
    ++out.rows_used;
    std::size_t k = 0;
    while (k < out.lines.size() && out.lines[k].menu_no() != m.number) ++k;
    if (k == out.lines.size()) {
      // A line as the mix sheet writes it: the menu item's number and its
      // name as it stands now.
      store::MixLine line;
      line.set_menu_no(static_cast<std::int16_t>(m.number));
      line.set_menu_name(files.menu_item(m.number).name());
      out.lines.push_back(line);
      totals.push_back(0);
    }
    totals[k] = store::held(static_cast<double>(totals[k]) + *qty);
    if (!std::isfinite(totals[k]))
      out.problems.push_back({table.file, row.line, "the quantities of menu item " + std::to_string(m.number) +
                                                        " add up to more than a mix line holds"});
    out.lines[k].set_qty(totals[k]);
  }
  if (out.problems.empty() && out.lines.empty())
    out.problems.push_back({table.file, 0, "no row names a menu item; nothing to import"});
  return out;
}

}  // namespace vendix::commands
