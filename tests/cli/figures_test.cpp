// Money and numbers as price lists write them; singles written so that they
// read back the same; dates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "cli/figures.h"

namespace {

using Kind = cli::ParsedAmount::Kind;

// parse_money sorts text into Empty, Value, Negative or Invalid. A dollar sign, surrounding blanks
// and exact comma groups of three are allowed. A minus before or after the dollar, or parentheses,
// make Negative, while "-0.00" is Value 0. Wrong grouping ("1,23.5", "1234,567"), a plus sign,
// exponents, units and a second dollar are Invalid.
TEST(MoneyReading, AcceptedAndRefusedForms) {
  struct Case {
    const char* text;
    Kind kind;
    double value;
  } cases[] = {
      {"12.50", Kind::Value, 12.5},      {"$12.50", Kind::Value, 12.5},
      {"1,234.50", Kind::Value, 1234.5}, {"$1,234,567", Kind::Value, 1234567},
      {" $ 7 ", Kind::Value, 7},         {".75", Kind::Value, 0.75},
      {"12.", Kind::Value, 12},          {"0", Kind::Value, 0},
      {"-0.00", Kind::Value, 0},         {"", Kind::Empty, 0},
      {"   ", Kind::Empty, 0},           {"-12.50", Kind::Negative, -12.5},
      {"-$3", Kind::Negative, -3},       {"$-3", Kind::Negative, -3},
      {"(4.25)", Kind::Negative, -4.25}, {"12,50", Kind::Invalid, 0},
      {"1,23.5", Kind::Invalid, 0},      {"1234,567", Kind::Invalid, 0},
      {",123", Kind::Invalid, 0},        {"12.5.0", Kind::Invalid, 0},
      {"$", Kind::Invalid, 0},           {"N/A", Kind::Invalid, 0},
      {"12.50 EUR", Kind::Invalid, 0},   {"1e3", Kind::Invalid, 0},
      {"+5", Kind::Invalid, 0},          {"$$5", Kind::Invalid, 0},
      {".", Kind::Invalid, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    cli::ParsedAmount p = cli::parse_money(c.text);
    EXPECT_EQ(p.kind, c.kind);
    // value is compared only for Value and Negative; for Empty and Invalid it is not checked.
    if (c.kind == Kind::Value || c.kind == Kind::Negative) {
      EXPECT_EQ(p.value, c.value);
    }
  }
}

// The money rules apply here too, except that a dollar sign makes the text Invalid.
TEST(NumberReading, IsMoneyWithoutTheDollar) {
  EXPECT_EQ(cli::parse_number("1,250").value, 1250);
  EXPECT_EQ(cli::parse_number("2.5").kind, Kind::Value);
  EXPECT_EQ(cli::parse_number("$2.5").kind, Kind::Invalid);
}

// Every value, down to the smallest denormal, must read back exactly through strtof. 24/144 needs
// eight digits, while 12.5 and 24 get no trailing zeros or point. NaN and infinity are written as
// nan and -inf.
TEST(ExactFigure, ReadsBackToTheSameSingle) {
  const float values[] = {
      24.0f / 144.0f, 0.1f, 12.5f, 1e-7f, 3.4e38f, 1234567.0f, -2.75f, 0.0f, std::numeric_limits<float>::denorm_min()};
  for (float v : values) {
    std::string text = cli::exact_figure(v);
    SCOPED_TRACE(text);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v);
  }
  EXPECT_EQ(cli::exact_figure(24.0f / 144.0f), "0.16666667");
  EXPECT_EQ(cli::exact_figure(12.5f), "12.5");
  EXPECT_EQ(cli::exact_figure(24.0f), "24");
  EXPECT_EQ(cli::exact_figure(std::nanf("")), "nan");
  EXPECT_EQ(cli::exact_figure(-std::numeric_limits<float>::infinity()), "-inf");
}

// iso_date turns mm-dd-yyyy into yyyy-mm-dd. It returns "" for a blank date, for an impossible one
// (month 13, 30 February, 29 February 2023) and for any other layout. date_order gives yyyymmdd as
// a number, so 2025-12-31 sorts before 2026-01-01.
TEST(Dates, RecordDatesAsIso) {
  EXPECT_EQ(cli::iso_date("12-31-2026"), "2026-12-31");
  EXPECT_EQ(cli::iso_date("02-29-2024"), "2024-02-29");
  for (const char* bad : {"", "          ", "13-01-2026", "02-30-2026", "02-29-2023", "1-2-2026  ", "12/31/2026"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(cli::iso_date(bad), "");
  }
  EXPECT_EQ(cli::date_order("03-04-2026"), 20260304);
  EXPECT_LT(*cli::date_order("12-31-2025"), *cli::date_order("01-01-2026"));
}

// With DecimalMark::Comma the roles swap: the comma marks decimals, dots group thousands, and a
// euro sign may come before or after. "2.50" is Invalid there, and the plain calls show that the
// default is Point.
TEST(Amounts, DecimalCommasAsSemicolonFilesWriteThem) {
  struct Case {
    const char* text;
    Kind kind;
    double value;
  } cases[] = {
      {"2,5", Kind::Value, 2.5},          {"1.296,00", Kind::Value, 1296},  {"12,50 \xE2\x82\xAC", Kind::Value, 12.5},
      {"\xE2\x82\xAC 3", Kind::Value, 3}, {"-4,25", Kind::Negative, -4.25}, {"1.000.000", Kind::Value, 1000000},
      {"2.50", Kind::Invalid, 0},         {"1,2,3", Kind::Invalid, 0},      {"12.5,0", Kind::Invalid, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    cli::ParsedAmount a = cli::parse_money(c.text, cli::DecimalMark::Comma);
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_DOUBLE_EQ(a.value, c.value);
  }
  // In a "," file a decimal comma stays an error.
  EXPECT_EQ(cli::parse_money("2,50").kind, Kind::Invalid);
  EXPECT_EQ(cli::parse_number("2,5", cli::DecimalMark::Point).kind, Kind::Invalid);
}

}  // namespace
