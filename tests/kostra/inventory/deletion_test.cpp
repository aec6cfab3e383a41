// Deleting an ingredient: refused while a live recipe or menu item names it.
#include <gtest/gtest.h>

#include "tests/kostra/inventory/inventory_support.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace inventory_testing;
using testing_support::make_menu_item;
using testing_support::make_recipe;

// A recipe whose self-number is 9999 counts as deleted. Its line still names ingredient uses, so a
// case built with it shows that the deletion check looks past dead recipes.
void put_deleted_recipe(KostraRun& run, int n, int uses) {
  store::Recipe r = make_recipe(n, "OLD SAUCE", {{uses, 1}}, "CUP", 1);
  r.set_number(9999);
  run.folder().put("RECIPE2.DTA", n, r);
}

TEST(InventoryDeletion, AsksBeforeDeleting) {
  KostraRun run;
  put_ingredients(run, {1, 2});
  start_at_main_menu(run);
  browse(run, 2, "D");
  EXPECT_TRUE(run.shows(23, 28, "Delete this record ?", bright));
  EXPECT_TRUE(run.shows(23, 48, " (Y / N)", blinking));
  // The whole screen: the ingredient with the question under its menu; A
  // marks bright white, B blinking bright white.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "",
                                "    COST DATE IS 12-10-91     INVENTORY ITEM NUMBER:  2",
                                "",
                                "            INVENTORY NAME    : ITEM 2",
                                "",
                                "            THIS ITEM IS      :",
                                "            PURCHASED BY THE  : CASE",
                                "            PACK PER CASE     :    6.00",
                                "            PACKED BY THE     : CAN",
                                "            COST PER CASE     :  $24.00",
                                "",
                                "       THIS ITEM USED BY THE  : CUP",
                                "       CUP (S) PER CAN        :  24.00",
                                "       COST PER CUP           :  $0.1667",
                                "",
                                "",
                                "                  --------------------- SELECT ---------------------",
                                "                  L -- LIST ALL USES OF ITEM 2",
                                "                  D -- DELETE THIS RECORD     ↑ -- SCROLL FORWARD",
                                "                  E -- EDIT THIS RECORD       ↓ -- SCROLL BACKWARD",
                                "                  N -- ENTER NEW ITEM         F -- FIND BY NUMBER",
                                "                  R -- RETURN TO MENU         S -- DEPT. TO SCROLL = ALL",
                                "                           Delete this record ? (Y / N)",
                            },
                        .colours =
                            {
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
                                "..................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "...........................AAAAAAAAAAAAAAAAAAAABBBBBBBB",
                            },
                    }));
  // A fresh run checks the answers. x is neither Y nor N and beeps once, and lower-case n
  // declines. The question on row 23 is then blanked and ingredient 2 keeps its self-number 2 on
  // disk.
  KostraRun answered;
  put_ingredients(answered, {1, 2});
  start_at_main_menu(answered);
  browse(answered, 2, "Dxn");
  EXPECT_EQ(answered.beeps(), 1);
  EXPECT_EQ(answered.text_at(23, 28, 30), std::string(30, ' '));
  EXPECT_TRUE(shows_ingredient(answered, 2));
  EXPECT_EQ(answered.folder().get<store::Ingredient>("INV.DTA", 2).item_no(), 2);
}

// Users of ingredient 12 and the message naming the first one.
struct UserCase {
  // Recipes to write, each as its number with the ingredient numbers of its lines, all at amount
  // 1.
  std::vector<std::pair<int, std::vector<int>>> recipes;     // recipe number, ingredients
  // Menu items as their number and line references. Menu items 1 to 7 are all written, and those
  // not listed here get no lines.
  std::vector<std::pair<int, std::vector<int>>> menu_items;  // menu item number, references
  std::vector<int> deleted_recipes;
  // Column on row 24 where the refusal is expected to start: 19 for the recipe message and 17 for
  // the menu item one in these cases.
  int col;
  std::string message;
};

// In case one, recipe 3 and menu item 7 both use 12, and the recipe is named. In case two, only
// menu item 7 of three uses it, the others naming 5, 1001 and 3. In case three, recipe 2 uses 12
// but is deleted, so menu item 4 is named.
TEST(InventoryDeletion, RefusedWhileALiveRecipeOrMenuItemUsesIt) {
  const UserCase cases[] = {
      {{{1, {5}}, {2, {6}}, {3, {4, 12}}}, {{7, {12}}}, {}, 19, "Not deleted.  Item is used in recipe number  3 ."},
      {{{1, {5}}},
       {{1, {5}}, {2, {1001, 3}}, {7, {12}}},
       {},
       17,
       "Not deleted.  Item is used in menu item number  7 ."},
      // Recipe 2 uses it but is deleted: the menu item is named.
      {{{1, {5}}}, {{4, {12}}}, {2}, 17, "Not deleted.  Item is used in menu item number  4 ."},
  };
  for (const UserCase& c : cases) {
    SCOPED_TRACE(c.message);
    KostraRun run;
    // Ingredients 1 to 12 are all live, written one call at a time.
    for (int n = 1; n <= 12; ++n) put_ingredients(run, {n});
    for (const auto& [n, items] : c.recipes) {
      std::vector<std::pair<int, float>> lines;
      for (int item : items) lines.push_back({item, 1});
      run.folder().put("RECIPE2.DTA", n, make_recipe(n, "RECIPE", lines, "CUP", 1));
    }
    // Deleted recipes are written after the live ones, into slots that no live recipe of these
    // cases takes.
    for (int n : c.deleted_recipes) put_deleted_recipe(run, n, 12);
    for (int m = 1; m <= 7; ++m) {
      std::vector<std::pair<int, float>> lines;
      for (const auto& [n, refs] : c.menu_items)
        if (n == m)
          for (int ref : refs) lines.push_back({ref, 1});
      run.folder().put("MENU2.DTA", m, make_menu_item(m, "ITEM", lines, 5, 1, 50));
    }
    // The file's bytes before the attempt. Equal bytes afterwards show that the refusal wrote
    // nothing to INV.DTA.
    auto before = run.folder().bytes_of("INV.DTA");
    start_at_main_menu(run);
    browse(run, 12, "DY");
    EXPECT_EQ(run.beeps(), 1) << c.message;
    EXPECT_TRUE(run.shows(24, c.col, c.message, bright)) << run.row(24);
    EXPECT_EQ(run.folder().bytes_of("INV.DTA"), before);
    EXPECT_TRUE(shows_ingredient(run, 12));
  }
}

TEST(InventoryDeletion, MessageGoesAtTheNextKeyThatLeavesTheRecord) {
  KostraRun run;
  put_ingredients(run, {1, 2});
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "SAUCE", {{2, 1}}, "CUP", 1));
  start_at_main_menu(run);
  // With live ingredients 1 and 2, Up from 2 wraps round to 1, and leaving the record blanks the
  // refusal on row 24.
  browse(run, 2, "DY<Up>");
  EXPECT_TRUE(shows_ingredient(run, 1));
  EXPECT_EQ(run.text_at(24, 17, 55), std::string(55, ' '));
}

TEST(InventoryDeletion, OnlyTheSelfNumberChangesAndTheBrowserMovesOn) {
  KostraRun run;
  put_ingredients(run, {1, 2, 3});
  put_deleted_recipe(run, 1, 2);  // its only user is deleted
  start_at_main_menu(run);
  auto before = run.folder().get<store::Ingredient>("INV.DTA", 2);
  browse(run, 2, "SDY");  // with a department filter in force
  store::Ingredient after = run.folder().get<store::Ingredient>("INV.DTA", 2);
  // 999 marks the ingredient deleted. Setting it back to 2 and comparing whole records shows that
  // no other field of the record changed.
  EXPECT_EQ(after.item_no(), 999);
  after.set_item_no(2);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(shows_ingredient(run, 3));
  // The deletion also ends the department filter chosen with S: it is back to ALL at index 1, and
  // the question on row 23 is gone.
  EXPECT_TRUE(run.shows(22, 47, "S -- DEPT. TO SCROLL = ALL      "));
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_index, 1);
  EXPECT_EQ(run.text_at(23, 28, 30), std::string(30, ' '));
}

TEST(InventoryDeletion, DeletingTheOnlyIngredientLeadsToTheNewForm) {
  KostraRun run;
  // Ingredient 1 is written live and then overwritten as deleted, so 2 is the only live one. Once
  // 2 is deleted nothing is left, and the new form offers number 1, whose slot holds a deleted
  // record.
  put_ingredients(run, {1, 2}, {});
  put_ingredients(run, {}, {1});
  start_at_main_menu(run);
  browse(run, 2, "DY");
  EXPECT_TRUE(shows_new_ingredient_form(run));
  EXPECT_TRUE(run.shows(2, 31, "INVENTORY ITEM NUMBER:  1 "));
}

TEST(InventoryDeletion, FailedWriteIsReportedAndTheIngredientStays) {
  KostraRun run;
  put_ingredients(run, {1, 2});
  start_at_main_menu(run);
  // From here on every write to the files fails with the same error. The deletion's write is
  // refused, row 25 reports it, and the record keeps self-number 2.
  testing_support::fail_writes(run.state().files, [](const std::string&, std::size_t) { return 30; });  // read-only
  browse(run, 2, "DY");
  EXPECT_NE(run.row(25).find("NOTHING WAS SAVED"), std::string::npos);
  EXPECT_EQ(run.folder().get<store::Ingredient>("INV.DTA", 2).item_no(), 2);
  // A second run goes on after the failure. Down from ingredient 2 reaches 1 and the filter stays
  // ALL, so the browser carried on from the record it kept.
  KostraRun after;
  put_ingredients(after, {1, 2});
  start_at_main_menu(after);
  testing_support::fail_writes(after.state().files, [](const std::string&, std::size_t) { return 30; });
  browse(after, 2, "DY <Down>");
  EXPECT_TRUE(shows_ingredient(after, 1));  // the browser went on from the kept record
  EXPECT_EQ(after.state().inventory_browser.inv_scroll_dept, "ALL");
}

}  // namespace
