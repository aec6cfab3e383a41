// The new-ingredient form: the unit menus, the cost per use unit, saving,
// redoing and cancelling, the department set-up, and a full file.
#include <gtest/gtest.h>

#include "tests/kostra/inventory/inventory_support.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace inventory_testing;

// Name, department 1, CASE, 6 packs, CAN, cost 24, CUP, yield 24.
const std::string flour_form =
    "FLOUR\n"
    "1"
    "1"
    "6\n"
    "3"
    "24\n"
    "2"
    "24\n";

TEST(InventoryNewEntry, FormShowsTheCostPerUseUnitBeforeSaving) {
  KostraRun run;
  run.run_keys(" I" + flour_form);
  EXPECT_TRUE(run.shows(2, 31, "INVENTORY ITEM NUMBER:  1 "));
  EXPECT_TRUE(run.shows(4, 13, "NEW ITEM NAME     : FLOUR"));
  EXPECT_TRUE(run.shows(7, 13, "PURCHASED BY THE  : CASE"));
  EXPECT_TRUE(run.shows(8, 13, "PACK PER CASE     :    6.00"));
  EXPECT_TRUE(run.shows(9, 13, "PACKED BY THE     : CAN"));
  EXPECT_TRUE(run.shows(10, 13, "COST PER CASE     :  $24.00"));
  EXPECT_TRUE(run.shows(12, 8, "THIS ITEM USED BY THE  : CUP"));
  EXPECT_TRUE(run.shows(13, 8, "CUP (S) PER CAN        :  24.00"));
  // The cost per use unit, 24 / 6 / 24 = $0.1667, is worked out on the form before anything is
  // saved.
  EXPECT_TRUE(run.shows(14, 8, "COST PER CUP           :  $0.1667"));
  EXPECT_TRUE(run.shows(17, 33, "***** SELECT *****", bright));
  EXPECT_TRUE(run.shows(19, 30, "S -- SAVE THIS RECORD", normal));
  EXPECT_TRUE(run.shows(20, 30, "R -- REDO (NOT SAVED)", normal));
  EXPECT_TRUE(run.shows(21, 30, "C -- CANCEL NEW RECORD (NOT SAVED)", normal));
  // The menus and prompts are gone from column 40 on.
  for (int row = 4; row <= 16; ++row) EXPECT_EQ(run.text_at(row, 41, 40), std::string(40, ' ')) << row;
  // The department row ends at its colon because no names exist, and only the SELECT line is
  // bright.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "",
                                "                              INVENTORY ITEM NUMBER:  1",
                                "",
                                "            NEW ITEM NAME     : FLOUR",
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
                                "                                ***** SELECT *****",
                                "",
                                "                             S -- SAVE THIS RECORD",
                                "                             R -- REDO (NOT SAVED)",
                                "                             C -- CANCEL NEW RECORD (NOT SAVED)",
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
                                "................................AAAAAAAAAAAAAAAAAA",
                            },
                    }));
  EXPECT_EQ(run.folder().size_of("INV.DTA"), 0);  // nothing written yet
  EXPECT_EQ(run.beeps(), 0);
}

TEST(InventoryNewEntry, SaveWritesEveryFieldAndShowsTheIngredient) {
  KostraRun run;
  store::InventoryDepartments depts;
  // Department 1 is named BAKERY, so the form's department key 1 stores that name, padded to 8.
  depts.set_name(1, "BAKERY");
  run.folder().put("IDEPT.DTA", 1, depts);
  run.run_keys(" I" + flour_form + "S");
  store::Ingredient saved = run.folder().get<store::Ingredient>("INV.DTA", 1);
  EXPECT_EQ(saved.item_no(), 1);
  EXPECT_EQ(saved.name(), "FLOUR               ");
  EXPECT_EQ(saved.dept(), "BAKERY  ");
  EXPECT_EQ(saved.purchase_unit(), "CASE   ");
  EXPECT_EQ(saved.pack_count(), 6.0f);
  EXPECT_EQ(saved.pack_unit(), "CAN    ");
  EXPECT_EQ(saved.cost(), 24.0f);
  EXPECT_EQ(saved.use_unit(), "CUP    ");
  EXPECT_EQ(saved.yield(), 24.0f);
  // The save stamps the run's date, the same as a saved cost change in the editor.
  EXPECT_EQ(saved.cost_date(), "12-10-1991");
  // One record of 73 bytes, at record 1.
  EXPECT_EQ(run.folder().size_of("INV.DTA"), 73);
  EXPECT_TRUE(shows_ingredient(run, 1));
  EXPECT_TRUE(run.shows(2, 5, "COST DATE IS 12-10-91"));
  EXPECT_TRUE(run.shows(6, 13, "THIS ITEM IS      : BAKERY  "));
}

TEST(InventoryNewEntry, NameAndDepartmentPrompts) {
  KostraRun run;
  run.run_keys(" I");
  // With nothing typed yet, the cancel hint and the name prompt are both bright.
  EXPECT_TRUE(run.shows(9, 13, "PRESS <ENTER> TO CANCEL ADDING NEW ITEM AND RETURN TO MAIN MENU", bright));
  EXPECT_TRUE(run.shows(4, 53, "<-- TYPE NAME, PRESS <ENTER>", bright));

  KostraRun named;
  // A 26-character name, then x and an Up arrow in the department menu, neither of them a menu
  // key.
  named.run_keys(" IA NAME OF TWENTY-FIVE CHRS\nx<Up>");
  // The cancel hint on row 9 is cleared once a name is given.
  EXPECT_EQ(named.text_at(9, 13, 33), std::string(33, ' '));
  // The prompt's 28 columns from 53 are blanked, over the end of the name.
  EXPECT_TRUE(named.shows(4, 33, "A NAME OF TWENTY-FIV"));
  EXPECT_EQ(named.text_at(4, 53, 28), std::string(28, ' '));
  EXPECT_TRUE(named.shows(6, 13, "THIS ITEM IS      :"));
  EXPECT_TRUE(named.shows(6, 41, "<-- SELECT BEST DESCRIPTION", bright));
  // A fresh data location has no department names: six blank ones.
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(named.shows(6 + k, 46, std::to_string(k) + " -- ", normal)) << k;
  // Unlike the editor's department menu, the form's has S for set-up on row 14, with C moved to
  // row 15.
  EXPECT_TRUE(named.shows(14, 46, "S -- SET-UP DEPARTMENT NAMES"));
  EXPECT_TRUE(named.shows(15, 46, "C -- CANCEL NEW RECORD"));
  EXPECT_EQ(named.beeps(), 2);  // x and the arrow key

  KostraRun saved;
  // Name, department 1, then the purchase, pack and use menus each take key 1 followed by a number
  // 1 and Enter, then S.
  saved.run_keys(
      " IA NAME OF TWENTY-FIVE CHRS\n1"
      "11\n11\n11\nS");
  // Stored cut to its first 20 characters, exactly as shown.
  EXPECT_EQ(saved.folder().get<store::Ingredient>("INV.DTA", 1).name(), "A NAME OF TWENTY-FIV");
}

// Each unit menu, shown when the form reaches it: its lines at column 45.
TEST(InventoryNewEntry, UnitMenusStandBesideTheirFields) {
  struct Case {
    std::string keys;  // from the name to the menu
    int arrow_row;
    std::vector<std::pair<int, std::string>> lines;
  };
  // The purchase menu comes after the department key, the pack menu after the purchase key and its
  // count, the use menu after the pack key and its cost; the form's menus keep one column at 45,
  // where the editor splits them in two.
  const Case cases[] = {
      {"X\n1",
       7,
       {{8, "1 -- CASE"},
        {9, "2 -- BOX"},
        {10, "3 -- BAG"},
        {11, "4 -- PAIL"},
        {12, "5 -- 1 ONLY"},
        {13, "6 -- EACH"},
        {15, "E -- ENTER A DESCRIPTION"},
        {16, "C -- CANCEL NEW RECORD"}}},
      {"X\n11\n",
       9,
       {{10, "1 -- INDIVIDUAL"},
        {11, "2 -- GALLON"},
        {12, "3 -- CAN"},
        {13, "4 -- DOZEN"},
        {14, "5 -- POUND"},
        {15, "6 -- BOX"},
        {16, "7 -- PIECE"},
        {17, "8 -- PACKAGE"},
        {18, "9 -- BOTTLE"},
        {20, "E -- ENTER A DESCRIPTION"},
        {21, "C -- CANCEL NEW RECORD"}}},
      {"X\n11\n1\n",
       12,
       {{13, "1 -- PIECE"},
        {14, "2 -- CUP"},
        {15, "3 -- SLICE"},
        {16, "4 -- PORTION"},
        {17, "5 -- OUNCE (WEIGHT)"},
        {18, "6 -- OUNCE (FLUID)"},
        {19, "7 -- TEASPOON"},
        {20, "8 -- PACKAGE"},
        {21, "9 -- INDIVIDUAL"},
        {23, "E -- ENTER A DESCRIPTION"},
        {24, "C -- CANCEL NEW RECORD"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KostraRun run;
    run.run_keys(" I" + c.keys);
    EXPECT_TRUE(run.shows(c.arrow_row, 40, "<-- SELECT BEST DESCRIPTION", bright)) << run.screen().dump();
    for (const auto& [row, text] : c.lines) EXPECT_TRUE(run.shows(row, 45, text, normal)) << text;
  }
}

TEST(InventoryNewEntry, PromptsForTheNumbers) {
  KostraRun run;
  run.run_keys(
      " IX\n1"
      "5");
  // Purchase key 5 (1 ONLY): the count prompt names the chosen unit at column 70.
  EXPECT_TRUE(run.shows(8, 40, "<-- ENTER COUNT OR WEIGHT PER", bright));
  EXPECT_TRUE(run.shows(8, 70, "1 ONLY", bright));
  KostraRun wrong;
  wrong.run_keys(
      " IX\n1"
      "5"
      "abc\n");  // not a number
  // Letters where a number is asked: a message at row 9, column 1, and the same prompt again.
  EXPECT_TRUE(wrong.shows(9, 1, "Redo from start"));
  EXPECT_TRUE(wrong.shows(8, 40, "<-- ENTER COUNT OR WEIGHT PER", bright));
}

TEST(InventoryNewEntry, MenuKeysStoreTheirTexts) {
  struct Case {
    std::string purchase, pack, use;
    std::string stored_purchase, stored_pack, stored_use;
  };
  // Keys for the three menus, then the texts stored, each padded or cut to 7; stored texts differ
  // in places from the menu lines, e.g. use key 5 OUNCE (WEIGHT) is stored as WT. OZ. and pack key
  // 8 PACKAGE as PKG.
  const Case cases[] = {
      {"5", "8", "8", "1 ONLY ", "PKG    ", "PKG    "},
      {"6", "1", "5", "EACH   ", "INDIVID", "WT. OZ."},
      {"2", "9", "6", "BOX    ", "BOTTLE ", "FL. OZ."},
      {"4", "5", "7", "PAIL   ", "POUND  ", "TSP    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("choices " + c.purchase + ", " + c.pack + ", " + c.use);
    KostraRun run;
    // Every number asked is 1, so only the menu keys vary between cases.
    run.run_keys(" IX\n1" + c.purchase + "1\n" + c.pack + "1\n" + c.use + "1\nS");
    store::Ingredient saved = run.folder().get<store::Ingredient>("INV.DTA", 1);
    EXPECT_EQ(saved.purchase_unit(), c.stored_purchase);
    EXPECT_EQ(saved.pack_unit(), c.stored_pack);
    EXPECT_EQ(saved.use_unit(), c.stored_use);
  }
}

// E in a unit menu clears the menu's rows from column 40 and asks beside the
// field.
TEST(InventoryNewEntry, OwnDescriptionIsAskedBesideItsField) {
  struct Case {
    std::string keys;  // from the name to the E
    // `row` is the field's row where the prompt appears; `last_row` is the row of the menu's C
    // line, the last one that must be cleared.
    int row, last_row;
  };
  const Case cases[] = {
      {"X\n1"
       "E",
       7, 16},
      {"X\n1"
       "1"
       "1\n"
       "E",
       9, 21},
      {"X\n1"
       "1"
       "1\n"
       "1"
       "1\n"
       "E",
       12, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KostraRun run;
    run.run_keys(" I" + c.keys);
    EXPECT_TRUE(run.shows(c.row, 40, "<-- ENTER A DESCRIPTION", bright)) << run.screen().dump();
    // Every row below the prompt down to the menu's end is blank for 41 columns from column 40.
    for (int row = c.row + 1; row <= c.last_row; ++row)
      EXPECT_EQ(run.text_at(row, 40, 41), std::string(41, ' ')) << c.row << ": row " << row;
  }
}

TEST(InventoryNewEntry, OwnDescriptionsShowWholeAndAreStoredCut) {
  // Own descriptions for all three units, with count 2, cost 10 and yield 4 between them.
  const std::string described =
      " IX\n1"
      "ECRATE OF 12\n"
      "2\n"
      "EBIG TUB 5KG\n"
      "10\n"
      "EDOLLOPSXYZ\n"
      "4\n";
  KostraRun form;
  form.run_keys(described);
  // Labels use the whole description: PACK PER CRATE OF 12.
  EXPECT_TRUE(form.shows(8, 22, "CRATE OF 12"));
  EXPECT_TRUE(form.shows(10, 22, "CRATE OF 1  $10.00"));  // the cost from column 32
  // The 10-character use text leaves room for only BIG of the pack text in this label.
  EXPECT_TRUE(form.shows(13, 8, "DOLLOPSXYZ (S) PER BIG"));
  EXPECT_TRUE(form.shows(14, 17, "DOLLOPSXYZ"));

  KostraRun saved;
  saved.run_keys(described + "S");
  store::Ingredient record = saved.folder().get<store::Ingredient>("INV.DTA", 1);
  // Stored, each description keeps only its first 7 characters.
  EXPECT_EQ(record.purchase_unit(), "CRATE O");
  EXPECT_EQ(record.pack_unit(), "BIG TUB");
  EXPECT_EQ(record.use_unit(), "DOLLOPS");
}

TEST(InventoryNewEntry, TakesTheLowestNumberThatIsNotLive) {
  KostraRun run;
  // Items 1 to 3 are live, 4 carries a deletion mark and 5 is live.
  put_ingredients(run, {1, 2, 3}, {4});
  put_ingredients(run, {5});
  start_at_main_menu(run);
  // N in the browser opens the new form at 4, the lowest number not live, even with 5 live past
  // it.
  browse(run, 1, "N");
  EXPECT_TRUE(run.shows(2, 31, "INVENTORY ITEM NUMBER:  4 "));
  EXPECT_EQ(run.state().inventory_browser.current_ingredient, 4);
  run.keys().type(flour_form + "S");
  // Carries on in the new-ingredient routine with the typed form and S.
  run.run({kostra::new_ingredient});
  // Record 4, which held the deletion mark, now holds flour under number 4.
  EXPECT_EQ(run.folder().get<store::Ingredient>("INV.DTA", 4).item_no(), 4);
  EXPECT_EQ(run.folder().get<store::Ingredient>("INV.DTA", 4).name(), "FLOUR               ");
  EXPECT_TRUE(shows_ingredient(run, 4));
}

TEST(InventoryNewEntry, EmptyNameReturnsToTheMainMenuWritingNothing) {
  KostraRun run;
  // Enter with no name at the first prompt.
  run.run_keys(" I\n");
  EXPECT_TRUE(shows_main_menu(run));
  EXPECT_EQ(run.folder().size_of("INV.DTA"), 0);
}

// C in every menu of the form and at the save menu: nothing is written; the
// first ingredient of an empty inventory goes back to the main menu, any
// other to the browser, which shows the next live ingredient.
TEST(InventoryNewEntry, CancelWritesNothing) {
  // In the department, purchase, pack and use menus, then at the save menu.
  const std::string cancels[] = {"X\nC", "X\n1C", "X\n111\nC", "X\n111\n11\nC", "X\n111\n11\n11\nC"};
  for (const std::string& keys : cancels) {
    KostraRun empty;
    // With an empty inventory each cancel lands on the main menu.
    empty.run_keys(" I" + keys);
    EXPECT_TRUE(shows_main_menu(empty)) << keys << "\n" << empty.screen().dump();
    EXPECT_EQ(empty.folder().size_of("INV.DTA"), 0);

    KostraRun filled;
    put_ingredients(filled, {1, 2, 3});
    start_at_main_menu(filled);
    // Three live items and N from item 2 give a new item 4.
    browse(filled, 2, "N" + keys);
    EXPECT_TRUE(shows_ingredient(filled, 1)) << keys;  // 4 is past the end: wraps to 1
    // Still exactly three 73-byte records.
    EXPECT_EQ(filled.folder().size_of("INV.DTA"), 3 * 73);
  }
}

TEST(InventoryNewEntry, RedoStartsTheFormAgainWithTheSameNumber) {
  KostraRun run;
  put_ingredients(run, {1});
  start_at_main_menu(run);
  // Number 2 is the next free one; R comes at the save menu after the full form.
  browse(run, 1, "N" + flour_form + "R");
  EXPECT_TRUE(shows_new_ingredient_form(run));
  EXPECT_TRUE(run.shows(2, 31, "INVENTORY ITEM NUMBER:  2 "));
  EXPECT_EQ(run.text_at(7, 1, 80), std::string(80, ' '));  // the old answers are gone
  // Only item 1's record: nothing of the redone form was written.
  EXPECT_EQ(run.folder().size_of("INV.DTA"), 73);
}

TEST(InventoryNewEntry, DepartmentSetUpRefusesNumbersOutsideOneToSix) {
  KostraRun asked;
  // S in the department menu, before any choice, asks which department to rename and hides the S
  // and C lines.
  asked.run_keys(" IX\nS");
  EXPECT_TRUE(asked.shows(6, 41, "Department to change (1-6)? ", bright));
  EXPECT_EQ(asked.text_at(14, 46, 30), std::string(30, ' '));
  EXPECT_EQ(asked.text_at(15, 46, 24), std::string(24, ' '));
  KostraRun run;
  run.run_keys(" IX\nS7\n");  // not a department: beep, the menu again
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(6, 41, "<-- SELECT BEST DESCRIPTION", bright));
  EXPECT_TRUE(run.shows(14, 46, "S -- SET-UP DEPARTMENT NAMES"));
  // Size 0: the refused number wrote nothing to IDEPT.DTA.
  EXPECT_EQ(run.folder().size_of("IDEPT.DTA"), 0);
}

TEST(InventoryNewEntry, DepartmentSetUpIsWrittenAtOnceAndSurvivesACancel) {
  KostraRun asked;
  asked.run_keys(" IX\nS2\n");
  // The prompt names the department picked.
  EXPECT_TRUE(asked.shows(6, 41, "<-- Enter new name for department 2 ", bright));

  const std::string renamed = " IX\nS2\nVEGETABLES\n";  // cut to 8
  KostraRun run;
  run.run_keys(renamed);
  // Written to IDEPT.DTA as soon as the name is entered, before the form is saved or cancelled.
  EXPECT_EQ(run.folder().get<store::InventoryDepartments>("IDEPT.DTA", 1).name(2), "VEGETABL");
  EXPECT_TRUE(run.shows(8, 46, "2 -- VEGETABL"));
  // The department's value columns, 33 to 40, are blank while the menu is shown again.
  EXPECT_EQ(run.text_at(6, 33, 8), std::string(8, ' '));

  KostraRun empty_name;
  // A second set-up of department 2 answered with Enter alone: one beep, and the old name stays.
  empty_name.run_keys(renamed + "S2\n\n");
  EXPECT_EQ(empty_name.beeps(), 1);
  EXPECT_EQ(empty_name.folder().get<store::InventoryDepartments>("IDEPT.DTA", 1).name(2), "VEGETABL");

  // Choose it, fill the form and cancel at the save menu: the name stays.
  KostraRun cancelled;
  // After the rename: department key 2, the rest of the form, then C at the save menu.
  cancelled.run_keys(renamed +
                     "2"
                     "11\n11\n11\nC");
  EXPECT_TRUE(shows_main_menu(cancelled)) << cancelled.screen().dump();
  EXPECT_EQ(cancelled.folder().size_of("INV.DTA"), 0);
  EXPECT_EQ(cancelled.folder().get<store::InventoryDepartments>("IDEPT.DTA", 1).name(2), "VEGETABL");
}

// Ingredients carry their department by name: renaming the department
// later leaves a saved ingredient on the old name, which the filter under
// the new name no longer finds.
TEST(InventoryNewEntry, RenamedDepartmentLeavesSavedIngredientsOnTheOldName) {
  KostraRun run;
  // Name FLOUR, department 1 set up as DAIRY and then chosen, every other answer 1, then S.
  run.run_keys(
      " IFLOUR\nS1\nDAIRY\n1"
      "11\n11\n11\nS");
  ASSERT_TRUE(shows_ingredient(run, 1));
  EXPECT_TRUE(run.shows(6, 13, "THIS ITEM IS      : DAIRY   "));
  // Rename department 1 from the next new ingredient's form, then cancel it.
  run.keys().type("NSUGAR\nS1\nMILK\nC");
  // The run continues in the browser's show routine, where the previous run left it.
  run.run({kostra::show_ingredient});
  EXPECT_EQ(run.folder().get<store::InventoryDepartments>("IDEPT.DTA", 1).name(1), "MILK    ");
  // The saved record still holds DAIRY as text, not department 1 by number, so the rename does not
  // reach it.
  EXPECT_EQ(run.folder().get<store::Ingredient>("INV.DTA", 1).dept(), "DAIRY   ");
  EXPECT_TRUE(shows_ingredient(run, 1));
  EXPECT_TRUE(run.shows(6, 13, "THIS ITEM IS      : DAIRY   "));
  EXPECT_EQ(run.beeps(), 0);
  // S and then an Up arrow in the browser: one beep, the department filter stays at ALL, and
  // ingredient 1 is still on screen.
  run.keys().type("S<Up>");
  run.run({kostra::show_ingredient});
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_EQ(run.state().inventory_browser.inv_scroll_dept, "ALL");
  EXPECT_TRUE(shows_ingredient(run, 1));
}

void put_full_inventory(KostraRun& run) {
  // Builds 998 records of 73 bytes into one buffer and writes them in one go, filling INV.DTA.
  std::vector<unsigned char> bytes;
  for (int n = 1; n <= 998; ++n) {
    store::Ingredient r = make_ingredient(n, "ITEM", 1, 1, 1);
    bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  }
  run.folder().write_bytes("INV.DTA", bytes);
}

TEST(InventoryNewEntry, FullFileIsRefusedAndNothingIsWritten) {
  // N alone stops at the message; N and a space also press the key that dismisses it.
  for (const std::string& keys : {std::string("N"), std::string("N ")}) {
    KostraRun run;
    put_full_inventory(run);
    start_at_main_menu(run);
    browse(run, 5, keys);
    EXPECT_EQ(run.beeps(), 1);
    if (keys == "N") {
      EXPECT_NE(run.row(25).find("NO ROOM FOR MORE INGREDIENTS"), std::string::npos) << run.row(25);
    } else {
      EXPECT_TRUE(shows_ingredient(run, 5));  // after the key: back to the browser
    }
    EXPECT_EQ(run.folder().size_of("INV.DTA"), 998 * 73);
    // The browser's current item is left at 5.
    EXPECT_EQ(run.state().inventory_browser.current_ingredient, 5);
  }
}

// Fails the first write to INV.DTA only.
void fail_first_write(KostraRun& run) {
  // The flag is shared through the pointer, so it survives copies of the lambda: the first write
  // after this call returns 28 and every later one 0, which the third run below shows lets the
  // save through.
  auto failed = std::make_shared<bool>(false);
  testing_support::fail_writes(run.state().files, [failed](const std::string&, std::size_t) {
    if (*failed) return 0;
    *failed = true;
    return 28;  // no space left on the device
  });
}

TEST(InventoryNewEntry, FailedWriteIsReportedAndTheFormStays) {
  KostraRun run;
  start_at_main_menu(run);
  // Installed after start-up, so the first write it meets is the form's save.
  fail_first_write(run);
  run.keys().type("I" + flour_form + "S");
  run.run({kostra::main_menu});
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_NE(run.row(25).find("NOTHING WAS SAVED"), std::string::npos) << run.row(25);
  EXPECT_EQ(run.folder().size_of("INV.DTA"), 0);

  // After the key the form is still at its save menu, and a second try saves.
  KostraRun again;
  start_at_main_menu(again);
  fail_first_write(again);
  // A space after the failed S dismisses the message.
  again.keys().type("I" + flour_form + "S ");
  again.run({kostra::main_menu});
  // Back at the save menu with the form's values, cost per cup included, still on screen.
  EXPECT_TRUE(again.shows(19, 30, "S -- SAVE THIS RECORD"));
  EXPECT_TRUE(again.shows(14, 8, "COST PER CUP           :  $0.1667"));
  EXPECT_FALSE(shows_ingredient(again, 1));

  KostraRun saved;
  start_at_main_menu(saved);
  fail_first_write(saved);
  // A second S after dismissing: the write now goes through and the browser shows item 1.
  saved.keys().type("I" + flour_form + "S S");
  saved.run({kostra::main_menu});
  EXPECT_TRUE(shows_ingredient(saved, 1));
  EXPECT_EQ(saved.folder().get<store::Ingredient>("INV.DTA", 1).name(), "FLOUR               ");
}

}  // namespace
