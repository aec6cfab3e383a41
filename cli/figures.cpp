/*
 * Parses typed money and quantities into doubles, writes singles and rounded figures as text, and
 * checks record dates. parse_money and parse_number both run parse_amount. It trims the text, then
 * takes off brackets, a minus sign and a currency sign in that order. What is left goes to
 * unsigned_amount, the only place where digits, grouping and the decimal mark are checked.
 */
#include "cli/figures.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// Digits with optional thousands groups, an optional decimal mark and
// decimals.
std::optional<double> unsigned_amount(std::string_view t, DecimalMark mark) {
  const char grouping = mark == DecimalMark::Point ? ',' : '.';
  const char decimal = mark == DecimalMark::Point ? '.' : ',';
  std::string plain;
  std::size_t i = 0, group = 0;
  bool grouped = false, any_digit = false;
  // group counts the digits since the last grouping mark. With Point, "1,234.50" passes (1 digit,
  // then 3) and becomes "1234.50". "1,23.5" and "12,50" both fail at the check after the loop,
  // with group 2.
  while (i < t.size() && (is_digit(t[i]) || t[i] == grouping)) {
    if (t[i] == grouping) {
      // A comma follows one to three digits first, then exactly three.
      if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
      grouped = true;
      group = 0;
    } else {
      plain += t[i];
      ++group;
      any_digit = true;
    }
    ++i;
  }
  if (grouped && group != 3) return std::nullopt;
  // The decimal part is rebuilt with a point whatever the mark, so strtod sees "1296.00" for
  // "1.296,00" under Comma. ".75" passes because a decimal digit also sets any_digit.
  if (i < t.size() && t[i] == decimal) {
    plain += '.';
    ++i;
    while (i < t.size() && is_digit(t[i])) {
      plain += t[i++];
      any_digit = true;
    }
  }
  // Text left over, or no digit at all (a lone "." or a lone "$"), makes the amount Invalid.
  if (i != t.size() || !any_digit) return std::nullopt;
  return std::strtod(plain.c_str(), nullptr);
}

// A currency sign written before or after the figure: "$", or "€" as
// European lists write it ("12,50 €").
bool take_currency(std::string_view& t) {
  static constexpr std::string_view euro = "\xE2\x82\xAC";
  if (!t.empty() && t.front() == '$') {
    t = trimmed(t.substr(1));
    return true;
  }
  if (t.substr(0, euro.size()) == euro) {
    t = trimmed(t.substr(euro.size()));
    return true;
  }
  if (t.size() >= euro.size() && t.substr(t.size() - euro.size()) == euro) {
    t = trimmed(t.substr(0, t.size() - euro.size()));
    return true;
  }
  return false;
}

ParsedAmount parse_amount(std::string_view text, bool currency, DecimalMark mark) {
  std::string_view t = trimmed(text);
  if (t.empty()) return {ParsedAmount::Kind::Empty, 0};
  bool negative = false;
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    negative = true;
    t = trimmed(t.substr(1, t.size() - 2));
  }
  auto take_sign = [&] {
    if (!t.empty() && t.front() == '-') {
      negative = true;
      t = trimmed(t.substr(1));
    }
  };
  take_sign();
  // Brackets come first, so "(12.50)" and "($12.50)" are Negative. A minus after the "$" is looked
  // for only when no sign was found yet, so "$-12" is Negative too.
  if (currency && take_currency(t) && !negative) take_sign();
  std::optional<double> value = unsigned_amount(t, mark);
  if (!value) return {ParsedAmount::Kind::Invalid, 0};
  // A minus on zero, as in "-0.00", gives Value 0, not Negative.
  if (negative && *value != 0.0) return {ParsedAmount::Kind::Negative, -*value};
  return {ParsedAmount::Kind::Value, *value};
}

}  // namespace

ParsedAmount parse_money(std::string_view text) { return parse_amount(text, true, DecimalMark::Point); }
ParsedAmount parse_number(std::string_view text) { return parse_amount(text, false, DecimalMark::Point); }
ParsedAmount parse_money(std::string_view text, DecimalMark mark) { return parse_amount(text, true, mark); }
ParsedAmount parse_number(std::string_view text, DecimalMark mark) { return parse_amount(text, false, mark); }

std::string exact_figure(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Plain digits, never an exponent: spreadsheets and the import read them.
  char buffer[128];
  // Fixed format with no precision asks for the shortest text that reads back as the same float.
  // 128 bytes hold every finite float in plain digits.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string fixed_figure(double value, int places) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
  return buffer;
}

namespace {
bool digits(std::string_view t) {
  for (char c : t)
    if (!is_digit(c)) return false;
  return true;
}
}  // namespace

std::optional<long> date_order(std::string_view d) {
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return std::nullopt;
  std::string_view mm = d.substr(0, 2), dd = d.substr(3, 2), yyyy = d.substr(6, 4);
  if (!digits(mm) || !digits(dd) || !digits(yyyy)) return std::nullopt;
  int month = std::atoi(std::string(mm).c_str()), day = std::atoi(std::string(dd).c_str());
  long year = std::atol(std::string(yyyy).c_str());
  static constexpr int days_in[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > days_in[month - 1]) return std::nullopt;
  // The table allows February 29, and this rule refuses it in a year that is not leap, such as
  // 1900 (divisible by 100 but not by 400).
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  // month * 100 + day stays below 10000, so a later year, month or day always gives a larger
  // number.
  return year * 10000 + month * 100 + day;
}

std::string iso_date(std::string_view stored) {
  // Fields are swapped only after date_order accepts them, so any non-empty result is a real
  // calendar day.
  if (!date_order(stored)) return {};
  return std::string(stored.substr(6, 4)) + "-" + std::string(stored.substr(0, 2)) + "-" +
         std::string(stored.substr(3, 2));
}

}  // namespace cli
