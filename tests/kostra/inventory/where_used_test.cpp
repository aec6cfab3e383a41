// The where-used listing: menu items two to a row, 34 a page; then recipes
// with the menu items that use them, a recipe written again at the top of a
// new page when its menu items run over.
#include <gtest/gtest.h>

#include "tests/kostra/inventory/inventory_support.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace inventory_testing;
using testing_support::make_menu_item;
using testing_support::make_recipe;

// Row 1 of every page in both parts of the listing, matched from column 10; the trailing blank
// after the 5 is part of what shows() compares.
const std::string title = "LISTING ALL USES OF SALT                   INVENTORY ITEM NUMBER  5 ";

// Ingredient 5, SALT, and `count` menu items that use it directly (numbers
// 1 to count, names "DISH n"), with a menu item 2 deleted when asked.
void put_salt_and_dishes(KostraRun& run, int count) {
  // Ingredients on either side of number 5 are filled in, so the listing has more than one
  // ingredient record and salt comes from record 5 alone.
  put_ingredients(run, {1, 2, 3, 4, 6});
  run.folder().put("INV.DTA", 5, make_ingredient(5, "SALT", 1, 1, 1));
  // Each dish lists ingredient 3 first and salt second, so a menu item is listed for salt found in
  // a line after its first.
  for (int m = 1; m <= count; ++m)
    run.folder().put("MENU2.DTA", m, make_menu_item(m, "DISH " + std::to_string(m), {{3, 1}, {5, 2}}, 5, 1, 50));
}

// The part-one headings are two name/number column pairs. Names start at 13 and 50, with a 25-dash
// rule from 8 and from 45. Numbers start at 34 and 71, each under a 6-dash rule. So an entry
// starts at column 8 or 45.
void expect_menu_item_headings(const KostraRun& run) {
  EXPECT_TRUE(run.shows(1, 10, title, normal)) << run.row(1);
  EXPECT_TRUE(run.shows(3, 13, "MENU ITEM NAME", bright));
  EXPECT_TRUE(run.shows(3, 34, "NUMBER", bright));
  EXPECT_TRUE(run.shows(3, 50, "MENU ITEM NAME", bright));
  EXPECT_TRUE(run.shows(3, 71, "NUMBER", bright));
  EXPECT_TRUE(run.shows(4, 8, std::string(25, '-'), bright));
  EXPECT_TRUE(run.shows(4, 34, std::string(6, '-'), bright));
  EXPECT_TRUE(run.shows(4, 45, std::string(25, '-'), bright));
  EXPECT_TRUE(run.shows(4, 71, std::string(6, '-'), bright));
  EXPECT_TRUE(run.shows(23, 28, "PRESS ANY KEY TO CONTINUE", bright));
}

// The text of one part-one entry: the name padded to 25 columns, two blanks, then the number as
// format_int writes it. For dish(7) that is "DISH 7", 19 blanks, "  " and format_int(7), so from
// column 8 the number starts at column 35.
std::string dish(int m) {
  std::string name = "DISH " + std::to_string(m);
  return name + std::string(25 - name.size(), ' ') + "  " + console::format_int(m);
}

// With no dishes, part one is a single page showing only its headings and the prompt.
TEST(InventoryWhereUsed, IngredientInNoMenuItemShowsOnlyTheHeadings) {
  KostraRun run;
  put_salt_and_dishes(run, 0);
  start_at_main_menu(run);
  browse(run, 5, "L");
  expect_menu_item_headings(run);
  // The whole screen: the title, the headings and the prompt, nothing else;
  // A marks bright white.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "         LISTING ALL USES OF SALT                   INVENTORY ITEM NUMBER  5",
                                "",
                                "            MENU ITEM NAME       NUMBER          MENU ITEM NAME       NUMBER",
                                "       ------------------------- ------     ------------------------- ------",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "                           PRESS ANY KEY TO CONTINUE",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "............AAAAAAAAAAAAAA.......AAAAAA..........AAAAAAAAAAAAAA.......AAAAAA",
                                ".......AAAAAAAAAAAAAAAAAAAAAAAAA.AAAAAA.....AAAAAAAAAAAAAAAAAAAAAAAAA.AAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "...........................AAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  // Every row between the rules and the prompt is blank over all 80 columns, not just empty at the
  // start.
  for (int row = 5; row <= 22; ++row) EXPECT_EQ(run.row(row), std::string(80, ' ')) << row;
}

// Thirty-five dishes fill one page of 34 and spill one onto a second page.
TEST(InventoryWhereUsed, MenuItemsFillTwoColumnsThirtyFourToAPage) {
  KostraRun run;
  put_salt_and_dishes(run, 35);
  start_at_main_menu(run);
  browse(run, 5, "L");
  expect_menu_item_headings(run);
  for (int k = 0; k < 34; ++k) {
    // Entry k goes on row 5 + k/2, at column 8 when k is even and at 45 when it is odd. So k = 0
    // (DISH 1) is at row 5, column 8, and k = 33 (DISH 34) is at row 21, column 45: 17 rows of
    // two.
    int row = 5 + k / 2, col = k % 2 == 0 ? 8 : 45;
    EXPECT_TRUE(run.shows(row, col, dish(k + 1), normal)) << k + 1 << ": " << run.row(row);
  }
  // Each KostraRun starts fresh and replays its keys, so seeing the second page takes a new run
  // with one more key, the space that turns the page.
  KostraRun second;
  put_salt_and_dishes(second, 35);
  start_at_main_menu(second);
  browse(second, 5, "L ");
  expect_menu_item_headings(second);
  EXPECT_TRUE(second.shows(5, 8, dish(35)));
  // DISH 35 is alone on its page, so the right-hand column stays blank.
  EXPECT_EQ(second.text_at(5, 45, 30), std::string(30, ' '));
}

// The 34th menu item fills the page: the listing turns the page before it
// ends, so the last page of part one is empty.
TEST(InventoryWhereUsed, FullPageOfMenuItemsIsFollowedByAnEmptyOne) {
  // With exactly 34 dishes the last one lands in the last slot, row 21, column 45.
  KostraRun full;
  put_salt_and_dishes(full, 34);
  start_at_main_menu(full);
  browse(full, 5, "L");
  EXPECT_TRUE(full.shows(21, 45, dish(34)));
  KostraRun turned;
  put_salt_and_dishes(turned, 34);
  start_at_main_menu(turned);
  // The key after a full page brings up another part-one page, with headings and nothing under
  // them.
  browse(turned, 5, "L ");
  expect_menu_item_headings(turned);
  for (int row = 5; row <= 22; ++row) EXPECT_EQ(turned.row(row), std::string(80, ' ')) << row;
}

// A menu item numbered 999 counts as deleted even though its list still names salt.
TEST(InventoryWhereUsed, DeletedMenuItemsAreLeftOut) {
  KostraRun run;
  put_salt_and_dishes(run, 3);
  store::MenuItem gone = make_menu_item(2, "DISH 2", {{5, 1}}, 5, 1, 50);
  // The 999 number is the only thing keeping item 2 off the listing; its line {5, 1} still names
  // salt.
  gone.set_number(999);
  run.folder().put("MENU2.DTA", 2, gone);
  start_at_main_menu(run);
  browse(run, 5, "L");
  EXPECT_TRUE(run.shows(5, 8, dish(1)));
  // With item 2 left out, DISH 3 moves up into the second slot on row 5.
  EXPECT_TRUE(run.shows(5, 45, dish(3)));
}

// The part-two headings put the recipe pair at columns 5 and 28 and the menu item pair at 54 and
// 75. A single 79-dash rule from column 2 runs under both.
void expect_recipe_headings(const KostraRun& run) {
  EXPECT_TRUE(run.shows(1, 10, title, normal));
  EXPECT_TRUE(run.shows(3, 5, "BATCH RECIPE NAME", bright));
  EXPECT_TRUE(run.shows(3, 28, "NUMBER", bright));
  EXPECT_TRUE(run.shows(3, 54, "MENU ITEM NAME", bright));
  EXPECT_TRUE(run.shows(3, 75, "NUMBER", bright));
  EXPECT_TRUE(run.shows(4, 2, std::string(79, '-'), bright));
}

// Pads name to width columns; every caller passes a width no smaller than the name.
std::string padded(const std::string& name, std::size_t width) { return name + std::string(width - name.size(), ' '); }

// Recipe 1 BROTH (uses salt, in menu items 1 to `broth_dishes`), recipe 2
// unused, recipe 3 GRAVY (uses salt in line 17, no menu item), recipe 4 CURRY
// (uses salt, in the last live menu item), recipe 5 deleted (used salt). A
// deleted menu item after the others still names BROTH.
void put_recipes(KostraRun& run, int broth_dishes) {
  // With zero dishes this adds only the ingredients, so part one of the listing stays empty.
  put_salt_and_dishes(run, 0);
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "BROTH", {{5, 1}}, "CUP", 1));
  run.folder().put("RECIPE2.DTA", 2, make_recipe(2, "BREAD", {{1, 1}}, "CUP", 1));
  // GRAVY's listed line names ingredient 1; only the line set next makes it a use of salt.
  store::Recipe gravy = make_recipe(3, "GRAVY", {{1, 1}}, "CUP", 1);
  gravy.set_line_item(17, 5);  // after the end of its list: still a use
  run.folder().put("RECIPE2.DTA", 3, gravy);
  run.folder().put("RECIPE2.DTA", 4, make_recipe(4, "CURRY", {{5, 1}}, "CUP", 1));
  // A line item of 1001 names recipe 1, BROTH. Numbers above 1000 refer to recipes, as the menu
  // browser test's 1001 and 1002 lines show. So these soups use salt only through BROTH.
  for (int m = 1; m <= broth_dishes; ++m)
    run.folder().put("MENU2.DTA", m, make_menu_item(m, "SOUP " + std::to_string(m), {{1001, 1}}, 5, 1, 50));
  int last = broth_dishes + 1;
  run.folder().put("MENU2.DTA", last, make_menu_item(last, "CURRY PLATE", {{1004, 1}}, 5, 1, 50));
  store::Recipe stew = make_recipe(5, "OLD STEW", {{5, 1}}, "CUP", 1);
  // A recipe is marked deleted with 9999, while a menu item uses 999. OLD STEW's salt line must
  // not put it on the listing.
  stew.set_number(9999);
  run.folder().put("RECIPE2.DTA", 5, stew);
  // OLD SOUP still names BROTH through 1001, but with its number at 999 it must not appear under
  // BROTH.
  store::MenuItem soup = make_menu_item(last + 1, "OLD SOUP", {{1001, 1}}, 5, 1, 50);
  soup.set_number(999);
  run.folder().put("MENU2.DTA", last + 1, soup);
}

TEST(InventoryWhereUsed, RecipesWithTheirMenuItems) {
  KostraRun run;
  put_recipes(run, 2);
  start_at_main_menu(run);
  // The space passes the empty part-one page; the recipes follow on the next page.
  browse(run, 5, "L ");
  expect_recipe_headings(run);
  // A recipe entry is its name padded to 26 columns from column 2, then its number.
  EXPECT_TRUE(run.shows(5, 2, padded("BROTH", 26) + " 1 "));
  EXPECT_TRUE(run.shows(5, 36, "Is used in ", bright));
  // Menu item entries start at column 49: the name padded to 25, then the number.
  EXPECT_TRUE(run.shows(5, 49, padded("SOUP 1", 25) + "   1 ", normal));
  EXPECT_TRUE(run.shows(6, 49, padded("SOUP 2", 25) + "   2 "));
  // A recipe's name is written only on the row of its first menu item; further rows leave the left
  // side blank.
  EXPECT_EQ(run.text_at(6, 2, 40), std::string(40, ' '));
  EXPECT_TRUE(run.shows(7, 2, padded("GRAVY", 26) + " 3 "));  // alone on its row
  // GRAVY uses salt but no menu item uses GRAVY: it gets a row of its own with nothing on the
  // right, not even "Is used in".
  EXPECT_EQ(run.text_at(7, 36, 40), std::string(40, ' '));
  EXPECT_TRUE(run.shows(8, 2, padded("CURRY", 26) + " 4 "));
  EXPECT_TRUE(run.shows(8, 49, padded("CURRY PLATE", 25) + "   3 "));
  EXPECT_TRUE(run.shows(23, 20, "LISTING COMPLETE.  PRESS ANY KEY TO CONTINUE.", bright));
  // BREAD does not use salt and OLD STEW is deleted, so nothing follows CURRY.
  EXPECT_EQ(run.row(9), std::string(80, ' '));
}

// With 20 soups under BROTH, rows 5 to 21 take SOUP 1 to 17. SOUP 18 to 20 move to the next page,
// under BROTH written again.
TEST(InventoryWhereUsed, RecipeRunningOverThePageIsWrittenAgain) {
  KostraRun first;
  put_recipes(first, 20);
  start_at_main_menu(first);
  browse(first, 5, "L ");
  // SOUP m sits on row 4 + m, so SOUP 17 is on row 21, the last row a page uses.
  for (int m = 1; m <= 17; ++m) EXPECT_TRUE(first.shows(4 + m, 49, padded("SOUP " + std::to_string(m), 25))) << m;
  EXPECT_TRUE(first.shows(23, 28, "PRESS ANY KEY TO CONTINUE", bright));

  KostraRun second;
  put_recipes(second, 20);
  start_at_main_menu(second);
  // Two spaces: the first passes part one, the second turns the first recipe page.
  browse(second, 5, "L  ");
  expect_recipe_headings(second);
  EXPECT_TRUE(second.shows(5, 2, padded("BROTH", 26) + " 1 "));
  EXPECT_TRUE(second.shows(5, 36, "Is used in ", bright));
  // SOUP 18 to 20 land on rows 5 to 7, straight under the repeated BROTH on row 5.
  for (int m = 18; m <= 20; ++m)
    EXPECT_TRUE(second.shows(m - 13, 49, padded("SOUP " + std::to_string(m), 27) + console::format_int(m)))
        << second.screen().dump();
  // The listing goes on right after the carried-over soups: GRAVY on row 8, CURRY on row 9.
  EXPECT_TRUE(second.shows(8, 2, padded("GRAVY", 26) + " 3 "));
  EXPECT_TRUE(second.shows(9, 2, padded("CURRY", 26) + " 4 "));
  EXPECT_TRUE(second.shows(23, 20, "LISTING COMPLETE.  PRESS ANY KEY TO CONTINUE.", bright));
}

// With one soup the whole listing fits on a page, so the second space acts on the "LISTING
// COMPLETE" prompt and leaves the listing.
TEST(InventoryWhereUsed, EndsBackOnTheIngredient) {
  KostraRun run;
  put_recipes(run, 1);
  start_at_main_menu(run);
  browse(run, 5, "L  ");
  EXPECT_TRUE(shows_ingredient(run, 5));
  // The ingredient's option list is back, with L on row 18 naming the ingredient.
  EXPECT_TRUE(run.shows(18, 19, "L -- LIST ALL USES OF SALT"));
}

}  // namespace
