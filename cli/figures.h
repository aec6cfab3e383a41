#pragma once
// Figures and dates as the commands read and write them.
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct ParsedAmount {
  enum class Kind { Value, Empty, Negative, Invalid } kind = Kind::Invalid;
  double value = 0;  // the amount (negative ones too)
};

// An amount of money as price lists write it: "12.50", "$12.50", "1,234.50",
// "$1,234", ".75", with blanks around it or after the "$". Thousands commas
// must stand every three digits. A minus sign before or after the "$", or
// brackets around the amount ("(12.50)"), make it Negative; anything else
// (letters, "12,50", "1,23.5", two points, a lone "$") is Invalid.
ParsedAmount parse_money(std::string_view text);
// The same rules for a plain number (a quantity): no "$".
ParsedAmount parse_number(std::string_view text);

// How a file writes its figures: "1,296.00" (a point before the decimals,
// commas grouping thousands), or "1.296,00" and "2,5" as the spreadsheets of
// the countries that separate with ";" write them (points grouping).
enum class DecimalMark { Point, Comma };
ParsedAmount parse_money(std::string_view text, DecimalMark mark);
ParsedAmount parse_number(std::string_view text, DecimalMark mark);

// The records hold figures as 4-byte singles, exact to the cent below
// 100,000 and to a hundredth of a unit below 1,000,000: an imported cost or
// price must be less than money_limit, a quantity less than quantity_limit.
inline constexpr double money_limit = 100000;
inline constexpr double quantity_limit = 1000000;

// A single written so that it reads back as the same single: the shortest
// such text in plain digits ("0.16666667", "12.5", "24", "0.0000001"); "nan",
// "inf" or "-inf" for a value that is not a number.
std::string exact_figure(float value);
// A figure rounded to places decimals for a table ("12.50").
std::string fixed_figure(double value, int places);

// A record date "mm-dd-yyyy" as ISO 8601 "yyyy-mm-dd"; an empty text when the
// stored bytes are not such a date.
std::string iso_date(std::string_view stored);
// A typed "mm-dd-yyyy" that names a real calendar day, as yyyymmdd for
// comparing dates; nullopt otherwise.
std::optional<long> date_order(std::string_view mm_dd_yyyy);

}  // namespace cli
