#pragma once
// Text between the records (code page 437, fixed width, blank-padded) and the
// files and terminals of this platform (UTF-8), and the comparisons the
// commands match names and headers with.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cli {

// A record's text field as UTF-8, trailing blanks and zero bytes removed.
std::string record_text(std::string_view cp437);
// UTF-8 text as code page 437, to compare with or store in a record; nullopt
// when it is not UTF-8 or holds a character code page 437 lacks.
std::optional<std::string> to_record_text(std::string_view utf8);

// The key two names (UTF-8) are compared by: blanks removed at both ends,
// every letter in upper case, the accented and Greek letters of the records'
// character set too. ("Tomato Sauce  " and "TOMATO SAUCE" meet, "Jalapeño"
// and "JALAPEÑO", "crème" and "CRèME".)
std::string name_key(std::string_view text);

// The key a column header is compared by: lower case, "_" as a blank, dots
// dropped, runs of blanks as one, none at the ends. ("Item No." -> "item no",
// "UNIT_PRICE" -> "unit price")
std::string header_key(std::string_view header);

// Numbered records found by name: a stored name meets a wanted one when their
// name keys are equal (case and blanks at the ends aside).
class NameIndex {
 public:
  NameIndex() = default;
  // A record's stored name (code page 437).
  void add(int number, std::string_view stored_name);
  // The numbers whose name meets the wanted one (UTF-8): none, one, or more
  // than one (an ambiguous name, which the caller reports), in the order
  // they were added.
  std::vector<int> find(std::string_view wanted_utf8) const;

 private:
  std::unordered_map<std::string, std::vector<int>> numbers_;  // by name key
};

// "3, 7 and 12"
std::string list_numbers(const std::vector<int>& numbers);

// The rows of "Total" an export ends with, said once on err: the line of
// one, or how many and the first ten lines.
void say_total_rows(std::ostream& err, const std::string& file, const std::vector<long>& lines);

}  // namespace cli
