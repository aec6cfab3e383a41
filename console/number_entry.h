#pragma once
// Reading typed numbers.
#include <optional>
#include <string_view>

namespace console {

// A number line: blanks around it aside, an optional sign, digits with at most
// one decimal point (at least one digit), and an optional exponent (E or D,
// optional sign, digits). An empty or all-blank line is 0. Anything else, or a
// value a single cannot hold (overflow, not a number), is nullopt.
std::optional<float> parse_number(std::string_view line);

// The leading value of a line: the value of the number it starts with (blanks skipped, an
// optional sign, digits, point, exponent), 0 when it starts with no number.
// "7x" is 7, " 7" is 7, "x7" is 0.
double leading_value(std::string_view line);

// A record number typed at a find or report prompt: the leading number of
// the answer rounded to a whole number (halves to the even one), or nullopt
// when that does not fit a 16-bit integer and so can name no record.
std::optional<int> typed_record_number(std::string_view answer);
// True when the answer's first character sorts at or after "A" (a letter, or
// any character from "A" upward in code page 437): such an answer is refused
// before its number is read.
bool sorts_from_letter_a(std::string_view answer);

}  // namespace console
