// The menu engineering worksheet: a worked example computed by hand (four
// items, one in each class, one costed through a batch recipe), the 70 %
// popularity threshold and the margin average at their edges, items sold
// zero or negative, department grouping and flagged lines.
#include "vendix/commands/menu_engineering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::Kitchen;
using testing_support::line;
using testing_support::trimmed;
using testing_support::worked_example;
using testing_support::worked_lines;
using vendix::commands::Analysis;
using vendix::commands::engineer_mix;
using vendix::commands::EngineeredItem;
using vendix::commands::MenuClass;
using vendix::commands::Scope;
using vendix::commands::Worksheet;

TEST(MenuEngineering, WorkedExampleEveryFigureAndClass) {
  Kitchen k;
  worked_example(k);
  const Worksheet sheet = engineer_mix(worked_lines, k.files, {});
  ASSERT_EQ(sheet.analyses.size(), 1u);
  const Analysis& a = sheet.analyses[0];
  EXPECT_EQ(trimmed(a.dept), "ENTREES");
  EXPECT_TRUE(sheet.flagged.empty());

  struct Expected {
    int number;
    std::string name;
    float sold, mix_pct, food_cost, price, margin, total_cost, total_revenue, total_margin;
    bool high_margin, high_popularity;
    MenuClass cls;
  } expected[] = {
      // 18 % is just above the 17.5 % threshold, 17 % just below it.
      {1, "CHILI BOWL", 36, 18, 1.5f, 6, 4.5f, 54, 216, 162, true, true, MenuClass::Star},
      {2, "BAKED POTATO", 100, 50, 1, 3, 2, 100, 300, 200, false, true, MenuClass::Plowhorse},
      {3, "STEAK PLATE", 34, 17, 4.5f, 12, 7.5f, 153, 408, 255, true, false, MenuClass::Puzzle},
      {4, "SPAGHETTI", 30, 15, 1, 2.5f, 1.5f, 30, 75, 45, false, false, MenuClass::Dog},
  };
  ASSERT_EQ(a.items.size(), std::size(expected));
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const Expected& x = expected[i];
    const EngineeredItem& e = a.items[i];
    SCOPED_TRACE(x.name);
    EXPECT_EQ(e.number, x.number);
    EXPECT_EQ(trimmed(e.name), x.name);
    EXPECT_FLOAT_EQ(e.sold, x.sold);
    EXPECT_FLOAT_EQ(e.menu_mix_pct, x.mix_pct);
    EXPECT_FLOAT_EQ(e.food_cost, x.food_cost);
    EXPECT_FLOAT_EQ(e.price, x.price);
    EXPECT_FLOAT_EQ(e.margin, x.margin);
    EXPECT_FLOAT_EQ(e.total_food_cost, x.total_cost);
    EXPECT_FLOAT_EQ(e.total_revenue, x.total_revenue);
    EXPECT_FLOAT_EQ(e.total_margin, x.total_margin);
    EXPECT_EQ(e.high_margin, x.high_margin);
    EXPECT_EQ(e.high_popularity, x.high_popularity);
    EXPECT_EQ(e.menu_class, x.cls);
  }
  EXPECT_FLOAT_EQ(a.items_sold, 200);
  EXPECT_FLOAT_EQ(a.revenue, 999);                // 216 + 300 + 408 + 75
  EXPECT_FLOAT_EQ(a.food_cost, 337);              // 54 + 100 + 153 + 30
  EXPECT_NEAR(a.food_cost_pct, 33.7337, 0.0001);  // 337 / 999
  EXPECT_FLOAT_EQ(a.margin, 662);
  EXPECT_FLOAT_EQ(a.average_margin, 3.31f);
  EXPECT_FLOAT_EQ(a.popularity_threshold_pct, 17.5f);
}

// The ratings at their edges, on analyses built by hand.
Analysis analysis_of(const std::vector<std::pair<float, float>>& sold_and_margin) {
  Analysis a;
  double margin = 0;
  for (auto [sold, m] : sold_and_margin) {
    EngineeredItem e;
    e.sold = sold;
    e.margin = m;
    a.items.push_back(e);
    a.items_sold += sold;
    margin += static_cast<double>(sold) * static_cast<double>(m);
  }
  a.margin = static_cast<float>(margin);
  return a;
}

TEST(MenuEngineering, PopularityIsHighAtOrAboveSeventyPercentOfAnEvenShare) {
  struct Case {
    const char* label;
    float sold;  // of the first of four items, 200 sold in all
    bool high;
  } cases[] = {
      {"exactly 17.5 % (35 of 200) is high", 35, true},
      {"17.495 % (34.99 of 200) is low", 34.99f, false},
      {"17.505 % (35.01 of 200) is high", 35.01f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Analysis a = analysis_of({{c.sold, 1}, {100, 1}, {30, 1}, {70 - c.sold, 1}});
    ASSERT_FLOAT_EQ(a.items_sold, 200);
    vendix::commands::rate_analysis(a);
    EXPECT_EQ(a.items[0].high_popularity, c.high);
  }
}

TEST(MenuEngineering, MarginIsHighOnlyAboveTheWeightedAverage) {
  struct Case {
    const char* label;
    float margin;  // of the first item, 10 sold; the other sells 30 at 2.00
    bool high;
  } cases[] = {
      // (10 x 2 + 30 x 2) / 40 = 2.00: equal to the average is not above it.
      {"equal to the average", 2.00f, false},
      // (10 x 2.04 + 60) / 40 = 2.01, and 2.04 is above it.
      {"above the average", 2.04f, true},
      // (10 x 1.96 + 60) / 40 = 1.99.
      {"below the average", 1.96f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Analysis a = analysis_of({{10, c.margin}, {30, 2}});
    vendix::commands::rate_analysis(a);
    EXPECT_EQ(a.items[0].high_margin, c.high);
    // The other item, 2.00, is high only when the first pulls the average below it.
    EXPECT_EQ(a.items[1].high_margin, c.margin < 2.00f);
  }
}

// Items that sold nothing, or more returns than sales, stay in the analysis:
// they count as items for the threshold, their share is zero or negative and
// so never popular, and their figures count in the totals as on the report.
TEST(MenuEngineering, ZeroAndNegativeSellersAreDogsOrPuzzles) {
  Kitchen k;
  worked_example(k);
  const std::vector<store::MixLine> lines = {
      line(80, 2, "BAKED POTATO"),                            // margin 80 x 2.00 = 160
      line(20, 3, "STEAK PLATE"),                             // 20 x 7.50 = 150
      line(5, 4, "SPAGHETTI"),     line(-5, 4, "SPAGHETTI"),  // nets to zero
      line(-2, 1, "CHILI BOWL"),                              // returned: -2 x 4.50 = -9
  };
  const Worksheet sheet = engineer_mix(lines, k.files, {});
  ASSERT_EQ(sheet.analyses.size(), 1u);
  const Analysis& a = sheet.analyses[0];
  // 98 sold; revenue 240 + 240 + 0 - 12 = 468, food cost 80 + 90 + 0 - 3 =
  // 167, margin 301, average 301 / 98 = 3.0714.
  EXPECT_FLOAT_EQ(a.items_sold, 98);
  EXPECT_FLOAT_EQ(a.revenue, 468);
  EXPECT_FLOAT_EQ(a.food_cost, 167);
  EXPECT_FLOAT_EQ(a.margin, 301);
  EXPECT_NEAR(a.average_margin, 3.0714, 0.0001);
  EXPECT_FLOAT_EQ(a.popularity_threshold_pct, 17.5f);  // four items, the zero sellers too
  struct Expected {
    int number;
    float sold;
    float mix_pct;
    MenuClass cls;
  } expected[] = {
      {2, 80, 81.632653f, MenuClass::Plowhorse},  // 2.00 below the average
      {3, 20, 20.408163f, MenuClass::Star},
      {4, 0, 0, MenuClass::Dog},                // 1.50: low margin, no sales
      {1, -2, -2.0408163f, MenuClass::Puzzle},  // 4.50: high margin, a negative share
  };
  ASSERT_EQ(a.items.size(), std::size(expected));
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    SCOPED_TRACE(expected[i].number);
    EXPECT_EQ(a.items[i].number, expected[i].number);
    EXPECT_FLOAT_EQ(a.items[i].sold, expected[i].sold);
    EXPECT_NEAR(a.items[i].menu_mix_pct, expected[i].mix_pct, 1e-5);
    EXPECT_EQ(a.items[i].menu_class, expected[i].cls);
  }
}

TEST(MenuEngineering, NothingSoldInAllRatesNothingPopular) {
  Kitchen k;
  worked_example(k);
  const Worksheet sheet = engineer_mix({line(0, 1, "CHILI BOWL"), line(0, 4, "SPAGHETTI")}, k.files, {});
  ASSERT_EQ(sheet.analyses.size(), 1u);
  const Analysis& a = sheet.analyses[0];
  EXPECT_FLOAT_EQ(a.average_margin, 0);
  ASSERT_EQ(a.items.size(), 2u);
  // No share and no average: a margin above zero is high, so both are puzzles.
  for (const EngineeredItem& e : a.items) {
    SCOPED_TRACE(e.number);
    EXPECT_FLOAT_EQ(e.menu_mix_pct, 0);
    EXPECT_EQ(e.menu_class, MenuClass::Puzzle);
  }
}

class Departments : public ::testing::Test {
 protected:
  void SetUp() override {
    worked_example(k);
    k.departments({"STARTERS", "ENTREES"});
    k.item(5, "SOUP", 4.00f, {{4, 2}}, "STARTERS");  // 0.50 food cost, 3.50 margin
    k.item(6, "GARLIC BREAD", 2.00f, {}, "STARTERS");
    k.item(7, "MIXED GRILL", 15.00f, {{3, 2}}, "GRILL");  // a department given up since
  }
  Kitchen k;
  // Entrees first in the mix, then a starter, then the old department.
  const std::vector<store::MixLine> lines = {line(10, 1, "CHILI BOWL"),  line(30, 2, "BAKED POTATO"),
                                             line(12, 5, "SOUP"),        line(4, 7, "MIXED GRILL"),
                                             line(8, 6, "GARLIC BREAD"), line(5, 1, "CHILI BOWL")};
};

TEST_F(Departments, OneAnalysisPerDepartmentInDepartmentOrder) {
  const Worksheet sheet = engineer_mix(lines, k.files, {});
  struct Expected {
    std::string dept;
    std::vector<int> items;
    float sold, threshold;
  } expected[] = {
      {"STARTERS", {5, 6}, 20, 35},  // 70 / 2
      {"ENTREES", {1, 2}, 45, 35},   // chili 15 of 45, potato 30
      {"GRILL", {7}, 4, 70},         // one item: 70 / 1
  };
  ASSERT_EQ(sheet.analyses.size(), std::size(expected));
  for (std::size_t i = 0; i < sheet.analyses.size(); ++i) {
    const Analysis& a = sheet.analyses[i];
    SCOPED_TRACE(expected[i].dept);
    EXPECT_EQ(trimmed(a.dept), expected[i].dept);
    std::vector<int> numbers;
    for (const EngineeredItem& e : a.items) numbers.push_back(e.number);
    EXPECT_EQ(numbers, expected[i].items);
    EXPECT_FLOAT_EQ(a.items_sold, expected[i].sold);
    EXPECT_FLOAT_EQ(a.popularity_threshold_pct, expected[i].threshold);
  }
  // Items are compared within their department: chili (4.50 against the
  // entrees' (15 x 4.50 + 30 x 2.00) / 45 = 2.833) is high, soup (3.50
  // against (12 x 3.50 + 8 x 2.00) / 20 = 2.90) is high.
  EXPECT_EQ(sheet.analyses[1].items[0].menu_class, MenuClass::Puzzle);  // 33.3 % < 35 %
  EXPECT_EQ(sheet.analyses[0].items[0].menu_class, MenuClass::Star);    // 60 % of starters
}

TEST_F(Departments, OneDepartmentByNameIgnoringCase) {
  const Worksheet sheet = engineer_mix(lines, k.files, {Scope::Kind::OneDepartment, "entrees"});
  ASSERT_EQ(sheet.analyses.size(), 1u);
  EXPECT_EQ(trimmed(sheet.analyses[0].dept), "ENTREES");
  EXPECT_EQ(sheet.analyses[0].items.size(), 2u);
  EXPECT_FLOAT_EQ(sheet.analyses[0].items_sold, 45);

  EXPECT_TRUE(engineer_mix(lines, k.files, {Scope::Kind::OneDepartment, "DESSERTS"}).analyses.empty());
}

TEST_F(Departments, WholeMixTogether) {
  const Worksheet sheet = engineer_mix(lines, k.files, {Scope::Kind::WholeMix, ""});
  ASSERT_EQ(sheet.analyses.size(), 1u);
  const Analysis& a = sheet.analyses[0];
  EXPECT_TRUE(a.whole_mix);
  EXPECT_EQ(a.items.size(), 5u);
  EXPECT_FLOAT_EQ(a.items_sold, 69);
  EXPECT_FLOAT_EQ(a.popularity_threshold_pct, 14);  // 70 / 5
  // Revenue as the mix report adds it: 15 x 6 + 30 x 3 + 12 x 4 + 4 x 15 + 8 x 2.
  EXPECT_FLOAT_EQ(a.revenue, 304);
}

TEST(MenuEngineering, FlaggedLinesAreListedApartAndLeftOut) {
  Kitchen k;
  worked_example(k);
  k.delete_item(3);
  k.item(4, "SPAGHETTI BOLOGNESE", 2.5f, {{2, 4}}, "ENTREES");  // renamed
  k.item(2, "Baked Potato", 3.0f, {{4, 4}}, "ENTREES");         // only the letter case changed
  const Worksheet sheet =
      engineer_mix({line(10, 1, "CHILI BOWL"), line(7, 3, "STEAK PLATE"), line(4, 2, "BAKED POTATO"),
                    line(9, 4, "SPAGHETTI"), line(2, 20, "SALAD")},  // past the end of MENU2.DTA
                   k.files, {});
  struct Expected {
    int line;
    float qty;
    int menu_no;
    std::string name;
  } expected[] = {{2, 7, 3, "STEAK PLATE"}, {4, 9, 4, "SPAGHETTI"}, {5, 2, 20, "SALAD"}};
  ASSERT_EQ(sheet.flagged.size(), std::size(expected));
  for (std::size_t i = 0; i < sheet.flagged.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(sheet.flagged[i].line, expected[i].line);
    EXPECT_FLOAT_EQ(sheet.flagged[i].qty, expected[i].qty);
    EXPECT_EQ(sheet.flagged[i].menu_no, expected[i].menu_no);
    EXPECT_EQ(trimmed(sheet.flagged[i].name), expected[i].name);
  }
  ASSERT_EQ(sheet.analyses.size(), 1u);
  const Analysis& a = sheet.analyses[0];
  ASSERT_EQ(a.items.size(), 2u);
  EXPECT_EQ(trimmed(a.items[1].name), "Baked Potato");
  EXPECT_FLOAT_EQ(a.items_sold, 14);
  EXPECT_FLOAT_EQ(a.revenue, 72);  // 10 x 6 + 4 x 3
  EXPECT_FLOAT_EQ(a.popularity_threshold_pct, 35);
}

}  // namespace
