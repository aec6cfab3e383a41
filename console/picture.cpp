// Print pictures, with the comma-grouping pictures of the sales-mix program.
//
// A picture is read as: an optional "$$" (floating dollar sign, two positions,
// one of them for the sign) or "$" (a dollar sign fixed in the first column);
// then the integer positions: "#", a blank (a digit position that stays blank,
// as in " ##.####") or "," (a digit position that also asks for grouping by
// three); then an optional "." and the "#" after it, the decimals. Any other
// characters before the positions are printed as they stand in front, any
// after them as they stand behind.
//
// The value is first read as the shortest decimal that gives back the same
// number (the same single when the value is one, which is what the programs
// hold), then rounded to the picture's decimals with halves away from zero,
// so 12.345 with "####.##" is "  12.35". A result that rounds to zero has no
// minus sign.
//
// The integer positions hold, right-aligned, the minus sign, the floating "$"
// and the digits (with their commas). When these do not fit (a leading 0 that
// has no position of its own is left out first, ".50"), the value is written
// whole: "%", then the fixed or floating dollar sign, the sign, the digits, the
// point and the decimals, without padding: 123.4 with "##.##" is "%123.40",
// 1000000 with "$$###.##" is "%$1000000.00", -1000 with "$$##.##" is
// "%-$1000.00", 123.4 with "$##.####" is "%$123.4000". A minus sign stands
// before a floating dollar sign ("-$1.50") and after a fixed one ("$-0.7500").
// A value that is not a number or infinite is written "%NAN", "%INF" or "%-INF".
#include "console/picture.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace console {
namespace {

struct Picture {
  std::string prefix;  // literal text in front
  bool floating_dollar = false;
  bool fixed_dollar = false;
  int positions = 0;  // integer positions, the "$$" included
  bool commas = false;
  bool point = false;
  int decimals = 0;
  std::string suffix;  // literal text behind
};

Picture read_picture(std::string_view p) {
  Picture pic;
  std::size_t i = 0;
  while (i < p.size() && p[i] != '$' && p[i] != '#' && p[i] != '.' && p[i] != ' ' && p[i] != ',') {
    pic.prefix += p[i++];
  }
  if (p.substr(i, 2) == "$$") {
    pic.floating_dollar = true;
    pic.positions = 2;
    i += 2;
  } else if (p.substr(i, 1) == "$") {
    pic.fixed_dollar = true;
    ++i;
  }
  for (; i < p.size() && (p[i] == '#' || p[i] == ' ' || p[i] == ','); ++i) {
    ++pic.positions;
    if (p[i] == ',') pic.commas = true;
  }
  if (i < p.size() && p[i] == '.') {
    pic.point = true;
    ++i;
    for (; i < p.size() && p[i] == '#'; ++i) ++pic.decimals;
  }
  pic.suffix = std::string(p.substr(i));
  return pic;
}

// The shortest decimal of |value| in fixed notation: digits and at most one
// point, no sign. |value| is finite.
std::string shortest_decimal(double magnitude) {
  char buf[512];  // a double in fixed notation needs at most ~330 characters
  std::to_chars_result r;
  if (magnitude <= static_cast<double>(FLT_MAX) && static_cast<double>(static_cast<float>(magnitude)) == magnitude) {
    r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(magnitude), std::chars_format::fixed);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
  }
  if (r.ec != std::errc{}) return "0";
  return std::string(buf, r.ptr);
}

// Rounds a decimal (digits, optional point) to `decimals` places, halves away
// from zero. Gives the integer digits (no leading zeros, "0" at least) and
// exactly `decimals` fraction digits.
void round_decimal(const std::string& dec, int decimals, std::string& int_digits, std::string& frac_digits) {
  std::size_t dot = dec.find('.');
  std::string ip = dec.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : dec.substr(dot + 1);
  const std::size_t want = static_cast<std::size_t>(decimals);
  bool round_up = fp.size() > want && fp[want] >= '5';
  fp.resize(want, '0');
  std::string all = ip + fp;  // the kept digits as one integer
  if (round_up) {
    std::size_t k = all.size();
    while (k > 0 && all[k - 1] == '9') all[--k] = '0';
    if (k == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[k - 1];
    }
  }
  frac_digits = all.substr(all.size() - want);
  int_digits = all.substr(0, all.size() - want);
  std::size_t nz = int_digits.find_first_not_of('0');
  int_digits = nz == std::string::npos ? "0" : int_digits.substr(nz);
}

std::string group_by_three(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0 && (n - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}

}  // namespace

std::string format_using(std::string_view picture, double value) {
  const Picture pic = read_picture(picture);
  if (std::isnan(value)) return "%NAN";
  if (std::isinf(value)) return value < 0 ? "%-INF" : "%INF";

  std::string int_digits, frac_digits;
  round_decimal(shortest_decimal(std::fabs(value)), pic.decimals, int_digits, frac_digits);
  const bool zero = int_digits == "0" && frac_digits.find_first_not_of('0') == std::string::npos;
  const bool negative = std::signbit(value) && !zero;

  std::string integer = pic.commas ? group_by_three(int_digits) : int_digits;
  std::string lead = std::string(negative ? "-" : "") + (pic.floating_dollar ? "$" : "");
  std::string fraction = pic.point ? "." + frac_digits : std::string();

  std::string field = lead + integer;
  if (static_cast<int>(field.size()) > pic.positions && int_digits == "0" && pic.point &&
      static_cast<int>(lead.size()) <= pic.positions) {
    field = lead;  // no room for the leading 0: ".50"
  }
  if (static_cast<int>(field.size()) > pic.positions) {
    return "%" + pic.prefix + (pic.fixed_dollar ? "$" : "") + lead + integer + fraction + pic.suffix;
  }
  std::string out = pic.prefix;
  if (pic.fixed_dollar) out += '$';
  out.append(static_cast<std::size_t>(pic.positions) - field.size(), ' ');
  out += field;
  out += fraction;
  out += pic.suffix;
  return out;
}

std::string format_int(long n) {
  std::string digits = std::to_string(n);  // "-" included when negative
  return (n < 0 ? "" : " ") + digits + " ";
}

}  // namespace console
