// The example point-of-sale export and its map under examples/, imported as
// the README shows into the sample restaurant, whose menu the export sells.
// When the examples change, change the table below with them.
#include <gtest/gtest.h>

#include <string>

#include "kostra/commands/sample_data.h"
#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::CommandResult;
using testing_support::run_vendix;

const std::string examples = EXAMPLES_DIR;

// The mix lines the export makes, in the order the export first names each
// item: the sample's menu item number and name, and the quantity sold.
struct SoldItem {
  int number;
  const char* name;
  float qty;
};
const SoldItem week3[] = {
    {1, "CAESAR SALAD", 61},
    {2, "TOMATO BASIL SOUP", 63},
    {3, "BUFFALO WINGS", 74},
    {4, "CHEESY GARLIC BREAD", 47},  // "Garlic Bread", PLU 1104 in the map
    {5, "SHRIMP COCKTAIL", 19},
    {6, "BRUSCHETTA", 11},
    {7, "CLASSIC CHEESEBURGER", 125},  // PLU 2101 in the map, on two rows: 68 + 57 at lunch
    {8, "SPAGHETTI BOLOGNESE", 44},
    {9, "FETTUCCINE ALFREDO", 33},
    {10, "GRILLED SALMON", 61},
    {11, "SIRLOIN STEAK 10 OZ", 27},  // "Sirloin 10oz", PLU 2105
    {12, "MARGHERITA PIZZA", 101},
    {13, "PULLED PORK SANDWICH", 16},
    {14, "BRAISED SHORT RIB", 30},  // "Short Rib", PLU 2108
    {15, "CHICKEN PARMESAN", 55},
    {16, "FRENCH FRIES", 148},
    {17, "MASHED POTATOES", 36},
    {18, "SIDE SALAD", 58},
    {19, "SAUTEED MUSHROOMS", 10},
    {20, "BACON MAC AND CHEESE", 46},  // "Mac & Cheese, Bacon", PLU 3105
    {21, "NY CHEESECAKE", 39},
    {22, "COOKIE SUNDAE", 14},
    {23, "VANILLA ICE CREAM", 26},
    {24, "WARM COOKIES (3)", 9},  // "Warm Cookies", PLU 4104
    {25, "COFFEE", 135},
    {26, "FRESH LEMONADE", 64},
    {27, "FOUNTAIN COLA", 159},        // "Fountain Soda", PLU 5103
    {28, "HOUSE RED WINE GLASS", 41},  // "House Red", PLU 5104
    {29, "DRAFT LAGER PINT", 108},     // "Draft Lager", PLU 5105
    {30, "SPARKLING WATER", 18},
};
class Examples : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kostra::commands::write_sample_data(folder.path(), "12-12-2026").ok()); }
  CommandResult import(std::vector<std::string> extra) {
    std::vector<std::string> args = {"import-sales", sales, "WEEK3", "--map", examples + "/pos-map.csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    return run_vendix(args);
  }

  testing_support::DataFolder folder;
  testing_support::InDirectory in_folder{folder.path()};
  const std::string sales = examples + "/pos-sales.csv";
};

TEST_F(Examples, TheDocumentedImportSellsTheSampleMenu) {
  const CommandResult r = import({"--skip-unknown"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The modifier and the gift card match no menu item.
  EXPECT_EQ(r.err, sales + ":33: no menu item is named \"Extra Cheese\" (row skipped)\n" + sales +
                       ":34: no menu item is named \"Gift Card $25\" (row skipped)\n");
  EXPECT_EQ(r.out.rfind("WEEK3.MIX: 30 lines from 31 rows of " + sales + "\n", 0), 0u) << r.out;

  const auto lines = testing_support::mix_file_lines(folder, "WEEK3.MIX");
  ASSERT_EQ(lines.size(), std::size(week3));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(week3[i].name);
    EXPECT_EQ(lines[i].menu_no(), week3[i].number);
    EXPECT_EQ(testing_support::trimmed(lines[i].menu_name()), week3[i].name);
    EXPECT_FLOAT_EQ(lines[i].qty(), week3[i].qty);
    // The number is the sample's own item of that name.
    EXPECT_EQ(testing_support::trimmed(folder.get<store::MenuItem>("MENU2.DTA", week3[i].number).name()),
              week3[i].name);
  }

  // The new week is a mix like the sample's own two: the whole menu is in
  // it, and the starters sold 61 + 63 + 74 + 47 + 19 + 11 for the export's
  // gross sales of those six rows (sold at the menu prices, before discounts).
  const CommandResult all = run_vendix({"engineer", "WEEK3", "--all"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("Items in the analysis               30"), std::string::npos) << all.out;
  const CommandResult starters = run_vendix({"engineer", "WEEK3", "--department", "STARTERS"});
  EXPECT_EQ(starters.status, 0) << starters.err;
  EXPECT_NE(starters.out.find("Items sold                      275.00   Revenue                      2,366.30"),
            std::string::npos)
      << starters.out;
}

TEST_F(Examples, WithoutSkipUnknownTheTillsOwnRowsStopTheImport) {
  const CommandResult r = import({});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(sales + ":33: no menu item is named \"Extra Cheese\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(sales + ":34: no menu item is named \"Gift Card $25\""), std::string::npos) << r.err;
  EXPECT_FALSE(folder.exists("WEEK3.MIX"));
}

}  // namespace
