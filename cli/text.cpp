/*
 * Converts text between code page 437 record fields and UTF-8, and builds the keys that names and
 * headers are matched by. name_key decodes UTF-8 itself and upper-cases through upper_case.
 * NameIndex stores record names under that key, and find looks up the wanted name under the same
 * key, so both sides pass through name_key.
 */
#include "cli/text.h"

#include <algorithm>

#include "console/cp437.h"
#include "store/record_bytes.h"

namespace cli {

std::string record_text(std::string_view cp437) { return console::cp437_to_utf8(store::trim_right(cp437)); }

std::optional<std::string> to_record_text(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) return std::nullopt;
    // The lead byte keeps 7 minus length bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four. So "ñ", written as C3 B1, gives 0xF1.
    char32_t ch = static_cast<char32_t>(length == 1 ? c : c & (0x7F >> length));
    for (std::size_t k = 1; k < length; ++k) {
      auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      ch = (ch << 6) | static_cast<char32_t>(b & 0x3F);
    }
    i += length;
    // ASCII is copied as it is. Anything else must have a code page 437 byte, or the whole text is
    // refused.
    if (ch < 0x80) {
      out += static_cast<char>(ch);
      continue;
    }
    std::optional<std::uint8_t> byte = console::unicode_to_cp437(ch);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

namespace {

// The upper case of a letter the records' character set holds (code page
// 437: the ASCII letters, the Latin-1 accented letters, a few Greek ones).
char32_t upper_case(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ
  if (c == 0xFF) return 0x178;                               // ÿ
  // Final sigma is caught before the range below, which would turn it into the unassigned 0x3A2.
  if (c == 0x3C2) return 0x3A3;                              // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;             // α..ω
  return c;
}

}  // namespace

std::string name_key(std::string_view text) {
  std::string trimmed = store::trim(text);
  std::string key;
  key.reserve(trimmed.size());
  std::size_t i = 0;
  while (i < trimmed.size()) {
    auto c = static_cast<unsigned char>(trimmed[i]);
    if (c < 0x80) {
      key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      ++i;
      continue;
    }
    std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool whole = length != 0 && i + length <= trimmed.size();
    char32_t ch = static_cast<char32_t>(c & (0x7F >> length));
    for (std::size_t k = 1; whole && k < length; ++k) {
      auto b = static_cast<unsigned char>(trimmed[i + k]);
      whole = (b & 0xC0) == 0x80;
      ch = (ch << 6) | static_cast<char32_t>(b & 0x3F);
    }
    // A stray or cut-off byte is copied unchanged, so a name that is not UTF-8 still gets a key
    // but matches only the same bytes.
    if (!whole) {  // not UTF-8: the byte as it is
      key += static_cast<char>(c);
      ++i;
      continue;
    }
    console::append_utf8(key, upper_case(ch));
    i += length;
  }
  return key;
}

std::string header_key(std::string_view header) {
  std::string key;
  bool blank = false;
  for (char c : header) {
    if (c == '.') continue;
    if (c == '_' || c == ' ' || c == '\t') {
      // A blank is remembered only after some text and written only before the next character. So
      // blanks at either end vanish and runs of blanks become one: "__Unit  Price_" gives "unit
      // price".
      blank = !key.empty();
      continue;
    }
    if (blank) key += ' ';
    blank = false;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

void NameIndex::add(int number, std::string_view stored_name) {
  std::string key = name_key(record_text(stored_name));
  // Names whose key is empty are not indexed, so a blank wanted name finds nothing. Equal keys
  // collect every number in the order added.
  if (!key.empty()) numbers_[key].push_back(number);
}

std::vector<int> NameIndex::find(std::string_view wanted_utf8) const {
  auto it = numbers_.find(name_key(wanted_utf8));
  return it == numbers_.end() ? std::vector<int>{} : it->second;
}

std::string list_numbers(const std::vector<int>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // {3} gives "3", {3, 7} gives "3 and 7", and an empty list gives an empty text.
    if (i > 0) out += i + 1 == numbers.size() ? " and " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

void say_total_rows(std::ostream& err, const std::string& file, const std::vector<long>& lines) {
  if (lines.empty()) return;
  if (lines.size() == 1) {
    err << file << ":" << lines[0] << ": a total row, passed over\n";
    return;
  }
  std::vector<int> shown;
  // At most the first ten lines are listed, with " ..." added when more were passed over.
  for (std::size_t i = 0; i < lines.size() && i < 10; ++i) shown.push_back(static_cast<int>(lines[i]));
  err << file << ": " << lines.size() << " total rows passed over (lines " << list_numbers(shown)
      << (lines.size() > 10 ? " ..." : "") << ")\n";
}

}  // namespace cli
