// Print pictures: the figures the screens and printed reports show.
#include "console/picture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace console {
namespace {

// One row of a picture table: the picture, the value given to `format_using`, and the exact text
// expected, blanks included.
struct Case {
  const char* picture;
  double value;
  const char* expected;
};

// The message names the picture and the value, so a failing row in a table can be told apart from
// the other rows.
void check(const Case& c) {
  EXPECT_EQ(format_using(c.picture, c.value), c.expected) << "picture \"" << c.picture << "\" value " << c.value;
}

// 0.16667 rounded to four places gives 0.1667. The single-precision copies carry other binary
// digits but must give the same text. 1000000 needs more digits than "$$###.##" holds, so the text
// grows past the picture and starts with "%".
TEST(Picture, RoundingSignsAndOverflowAtTheEdges) {
  const Case cases[] = {
      {"$$##.####", 0.16667, "  $0.1667"},
      {"$$##.####", static_cast<float>(0.16667), "  $0.1667"},
      {" ##.####", 0, "  0.0000"},
      {"####.##", 12.345, "  12.35"},
      {"####.##", static_cast<float>(12.345), "  12.35"},
      {"$$###.##", 1000000, "%$1000000.00"},
  };
  for (const Case& c : cases) check(c);
}

// The comma goes only between digit groups: 1234.5 in "###,###.##" fills the 10 columns with two
// leading blanks, and 12 or 0.5 get no comma at all.
TEST(Picture, CommaPictureExamples) {
  const Case cases[] = {
      {"######", 12, "    12"},
      {"##.##", 0.5, " 0.50"},
      {"###,###.##", 1234.5, "  1,234.50"},
      {"###,###.##", 999999.99, "999,999.99"},
      {"##.##", 123.4, "%123.40"},
  };
  for (const Case& c : cases) check(c);
}

// The printed menu item and its summary line (HAMBURGER PLATE), the
// figures as singles as the programs hold them.
TEST(Picture, PrintedMenuItemAmounts) {
  // The derived figures round at two places: 1.375 * 100 / 4.25 = 32.3529... gives 32.35, and
  // 1.375 / (1 - 0.70) = 4.5833... gives 4.58. 3.875 is exact as a single and rounds up to 3.88.
  const Case cases[] = {
      {"###.##", 1.0f, "  1.00"},
      {"###.##", 2.0f, "  2.00"},
      {"$$##.####", 0.75f, "  $0.7500"},
      {" ##.####", 0.3125f, "  0.3125"},
      {"$##.####", 0.75f, "$ 0.7500"},
      {"###.####", 0.625f, "  0.6250"},
      {"$$####.####", 1.375f, "    $1.3750"},
      {"####.##", static_cast<float>(1.375 * 100 / 4.25), "  32.35"},
      {"$$##.##", 4.25f, "  $4.25"},
      {"$$##.####", 2.875f, "  $2.8750"},
      {"$$##.####", 2.5f, "  $2.5000"},
      {"####.##", 70.0f, "  70.00"},
      {"$$##.##", 3.875f, "  $3.88"},
      {"$$##.##", static_cast<float>(1.375 / (1 - 70.0 / 100)), "  $4.58"},
  };
  for (const Case& c : cases) check(c);
}

// The printed mix report.
TEST(Picture, PrintedMixReportAmounts) {
  const Case cases[] = {
      {"######", 12.0f, "    12"},           {"##.##", 4.25f, " 4.25"},
      {"##.###", 1.375f, " 1.375"},          {"###,###.##", 51.0f, "     51.00"},
      {"###,###.###", 16.5f, "     16.500"}, {"###,###.###", 34.5f, "     34.500"},
  };
  for (const Case& c : cases) check(c);
}

TEST(Picture, Widths) {
  // Every picture in use is as wide as its text for a value that fits.
  const char* pictures[] = {"####.##",  "###.##",   " ##.####", "$$##.####", "$$####.####", "###.####",
                            "$##.####", "$$###.##", "$$##.##",  "######",    "##.##",       "###,###.##"};
  for (const char* p : pictures) {
    EXPECT_EQ(format_using(p, 1.5).size(), std::string(p).size()) << p;
    EXPECT_EQ(format_using(p, 0).size(), std::string(p).size()) << p;
  }
  const Pictures slots;
  // The two slots give 9 and 8 columns for 0.75.
  EXPECT_EQ(format_using(slots.pic_unitcost, 0.75).size(), 9u);
  EXPECT_EQ(format_using(slots.pic_unitcost_plain, 0.75).size(), 8u);
}

TEST(Picture, Rounding) {
  // The expected results follow the value as written in decimal. The double nearest 9.995 lies
  // just below it, yet 10.00 is expected.
  const Case cases[] = {
      {"##.##", 0.005, " 0.01"},                                 // halves away from zero
      {"##.##", 0.004, " 0.00"},     {"##.##", 9.995, "10.00"},  // the carry reaches the integer part
      {"##.##", 99.995, "%100.00"},                              // and makes it too wide
      {"######", 2.5, "     3"},                                 // no point: a whole number
      {"######", 0.4, "     0"},     {"###.####", 1.0 / 3.0, "  0.3333"},
      {"$$##.##", 0.004, "  $0.00"}, {"##.##", 2.675f, " 2.68"},  // the single 2.675 is read as 2.675
  };
  for (const Case& c : cases) check(c);
}

TEST(Picture, Negative) {
  // The minus sign uses a digit position. -1.5 fills all five columns of "##.##", so -12.5 needs
  // six and overflows. With "$$" the sign goes before the dollar; with one fixed "$" it goes after
  // it.
  const Case cases[] = {
      {"####.##", -12.345, " -12.35"}, {"##.##", -0.5, "-0.50"},
      {"##.##", -1.5, "-1.50"},  // the sign takes a position
      {"##.##", -12.5, "%-12.50"},     {"###.##", -1.5, " -1.50"},
      {"$$##.##", -1.5, " -$1.50"},  // sign before a floating dollar
      {"$$##.##", -12.5, "-$12.50"},   {"$$##.##", -123.5, "%-$123.50"},
      {"$##.####", -0.75, "$-0.7500"},                              // after a fixed dollar
      {"######", -12, "   -12"},       {"##.##", -0.001, " 0.00"},  // rounds to zero: no sign
      {"##.##", -0.0, " 0.00"},        {"###,###.##", -1234.5, " -1,234.50"},
  };
  for (const Case& c : cases) check(c);
}

TEST(Picture, Overflow) {
  // "$$###.##" has three digit positions, and the second "$" can hold a fourth digit: 9999.99 fits
  // in exactly 8 columns, while 99999.99 overflows.
  const Case cases[] = {
      {"$$###.##", 1000000, "%$1000000.00"},
      {"$$###.##", 9999.99, "$9999.99"},  // one "$" position holds a digit
      {"$$###.##", 99999.99, "%$99999.99"},
      {"$$###.##", 999.99, " $999.99"},
      {"$$##.##", 999.99, "$999.99"},  // one "$" position holds a digit
      {"$$##.##", 1000, "%$1000.00"},
      {"$##.####", 123.4, "%$123.4000"},
      {" ##.####", 123.4, "123.4000"},  // the leading blank is a digit position
      {" ##.####", 1234.5, "%1234.5000"},
      {"###,###.##", 1234567.891, "%1,234,567.89"},
      {"###,###.##", 999999.995, "%1,000,000.00"},
      {"######", 1234567, "%1234567"},
  };
  for (const Case& c : cases) check(c);
}

TEST(Picture, NotNumbersAndHugeValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"##.##", std::nan(""), "%NAN"}, {"$$##.##", inf, "%INF"},
      {"$$##.##", -inf, "%-INF"},      {"##.##", 1e20, "%100000000000000000000.00"},
      {"##.##", 1e-300, " 0.00"},      {"##.##", DBL_TRUE_MIN, " 0.00"},
  };
  for (const Case& c : cases) check(c);
  // The text is "%" plus "$" (3 characters with the first digit), then 308 more integer digits of
  // DBL_MAX, the point and four decimals, 316 in all.
  const std::string big = format_using("$$##.####", DBL_MAX);
  EXPECT_EQ(big.substr(0, 3), "%$1");
  EXPECT_EQ(big.size(), 3u + 308u + 5u);
  // FLT_MAX begins 340,282,... once commas are added, so the overflow mark comes before "340,".
  const std::string big_float = format_using("###,###.##", FLT_MAX);
  EXPECT_EQ(big_float.substr(0, 5), "%340,");
  EXPECT_EQ(format_using("##.##", -DBL_MAX).substr(0, 3), "%-1");
}

TEST(Picture, OddPictures) {
  // With an empty picture even 5 overflows. ".##" has no integer position, so a zero integer part
  // is left out. A character that is not part of the picture, such as "%", is copied as it stands.
  EXPECT_EQ(format_using("", 5), "%5");
  EXPECT_EQ(format_using(".##", 0.5), ".50");  // no position for the 0
  EXPECT_EQ(format_using(".##", 1.5), "%1.50");
  EXPECT_EQ(format_using("##.##%", 5), " 5.00%");
  EXPECT_EQ(format_using("##.", 5), " 5.");
  EXPECT_EQ(format_using("$$", 5), "$5");
  EXPECT_EQ(format_using("#", 5), "5");
  // Twenty places show 0.1 as written, with no tail from its binary value.
  EXPECT_EQ(format_using(".####################", 0.1), ".10000000000000000000");
}

TEST(FormatInt, SignPositionAndTrailingBlank) {
  // A non-negative number gets a blank where the sign would go, and every number is followed by
  // one blank. The long extremes give the digits `std::to_string` gives.
  EXPECT_EQ(format_int(7), " 7 ");
  EXPECT_EQ(format_int(0), " 0 ");
  EXPECT_EQ(format_int(-7), "-7 ");
  EXPECT_EQ(format_int(12), " 12 ");
  EXPECT_EQ("INVENTORY ITEM NUMBER: " + format_int(7), "INVENTORY ITEM NUMBER:  7 ");
  EXPECT_EQ(format_int(std::numeric_limits<long>::min()), std::to_string(std::numeric_limits<long>::min()) + " ");
  EXPECT_EQ(format_int(std::numeric_limits<long>::max()), " " + std::to_string(std::numeric_limits<long>::max()) + " ");
}

}  // namespace
}  // namespace console
