// Typed numbers, and the leading value of a line.
//
// Both read the same number form: an optional sign, digits with at most one
// point (at least one digit), then an optional exponent: E, e, D or d, an
// optional sign and at least one digit (an "E" without digits is not part of
// the number). Blanks are spaces and tabs. The decimal is converted correctly
// rounded (std::from_chars), so "99.99" is the single nearest 99.99.
//
// parse_number: the whole line must be that form with blanks around it; an
// empty or all-blank line is 0; a value beyond the range of a single is
// nullopt, one too small for it reads as 0 (or the nearest tiny single).
//
// leading_value: the leading number after blanks, the rest of the line
// ignored; 0 when there is none. A value beyond the range of a double is
// +/-infinity (as strtod gives HUGE_VAL); callers compare it with their
// limits before using it as a whole number. Never a NaN, never throws.
#include "console/number_entry.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace console {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number read at the start of a text.
struct Scanned {
  bool ok = false;      // at least one mantissa digit
  std::size_t end = 0;  // just past the number
  bool negative = false;
  std::string mantissa;  // digits and the point, as typed
  long exponent = 0;     // saturated at +/-1000000
  bool all_zero = true;  // every mantissa digit is 0
  long magnitude = 0;    // decimal exponent of the first nonzero digit
};

Scanned scan_number(std::string_view s, std::size_t i) {
  Scanned n;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    n.negative = s[i] == '-';
    ++i;
  }
  bool point = false;
  int digits = 0;
  long int_digits = 0;     // significant digits before the point
  long leading_zeros = 0;  // zeros after the point before the first nonzero digit
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (is_digit(c)) {
      ++digits;
      if (c != '0') {
        n.all_zero = false;
      }
      if (!point) {
        if (!n.all_zero && int_digits < 1000000) ++int_digits;
      } else if (n.all_zero && leading_zeros < 1000000) {
        ++leading_zeros;
      }
      n.mantissa += c;
    } else if (c == '.' && !point) {
      point = true;
      n.mantissa += c;
    } else {
      break;
    }
  }
  if (digits == 0) return n;
  n.ok = true;
  n.end = i;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    bool exp_negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exp_negative = s[j] == '-';
      ++j;
    }
    if (j < s.size() && is_digit(s[j])) {
      long e = 0;
      for (; j < s.size() && is_digit(s[j]); ++j) {
        if (e < 1000000) e = e * 10 + (s[j] - '0');
      }
      n.exponent = exp_negative ? -e : e;
      n.end = j;
    }
  }
  // 1.5 has magnitude 1 (one digit before the point), 0.05 has -1.
  n.magnitude = (int_digits > 0 ? int_digits : -leading_zeros) + n.exponent;
  return n;
}

// The value of a scanned number as T; overflow gives infinity, underflow 0.
template <typename T>
T convert(const Scanned& n) {
  if (n.all_zero) return T(0);
  const long limit = std::numeric_limits<T>::max_exponent10 + 2;
  if (n.magnitude > limit) {
    return n.negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  }
  if (n.magnitude < std::numeric_limits<T>::min_exponent10 - std::numeric_limits<T>::max_digits10 - 2) {
    return T(0);
  }
  std::string text = n.mantissa + "e" + std::to_string(n.exponent);
  T value{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    value = n.magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
  } else if (r.ec != std::errc{} || std::isnan(value)) {
    value = T(0);
  }
  return n.negative ? -value : value;
}

}  // namespace

std::optional<float> parse_number(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  if (i == line.size()) return 0.0f;
  const Scanned n = scan_number(line, i);
  if (!n.ok) return std::nullopt;
  std::size_t j = n.end;
  while (j < line.size() && is_blank(line[j])) ++j;
  if (j != line.size()) return std::nullopt;
  const float value = convert<float>(n);
  if (!std::isfinite(value)) return std::nullopt;
  return value == 0.0f ? 0.0f : value;  // no negative zero
}

double leading_value(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && is_blank(line[i])) ++i;
  const Scanned n = scan_number(line, i);
  if (!n.ok) return 0.0;
  const double value = convert<double>(n);
  return value == 0.0 ? 0.0 : value;
}

std::optional<int> typed_record_number(std::string_view answer) {
  // The leading value may be an infinity or far beyond 16 bits: check the
  // range before converting.
  const double rounded = std::nearbyint(leading_value(answer));
  if (rounded >= -32768.0 && rounded <= 32767.0) return static_cast<int>(rounded);
  return std::nullopt;
}

bool sorts_from_letter_a(std::string_view answer) {
  return !answer.empty() && static_cast<unsigned char>(answer[0]) >= 'A';
}

}  // namespace console
