// The example supplier price list and map file under examples/, imported as
// the README shows, into a kitchen whose ingredients the map names. When the
// examples change, change the kitchen table below with them.
#include <gtest/gtest.h>

#include "store/cost_history.h"
#include "tests/kostra/commands/command_support.h"

namespace {

using namespace command_testing;

const std::string examples = EXAMPLES_DIR;

// Each ingredient the map names, its cost before the import, and the "Case
// Price" of the supplier row whose item # the map ties to it.
struct KitchenIngredient {
  int number;
  const char* name;
  float cost_before;
  float case_price;
};
const KitchenIngredient kitchen[] = {
    {1, "TOMATOES, DICED", 22.50f, 24.75f},   // 10452
    {2, "TOMATO SAUCE", 23.90f, 23.90f},      // 10457, unchanged
    {3, "FLOUR, ALL PURPOSE", 18.40f, 19.25f}, // 20118
    {4, "SPAGHETTI", 22.00f, 23.80f},         // 20310
    {5, "MOZZARELLA, SHREDDED", 61.20f, 65.80f}, // 31002
    {6, "PARMESAN, GRATED", 72.40f, 72.40f},  // 31010, unchanged
    {7, "OLIVE OIL, X-VIRGIN", 135.00f, 141.00f}, // 40007
    {8, "GROUND BEEF 80/20", 92.00f, 97.20f},  // 52210
    {9, "ONIONS, YELLOW", 26.50f, 27.95f},     // 61001
    {10, "GARLIC, PEELED", 33.00f, 34.80f},    // 61020
};
constexpr long supplier_rows = 20;

class Examples : public ::testing::Test, public CommandFolder {
 protected:
  void SetUp() override {
    for (const KitchenIngredient& k : kitchen)
      folder.put("INV.DTA", k.number, make_ingredient(k.number, k.name, k.cost_before, 1, 10));
  }
  Ran import(std::vector<std::string> extra) {
    std::vector<std::string> args = {"import-costs", examples + "/supplier-prices.csv", "--map",
                                     examples + "/supplier-map.csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  }
};

TEST_F(Examples, TheDocumentedImportTakesTheCasePricesOfTheMappedItems) {
  Ran r = import({"--skip-unknown", "--column", "cost=Case Price", "--apply"});
  EXPECT_EQ(r.status, 0) << r.err;
  long changed = 0;
  for (const KitchenIngredient& k : kitchen) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(folder.get<store::Ingredient>("INV.DTA", k.number).cost(), k.case_price);
    if (k.case_price != k.cost_before) ++changed;
  }
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), 28 * changed);
  // Every supplier row the map does not name is listed, with its line.
  long skipped = 0;
  for (std::size_t at = 0; (at = r.err.find(": skipped: ", at)) != std::string::npos; ++at) ++skipped;
  EXPECT_EQ(skipped, supplier_rows - static_cast<long>(std::size(kitchen)));
  EXPECT_EQ(r.err.rfind(examples + "/supplier-prices.csv:", 0), 0u) << r.err;
}

TEST_F(Examples, TheListHasTwoPriceColumnsAndUnknownRows) {
  Ran no_column = import({"--skip-unknown"});
  EXPECT_EQ(no_column.status, 1);
  EXPECT_NE(no_column.err.find("could each be the cost"), std::string::npos) << no_column.err;
  Ran no_skip = import({"--column", "cost=Case Price"});
  EXPECT_EQ(no_skip.status, 1);
  EXPECT_FALSE(folder.exists("COSTHIST.DTA"));
}

}  // namespace
