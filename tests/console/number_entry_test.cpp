// Typed numbers (input_number) and the leading value of a line.
#include "console/number_entry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace console {
namespace {

// Each line must parse to exactly this single, because EXPECT_EQ compares floats exactly.
struct Accepted {
  const char* line;
  float value;
};

TEST(ParseNumber, Accepted) {
  // A blank line reads 0, and D may stand for E as the exponent letter. A point may come before or
  // after the digits, and an exponent that is too small gives 0 or a tiny single. Long digit
  // strings are scaled together with their exponent, so "0.000…1E50" gives 0.1f.
  const Accepted cases[] = {
      {"", 0.0f},
      {"   ", 0.0f},
      {"\t", 0.0f},
      {"0", 0.0f},
      {"7", 7.0f},
      {"  7  ", 7.0f},
      {"+7", 7.0f},
      {"-7", -7.0f},
      {"99.99", 99.99f},
      {"12.345", 12.345f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"-.25", -0.25f},
      {"007.50", 7.5f},
      {"1E3", 1000.0f},
      {"1e3", 1000.0f},
      {"1D3", 1000.0f},
      {"1d+3", 1000.0f},
      {"2.5E-2", 0.025f},
      {"5.E1", 50.0f},
      {".5e1", 5.0f},
      {"3.4E38", 3.4e38f},
      {"-3.4E38", -3.4e38f},
      {"1E-50", 0.0f},  // too small for a single: 0
      {"0E99999999999999999999", 0.0f},
      {"0.000000000000000000000000000000000000000000000000001E50", 1e-1f},
      {"1000000000000000000000000000000000000000000000000000E-50", 10.0f},
      {"1E-40", 1e-40f},  // a tiny single
      {"0.1", 0.1f},
      {"1234567", 1234567.0f},
  };
  for (const Accepted& c : cases) {
    const std::optional<float> v = parse_number(c.line);
    ASSERT_TRUE(v.has_value()) << '"' << c.line << '"';
    EXPECT_EQ(*v, c.value) << '"' << c.line << '"';
  }
}

TEST(ParseNumber, NearestSingle) {
  // 99.99 is the single nearest 99.99, not a single rounded from a double.
  EXPECT_EQ(parse_number("99.99"), 99.99f);
  // 0.16667 is checked the same way, as the single nearest the decimal value.
  EXPECT_EQ(parse_number("0.16667"), 0.16667f);
  // "-0" must give positive zero; EXPECT_EQ could not catch this, since -0 equals 0.
  EXPECT_FALSE(std::signbit(*parse_number("-0")));
}

TEST(ParseNumber, Rejected) {
  // Refused: any stray character, a lone sign or point, an exponent without digits, hex, the words
  // for infinity and NaN, and any value that rounds beyond the largest single, which "3.5E38"
  // does.
  const char* cases[] = {
      "abc",    "7x",   "x7",   "1 2",   "1.2.3",
      ".",      "-",    "+",    "+-1",   "--1",
      "1e",     "1e+",  "E3",   "1E3.5", "1,000",
      "$5",     "0x10", "inf",  "nan",   "Infinity",
      "1f",     "7 x",  "4E39", "-4E39", "1E99999999999999999999",
      "3.5E38",  // rounds beyond the largest single
  };
  for (const char* line : cases) EXPECT_FALSE(parse_number(line).has_value()) << '"' << line << '"';
  // The string carries an embedded NUL, so a NUL after the digits still makes the line invalid
  // instead of ending it.
  EXPECT_FALSE(parse_number(std::string("1\0", 2)).has_value());
  // 500 nines are beyond a single and refused, while 30 nines round to 1e30f.
  EXPECT_FALSE(parse_number(std::string(500, '9')).has_value());
  EXPECT_EQ(parse_number(std::string(30, '9')), 1e30f);
}

struct Leading {
  const char* line;
  double value;
};

// leading_value reads the longest leading number and ignores the rest, and no digits reads 0. An E
// or D without digits after it is left out, so "1e+" reads 1, and "1e-400" is too small for a
// double and reads 0.
TEST(LeadingValue, BasicVal) {
  const Leading cases[] = {
      {"7x", 7},         {" 7", 7},  {"x7", 0},      {"-3", -3}, {"", 0},       {"   ", 0},   {"12", 12},
      {"12.5abc", 12.5}, {"+4", 4},  {"-", 0},       {".", 0},   {"-.5", -0.5}, {"1e2", 100}, {"1E2x", 100},
      {"1d2", 100},      {"1e", 1},  // an E without digits is not part of the number
      {"1e+", 1},        {"1ex", 1}, {"2.5.5", 2.5}, {"3 4", 3}, {"1e-400", 0}, {"A12", 0},   {"\t9", 9},
  };
  for (const Leading& c : cases) EXPECT_EQ(leading_value(c.line), c.value) << '"' << c.line << '"';
}

// A value too large for a double reads as infinity with its sign instead of being refused. "inf"
// and "nan" have no leading digits and read 0.
TEST(LeadingValue, HugeValuesAreInfinite) {
  EXPECT_EQ(leading_value("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_value("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_value("1e99999999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_value(std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leading_value("1.7976931348623157e308"), DBL_MAX);
  EXPECT_FALSE(std::isnan(leading_value("nan")));
  EXPECT_EQ(leading_value("inf"), 0.0);
}

// The leading value is rounded half to even (2.5 gives 2, 3.5 gives 4), and anything outside
// -32768 to 32767, infinity included, gives no number.
TEST(TypedRecordNumber, TheLeadingNumberRoundedWhenItFitsSixteenBits) {
  struct Case {
    const char* answer;
    std::optional<int> number;
  };
  const Case cases[] = {
      {"7", 7},
      {" 7", 7},  // after a space
      {"7x", 7},  // followed by a letter
      {"x7", 0},  // no number at the start reads 0
      {"", 0},
      {"2.5", 2},  // halves go to the even number
      {"3.5", 4},
      {"-3", -3},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},  // names no record
      {"-32769", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
    EXPECT_EQ(typed_record_number(c.answer), c.number);
  }
}

// An answer is refused when its first byte is 'A' or anything above it, and high bytes such as
// 0x82 count as above. So '[' and the byte 0x82 are refused, while space, '@' and the empty answer
// are not.
TEST(TypedRecordNumber, AnswersFromLetterAOnwardAreRefusedBeforeTheirNumber) {
  struct Case {
    std::string answer;
    bool refused;
  };
  const Case cases[] = {
      {"A", true},    {"a7", true},  {"Z", true},  {"[5", true},  // "[" sorts after "A"
      {"\x82", true},                                             // a code page 437 letter
      {"7", false},   {" a", false}, {"@", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("answer \"" + c.answer + "\"");
    EXPECT_EQ(sorts_from_letter_a(c.answer), c.refused);
  }
}

}  // namespace
}  // namespace console
