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
    char32_t ch = static_cast<char32_t>(length == 1 ? c : c & (0x7F >> length));
    for (std::size_t k = 1; k < length; ++k) {
      auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      ch = (ch << 6) | static_cast<char32_t>(b & 0x3F);
    }
    i += length;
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

std::string name_key(std::string_view text) {
  std::string key = store::trim(text);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

std::string header_key(std::string_view header) {
  std::string key;
  bool blank = false;
  for (char c : header) {
    if (c == '.') continue;
    if (c == '_' || c == ' ' || c == '\t') {
      blank = !key.empty();
      continue;
    }
    if (blank) key += ' ';
    blank = false;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

void NameIndex::add(int number, std::string_view stored_name) { entries_.emplace_back(name_key(stored_name), number); }

std::vector<int> NameIndex::find(std::string_view wanted_utf8) const {
  std::vector<int> found;
  std::optional<std::string> wanted = to_record_text(wanted_utf8);
  if (!wanted) return found;
  std::string key = name_key(*wanted);
  if (key.empty()) return found;
  for (const auto& [name, number] : entries_)
    if (name == key) found.push_back(number);
  return found;
}

std::string list_numbers(const std::vector<int>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += i + 1 == numbers.size() ? " and " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

}  // namespace cli
