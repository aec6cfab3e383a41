// The example supplier price list and map file under examples/, imported as
// the README shows into the sample restaurant, whose ingredients the map
// names. When the examples change, change the table below with them.
#include <gtest/gtest.h>

#include "kostra/commands/sample_data.h"
#include "store/cost_history.h"
#include "tests/kostra/commands/command_support.h"

namespace {

using namespace command_testing;

const std::string examples = EXAMPLES_DIR;

// Each ingredient of the sample the map names, and the "Case Price" of the
// supplier row whose item # the map ties to it.
struct MappedIngredient {
  int number;
  const char* name;
  float case_price;
};
const MappedIngredient mapped[] = {
    {1, "GROUND BEEF 80/20", 43.90f},     // 52210
    {5, "SALMON FILLET", 124.90f},        // 52410
    {7, "ITALIAN SAUSAGE", 41.60f},       // 52244
    {8, "SHRIMP 21/25", 119.90f},         // 52620, unchanged
    {11, "ROMAINE HEARTS", 31.60f},       // 61102, down
    {12, "TOMATOES 5X6", 31.50f},         // 61140
    {13, "YELLOW ONIONS", 27.95f},        // 61001
    {15, "GARLIC PEELED", 46.20f},        // 61020
    {19, "FRESH BASIL", 14.50f},          // 61088
    {22, "BUTTER UNSALTED", 129.60f},     // 70110, unchanged
    {25, "PARMESAN GRATED", 92.40f},      // 31010
    {26, "MOZZARELLA SHREDDED", 80.60f},  // 31002, down
    {28, "EGGS LARGE", 41.25f},           // 70005
    {32, "FLOUR ALL PURPOSE", 21.50f},    // 20118, unchanged
    {34, "SPAGHETTI", 25.90f},            // 20310, down
    {36, "TOMATOES CANNED #10", 29.50f},  // 10452, unchanged
    {42, "OLIVE OIL X VIRGIN", 105.60f},  // 40007
    {43, "FRYER OIL CANOLA", 38.75f},     // 40012
};
constexpr long supplier_rows = 23;

class Examples : public ::testing::Test, public CommandFolder {
 protected:
  void SetUp() override { ASSERT_TRUE(kostra::commands::write_sample_data(folder.path(), today).ok()); }
  Ran import(std::vector<std::string> extra) {
    std::vector<std::string> args = {"import-costs", examples + "/supplier-prices.csv", "--map",
                                     examples + "/supplier-map.csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }
};

TEST_F(Examples, TheDocumentedImportTakesTheCasePricesOfTheMappedItems) {
  const long history_before = folder.size_of("COSTHIST.DTA");
  long changed = 0;
  for (const MappedIngredient& m : mapped) {
    const store::Ingredient before = folder.get<store::Ingredient>("INV.DTA", m.number);
    EXPECT_EQ(before.name().substr(0, std::string(m.name).size()), m.name);
    if (before.cost() != m.case_price) ++changed;
  }
  Ran r = import({"--skip-unknown", "--column", "cost=Case Price", "--apply"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const MappedIngredient& m : mapped) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(folder.get<store::Ingredient>("INV.DTA", m.number).cost(), m.case_price);
  }
  EXPECT_EQ(changed, 14);
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), history_before + 28 * changed);
  // Every supplier row the map does not name is listed, with its line.
  long skipped = 0;
  for (std::size_t at = 0; (at = r.err.find(": skipped: ", at)) != std::string::npos; ++at) ++skipped;
  EXPECT_EQ(skipped, supplier_rows - static_cast<long>(std::size(mapped)));
  EXPECT_EQ(r.err.rfind(examples + "/supplier-prices.csv:", 0), 0u) << r.err;
}

TEST_F(Examples, TheListHasTwoPriceColumnsAndUnknownRows) {
  Ran no_column = import({"--skip-unknown"});
  EXPECT_EQ(no_column.status, 1);
  EXPECT_NE(no_column.err.find("could each be the cost"), std::string::npos) << no_column.err;
  Ran no_skip = import({"--column", "cost=Case Price"});
  EXPECT_EQ(no_skip.status, 1);
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), 28 * 7) << "the sample's own history only";
}

}  // namespace
