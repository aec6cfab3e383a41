// Reading CSV files: quoting, line ends, byte-order mark, line numbers of
// rows, and what is refused.
#include <gtest/gtest.h>

#include "cli/csv.h"

namespace {

using Rows = std::vector<std::pair<long, std::vector<std::string>>>;

Rows rows_of(const cli::CsvTable& t) {
  Rows out;
  for (const cli::CsvRow& r : t.rows) out.emplace_back(r.line, r.fields);
  return out;
}

TEST(CsvReading, ReadsWhatSpreadsheetsWrite) {
  struct Case {
    const char* label;
    std::string text;
    std::vector<std::string> header;
    Rows rows;
  } cases[] = {
      {"plain LF", "name,cost\nFLOUR,12.50\nSUGAR,3\n", {"name", "cost"}, {{2, {"FLOUR", "12.50"}}, {3, {"SUGAR", "3"}}}},
      {"CRLF", "name,cost\r\nFLOUR,12.50\r\nSUGAR,3\r\n", {"name", "cost"},
       {{2, {"FLOUR", "12.50"}}, {3, {"SUGAR", "3"}}}},
      {"byte-order mark", "\xEF\xBB\xBFname,cost\nFLOUR,1\n", {"name", "cost"}, {{2, {"FLOUR", "1"}}}},
      {"no line end at the end", "name,cost\nFLOUR,1", {"name", "cost"}, {{2, {"FLOUR", "1"}}}},
      {"quoted comma and quote", "name,cost\n\"TOMATOES, DICED \"\"#10\"\"\",\"1,234.50\"\n", {"name", "cost"},
       {{2, {"TOMATOES, DICED \"#10\"", "1,234.50"}}}},
      {"line break inside quotes moves the next row's line", "name,cost\n\"TWO\nLINES\",1\nNEXT,2\n",
       {"name", "cost"}, {{2, {"TWO\nLINES", "1"}}, {4, {"NEXT", "2"}}}},
      {"blank lines and empty rows are passed over", "name,cost\n\nFLOUR,1\n,\n\r\nSUGAR,2\n,,\n", {"name", "cost"},
       {{3, {"FLOUR", "1"}}, {6, {"SUGAR", "2"}}}},
      {"UTF-8 kept", "name,cost\nCR\xC3\x88ME,1\n", {"name", "cost"}, {{2, {"CR\xC3\x88ME", "1"}}}},
      {"short and long rows as written", "a,b,c\n1\n1,2,3,4\n", {"a", "b", "c"}, {{2, {"1"}}, {3, {"1", "2", "3", "4"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cli::CsvTable t;
    ASSERT_FALSE(cli::parse_csv(c.text, "prices.csv", t).has_value());
    EXPECT_EQ(t.file, "prices.csv");
    EXPECT_EQ(t.header, c.header);
    EXPECT_EQ(rows_of(t), c.rows);
  }
}

TEST(CsvReading, HeaderMayStandAfterBlankLines) {
  cli::CsvTable t;
  ASSERT_FALSE(cli::parse_csv("\n\nname\nX\n", "f.csv", t).has_value());
  EXPECT_EQ(t.header_line, 3);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].line, 4);
}

TEST(CsvReading, WithoutHeaderEveryRowIsData) {
  cli::CsvTable t;
  ASSERT_FALSE(cli::parse_csv("A,1\nB,2\n", "map.csv", t, false).has_value());
  EXPECT_TRUE(t.header.empty());
  EXPECT_EQ(rows_of(t), (Rows{{1, {"A", "1"}}, {2, {"B", "2"}}}));
}

TEST(CsvReading, RefusesWhatIsNotCsvOrNotUtf8AtItsLine) {
  struct Case {
    const char* label;
    std::string text;
    long line;
    const char* says;
  } cases[] = {
      {"quote inside an unquoted field", "name,cost\nOK,1\nBAD \"X\",2\n", 3, "not a CSV row"},
      {"unclosed quote at the end", "name,cost\nOK,1\n\"OPEN,2\n", 3, "not closed"},
      {"Latin-1 byte", "name,cost\nOK,1\nCR\xC8ME,2\n", 3, "not UTF-8"},
      {"overlong form", "name\n\xC0\xAF\n", 2, "not UTF-8"},
      {"cut-off sequence at the end", "name\n\xE2\x82", 2, "not UTF-8"},
      {"empty file", "", 0, "empty"},
      {"only a byte-order mark", "\xEF\xBB\xBF", 0, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cli::CsvTable t;
    std::optional<cli::Problem> p = cli::parse_csv(c.text, "prices.csv", t);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->file, "prices.csv");
    EXPECT_EQ(p->line, c.line);
    EXPECT_NE(p->what.find(c.says), std::string::npos) << p->what;
  }
}

TEST(CsvWriting, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(cli::csv_line({"FLOUR", "12.5", ""}), "FLOUR,12.5,\r\n");
  EXPECT_EQ(cli::csv_line({"TOMATOES, DICED", "say \"hi\""}), "\"TOMATOES, DICED\",\"say \"\"hi\"\"\"\r\n");
  EXPECT_EQ(cli::csv_line({"two\nlines", " padded "}), "\"two\nlines\",\" padded \"\r\n");
}

TEST(CsvWriting, WhatIsWrittenReadsBack) {
  std::vector<std::string> fields = {"a,b", "\"q\"", "line\r\nbreak", "  lead", "plain", ""};
  std::string text = cli::csv_line({"1", "2", "3", "4", "5", "6"}) + cli::csv_line(fields);
  cli::CsvTable t;
  ASSERT_FALSE(cli::parse_csv(text, "x.csv", t).has_value());
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].fields, fields);
}

}  // namespace
