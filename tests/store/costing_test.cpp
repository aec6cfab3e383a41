// The costing chain: cost per use unit, batch costs and menu item figures,
// from worked examples (a batch of sauce, a hamburger plate with fries), each
// figure worked out by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "store/costing.h"
#include "tests/support/data_folder.h"

namespace {

using testing_support::DataFolder;
using testing_support::InDirectory;
using testing_support::make_ingredient;
using testing_support::make_menu_item;
using testing_support::make_recipe;

TEST(CostPerUseUnit, WorkedExamples) {
  struct Case {
    float cost, pack, yield, expected;
  } cases[] = {
      {24, 6, 24, 24.0f / 144.0f}, {10, 0, 5, 0}, {0, 1, 1, 0}, {10, 1, 0, 0}, {10, 1, 40, 0.25f}, {-8, 2, 2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cost " << c.cost << ", pack " << c.pack << ", yield " << c.yield);
    store::Ingredient ing = make_ingredient(1, "X", c.cost, c.pack, c.yield);
    EXPECT_FLOAT_EQ(store::cost_per_use_unit(ing), c.expected) << c.cost << " " << c.pack << " " << c.yield;
    EXPECT_EQ(store::is_incomplete(ing), c.expected == 0.0f);
  }
}

TEST(CostPerUseUnit, ProductIsNotRoundedOnItsOwn) {
  // 3 / (0.1 x 0.3): the product 0.03 held as a single first would give a
  // slightly different quotient.
  store::Ingredient ing = make_ingredient(1, "X", 3.0f, 0.1f, 0.3f);
  double exact = 3.0 / (static_cast<double>(0.1f) * static_cast<double>(0.3f));
  EXPECT_EQ(store::cost_per_use_unit(ing), static_cast<float>(exact));
}

class CostingFiles : public ::testing::Test {
 protected:
  DataFolder folder;
  InDirectory here{folder.path()};
  store::DataFiles files;
  void SetUp() override { ASSERT_TRUE(files.open_data_files().ok()); }
};

TEST_F(CostingFiles, BatchRecipeWorkedExample) {
  EXPECT_TRUE(files.inv.write_record(1, make_ingredient(1, "TOMATOES", 24, 6, 24)).ok());
  EXPECT_TRUE(files.inv.write_record(2, make_ingredient(2, "ONIONS", 10, 1, 40)).ok());
  store::Recipe r = make_recipe(1, "SAUCE", {{1, 12}, {2, 2}, {0, 0}, {2, 99}}, "CUP", 10);
  store::RecipeCosting c = store::cost_recipe(r, files.inv);
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_FLOAT_EQ(c.lines[0].cost_per_measure, 0.1666667f);
  EXPECT_FLOAT_EQ(c.lines[0].line_cost, 2.0f);
  EXPECT_FLOAT_EQ(c.lines[1].line_cost, 0.5f);
  EXPECT_FLOAT_EQ(c.batch_cost, 2.5f);
  EXPECT_FLOAT_EQ(c.cost_per_measure, 0.25f);
  r.set_yield(0);
  EXPECT_EQ(store::recipe_cost_per_measure(r, files.inv), 0.0f);
  EXPECT_FLOAT_EQ(store::batch_cost(r, files.inv), 2.5f);
}

TEST_F(CostingFiles, MenuItemFiguresOfTheHamburgerPlate) {
  // Ground beef patty at $0.75 a portion; french fries at $0.3125 a weight ounce.
  EXPECT_TRUE(files.inv.write_record(1, make_ingredient(1, "GROUND BEEF PATTY", 30, 1, 40, "PORTION")).ok());
  EXPECT_TRUE(files.inv.write_record(2, make_ingredient(2, "FRENCH FRIES", 5, 1, 16, "WT. OZ.")).ok());
  store::MenuItem m = make_menu_item(12, "HAMBURGER PLATE", {{1, 1}, {2, 2}}, 4.25f, 2.5f, 70.0f, "ENTREES");
  store::MenuFigures f = store::cost_menu_item(m, files);
  ASSERT_EQ(f.lines.size(), 2u);
  EXPECT_FLOAT_EQ(f.lines[0].cost_per_measure, 0.75f);
  EXPECT_FLOAT_EQ(f.lines[1].line_cost, 0.625f);
  EXPECT_FLOAT_EQ(f.total_food_cost, 1.375f);
  EXPECT_NEAR(f.food_cost_pct, 32.35, 0.005);
  EXPECT_FLOAT_EQ(f.gross_profit, 2.875f);
  EXPECT_FLOAT_EQ(f.required_by_dollars, 3.875f);  // shown as 3.88
  EXPECT_NEAR(f.required_by_pct, 4.5833, 0.0001);  // shown as 4.58
}

TEST_F(CostingFiles, MenuLineNamingARecipeUsesItsCostPerMeasure) {
  EXPECT_TRUE(files.inv.write_record(1, make_ingredient(1, "TOMATOES", 24, 6, 24)).ok());
  EXPECT_TRUE(files.inv.write_record(2, make_ingredient(2, "ONIONS", 10, 1, 40)).ok());
  EXPECT_TRUE(files.rcp.write_record(3, make_recipe(3, "SAUCE", {{1, 12}, {2, 2}}, "CUP", 10)).ok());
  store::MenuItem m = make_menu_item(1, "PASTA", {{1003, 2}, {2, 4}}, 5, 0, 0);
  store::MenuFigures f = store::cost_menu_item(m, files);
  EXPECT_FLOAT_EQ(f.lines[0].cost_per_measure, 0.25f);
  EXPECT_FLOAT_EQ(f.lines[0].line_cost, 0.5f);
  EXPECT_EQ(store::trim_right(f.lines[0].name), "SAUCE");
  EXPECT_FLOAT_EQ(f.total_food_cost, 1.5f);
  EXPECT_EQ(f.required_by_pct, 0.0f);  // no desired percentage
}

TEST(Pricing, GuardsAndPercentages) {
  EXPECT_EQ(store::food_cost_pct(1.375f, 0), 0.0f);
  EXPECT_EQ(store::food_cost_pct(0, 4.25f), 0.0f);
  EXPECT_EQ(store::required_by_pct(0, 70), 0.0f);
  EXPECT_EQ(store::required_by_pct(1.375f, 0), 0.0f);
  EXPECT_EQ(store::required_by_pct(1.375f, 100), 0.0f);  // would divide by zero
  EXPECT_FLOAT_EQ(store::gross_profit(4.25f, 1.375f), 2.875f);
  // 99.99 typed passes the 99.99 limit; the next single above does not.
  EXPECT_TRUE(store::within(99.99f, 0, store::price_limit));
  EXPECT_FALSE(store::within(std::nextafter(99.99f, 200.0f), 0, store::price_limit));
  EXPECT_FALSE(store::within(100.0, 0, store::price_limit));
}

// The browser divides first (total / price x 100); the pricing and editing
// screens multiply first (total x 100 / price). For a total of 0.1855 and a
// price of 10 the two lie on either side of 1.855 once held as singles.
TEST(Pricing, FoodCostPercentInBothOrders) {
  const double total = 0.1855f;
  EXPECT_EQ(store::food_cost_pct(0.1855f, 10.0f), static_cast<float>(total * 100.0 / 10.0));
  EXPECT_EQ(store::food_cost_pct_browsed(0.1855f, 10.0f), static_cast<float>(total / 10.0 * 100.0));
  EXPECT_GE(store::food_cost_pct(0.1855f, 10.0f), 1.855f);
  EXPECT_LT(store::food_cost_pct_browsed(0.1855f, 10.0f), 1.855f);
  EXPECT_EQ(store::food_cost_pct_browsed(1.375f, 0), 0.0f);
  EXPECT_EQ(store::food_cost_pct_browsed(0, 4.25f), 0.0f);
}

TEST(Pricing, PromptRulesAndTheirLimits) {
  // Prices from 0 to 99.99.
  EXPECT_TRUE(store::price_accepted(0));
  EXPECT_TRUE(store::price_accepted(99.99f));
  EXPECT_FALSE(store::price_accepted(std::nextafter(99.99f, 200.0f)));
  EXPECT_FALSE(store::price_accepted(-0.01f));
  // Desired gross profit: 0 takes the current one; total + desired within 0 to 99.99.
  EXPECT_EQ(store::desired_gp_from_entry(0, 2.875f), 2.875f);
  EXPECT_EQ(store::desired_gp_from_entry(2.5f, 2.875f), 2.5f);
  EXPECT_TRUE(store::desired_gp_accepted(1.0f, 98.99f));
  EXPECT_FALSE(store::desired_gp_accepted(1.0f, 99.0f));
  EXPECT_TRUE(store::desired_gp_accepted(1.375f, -1.375f));
  EXPECT_FALSE(store::desired_gp_accepted(1.375f, -1.5f));
  // Desired percentage: typed 0 to 99.99; 0 takes 100 - food cost %; 100 is held as 0.
  EXPECT_TRUE(store::desired_pct_entry_accepted(99.99f));
  EXPECT_FALSE(store::desired_pct_entry_accepted(100.0f));
  EXPECT_FALSE(store::desired_pct_entry_accepted(-1.0f));
  EXPECT_EQ(store::desired_pct_from_entry(0, 25.0f), 75.0f);
  EXPECT_EQ(store::desired_pct_from_entry(0, 0.0f), 0.0f);
  EXPECT_EQ(store::desired_pct_from_entry(0, 200.0f), -100.0f);
  EXPECT_EQ(store::desired_pct_from_entry(70.0f, 25.0f), 70.0f);
  // The required price by percentage may be at most 100, compared unrounded.
  EXPECT_TRUE(store::required_by_pct_accepted(50.0f, 50.0f));
  EXPECT_FALSE(store::required_by_pct_accepted(1.0f, 99.99f));  // would need 10000
  EXPECT_FALSE(store::required_by_pct_accepted(50.0f, 50.0001f));
  EXPECT_TRUE(store::required_by_pct_accepted(1.0f, 0.0f));
}

TEST(Pricing, FiguresOfTheExampleItem) {
  store::MenuPricing p = store::price_menu_item(1.375f, 4.25f, 2.5f, 70.0f);
  EXPECT_NEAR(p.food_cost_pct, 32.3529, 0.0001);
  EXPECT_EQ(p.gross_profit, 2.875f);
  EXPECT_EQ(p.required_by_dollars, 3.875f);
  EXPECT_NEAR(p.required_by_pct, 4.5833, 0.0001);
}

TEST_F(CostingFiles, UntrustedRecordsCostWithoutCrashing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(files.inv.write_record(1, make_ingredient(1, "NAN", nan, 1, 1)).ok());
  EXPECT_TRUE(files.inv.write_record(2, make_ingredient(2, "INF", inf, 1, 1)).ok());
  store::Recipe wild = make_recipe(1, "WILD", {{1, 1}, {2, 1}, {30000, 5}, {-7, 1}}, "CUP", nan);
  store::RecipeCosting c = store::cost_recipe(wild, files.inv);
  EXPECT_EQ(c.lines.size(), 3u);
  EXPECT_EQ(c.lines[2].cost_per_measure, 0.0f);  // far past the end: zeros
  store::MenuItem m = make_menu_item(1, "ODD", {{1000, 1}, {32767, 1}, {1001, 2}, {999, 1}, {-1, 1}}, inf, nan, 100);
  EXPECT_TRUE(files.rcp.write_record(1, wild).ok());
  store::MenuFigures f = store::cost_menu_item(m, files);
  EXPECT_EQ(f.lines.size(), 4u);
  EXPECT_EQ(f.lines[0].line_cost, 0.0f);  // reference 1000 names nothing
  EXPECT_EQ(f.lines[1].line_cost, 0.0f);  // recipe 31767 is past the end
}

}  // namespace

// The costs a browser keeps from key to key follow every change of the files,
// this run's and another terminal's alike.
TEST_F(CostingFiles, KeptRecipeCostsFollowEveryChangeOfTheFiles) {
  EXPECT_TRUE(files.inv.write_record(1, make_ingredient(1, "TOMATOES", 24, 6, 24)).ok());
  EXPECT_TRUE(files.rcp.write_record(1, make_recipe(1, "SAUCE", {{1, 12}}, "CUP", 10)).ok());
  const store::MenuItem item = make_menu_item(1, "PASTA", {{1001, 1}}, 9, 0, 0);
  auto at_rest = [&] {
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"INV.DTA", "RECIPE2.DTA"}) std::filesystem::last_write_time(folder.file(name), past);
  };
  at_rest();
  store::KeptRecipeCosts kept;
  const float first = store::cost_menu_item(item, files, kept.for_files(files)).total_food_cost;
  EXPECT_EQ(first, store::cost_menu_item(item, files).total_food_cost);

  // Another terminal doubles the cost of the tomatoes.
  folder.put("INV.DTA", 1, make_ingredient(1, "TOMATOES", 48, 6, 24));
  const float after_other = store::cost_menu_item(item, files, kept.for_files(files)).total_food_cost;
  EXPECT_EQ(after_other, 2 * first);

  // This run changes the recipe while the files' times are unchanged.
  at_rest();
  (void)kept.for_files(files);
  EXPECT_TRUE(files.rcp.write_record(1, make_recipe(1, "SAUCE", {{1, 6}}, "CUP", 10)).ok());
  at_rest();
  EXPECT_EQ(store::cost_menu_item(item, files, kept.for_files(files)).total_food_cost, first);
}
