// Reading CSV files: quoting, line ends, byte-order mark, line numbers of
// rows, and what is refused.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <algorithm>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "cli/csv.h"

namespace {

using Rows = std::vector<std::pair<long, std::vector<std::string>>>;

// Flattens a table into (line, fields) pairs so that whole tables compare in one EXPECT_EQ. line
// is the file line on which the row began.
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
      {"plain LF",
       "name,cost\nFLOUR,12.50\nSUGAR,3\n",
       {"name", "cost"},
       {{2, {"FLOUR", "12.50"}}, {3, {"SUGAR", "3"}}}},
      {"CRLF",
       "name,cost\r\nFLOUR,12.50\r\nSUGAR,3\r\n",
       {"name", "cost"},
       {{2, {"FLOUR", "12.50"}}, {3, {"SUGAR", "3"}}}},
      {"byte-order mark", "\xEF\xBB\xBFname,cost\nFLOUR,1\n", {"name", "cost"}, {{2, {"FLOUR", "1"}}}},
      {"no line end at the end", "name,cost\nFLOUR,1", {"name", "cost"}, {{2, {"FLOUR", "1"}}}},
      {"quoted comma and quote",
       "name,cost\n\"TOMATOES, DICED \"\"#10\"\"\",\"1,234.50\"\n",
       {"name", "cost"},
       {{2, {"TOMATOES, DICED \"#10\"", "1,234.50"}}}},
      {"line break inside quotes moves the next row's line",
       "name,cost\n\"TWO\nLINES\",1\nNEXT,2\n",
       {"name", "cost"},
       {{2, {"TWO\nLINES", "1"}}, {4, {"NEXT", "2"}}}},
      {"blank lines and empty rows are passed over",
       "name,cost\n\nFLOUR,1\n,\n\r\nSUGAR,2\n,,\n",
       {"name", "cost"},
       {{3, {"FLOUR", "1"}}, {6, {"SUGAR", "2"}}}},
      {"UTF-8 kept", "name,cost\nCR\xC3\x88ME,1\n", {"name", "cost"}, {{2, {"CR\xC3\x88ME", "1"}}}},
      {"short and long rows as written",
       "a,b,c\n1\n1,2,3,4\n",
       {"a", "b", "c"},
       {{2, {"1"}}, {3, {"1", "2", "3", "4"}}}},
      {"a row keeps nothing of a wider or longer row before it",
       "a,b,c\nA NAME LONGER THAN A SHORT STRING,2,3\nX\n,,\nY,\n\"\",Z\n",
       {"a", "b", "c"},
       {{2, {"A NAME LONGER THAN A SHORT STRING", "2", "3"}}, {3, {"X"}}, {5, {"Y", ""}}, {6, {"", "Z"}}}},
  };
  // Blank lines and rows whose fields are all empty ("," and ",,") are skipped, but "Y," keeps its
  // two fields because one of them is not empty. Each row is built fresh: "X" after a three-field
  // row has one field, and a quoted empty field before Z is kept as "".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cli::CsvTable t;
    // A returned Problem means failure, and every case here must parse.
    ASSERT_FALSE(cli::parse_csv(c.text, "prices.csv", t).has_value());
    EXPECT_EQ(t.file, "prices.csv");
    EXPECT_EQ(t.header, c.header);
    EXPECT_EQ(rows_of(t), c.rows);
  }
}

// Blank lines before the header are skipped, and header_line records where the header was found
// (3), so data rows keep their true file line numbers.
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

// csv_line ends each row with CRLF. It quotes a field only when it holds a comma, a quote, a line
// break or blanks at either end, and it doubles the quotes inside. An empty field is written as
// nothing.
TEST(CsvWriting, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(cli::csv_line({"FLOUR", "12.5", ""}), "FLOUR,12.5,\r\n");
  EXPECT_EQ(cli::csv_line({"TOMATOES, DICED", "say \"hi\""}), "\"TOMATOES, DICED\",\"say \"\"hi\"\"\"\r\n");
  EXPECT_EQ(cli::csv_line({"two\nlines", " padded "}), "\"two\nlines\",\" padded \"\r\n");
}

// The first line becomes the header, so the single data row must come back exactly, including its
// embedded CRLF and its leading blanks.
TEST(CsvWriting, WhatIsWrittenReadsBack) {
  std::vector<std::string> fields = {"a,b", "\"q\"", "line\r\nbreak", "  lead", "plain", ""};
  std::string text = cli::csv_line({"1", "2", "3", "4", "5", "6"}) + cli::csv_line(fields);
  cli::CsvTable t;
  ASSERT_FALSE(cli::parse_csv(text, "x.csv", t).has_value());
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].fields, fields);
}

// The header rule of a command that needs a "cost" column and a "name" one.
bool names_cost_and_name(const std::vector<std::string>& fields) {
  // Returns true only if some field is exactly "cost" and some field is exactly "name". Their
  // order and any other fields do not matter.
  bool cost = false, name = false;
  for (const std::string& f : fields) {
    cost = cost || f == "cost";
    name = name || f == "name";
  }
  return cost && name;
}

// parse_csv_rows picks the separator and the header line from a header-line option (0 means
// search) and this predicate. It hands each data row to a callback instead of storing it. A title
// above the header is skipped, and a given header line ignores the lines above it. With a leading
// record-type field, only the P rows are passed on, and the T line is counted in
// other_record_rows.
TEST(CsvLayouts, SeparatorAndHeaderFoundFromTheColumnsNeeded) {
  struct Case {
    const char* label;
    std::string text;
    long header_line_option;
    char separator;
    long header_line;
    std::vector<std::string> header;
    Rows rows;
    long other_record_rows = 0;
  } cases[] = {
      {"commas", "name,cost\nSALT,2\n", 0, ',', 1, {"name", "cost"}, {{2, {"SALT", "2"}}}},
      {"semicolons, commas inside figures",
       "name;cost\nSALT;2,50\n",
       0,
       ';',
       1,
       {"name", "cost"},
       {{2, {"SALT", "2,50"}}}},
      {"tabs, blanks inside names kept",
       "name\tcost\nSEA SALT\t2\n",
       0,
       '\t',
       1,
       {"name", "cost"},
       {{2, {"SEA SALT", "2"}}}},
      {"a title and a blank line above",
       "Prices, June 2026\n\nname,cost\nSALT,2\n",
       0,
       ',',
       3,
       {"name", "cost"},
       {{4, {"SALT", "2"}}}},
      {"record-type lines: only the P rows",
       "H,Guide,123\nF,name,cost\nP,SALT,2\nT,1\nP,FLOUR,3\n",
       0,
       ',',
       2,
       {"F", "name", "cost"},
       {{3, {"P", "SALT", "2"}}, {5, {"P", "FLOUR", "3"}}},
       1},
      {"the header line given", "name,cost\nx\nname,cost\nSALT,2\n", 3, ',', 3, {"name", "cost"}, {{4, {"SALT", "2"}}}},
      {"no line names the columns: the first row",
       "a;b;c\n1;2;3\n",
       0,
       ';',
       1,
       {"a", "b", "c"},
       {{2, {"1", "2", "3"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cli::CsvTable head;
    Rows rows;
    // The first handler is left null and only the row callback is set.
    cli::CsvHandlers keep{nullptr, [&](const cli::CsvRow& r) { rows.emplace_back(r.line, r.fields); }};
    ASSERT_FALSE(
        cli::parse_csv_rows(c.text, "f.csv", {c.header_line_option, names_cost_and_name}, head, keep).has_value());
    EXPECT_EQ(head.separator, c.separator);
    EXPECT_EQ(head.header_line, c.header_line);
    EXPECT_EQ(head.header, c.header);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(head.other_record_rows, c.other_record_rows);
  }
}

// A header line beyond the end of the file is reported at that line, with the option echoed back.
TEST(CsvLayouts, AHeaderLineWithNoRowIsNamed) {
  cli::CsvTable head;
  std::optional<cli::Problem> p = cli::parse_csv_rows("name,cost\n", "f.csv", {5, names_cost_and_name}, head, {});
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(cli::to_text(*p), "f.csv:5: no header row starts on this line (--header-line 5)");
}

// A file read a block at a time gives the rows the whole text gives, with a
// quoted line break and a two-byte character across the blocks' edges.
TEST(CsvLayouts, BlocksGiveWhatTheWholeTextGives) {
  // Every seventh row holds a quoted line break and the others a multi-byte character, over about
  // 300 KB. Some of both therefore cross block edges, and the quoted breaks also test that blocks
  // count lines the same way.
  std::string text = "name,cost\n";
  for (int k = 0; text.size() < 300000; ++k)
    text += (k % 7 == 0 ? "\"TWO\nLINES " + std::to_string(k) + "\"" : "CR\xC3\x88ME " + std::to_string(k)) + "," +
            std::to_string(k) + "\n";
  // mkdtemp replaces the X's in place, so folder then holds the path of the directory it created.
  char folder[] = "/tmp/csv-blocks-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/big.csv";
  std::ofstream(path, std::ios::binary) << text;

  Rows whole, blocks;
  cli::CsvTable head;
  ASSERT_FALSE(cli::parse_csv_rows(text, path, {0, names_cost_and_name}, head,
                                   {nullptr, [&](const cli::CsvRow& r) { whole.emplace_back(r.line, r.fields); }})
                   .has_value());
  // read_csv_rows reads the same text from disk, and its rows must match the in-memory parse in
  // both line numbers and fields.
  ASSERT_FALSE(cli::read_csv_rows(path, {0, names_cost_and_name}, head,
                                  {nullptr, [&](const cli::CsvRow& r) { blocks.emplace_back(r.line, r.fields); }})
                   .has_value());
  std::remove(path.c_str());
  ::rmdir(folder);
  EXPECT_GT(whole.size(), 10000u);
  EXPECT_EQ(blocks, whole);
  // The last row's line equals the number of newlines, because the text ends in one and quoted
  // breaks count as lines.
  EXPECT_EQ(whole.back().first, static_cast<long>(std::count(text.begin(), text.end(), '\n')));
}

// A 60-byte value is quoted whole. 209000000 / 1000 gives 209000 bytes, which are cut to 57 plus
// "..." and given their full size.
TEST(CsvMessages, LongValuesAreCutToAScreenful) {
  EXPECT_EQ(cli::quoted_value("2,50"), "\"2,50\"");
  EXPECT_EQ(cli::quoted_value(std::string(60, 'x')), "\"" + std::string(60, 'x') + "\"");
  EXPECT_EQ(cli::quoted_value(std::string(209000000 / 1000, 'x')),
            "\"" + std::string(57, 'x') + "...\" (209000 bytes)");
  // Never inside a character: the É (two bytes) at 56-57 is left out whole.
  std::string accented = std::string(56, 'a') + "\xC3\x89" + std::string(10, 'b');
  EXPECT_EQ(cli::quoted_value(accented), "\"" + std::string(56, 'a') + "...\" (68 bytes)");
}

TEST(CsvMessages, AHugeRowIsRefusedAtItsLineNotHeld) {
  // A quote left open swallows the rest of a 17 MB file into one field.
  std::string text = "name,cost\nSALT,2\n\"OPEN," + std::string(17 << 20, 'x') + "\n";
  cli::CsvTable head;
  long rows = 0;
  std::optional<cli::Problem> p = cli::parse_csv_rows(text, "f.csv", {0, names_cost_and_name}, head,
                                                      {nullptr, [&](const cli::CsvRow&) { ++rows; }});
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(cli::to_text(*p), "f.csv:3: a row longer than 16 MB (a quote left open, or not a CSV file?)");
  // The SALT row was handed over before the failure, hence exactly one call; the refusal gives the
  // line where the huge row began.
  EXPECT_EQ(rows, 1);
}

}  // namespace
