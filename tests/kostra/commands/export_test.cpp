// kostra export: CSV and JSON of a small fixture checked field by field, and
// an exported inventory edited and imported back.
#include <gtest/gtest.h>

#include <map>

#include "cli/csv.h"
#include "cli/json.h"
#include "tests/kostra/commands/command_support.h"

namespace {

using namespace command_testing;

// 1 TOMATO SAUCE: $24 a case of 6 cans, 24 cups a can, 0.16666667 a cup
// 2 ONIONS, DICED: $10, 1 can, 40 cups: 0.25 a cup
// 3 deleted; 4 CRÈME (code page 437 0x8A) with no cost: 0 a cup
// recipe 1 MARINARA: 12 cups of 1 (2.00), 2 cups of 2 (0.50): batch 2.50,
//   yield 10 cups: 0.25 a cup
// menu 1 SPAGHETTI MARINARA: 4 cups of recipe 1 (1.00), 2 cups of 2 (0.50):
//   1.50 at $6.00 = 25 %; gross profit 4.50; wanted 4.50 and 76 %: required
//   prices 1.50 + 4.50 = 6.00 and 1.50 / 0.24 = 6.25
class Export : public ::testing::Test, public CommandFolder {
 protected:
  // Ingredient 3 gets item number 999, and every expected export leaves it out: the CSV has rows
  // 1, 2 and 4, and the JSON array has three objects. Ingredient 4 has a zero cost, so its cost
  // per use unit comes out as 0.
  void SetUp() override {
    folder.put("INV.DTA", 1, make_ingredient(1, "TOMATO SAUCE", 24, 6, 24, "CUP", "PRODUCE"));
    folder.put("INV.DTA", 2, make_ingredient(2, "ONIONS, DICED", 10, 1, 40));
    store::Ingredient gone = make_ingredient(3, "GONE", 5, 1, 1);
    gone.set_item_no(999);
    folder.put("INV.DTA", 3, gone);
    // The name is stored as the records' single-byte character, and every export must give it as
    // the UTF-8 bytes \xC3\xA8. Both the CSV and the JSON expectations check this.
    folder.put("INV.DTA", 4, make_ingredient(4, "CR\x8AME", 0, 1, 1));
    folder.put("RECIPE2.DTA", 1, make_recipe(1, "MARINARA", {{1, 12}, {2, 2}}, "CUP", 10));
    // Menu line item 1001 comes out in both exports as kind "recipe", item 1 (MARINARA). Line item
    // 2 comes out as kind "ingredient", item 2.
    folder.put("MENU2.DTA", 1, make_menu_item(1, "SPAGHETTI MARINARA", {{1001, 4}, {2, 2}}, 6, 4.5f, 76, "ENTREES"));
  }

  // The rows of a CSV export as header -> cell maps.
  std::vector<std::map<std::string, std::string>> csv_records(const std::string& text, std::size_t columns) {
    // parse_csv returns a value only on failure. EXPECT is used rather than ASSERT, so a bad
    // export still reports its column and row counts.
    cli::CsvTable t;
    EXPECT_FALSE(cli::parse_csv(text, "export", t).has_value());
    EXPECT_EQ(t.header.size(), columns);
    std::vector<std::map<std::string, std::string>> out;
    for (const cli::CsvRow& r : t.rows) {
      EXPECT_EQ(r.fields.size(), columns);
      std::map<std::string, std::string> m;
      for (std::size_t i = 0; i < t.header.size(); ++i) m[t.header[i]] = r.field(i);
      out.push_back(m);
    }
    return out;
  }

  // Only the listed headers are checked; other columns may hold anything. A missing header stops
  // this helper through ASSERT_NE, but the test goes on.
  void expect_fields(const std::map<std::string, std::string>& record,
                     const std::vector<std::pair<std::string, std::string>>& expected) {
    for (const auto& [header, value] : expected) {
      auto it = record.find(header);
      ASSERT_NE(it, record.end()) << header;
      EXPECT_EQ(it->second, value) << header;
    }
  }
};

TEST_F(Export, InventoryCsv) {
  Ran r = run({"export", "inventory"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Rows end in CRLF, and the name with a comma is quoted. The empty department leaves an empty
  // cell. The cost date is the one the records hold, not today's date. Cost per use unit is 24 /
  // (6 x 24) = 0.16666667.
  EXPECT_EQ(r.out,
            "number,name,dept,purchase unit,pack count,pack unit,cost,cost date,use unit,yield,cost per use unit\r\n"
            "1,TOMATO SAUCE,PRODUCE,CASE,6,CAN,24,1991-12-10,CUP,24,0.16666667\r\n"
            "2,\"ONIONS, DICED\",,CASE,1,CAN,10,1991-12-10,CUP,40,0.25\r\n"
            "4,CR\xC3\xA8ME,,CASE,1,CAN,0,1991-12-10,CUP,1,0\r\n");
}

TEST_F(Export, RecipesCsvLinesInNumberedColumns) {
  Ran r = run({"export", "recipes"});
  EXPECT_EQ(r.status, 0) << r.err;
  // There are six recipe columns plus six per line for 19 line slots, so 120 in all. Slots past
  // the two used lines are empty cells. Numbers print without trailing zeros, so 2.00 becomes "2"
  // and 2.50 becomes "2.5".
  auto records = csv_records(r.out, 6 + 19 * 6);
  ASSERT_EQ(records.size(), 1u);
  expect_fields(records[0], {{"number", "1"},
                             {"name", "MARINARA"},
                             {"use unit", "CUP"},
                             {"yield", "10"},
                             {"batch cost", "2.5"},
                             {"cost per measure", "0.25"},
                             {"line 1 item", "1"},
                             {"line 1 name", "TOMATO SAUCE"},
                             {"line 1 qty", "12"},
                             {"line 1 unit", "CUP"},
                             {"line 1 cost per measure", "0.16666667"},
                             {"line 1 cost", "2"},
                             {"line 2 item", "2"},
                             {"line 2 name", "ONIONS, DICED"},
                             {"line 2 cost", "0.5"},
                             {"line 3 item", ""},
                             {"line 19 cost", ""}});
}

TEST_F(Export, MenuCsvWithPricingFigures) {
  Ran r = run({"export", "menu", "--format", "csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  // There are twelve menu columns plus seven per line for 12 line slots, so 96 in all. The
  // required prices are 1.50 + 4.50 = 6 (by gross profit) and 1.50 / (1 - 0.76) = 6.25 (by gross
  // profit %).
  auto records = csv_records(r.out, 12 + 12 * 7);
  ASSERT_EQ(records.size(), 1u);
  expect_fields(records[0], {{"number", "1"},
                             {"name", "SPAGHETTI MARINARA"},
                             {"dept", "ENTREES"},
                             {"price", "6"},
                             {"desired gross profit", "4.5"},
                             {"desired gross profit %", "76"},
                             {"price date", "1991-12-10"},
                             {"total food cost", "1.5"},
                             {"food cost %", "25"},
                             {"gross profit", "4.5"},
                             {"required price by gross profit", "6"},
                             {"required price by gross profit %", "6.25"},
                             {"line 1 kind", "recipe"},
                             {"line 1 item", "1"},
                             {"line 1 name", "MARINARA"},
                             {"line 1 qty", "4"},
                             {"line 1 cost per measure", "0.25"},
                             {"line 1 cost", "1"},
                             {"line 2 kind", "ingredient"},
                             {"line 2 item", "2"},
                             {"line 2 cost", "0.5"},
                             {"line 3 kind", ""}});
}

// The cost per use unit must equal the float 24/144 exactly, and its text must show 8 significant
// digits. Together these make the JSON read back as the same single-precision value. items[2] is
// ingredient 4, because the deleted ingredient is left out.
TEST_F(Export, JsonArraysOfObjectsWithLinesAsArrays) {
  Ran inv = run({"export", "inventory", "--format", "json"});
  EXPECT_EQ(inv.status, 0) << inv.err;
  cli::Json items = cli::Json::parse(inv.out);
  ASSERT_TRUE(items.is_array());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]["number"], 1);
  EXPECT_EQ(items[0]["name"], "TOMATO SAUCE");
  EXPECT_EQ(items[0]["cost_date"], "1991-12-10");
  EXPECT_EQ(items[0]["cost_per_use_unit"].get<float>(), 24.0f / 144.0f);
  EXPECT_NE(inv.out.find("\"cost_per_use_unit\": 0.16666667"), std::string::npos) << inv.out;
  EXPECT_EQ(items[2]["name"], "CR\xC3\xA8ME");

  cli::Json menu = cli::Json::parse(run({"export", "menu", "--format", "json"}).out);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0]["required_price_by_gp_pct"].get<float>(), 6.25f);
  // In JSON, the lines arrays hold only the used lines (two here), unlike the fixed 12 or 19 slots
  // of the CSV.
  ASSERT_EQ(menu[0]["lines"].size(), 2u);
  EXPECT_EQ(menu[0]["lines"][0]["kind"], "recipe");
  EXPECT_EQ(menu[0]["lines"][0]["cost"].get<float>(), 1.0f);
  EXPECT_EQ(menu[0]["lines"][1]["name"], "ONIONS, DICED");

  cli::Json recipes = cli::Json::parse(run({"export", "recipes", "--format", "json"}).out);
  ASSERT_EQ(recipes[0]["lines"].size(), 2u);
  // Recipe lines hold only ingredients, so they carry no "kind" field.
  EXPECT_FALSE(recipes[0]["lines"][0].contains("kind"));
  EXPECT_EQ(recipes[0]["batch_cost"].get<float>(), 2.5f);
}

// With --output, nothing goes to standard output, and the file holds the same bytes the command
// prints without it.
TEST_F(Export, OutputFileAndFaults) {
  Ran to_file = run({"export", "inventory", "--output", "stock.csv"});
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(read_text("stock.csv"), run({"export", "inventory"}).out);

  struct Case {
    const char* label;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"unknown kind", {"export", "stock"}, 2},
      {"unknown format", {"export", "menu", "--format", "xml"}, 2},
      {"folder that does not exist", {"export", "menu", "--output", "no/such/folder/x.csv"}, 1},
      {"no data there", {"export", "menu", "--data", "C:\\NOWHERE\\"}, 1},
  };
  // Unknown words on the command line give status 2. A folder or data that cannot be reached gives
  // status 1. Either way only standard error is written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Ran r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(r.out, "");
  }
}

// 12.345 has no exact float. The export must print digits that import back as the same single, or
// SAFFRON would count as changed.
TEST_F(Export, EditedInventoryImportsBack) {
  folder.put("INV.DTA", 5, make_ingredient(5, "SAFFRON", 12.345f, 1, 3));
  cli::CsvTable t;
  ASSERT_FALSE(cli::parse_csv(run({"export", "inventory"}).out, "stock.csv", t).has_value());
  // A spreadsheet user raises the tomato sauce and saves the sheet.
  std::string edited = cli::csv_line(t.header);
  for (cli::CsvRow& row : t.rows) {
    // Column 6 is "cost": number, name, dept, purchase unit, pack count, pack unit, then cost.
    if (row.fields[0] == "1") row.fields[6] = "26.40";
    edited += cli::csv_line(row.fields);
  }
  write_text("stock.csv", edited);
  Ran r = run({"import-costs", "stock.csv", "--apply"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.get<store::Ingredient>("INV.DTA", 1).cost(), 26.4f);
  // Every other cost read back as the same single: no change, no history.
  EXPECT_EQ(folder.get<store::Ingredient>("INV.DTA", 5).cost(), 12.345f);
  // Only ingredient 1 changed, so the history holds one change, which this suite counts as 28
  // bytes.
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), 28);
}

}  // namespace
