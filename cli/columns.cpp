/*
 * Maps a command's named fields onto the header cells of a CSV table, comparing every header
 * through header_key. parse_column_overrides turns --column values into a field-to-header map.
 * find_columns places overridden fields first, then each other field through its spellings and
 * then its weak spellings, recording each choice in a Columns and each missing override or
 * ambiguity as a Problem. names_needed uses the same rules to test whether a header line could
 * hold the needed fields, and is_total_row recognises a closing totals row.
 */
#include "cli/columns.h"

#include "cli/text.h"
#include "store/record_bytes.h"

namespace cli {

std::optional<std::string> parse_column_overrides(const std::vector<std::string>& values,
                                                  const std::vector<ColumnSpec>& specs, ColumnOverrides& out) {
  for (const std::string& value : values) {
    auto eq = value.find('=');
    // The first "=" splits field from header, and both sides must be non-empty, so "=X", "cost="
    // and "cost" fail, while "cost=A=B" names the header "A=B".
    if (eq == std::string::npos || eq == 0 || eq + 1 == value.size())
      return "--column " + value + ": write FIELD=\"Header\"";
    // Only the field side goes through header_key, so a spec's field name must already be in key
    // form to be found.
    std::string field = header_key(value.substr(0, eq));
    bool known = false;
    std::string fields;
    for (const ColumnSpec& spec : specs) {
      known = known || spec.field == field;
      fields += (fields.empty() ? "" : ", ") + spec.field;
    }
    if (!known) return "--column " + value + ": no field \"" + value.substr(0, eq) + "\" (fields: " + fields + ")";
    // A later value for the same field replaces an earlier one.
    out[field] = value.substr(eq + 1);
  }
  return std::nullopt;
}

std::optional<std::size_t> Columns::index(const std::string& field) const {
  auto it = index_.find(field);
  if (it == index_.end()) return std::nullopt;
  return it->second.first;
}

const std::string& Columns::header(const std::string& field) const {
  static const std::string none;
  auto it = index_.find(field);
  return it == index_.end() ? none : it->second.second;
}

const std::string& Columns::cell(const CsvRow& row, const std::string& field) const {
  static const std::string none;
  auto it = index_.find(field);
  return it == index_.end() ? none : row.field(it->second.first);
}

void Columns::set(const std::string& field, std::size_t index, std::string header) {
  index_[field] = {index, std::move(header)};
}

std::vector<Problem> find_columns(const CsvTable& table, const std::vector<ColumnSpec>& specs,
                                  const ColumnOverrides& overrides, Columns& out) {
  std::vector<Problem> problems;
  // One flag per header cell, so no column is given to two fields by the spelling search.
  std::vector<bool> taken(table.header.size(), false);
  // Headers named outright first, so they are no other field's candidates.
  for (const ColumnSpec& spec : specs) {
    auto named = overrides.find(spec.field);
    if (named == overrides.end()) continue;
    std::optional<std::size_t> at;
    // The first header with a matching key wins; a later duplicate header is ignored.
    for (std::size_t i = 0; i < table.header.size(); ++i)
      if (!at && header_key(table.header[i]) == header_key(named->second)) at = i;
    // A named header that is absent leaves the field absent; the second pass skips overridden
    // fields, so spellings never stand in for it.
    if (!at) {
      problems.push_back({table.file, table.header_line,
                          "no column \"" + named->second + "\" (named by --column " + spec.field + ")"});
      continue;
    }
    taken[*at] = true;
    out.set(spec.field, *at, table.header[*at]);
  }
  // Specs are taken in order, so an earlier field's unique match takes its column before later
  // fields look at it.
  for (const ColumnSpec& spec : specs) {
    if (overrides.count(spec.field) != 0) continue;
    std::vector<std::size_t> candidates;
    // Weak spellings are consulted only when no untaken header meets a strong one: with headers
    // "Qty" and "Count" the quantity gets "Qty", and with "Count" alone it gets "Count".
    for (const std::vector<std::string>* spellings : {&spec.spellings, &spec.weak_spellings}) {
      for (std::size_t i = 0; i < table.header.size(); ++i) {
        if (taken[i]) continue;
        for (const std::string& spelling : *spellings)
          if (header_key(table.header[i]) == header_key(spelling)) {
            candidates.push_back(i);
            // One matching spelling is enough, so a header meeting two spellings is still one
            // candidate.
            break;
          }
      }
      if (!candidates.empty()) break;
    }
    if (candidates.size() == 1) {
      taken[candidates[0]] = true;
      out.set(spec.field, candidates[0], table.header[candidates[0]]);
    } else if (candidates.size() > 1) {
      // Joins the candidates as "A", "A and B" or "A, B and C".
      std::string which;
      for (std::size_t k = 0; k < candidates.size(); ++k)
        which += (k == 0                       ? ""
                  : k + 1 == candidates.size() ? " and "
                                               : ", ") +
                 quoted_value(table.header[candidates[k]]);
      problems.push_back({table.file, table.header_line,
                          "columns " + which + " could each be the " + spec.field + "; name one with --column " +
                              spec.field + "=\"Header\""});
    }
  }
  return problems;
}

std::function<bool(const std::vector<std::string>&)> names_needed(const std::vector<ColumnSpec>& specs,
                                                                  const ColumnOverrides& overrides,
                                                                  const std::vector<std::vector<std::string>>& needed) {
  // header key -> the fields a header of that key would be
  std::map<std::string, std::vector<std::string>> fields_of;
  for (const ColumnSpec& spec : specs) {
    auto named = overrides.find(spec.field);
    if (named != overrides.end()) {
      fields_of[header_key(named->second)].push_back(spec.field);
      continue;
    }
    for (const std::string& spelling : spec.spellings) fields_of[header_key(spelling)].push_back(spec.field);
    for (const std::string& spelling : spec.weak_spellings) fields_of[header_key(spelling)].push_back(spec.field);
  }
  // The test copies its map and groups, so it outlives the arguments; it asks only whether some
  // header could be each field, without the taken flags or ambiguity checks of find_columns.
  return [fields_of, needed](const std::vector<std::string>& header) {
    std::vector<std::string> present;
    for (const std::string& h : header) {
      auto it = fields_of.find(header_key(h));
      if (it != fields_of.end()) present.insert(present.end(), it->second.begin(), it->second.end());
    }
    for (const std::vector<std::string>& group : needed) {
      bool any = false;
      for (const std::string& field : group)
        for (const std::string& p : present) any = any || p == field;
      // Every group needs one present field, so an empty needed list passes and an empty group
      // fails.
      if (!any) return false;
    }
    return true;
  };
}

bool is_total_row(const CsvRow& row, const std::string& name) {
  auto total = [](const std::string& cell) {
    // Most cells are plainly no total: only one starting with a T or a G is looked at closely.
    std::size_t first = cell.find_first_not_of(" \t");
    // c | 0x20 folds an ASCII capital to lower case; an empty or blank cell, or one starting with
    // any other letter, is no total.
    if (first == std::string::npos || (cell[first] | 0x20) != 't') {
      if (first == std::string::npos || (cell[first] | 0x20) != 'g') return false;
    }
    std::string key = header_key(cell);
    // The trailing colon is dropped after header_key, so "Grand Total:" ends as "grand total".
    if (!key.empty() && key.back() == ':') key.pop_back();
    return key == "total" || key == "totals" || key == "grand total";
  };
  if (total(name)) return true;
  for (const std::string& f : row.fields)
    if (!store::trim(f).empty()) return total(f);
  return false;
}

Problem missing_column(const CsvTable& table, const ColumnSpec& spec) {
  std::string looked;
  // Only the strong spellings are listed, each quoted and comma-separated; weak spellings are left
  // out of the message.
  for (const std::string& s : spec.spellings) looked += (looked.empty() ? "\"" : ", \"") + s + "\"";
  return {
      table.file, table.header_line,
      "no " + spec.field + " column (looked for " + looked + "; name it with --column " + spec.field + "=\"Header\")"};
}

}  // namespace cli
