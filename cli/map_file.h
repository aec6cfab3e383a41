#pragma once
// A map file: the kitchen's own list that ties a supplier's item codes (or
// the supplier's names for things, or a till's names) to record numbers.
// Two columns, the code or name first and the number second:
//
//   supplier code,item
//   10452,3
//   "TOMATOES, DICED #10",4
//
// A first row whose second field is not a number is a header and is passed
// over. Codes and names meet ignoring case and blanks at either end. Every
// number must lie from 1 to the highest number the file's records can have;
// a code given twice with two numbers is a problem, twice with one number is
// not.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/command_line.h"
#include "cli/csv.h"

namespace cli {

class NumberMap {
 public:
  struct Entry {
    int number = 0;
    long line = 0;  // where the map file says so
  };
  // The entry for a code or name (UTF-8), nullptr when the map has none.
  const Entry* find(std::string_view code) const;
  const std::string& file() const { return file_; }
  std::size_t size() const { return entries_.size(); }

  // Builds the map from a parsed table read without a header.
  std::vector<Problem> load(const CsvTable& table, int highest_number);

 private:
  std::string file_;
  std::unordered_map<std::string, Entry> entries_;
};

// Reads a map file by its host path.
std::vector<Problem> read_map_file(const std::string& path, NumberMap& out, int highest_number = 998);

// A whole number from 1 to highest written as plain digits (blanks around
// allowed), nullopt for anything else.
std::optional<int> parse_record_number(std::string_view text, int highest);

}  // namespace cli
