// kostra cost-history: the changes newest first, filtered, and the price
// movers worked out by hand.
#include <gtest/gtest.h>

#include "store/cost_history.h"
#include "tests/kostra/commands/command_support.h"

namespace {

using namespace command_testing;
using store::CostSource;

// Today's costs: 1 TOMATO SAUCE 26.40 (6 cans of 24 cups), 2 ONIONS 10.00 (40
// cups), 3 FLOUR 18.50. Recipe 1 MARINARA: 12 cups of 1, 2 cups of 2, yields
// 10 cups. Menu 1 SPAGHETTI MARINARA: 4 cups of recipe 1 and 2 cups of
// onions at $6.00, desired food cost 24 %; 2 ONION RINGS: 2 cups of onions
// at $5.00; 3 TOMATO SOUP: 6 cups of 1 at $4.00.
//
// The history, in the order written:
//   11-20-2026  1  20.00 -> 24.00  editor
//   12-01-2026  2   8.00 -> 10.00  import
//   12-05-2026  1  24.00 -> 26.40  import
//   12-05-2026  3  18.00 -> 18.50  editor
class CostHistory : public ::testing::Test, public CommandFolder {
 protected:
  void SetUp() override {
    folder.put("INV.DTA", 1, make_ingredient(1, "TOMATO SAUCE", 26.4f, 6, 24));
    folder.put("INV.DTA", 2, make_ingredient(2, "ONIONS", 10, 1, 40));
    folder.put("INV.DTA", 3, make_ingredient(3, "FLOUR", 18.5f, 1, 175));
    folder.put("RECIPE2.DTA", 1, make_recipe(1, "MARINARA", {{1, 12}, {2, 2}}, "CUP", 10));
    folder.put("MENU2.DTA", 1, make_menu_item(1, "SPAGHETTI MARINARA", {{1001, 4}, {2, 2}}, 6, 4.5f, 76));
    folder.put("MENU2.DTA", 2, make_menu_item(2, "ONION RINGS", {{2, 2}}, 5, 4.5f, 0));
    folder.put("MENU2.DTA", 3, make_menu_item(3, "TOMATO SOUP", {{1, 6}}, 4, 3, 0));
  }
  void put_history() {
    const store::CostChange changes[] = {
        store::make_cost_change(1, "11-20-2026", 20, 24, CostSource::Editor),
        store::make_cost_change(2, "12-01-2026", 8, 10, CostSource::Import),
        store::make_cost_change(1, "12-05-2026", 24, 26.4f, CostSource::Import),
        store::make_cost_change(3, "12-05-2026", 18, 18.5f, CostSource::Editor),
    };
    long n = 1;
    for (const auto& c : changes) folder.put("COSTHIST.DTA", n++, c);
  }
};

TEST_F(CostHistory, WholeHistoryAndItsPriceMovers) {
  put_history();
  Ran r = run({"cost-history"});
  EXPECT_EQ(r.status, 0) << r.err;
  // At the start every ingredient had the old cost of its first change:
  // tomato sauce 20.00 (0.13888889 a cup), onions 8.00 (0.20 a cup).
  //   spaghetti: batch 12 x 0.13888889 + 2 x 0.20 = 2.0666667, 0.20666667 a
  //     cup; 4 x that + 2 x 0.20 = 1.2266667 of 6.00 = 20.44 %; now 1.58 =
  //     26.33 %: up 5.89, over its 24.00
  //   onion rings: 0.40 of 5.00 = 8.00 %, now 0.50 = 10.00 %: up 2.00
  //   tomato soup: 6 x 0.13888889 = 0.8333333 of 4.00 = 20.83 %, now 1.10 =
  //     27.50 %: up 6.67
  EXPECT_EQ(r.out,
            "Cost changes: 4\n"
            "\n"
            "DATE         NO  NAME                    OLD COST    NEW COST    CHANGE  SOURCE\n"
            "12-05-2026    3  FLOUR                      18.00       18.50     +2.8%  editor\n"
            "12-05-2026    1  TOMATO SAUCE               24.00       26.40    +10.0%  import\n"
            "12-01-2026    2  ONIONS                      8.00       10.00    +25.0%  import\n"
            "11-20-2026    1  TOMATO SAUCE               20.00       24.00    +20.0%  editor\n"
            "\n"
            "Price movers: the menu items whose food cost % rose most (of the selling price)\n"
            "\n"
            " NO  NAME                        BEFORE    AFTER     RISE   TARGET\n"
            "  3  TOMATO SOUP                  20.83    27.50     6.67\n"
            "  1  SPAGHETTI MARINARA           20.44    26.33     5.89    24.00  OVER\n"
            "  2  ONION RINGS                   8.00    10.00     2.00\n");
}

TEST_F(CostHistory, SinceCountsFromThatDayAndTopCutsTheMovers) {
  put_history();
  Ran r = run({"cost-history", "--since", "12-01-2026", "--top", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // From 12-01: tomato sauce started at 24.00 (0.16666667 a cup): spaghetti
  // 12 x that + 0.40 = 2.40, 0.24 a cup, 4 x 0.24 + 0.40 = 1.36 of 6.00 =
  // 22.67 %, up 3.67; soup 1.00 = 25.00 %, up 2.50; onion rings up 2.00 (cut).
  EXPECT_EQ(r.out,
            "Cost changes since 12-01-2026: 3\n"
            "\n"
            "DATE         NO  NAME                    OLD COST    NEW COST    CHANGE  SOURCE\n"
            "12-05-2026    3  FLOUR                      18.00       18.50     +2.8%  editor\n"
            "12-05-2026    1  TOMATO SAUCE               24.00       26.40    +10.0%  import\n"
            "12-01-2026    2  ONIONS                      8.00       10.00    +25.0%  import\n"
            "\n"
            "Price movers: the menu items whose food cost % rose most (of the selling price)\n"
            "\n"
            " NO  NAME                        BEFORE    AFTER     RISE   TARGET\n"
            "  1  SPAGHETTI MARINARA           22.67    26.33     3.67    24.00  OVER\n"
            "  3  TOMATO SOUP                  25.00    27.50     2.50\n");
}

TEST_F(CostHistory, ItemFilterAndEmptyResults) {
  put_history();
  Ran one = run({"cost-history", "--item", "3"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out,
            "Cost changes of ingredient 3: 1\n"
            "\n"
            "DATE         NO  NAME                    OLD COST    NEW COST    CHANGE  SOURCE\n"
            "12-05-2026    3  FLOUR                      18.00       18.50     +2.8%  editor\n"
            "\n"
            "Price movers: no menu item's food cost % rose.\n");
  Ran none = run({"cost-history", "--since", "12-31-2026", "--item", "1"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "No cost changes since 12-31-2026 of ingredient 1.\n");
}

TEST_F(CostHistory, AFolderWithoutHistoryHasNone) {
  Ran r = run({"cost-history"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "No cost changes.\n");
  EXPECT_FALSE(folder.exists("COSTHIST.DTA"));
}

TEST_F(CostHistory, AnImportShowsUpAsOneChange) {
  write_text("prices.csv", "ingredient number,cost\n2,11\n");
  ASSERT_EQ(run({"import-costs", "prices.csv", "--apply"}).status, 0);
  Ran r = run({"cost-history"});
  EXPECT_NE(r.out.find("12-12-2026    2  ONIONS                     10.00       11.00    +10.0%  import\n"),
            std::string::npos)
      << r.out;
}

TEST_F(CostHistory, WrongOptionsAreCommandLineFaults) {
  for (std::vector<std::string> args : {std::vector<std::string>{"cost-history", "--since", "2026-02-30"},
                                        {"cost-history", "--since", "02-30-2026"},
                                        {"cost-history", "--since", "12/01/2026"},
                                        {"cost-history", "--since", "2026-1-5"},
                                        {"cost-history", "--item", "0"},
                                        {"cost-history", "--item", "x"}}) {
    SCOPED_TRACE(args[2]);
    Ran r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

// The ISO date a script writes and the mm-dd-yyyy of the screens choose the
// same changes.
TEST_F(CostHistory, SinceTakesIsoDatesAsWell) {
  put_history();
  Ran screens = run({"cost-history", "--since", "12-01-2026", "--top", "2"});
  Ran iso = run({"cost-history", "--since", "2026-12-01", "--top", "2"});
  ASSERT_EQ(screens.status, 0) << screens.err;
  EXPECT_EQ(iso.status, 0) << iso.err;
  EXPECT_EQ(iso.out, screens.out);
  Ran none = run({"cost-history", "--since", "2026-12-31", "--item", "1"});
  EXPECT_EQ(none.out, "No cost changes since 12-31-2026 of ingredient 1.\n");
}

}  // namespace
