/*
 * Turns the data rows of a sales CSV into mix lines, through a SalesReader built once per table.
 * The constructor indexes the names of the live menu items. Each row() call reads the row's
 * number, code and name through match() to one menu item, works out a signed quantity, and adds it
 * to that item's running total; an item's line is made the first time the item is met. finish()
 * then writes each total into its line, warns about totals below zero and returns the result. It
 * must be called once, after the last row, because it moves the result out. read_sales runs these
 * steps in that order.
 */
#include "vendix/commands/sales_import.h"

#include <cmath>
#include <optional>

#include "store/costing.h"

namespace vendix::commands {

// Built on the first call and shared by every later one; each entry gives a field and the header
// spellings taken for it.
const std::vector<cli::ColumnSpec>& sales_columns() {
  static const std::vector<cli::ColumnSpec> specs = {
      {"number",
       {"number", "no", "menu item number", "menu item no", "menu item #", "menu number", "menu no", "menu #"}},
      {"code",
       {"plu", "sku", "code", "item code", "plu code", "plu number", "plu #", "item number", "item no", "item #",
        "item id", "product code", "button code"}},
      {"name",
       {"name", "item", "item name", "menu item", "menu item name", "product", "product name", "description",
        "item description"}},
      {"quantity",
       {"quantity", "qty", "items sold", "sold", "quantity sold", "qty sold", "item qty", "units sold", "# sold",
        "number sold"},
       {"count"}},
      {"net quantity", {"net quantity", "net qty", "net items sold", "net sold", "net units", "net quantity sold"}},
      {"refunded",
       {"refunded", "items refunded", "qty refunded", "quantity refunded", "refunded qty", "refund qty", "# refunded",
        "units refunded", "returned", "qty returned"}},
      {"type", {"event type", "transaction type", "type", "line type", "sale type", "row type"}},
  };
  return specs;
}

// Two groups, and the header must give one field from each. For example, a header with "qty" and
// "plu" but neither a number nor a name passes only when with_map adds "code" to the second group.
std::vector<std::vector<std::string>> sales_header_needs(bool with_map) {
  std::vector<std::string> finding = {"number", "name"};
  if (with_map) finding.push_back("code");
  return {{"quantity", "net quantity"}, finding};
}

namespace {

std::string quoted(const std::string& text) { return cli::quoted_value(text); }

// A row that takes back a sale: a refund, a return or a void.
bool takes_back(const std::string& type) {
  // The type cell is compared in the form cli::header_key gives it. A type that matches none of
  // these, an empty one included, leaves the row a sale.
  std::string key = cli::header_key(type);
  return key == "refund" || key == "refunded" || key == "return" || key == "returned" || key == "void" ||
         key == "voided" || key == "refund item" || key == "void item";
}

// Two decimals with the trailing zeros and the point dropped. "3.00" loses "0", "0" and then "."
// to give "3", and "-2.50" gives "-2.5". The loop needs a '.' in the text, so "100" keeps its
// zeros.
std::string figure(double value) {
  std::string text = cli::fixed_figure(value, 2);
  while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
    bool point = text.back() == '.';
    text.pop_back();
    if (point) break;
  }
  return text;
}

}  // namespace

// What a row's cells say about its menu item.
struct SalesReader::Reading {
  // Found carries the item's number. Unmatched means no menu item could be found, and is the only
  // kind skip_unknown may pass over. Wrong means the readings disagree or point at an item that is
  // gone, and it is always a problem.
  enum class Kind { Found, Unmatched, Wrong } kind = Kind::Unmatched;
  int number = 0;
  std::string why;  // for Unmatched and Wrong
};

// line_of_item_ is sized from menu_, so menu_ must stay declared before it. The extra slot lets
// every number up to highest_number index it directly.
SalesReader::SalesReader(const cli::CsvTable& head, const cli::Columns& columns, const cli::NumberMap& map,
                         const store::DataFiles& files, bool skip_unknown)
    : head_(head),
      columns_(columns),
      map_(map),
      files_(files),
      skip_unknown_(skip_unknown),
      mark_(head.decimal_comma() ? cli::DecimalMark::Comma : cli::DecimalMark::Point),
      menu_(store::menu_items_of(files.menu)),
      line_of_item_(static_cast<std::size_t>(menu_.highest_number()) + 1, 0) {
  // Only live items are indexed by name, so a deleted item's name never matches a row.
  for (long n = 1; n < menu_.end_of_data(); ++n)
    if (menu_.is_live(n)) names_.add(static_cast<int>(n), files.menu_item(n).name());
}

// The name of the item's record, turned from the records' character set by cli::record_text, for
// messages.
std::string SalesReader::item_name(int n) const {
  return "menu item " + std::to_string(n) + " (" + cli::record_text(files_.menu_item(n).name()) + ")";
}

// Only the first 1,000 problems are kept in full; later ones just raise more_problems. Either way
// the import is refused.
void SalesReader::problem(long line, std::string what) {
  constexpr std::size_t most_listed = 1000;
  if (out_.problems.size() >= most_listed) {
    ++out_.more_problems;
    return;
  }
  out_.problems.push_back({head_.file, line, std::move(what)});
}

// The readings are taken in order: the number column, then the code through the map, then the
// name, through the map first and else through the live names. Each later reading must agree with
// the item already found.
SalesReader::Reading SalesReader::match(const cli::CsvRow& row) const {
  using Kind = Reading::Kind;
  const std::string number = store::trim(columns_.cell(row, "number"));
  const std::string code = store::trim(columns_.cell(row, "code"));
  const std::string name = store::trim(columns_.cell(row, "name"));

  // Empty for a live item, otherwise the reason to put in a message; a number past the file's end
  // falls through to "does not exist".
  auto missing = [&](int n) -> std::string {
    switch (menu_.state(n)) {
      case store::SlotState::Live:
        return "";
      case store::SlotState::Deleted:
        return "was deleted";
      case store::SlotState::PastEnd:
        break;
    }
    return "does not exist";
  };

  // The reading of the number column or of the code through the map: the
  // item, and how the row came to it (for a message).
  std::optional<int> by_key;
  const cli::NumberMap::Entry* key_entry = nullptr;  // where the code was mapped
  // How the row came to by_key, for a message (built only for one).
  auto key_reading = [&] {
    if (key_entry == nullptr) return columns_.header("number") + " " + number + " is " + item_name(*by_key);
    return columns_.header("code") + " " + code + " is mapped to " + item_name(key_entry->number) + " (" + map_.file() +
           ":" + std::to_string(key_entry->line) + ")";
  };
  // The number is bounded by highest_number. A missing or deleted number whose name names exactly
  // one live item suggests the column holds till codes, so the row is Wrong and carries a hint.
  // Without that clue it is Unmatched, and skip_unknown may skip it.
  if (!number.empty()) {
    std::optional<int> n = cli::parse_record_number(number, static_cast<int>(menu_.highest_number()));
    if (!n) return {Kind::Wrong, 0, quoted(number) + " is not a menu item number"};
    if (std::string why = missing(*n); !why.empty()) {
      std::vector<int> named = name.empty() ? std::vector<int>{} : names_.find(name);
      if (named.size() == 1)
        return {Kind::Wrong, 0,
                "menu item " + number + " " + why + ", but " + quoted(name) + " is the name of " + item_name(named[0]) +
                    "; correct the row, or read the " + columns_.header("number") +
                    " column as the till's codes with --column code=\"" + columns_.header("number") + "\" and --map"};
      return {Kind::Unmatched, 0, "menu item " + number + (name.empty() ? "" : " (" + quoted(name) + ")") + " " + why};
    }
    by_key = *n;
  }
  // A code is read only through the map. A code the map lacks leaves by_key as the number column
  // set it.
  if (!code.empty()) {
    if (const cli::NumberMap::Entry* e = map_.find(code)) {
      const std::string where = map_.file() + ":" + std::to_string(e->line);
      if (std::string why = missing(e->number); !why.empty())
        return {Kind::Wrong, 0,
                quoted(code) + " is mapped to menu item " + std::to_string(e->number) + ", which " + why + " (" +
                    where + ")"};
      if (by_key && *by_key != e->number)
        return {Kind::Wrong, 0,
                key_reading() + ", but " + columns_.header("code") + " " + code + " is mapped to " +
                    item_name(e->number) + " (" + where + "); correct the row or the map"};
      by_key = e->number;
      key_entry = e;
    }
  }

  // The reading of the name: through the map, else the menu items' names.
  if (!name.empty()) {
    std::vector<int> named;
    const cli::NumberMap::Entry* name_entry = nullptr;
    auto name_reading = [&] {
      if (name_entry != nullptr)
        return quoted(name) + " is mapped to " + item_name(name_entry->number) + " (" + map_.file() + ":" +
               std::to_string(name_entry->line) + ")";
      return quoted(name) + " is the name of " + item_name(named[0]);
    };
    // A map entry for the name is taken before the menu items' own names.
    if (const cli::NumberMap::Entry* e = map_.find(name)) {
      if (std::string why = missing(e->number); !why.empty())
        return {Kind::Wrong, 0,
                quoted(name) + " is mapped to menu item " + std::to_string(e->number) + ", which " + why + " (" +
                    map_.file() + ":" + std::to_string(e->line) + ")"};
      named = {e->number};
      name_entry = e;
    } else {
      named = names_.find(name);
    }
    if (by_key) {
      if (named.empty()) return {Kind::Found, *by_key, ""};  // the till's own name for the item
      for (int n : named)
        if (n == *by_key) return {Kind::Found, n, ""};
      // Several items share the name and none of them is the keyed one, so the row cannot be
      // settled.
      if (named.size() > 1)
        return {Kind::Wrong, 0,
                key_reading() + ", but " + quoted(name) + " names menu items " + cli::list_numbers(named) +
                    "; correct the row"};
      // The hint to read the number column as till codes is given only when that column had a
      // value.
      return {Kind::Wrong, 0,
              key_reading() + ", but " + name_reading() +
                  (!number.empty() ? "; correct the row, or read the " + columns_.header("number") +
                                         " column as the till's codes with --column code=\"" +
                                         columns_.header("number") + "\" and --map"
                                   : std::string("; correct the row or the map"))};
    }
    // With no key, a name shared by several items is Wrong rather than a guess.
    if (named.size() > 1)
      return {Kind::Wrong, 0, quoted(name) + " names menu items " + cli::list_numbers(named) + "; give the number"};
    if (named.size() == 1) return {Kind::Found, named[0], ""};
  } else if (by_key) {
    return {Kind::Found, *by_key, ""};
  }

  // A code the map lacks leaves the row to its name.
  if (!name.empty()) return {Kind::Unmatched, 0, "no menu item is named " + quoted(name)};
  if (!code.empty())
    return {Kind::Unmatched, 0, columns_.header("code") + " " + quoted(code) + " is not in " + map_.file()};
  return {Kind::Unmatched, 0, "no menu item number or name"};
}

void SalesReader::row(const cli::CsvRow& row) {
  // A "Total" row is passed over and its line remembered, so a file's summary row is not counted
  // as sales.
  if (cli::is_total_row(row, columns_.cell(row, "name"))) {
    out_.total_rows.push_back(row.line);
    return;
  }
  const Reading m = match(row);
  // Only Unmatched rows are skipped, capped at 1,000 like problems. A Wrong row stays a problem
  // even with skip_unknown.
  if (m.kind == Reading::Kind::Unmatched && skip_unknown_) {
    if (out_.skipped.size() < 1000)
      out_.skipped.push_back({head_.file, row.line, m.why});
    else
      ++out_.more_skipped;
    return;
  }
  if (m.kind != Reading::Kind::Found) {
    problem(row.line, m.why);
    return;
  }

  // The quantity: the net one where the file gives it, else the sold one
  // less what was refunded; a refund or void row takes its quantity back.
  const bool net = columns_.has("net quantity");
  const std::string& cell = columns_.cell(row, net ? "net quantity" : "quantity");
  const cli::ParsedAmount parsed = cli::parse_number(cell, mark_);
  // A Negative quantity is kept as it stands; only an empty or unreadable cell stops the row.
  switch (parsed.kind) {
    case cli::ParsedAmount::Kind::Empty:
      problem(row.line, "no quantity");
      return;
    case cli::ParsedAmount::Kind::Invalid:
      problem(row.line,
              "quantity " + quoted(cell) + " is not a number" +
                  (head_.decimal_comma() ? " (this file is separated by \";\", so decimals follow a comma: 2,5)" : ""));
      return;
    case cli::ParsedAmount::Kind::Value:
    case cli::ParsedAmount::Kind::Negative:
      break;
  }
  double qty = parsed.value;
  if (!net && columns_.has("refunded")) {
    const std::string& refunded = columns_.cell(row, "refunded");
    const cli::ParsedAmount back = cli::parse_number(refunded, mark_);
    if (back.kind == cli::ParsedAmount::Kind::Invalid) {
      problem(row.line, "refunded quantity " + quoted(refunded) + " is not a number");
      return;
    }
    // The refund is taken as its size whatever its sign: sold 10 with refunded "-2" or "2" gives
    // 8.
    qty -= std::fabs(back.value);
  }
  // A refund or void row always subtracts. Quantity 3 becomes -3, and sold 5 with 1 refunded on a
  // void row gives -4.
  if (takes_back(columns_.cell(row, "type"))) qty = -std::fabs(qty);
  // Written as a negated test so that a NaN quantity also fails, because any comparison with NaN
  // is false.
  if (!(std::fabs(qty) < cli::quantity_limit)) {
    problem(row.line, "quantity " + quoted(cell) + " is too large: a mix line holds less than 1,000,000");
    return;
  }

  // The row counts as used even if the item's running total later grows too large.
  ++out_.rows_used;
  int& at = line_of_item_[static_cast<std::size_t>(m.number)];
  // The first row of an item makes its line. at holds the index plus 1, so the first item met gets
  // 1 and k = 0.
  if (at == 0) {
    // A line as the mix sheet writes it: the menu item's number and its
    // name as it stands now.
    store::MixLine line;
    line.set_menu_no(static_cast<std::int16_t>(m.number));
    // The item's current name in the menu file, not the name in the row.
    line.set_menu_name(files_.menu_item(m.number).name());
    out_.lines.push_back(line);
    // totals_ and too_large_ grow in step with lines, so k indexes all three.
    totals_.push_back(0);
    too_large_.push_back(false);
    at = static_cast<int>(out_.lines.size());
  }
  const std::size_t k = static_cast<std::size_t>(at - 1);
  totals_[k] += qty;
  // The running total is checked after every row but reported once per item. A total that falls
  // back under the limit later keeps its problem.
  if (!(std::fabs(totals_[k]) < cli::quantity_limit) && !too_large_[k]) {
    too_large_[k] = true;
    problem(row.line, "the quantities of " + item_name(m.number) +
                          " add up to 1,000,000 or more here; a mix line holds less than 1,000,000");
  }
}

ImportedSales SalesReader::finish() {
  for (std::size_t k = 0; k < out_.lines.size(); ++k) {
    // Totals are summed as doubles and stored in the line only here, through store::held.
    out_.lines[k].set_qty(store::held(totals_[k]));
    if (totals_[k] < 0)
      out_.warnings.push_back({head_.file, 0,
                               "warning: " + item_name(out_.lines[k].menu_no()) + " adds up to " + figure(totals_[k]) +
                                   " sold (more refunded or voided than sold)"});
  }
  // A file with no usable row, including one whose every row was skipped, gets a problem, so
  // nothing is written.
  if (out_.problems.empty() && out_.lines.empty())
    out_.problems.push_back({head_.file, 0, "no row names a menu item; nothing to import"});
  // out_ is moved out, so the reader holds nothing usable afterwards.
  return std::move(out_);
}

ImportedSales read_sales(const cli::CsvTable& table, const cli::Columns& columns, const cli::NumberMap& map,
                         const store::DataFiles& files, bool skip_unknown) {
  SalesReader reader(table, columns, map, files, skip_unknown);
  for (const cli::CsvRow& row : table.rows) reader.row(row);
  return reader.finish();
}

}  // namespace vendix::commands
