/*
 * Reads a two-column CSV into a map from name keys to record numbers, collecting one Problem per
 * bad row instead of stopping. read_map_file parses the file and passes the table to
 * NumberMap::load, which clears any earlier entries first. find looks codes up through the same
 * name_key, so case and outer blanks do not matter.
 */
#include "cli/map_file.h"

#include "cli/text.h"

namespace cli {

std::optional<int> parse_record_number(std::string_view text, int highest) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Six digits at most keep the value below 1,000,000, so the long cannot overflow before the
  // range check.
  if (text.empty() || text.size() > 6) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > highest) return std::nullopt;
  return static_cast<int>(value);
}

const NumberMap::Entry* NumberMap::find(std::string_view code) const {
  auto it = entries_.find(name_key(code));
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<Problem> NumberMap::load(const CsvTable& table, int highest_number) {
  std::vector<Problem> problems;
  file_ = table.file;
  entries_.clear();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    std::optional<int> number = parse_record_number(row.field(1), highest_number);
    // Only a first row whose second field is not digits at all counts as a header. "item" is
    // skipped, but "5000" with highest 998 is reported as out of range.
    if (r == 0 && !number && parse_record_number(row.field(1), 1 << 20) == std::nullopt) continue;  // a header
    std::string key = name_key(row.field(0));
    if (key.empty()) {
      problems.push_back({file_, row.line, "no code or name in the first column"});
      continue;
    }
    if (!number) {
      problems.push_back({file_, row.line,
                          quoted_value(row.field(1)) + " is not a number from 1 to " + std::to_string(highest_number)});
      continue;
    }
    // try_emplace keeps the first entry, and a repeat with the same number is silent.
    auto [it, added] = entries_.try_emplace(key, Entry{*number, row.line});
    if (!added && it->second.number != *number)
      problems.push_back({file_, row.line,
                          quoted_value(row.field(0)) + " is mapped to " + std::to_string(it->second.number) +
                              " on line " + std::to_string(it->second.line) + " and to " + std::to_string(*number) +
                              " here"});
  }
  return problems;
}

std::vector<Problem> read_map_file(const std::string& path, NumberMap& out, int highest_number) {
  CsvTable table;
  if (std::optional<Problem> bad = read_csv_file(path, table, false)) return {*bad};
  return out.load(table, highest_number);
}

}  // namespace cli
