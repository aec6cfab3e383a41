/*
 * Text helpers that treat spaces and zero bytes as blank, and pad or cut fields to a width.
 */
#include "store/record_bytes.h"

namespace store {
namespace {
bool is_blank(char c) { return c == ' ' || c == '\0'; }
}  // namespace

std::string trim_right(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && is_blank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string trim(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  return trim_right(text.substr(start));
}

std::string fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string short_date(std::string_view d) {
  // Padding to ten keeps substr(8, 2) in range for short input: "06-15" gives "06-15 " plus two
  // spaces.
  std::string stored = fit(d, 10);
  return stored.substr(0, 6) + stored.substr(8, 2);
}

}  // namespace store
