// Finding columns by their headers, --column overrides, and the map file of
// supplier codes.
#include <gtest/gtest.h>

#include "cli/columns.h"
#include "cli/map_file.h"
#include "cli/text.h"

namespace {

// Each field lists the header spellings it accepts, in lowercase and single-spaced. missing_column
// quotes the cost spellings in this order.
const std::vector<cli::ColumnSpec> specs = {
    {"code", {"code", "item #", "item no", "sku"}},
    {"name", {"name", "description", "product"}},
    {"cost", {"cost", "price", "unit price", "case price"}},
};

cli::CsvTable table_with_header(std::vector<std::string> header) {
  cli::CsvTable t;
  t.file = "list.csv";
  t.header_line = 1;
  t.header = std::move(header);
  return t;
}

TEST(HeaderKey, FoldsWhatSpreadsheetsVary) {
  // Surrounding blanks go, inner runs become one space, case folds and the dot is dropped.
  // Underscores become spaces, and # stays.
  EXPECT_EQ(cli::header_key("  Item   No. "), "item no");
  EXPECT_EQ(cli::header_key("UNIT_PRICE"), "unit price");
  EXPECT_EQ(cli::header_key("Item #"), "item #");
}

TEST(FindColumns, BySpellingIgnoringCaseAndSpacing) {
  struct Case {
    const char* label;
    std::vector<std::string> header;
    // The expected column index per field; a field left out here must not be found at all.
    std::map<std::string, std::size_t> found;
  } cases[] = {
      {"own names", {"name", "cost"}, {{"name", 0}, {"cost", 1}}},
      {"supplier spellings", {"Item #", "Pack", "Description", "Case Price"}, {{"code", 0}, {"name", 2}, {"cost", 3}}},
      {"odd case, underscores, dots", {"ITEM_NO.", "UNIT_PRICE"}, {{"code", 0}, {"cost", 1}}},
      {"unknown columns ignored", {"brand", "sku", "weight", "price"}, {{"code", 1}, {"cost", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cli::Columns columns;
    EXPECT_TRUE(cli::find_columns(table_with_header(c.header), specs, {}, columns).empty());
    for (const cli::ColumnSpec& s : specs) {
      auto want = c.found.find(s.field);
      if (want == c.found.end()) {
        EXPECT_FALSE(columns.has(s.field)) << s.field;
      } else {
        EXPECT_EQ(columns.index(s.field), want->second) << s.field;
      }
    }
  }
}

TEST(FindColumns, TwoCandidatesAreAProblemUntilOneIsNamed) {
  cli::CsvTable t = table_with_header({"Description", "Unit Price", "Case Price"});
  cli::Columns columns;
  // Both "unit price" and "case price" are spellings of cost, so neither is taken and one problem
  // is reported.
  std::vector<cli::Problem> problems = cli::find_columns(t, specs, {}, columns);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(cli::to_text(problems[0]),
            "list.csv:1: columns \"Unit Price\" and \"Case Price\" could each be the cost; name one with --column "
            "cost=\"Header\"");
  EXPECT_FALSE(columns.has("cost"));

  cli::ColumnOverrides named;
  // The override is written in lowercase yet still picks Case Price, and header() returns the
  // table's own spelling.
  ASSERT_FALSE(cli::parse_column_overrides({"cost=case price"}, specs, named).has_value());
  cli::Columns chosen;
  EXPECT_TRUE(cli::find_columns(t, specs, named, chosen).empty());
  EXPECT_EQ(chosen.index("cost"), 2u);
  EXPECT_EQ(chosen.header("cost"), "Case Price");
}

TEST(FindColumns, AnOverrideTakesAnyHeaderAwayFromTheOtherFields) {
  // "Product" would be the name; named as the code it is the code only.
  cli::CsvTable t = table_with_header({"Product", "Our Price"});
  cli::ColumnOverrides named;
  ASSERT_FALSE(cli::parse_column_overrides({"code=Product", "cost=Our Price"}, specs, named).has_value());
  cli::Columns columns;
  EXPECT_TRUE(cli::find_columns(t, specs, named, columns).empty());
  EXPECT_EQ(columns.index("code"), 0u);
  EXPECT_EQ(columns.index("cost"), 1u);
  // Product is claimed by the code override, so name finds nothing. Our Price matches no spelling,
  // so only the override finds cost.
  EXPECT_FALSE(columns.has("name"));
}

TEST(FindColumns, MissingAndMisnamedColumnsAreProblemsAtTheHeaderLine) {
  cli::CsvTable t = table_with_header({"Description", "Price"});
  cli::ColumnOverrides named;
  ASSERT_FALSE(cli::parse_column_overrides({"code=Vendor Code"}, specs, named).has_value());
  cli::Columns columns;
  std::vector<cli::Problem> problems = cli::find_columns(t, specs, named, columns);
  // Only one problem: name and cost are still found through Description and Price despite the bad
  // code override.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(cli::to_text(problems[0]), "list.csv:1: no column \"Vendor Code\" (named by --column code)");
  EXPECT_EQ(cli::to_text(cli::missing_column(table_with_header({"x"}), specs[2])),
            "list.csv:1: no cost column (looked for \"cost\", \"price\", \"unit price\", \"case price\"; name it with "
            "--column cost=\"Header\")");
}

TEST(ColumnOverrides, WrongValuesAreCommandLineFaults) {
  cli::ColumnOverrides out;
  // parse_column_overrides answers with an error text, or with nothing when every value parsed.
  EXPECT_EQ(cli::parse_column_overrides({"cost"}, specs, out), "--column cost: write FIELD=\"Header\"");
  EXPECT_EQ(cli::parse_column_overrides({"=Price"}, specs, out), "--column =Price: write FIELD=\"Header\"");
  EXPECT_EQ(cli::parse_column_overrides({"colour=Red"}, specs, out),
            "--column colour=Red: no field \"colour\" (fields: code, name, cost)");
  EXPECT_FALSE(cli::parse_column_overrides({"COST=Price"}, specs, out).has_value());  // field names ignore case
  // Stored under the lowercase field name.
  EXPECT_EQ(out.at("cost"), "Price");
}

cli::CsvTable map_table(const std::vector<std::vector<std::string>>& rows) {
  cli::CsvTable t;
  t.file = "codes.csv";
  long line = 1;
  for (const auto& r : rows) t.rows.push_back({line++, r});
  return t;
}

TEST(MapFile, CodesAndNamesToNumbers) {
  cli::NumberMap map;
  EXPECT_TRUE(
      map.load(map_table({{"supplier code", "item"}, {"10452", "3"}, {"Tomatoes, Diced #10", " 4 "}, {"10452", "3"}}),
               998)
          .empty());
  EXPECT_EQ(map.size(), 2u);
  ASSERT_NE(map.find("10452"), nullptr);
  EXPECT_EQ(map.find("10452")->number, 3);
  EXPECT_EQ(map.find("10452")->line, 2);
  ASSERT_NE(map.find("  TOMATOES, DICED #10"), nullptr);  // case and blanks aside
  EXPECT_EQ(map.find("tomatoes, diced #10")->number, 4);
  EXPECT_EQ(map.find("99999"), nullptr);
}

TEST(MapFile, WithoutHeaderTheFirstRowCounts) {
  cli::NumberMap map;
  // A first row whose second column is a number is loaded rather than taken for a header.
  EXPECT_TRUE(map.load(map_table({{"A1", "7"}}), 998).empty());
  EXPECT_EQ(map.find("a1")->number, 7);
}

TEST(MapFile, BadRowsAreProblemsAtTheirLines) {
  cli::NumberMap map;
  std::vector<cli::Problem> p = map.load(
      map_table({{"code", "number"}, {"A", "0"}, {"B", "999"}, {"C", "two"}, {"", "5"}, {"D", "5"}, {"d", "6"}}), 998);
  std::vector<std::string> texts;
  for (const auto& x : p) texts.push_back(cli::to_text(x));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "codes.csv:2: \"0\" is not a number from 1 to 998",
                       "codes.csv:3: \"999\" is not a number from 1 to 998",
                       "codes.csv:4: \"two\" is not a number from 1 to 998",
                       "codes.csv:5: no code or name in the first column",
                       "codes.csv:7: \"d\" is mapped to 5 on line 6 and to 6 here",
                   }));
}

TEST(NameIndex, MatchesIgnoringCaseAndTrailingBlanks) {
  cli::NameIndex index;
  // Names go in as record text with trailing blanks, while queries are UTF-8 and must match the
  // whole name.
  index.add(1, "TOMATO SAUCE        ");
  index.add(2, "Flour               ");
  index.add(3,
            "CR\x8A"
            "ME FRA\x8E"
            "CHE");  // code page 437: E grave, A diaeresis
  index.add(4, "flour");
  index.add(5, "                    ");
  EXPECT_EQ(index.find("tomato sauce"), std::vector<int>{1});
  EXPECT_EQ(index.find("Tomato Sauce   "), std::vector<int>{1});
  // Both matches come back, 2 then 4, and flour without padding matches Flour with it.
  EXPECT_EQ(index.find("FLOUR"), (std::vector<int>{2, 4}));  // ambiguous: the caller says so
  EXPECT_EQ(index.find("CR\xC3\xA8ME FRA\xC3\x84"
                       "CHE"),
            std::vector<int>{3});
  EXPECT_TRUE(index.find("TOMATO").empty());
  EXPECT_TRUE(index.find("").empty());              // a blank name names nothing
  EXPECT_TRUE(index.find("\xE2\x82\xAC").empty());  // the euro sign has no code page 437 form
  // Two numbers join with and; more take commas before a final and.
  EXPECT_EQ(cli::list_numbers({2, 4}), "2 and 4");
  EXPECT_EQ(cli::list_numbers({1, 2, 3}), "1, 2 and 3");
}

TEST(RecordText, CodePage437ToUtf8WithoutPadding) {
  EXPECT_EQ(cli::record_text("CR\x8A"
                             "ME    "),
            "CR\xC3\xA8ME");
  // NUL padding is dropped like trailing blanks.
  EXPECT_EQ(cli::record_text(std::string("AB\0\0", 4)), "AB");
}

}  // namespace
