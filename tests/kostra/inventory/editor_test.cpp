// The ingredient editor: its menus, abandon versus save, the cost date and the
// cost per use unit worked out again as fields change.
#include <gtest/gtest.h>

#include "tests/kostra/inventory/inventory_support.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace inventory_testing;

// Ingredient 3: CASE of 6 CAN, $24.00, 24 CUP per can, cost date 01-02-1990.
void put_old_flour(KostraRun& run) {
  // Records 1 and 2 are filled with live items first, so flour sits third in INV.DTA with live
  // records before it.
  put_ingredients(run, {1, 2});
  // Number 3, cost 24, 6 packs, yield 24, used by the CUP, department DAIRY; the screens show it
  // bought by the CASE and packed by the CAN, with a cost per cup of 24 / 6 / 24 = $0.1667.
  store::Ingredient flour = make_ingredient(3, "FLOUR", 24, 6, 24, "CUP", "DAIRY");
  // An old cost date, so a saved cost change visibly restamps it with the run's date, 12-10-1991,
  // and every other save can be checked to leave it alone.
  flour.set_cost_date("01-02-1990");
  run.folder().put("INV.DTA", 3, flour);
}

// Uses a fresh run on each call: it opens the editor on flour with E, types `keys` and returns
// what INV.DTA holds afterwards, so only saved changes reach the result and the screen is never
// looked at.
store::Ingredient edited(const std::string& keys) {
  KostraRun run;
  put_old_flour(run);
  start_at_main_menu(run);
  browse(run, 3, "E" + keys);
  return run.folder().get<store::Ingredient>("INV.DTA", 3);
}

TEST(InventoryEditor, OpensOverTheRecordWithItsMenuAndCaution) {
  KostraRun run;
  put_old_flour(run);
  start_at_main_menu(run);
  browse(run, 3, "E");
  // Screen positions of the eight field numbers: fields 1 to 6 in column 9 of rows 4 and 6 to 10
  // (row 5 is skipped), and fields 7 and 8 in column 4 of rows 12 and 13.
  const std::pair<int, int> labels[] = {{4, 9}, {6, 9}, {7, 9}, {8, 9}, {9, 9}, {10, 9}, {12, 4}, {13, 4}};
  for (int k = 0; k < 8; ++k)
    EXPECT_TRUE(run.shows(labels[k].first, labels[k].second, "[" + std::to_string(k + 1) + "]", bright)) << k;
  EXPECT_TRUE(run.shows(17, 22, "-------------- SELECT --------------", bright));
  EXPECT_TRUE(run.shows(18, 22, "[1-8]", bright));
  EXPECT_TRUE(run.shows(18, 28, "-- FIELD TO CHANGE", normal));
  EXPECT_TRUE(run.shows(19, 24, "A ---- ABANDON (CHANGES NOT SAVED)", normal));
  EXPECT_TRUE(run.shows(20, 24, "S ---- SAVE, DONE EDITING", normal));
  // Sixty columns from column 19 of row 21 are spaces.
  EXPECT_EQ(run.text_at(21, 19, 60), std::string(60, ' '));  // the browser's menu is gone
  EXPECT_TRUE(run.shows(22, 11, "CAUTION! All changes made (and saved) will also affect all", bright));
  EXPECT_TRUE(run.shows(23, 11, "MENU ITEMS and BATCH RECIPES currently using this item.", bright));
  // The whole screen: the record with its field numbers, the editor's menu
  // and the caution, nothing else; A marks bright white.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "",
                                "    COST DATE IS 01-02-90     INVENTORY ITEM NUMBER:  3",
                                "",
                                "        [1] INVENTORY NAME    : FLOUR",
                                "",
                                "        [2] THIS ITEM IS      : DAIRY",
                                "        [3] PURCHASED BY THE  : CASE",
                                "        [4] PACK PER CASE     :    6.00",
                                "        [5] PACKED BY THE     : CAN",
                                "        [6] COST PER CASE     :  $24.00",
                                "",
                                "   [7] THIS ITEM USED BY THE  : CUP",
                                "   [8] CUP (S) PER CAN        :  24.00",
                                "       COST PER CUP           :  $0.1667",
                                "",
                                "",
                                "                     -------------- SELECT --------------",
                                "                     [1-8] -- FIELD TO CHANGE",
                                "                       A ---- ABANDON (CHANGES NOT SAVED)",
                                "                       S ---- SAVE, DONE EDITING",
                                "",
                                "          CAUTION! All changes made (and saved) will also affect all",
                                "          MENU ITEMS and BATCH RECIPES currently using this item.",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "",
                                "........AAA",
                                "",
                                "........AAA",
                                "........AAA",
                                "........AAA",
                                "........AAA",
                                "........AAA",
                                "",
                                "...AAA",
                                "...AAA",
                                "",
                                "",
                                "",
                                ".....................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                ".....................AAAAA",
                                "",
                                "",
                                "",
                                "..........AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                "..........AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  EXPECT_TRUE(run.shows(4, 13, "INVENTORY NAME    : FLOUR"));  // the record stays
}

TEST(InventoryEditor, CostChangeAbandonedKeepsTheOldCostAndDate) {
  // Keys: 6 picks the cost, 30 and Enter answer it, and A abandons, so nothing of the answer
  // reaches the file.
  store::Ingredient kept = edited("630\nA");
  EXPECT_EQ(kept.cost(), 24.0f);
  EXPECT_EQ(kept.cost_date(), "01-02-1990");
}

TEST(InventoryEditor, CostChangeSavedStampsTodaysDate) {
  KostraRun run;
  put_old_flour(run);
  start_at_main_menu(run);
  // The same keys as the abandon case but ending in S; the date is stored with a four-digit year
  // and shown on row 2 with a two-digit one, 12-10-91.
  browse(run, 3, "E630\nS");
  store::Ingredient saved = run.folder().get<store::Ingredient>("INV.DTA", 3);
  EXPECT_EQ(saved.cost(), 30.0f);
  EXPECT_EQ(saved.cost_date(), "12-10-1991");
  EXPECT_EQ(saved.item_no(), 3);
  // shows_ingredient looks for the browser's SELECT line, so a save leaves the editor and returns
  // to the browser on the same item, redrawn from the saved record.
  EXPECT_TRUE(shows_ingredient(run, 3));
  EXPECT_TRUE(run.shows(2, 5, "COST DATE IS 12-10-91"));
  EXPECT_TRUE(run.shows(10, 13, "COST PER CASE     :  $30.00"));
}

TEST(InventoryEditor, CostPromptAndTheDateOnScreenUntilShownAgain) {
  KostraRun run;
  put_old_flour(run);
  start_at_main_menu(run);
  // Field 6 alone: the run stops at the cost prompt, with the old value's seven columns (33 to 39)
  // blanked for the answer.
  browse(run, 3, "E6");
  EXPECT_TRUE(run.shows(10, 40, "<-- ENTER COST", bright));
  EXPECT_EQ(run.text_at(10, 33, 7), std::string(7, ' '));
  EXPECT_EQ(run.text_at(17, 22, 36), std::string(36, ' '));  // editor menu hidden while editing
  KostraRun entered;
  put_old_flour(entered);
  start_at_main_menu(entered);
  // Cost 48 entered but not saved: the cost per cup is worked out again at once, 48 / 6 / 24 =
  // $0.3333, while the date on row 2 stays the old one.
  browse(entered, 3, "E648\n");
  EXPECT_TRUE(entered.shows(10, 32, "  $48.00"));
  EXPECT_TRUE(entered.shows(14, 32, "  $0.3333"));
  EXPECT_EQ(entered.text_at(10, 40, 15), std::string(15, ' '));
  EXPECT_TRUE(entered.shows(2, 5, "COST DATE IS 01-02-90"));
  EXPECT_TRUE(entered.shows(17, 22, "-------------- SELECT --------------", bright));
}

TEST(InventoryEditor, ZeroYieldShowsTheCostWithoutDollarSignUntilSaved) {
  KostraRun run;
  put_old_flour(run);
  start_at_main_menu(run);
  // Field 8 answered with a yield of 0 and not saved; the yield line itself reads 0.00.
  browse(run, 3, "E80\n");
  EXPECT_TRUE(run.shows(14, 32, "   0.0000"));  // from column 33, no sign
  EXPECT_TRUE(run.shows(13, 33, "  0.00"));
  KostraRun saved;
  put_old_flour(saved);
  start_at_main_menu(saved);
  // The same yield saved: the browser's own drawing of the record prints the cost per cup with its
  // dollar sign, $0.0000.
  browse(saved, 3, "E80\nS");
  EXPECT_TRUE(shows_ingredient(saved, 3));
  EXPECT_TRUE(saved.shows(14, 32, "  $0.0000"));
}

TEST(InventoryEditor, UnitMenusStoreTheirOwnTexts) {
  // Each case holds the keys after E (a field number, then a menu key, C to cancel, or E and an
  // own description), the field, and the stored text padded to 7; 3C keeps CASE and SACKFULL is
  // cut to SACKFUL. Some keys store texts other than the new form's, e.g. pack key 8 stores
  // PACKAGE here and PKG there.
  const std::tuple<std::string, int, std::string> cases[] = {
      {"35", 3, "1 ONLY "}, {"36", 3, "EACH   "}, {"58", 5, "PACKAGE"},           {"56", 5, "BOX    "},
      {"59", 5, "BOTTLE "}, {"75", 7, "TSP    "}, {"70", 7, "INDIVID"},           {"76", 7, "FL. OZ."},
      {"77", 7, "WT. OZ."}, {"78", 7, "PACKAGE"}, {"79", 7, "CAN    "},           {"3C", 3, "CASE   "},
      {"5C", 5, "CAN    "}, {"7C", 7, "CUP    "}, {"5ESACKFULL\n", 5, "SACKFUL"},
  };
  for (const auto& [keys, field, stored] : cases) {
    SCOPED_TRACE(keys);
    store::Ingredient r = edited(keys + "S");
    // Fields 3, 5 and 7 are the purchase, pack and use units; the matching accessor is picked for
    // the comparison.
    std::string actual = field == 3 ? r.purchase_unit() : field == 5 ? r.pack_unit() : r.use_unit();
    EXPECT_EQ(actual, stored) << keys;
  }
}

TEST(InventoryEditor, UnitMenusStandInTwoColumns) {
  struct Case {
    std::string key, arrow;
    int arrow_row;
    std::vector<std::tuple<int, int, std::string>> lines;
  };
  // Each menu has an arrow of its own length on the row of its field and its lines split between
  // column 45 and a second column, 63 for the pack menu and 61 for the use menu.
  const Case cases[] = {
      {"3",
       "<-- SELECT BEST DESCRIPTION",
       7,
       {{8, 45, "1 -- CASE"},
        {13, 45, "6 -- EACH"},
        {15, 45, "E -- ENTER A DESCRIPTION"},
        {16, 45, "C -- CANCEL EDIT"}}},
      {"5",
       "<---- SELECT BEST DESCRIPTION ----",
       9,
       {{10, 45, "1 -- INDIVIDUAL"},
        {14, 45, "5 -- POUND"},
        {10, 63, "6 -- BOX"},
        {12, 63, "8 -- PACKAGE"},
        {13, 63, "9 -- BOTTLE"},
        {16, 45, "E -- ENTER A DESCRIPTION"},
        {17, 45, "C -- CANCEL EDIT"}}},
      {"7",
       "<------- SELECT BEST DESCRIPTION -------",
       12,
       {{13, 45, "1 -- PIECE"},
        {17, 45, "5 -- TEASPOON"},
        {13, 61, "6 -- OUNCE (FLUID)"},
        {14, 61, "7 -- OUNCE (WEIGHT)"},
        {17, 61, "0 -- INDIVIDUAL"},
        {19, 45, "E -- ENTER A DESCRIPTION"},
        {20, 45, "C -- CANCEL EDIT"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << c.key);
    KostraRun run;
    put_old_flour(run);
    start_at_main_menu(run);
    browse(run, 3, "E" + c.key);
    EXPECT_TRUE(run.shows(c.arrow_row, 40, c.arrow, bright)) << c.key;
    // While a menu is up, the field's value (columns 33 to 39) is blanked.
    EXPECT_EQ(run.text_at(c.arrow_row, 33, 7), std::string(7, ' ')) << c.key;
    for (const auto& [row, col, text] : c.lines) EXPECT_TRUE(run.shows(row, col, text, normal)) << text;
  }
}

// Each field's prompt while it is asked, and the columns it leaves blank once
// answered. An own description clears the menu rows from column 40 first.
TEST(InventoryEditor, FieldPromptsAndWhatTheyLeaveBehind) {
  // A run of `width` columns from (row, col) that must be all spaces.
  struct Blank {
    int row, col, width;
  };
  // `asking` is the keys after E that open one field's prompt and `answer` finishes it; the two
  // Blank lists are checked in separate runs, one stopped at the prompt and one after the answer.
  struct Case {
    std::string asking, answer;
    std::vector<std::tuple<int, int, std::string>> prompts;  // bright
    std::vector<Blank> cleared_while_asking, cleared_after;
  };
  // Field 1 blanks 25 value columns while asking and clears its 22-column prompt at column 58
  // after; fields 4 and 8 blank 7 value columns and then clear their prompts from column 40, field
  // 8 also its hint on row 14.
  const Case cases[] = {
      {"1", "SALT\n", {{4, 58, "<-- <ENTER> WHEN DONE"}}, {{4, 33, 25}}, {{4, 58, 22}}},
      {"4", "12\n", {{8, 40, "<-- ENTER COUNT OR WEIGHT PER"}, {8, 70, "CASE"}}, {{8, 33, 7}}, {{8, 40, 41}}},
      {"8",
       "12\n",
       {{13, 40, "<-- ENTER QUANTITY"}, {14, 45, "(find by measuring or cookbook)"}},
       {{13, 33, 7}},
       {{13, 40, 19}, {14, 45, 35}}},
      {"3E",
       "TUB\n",
       {{7, 40, "<-- ENTER A DESCRIPTION"}},
       {{7, 33, 7}, {8, 40, 41}, {12, 40, 41}, {16, 40, 41}},
       {{7, 40, 41}, {16, 40, 41}}},
      {"5E",
       "TUB\n",
       {{9, 40, "<-- ENTER A DESCRIPTION"}},
       {{9, 33, 7}, {10, 40, 41}, {13, 40, 41}, {17, 40, 41}},
       {{9, 40, 41}, {14, 41, 40}}},
      {"7E",
       "DAB\n",
       {{12, 40, "<-- ENTER A DESCRIPTION"}},
       {{12, 33, 7}, {8, 40, 41}, {14, 40, 41}, {20, 40, 41}},
       {{8, 40, 41}, {12, 40, 41}, {16, 40, 41}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << c.asking);
    KostraRun asked;
    put_old_flour(asked);
    start_at_main_menu(asked);
    browse(asked, 3, "E" + c.asking);
    for (const auto& [row, col, text] : c.prompts) EXPECT_TRUE(asked.shows(row, col, text, bright)) << text;
    for (const Blank& b : c.cleared_while_asking)
      EXPECT_EQ(asked.text_at(b.row, b.col, b.width), std::string(static_cast<std::size_t>(b.width), ' '))
          << c.asking << " row " << b.row;

    KostraRun answered;
    put_old_flour(answered);
    start_at_main_menu(answered);
    browse(answered, 3, "E" + c.asking + c.answer);
    for (const Blank& b : c.cleared_after)
      EXPECT_EQ(answered.text_at(b.row, b.col, b.width), std::string(static_cast<std::size_t>(b.width), ' '))
          << c.asking << " row " << b.row;
    // Once answered, every field returns to the editor's SELECT menu.
    EXPECT_TRUE(answered.shows(17, 22, "-------------- SELECT --------------", bright)) << c.asking;
  }
}

TEST(InventoryEditor, UnitChangesRedrawTheLinesThatShowThem) {
  KostraRun run;
  put_old_flour(run);
  start_at_main_menu(run);
  // Field 3 key 2 (BOX), field 5 key 8 (PACKAGE), field 7 key 5 (TSP); a menu key needs no Enter
  // after it.
  browse(run, 3,
         "E32"
         "58"
         "75");
  EXPECT_TRUE(run.shows(7, 33, "BOX    "));
  // The labels that name a unit are redrawn with the new one; the cost per TSP is still 24 / 6 /
  // 24 = $0.1667, since only names changed.
  EXPECT_TRUE(run.shows(8, 13, "PACK PER BOX      :    6.00"));
  EXPECT_TRUE(run.shows(10, 13, "COST PER BOX      :  $24.00"));
  EXPECT_TRUE(run.shows(13, 8, "TSP (S) PER PACKAGE    :  24.00"));
  EXPECT_TRUE(run.shows(14, 8, "COST PER TSP           :  $0.1667"));
  // Forty columns from column 41 of rows 8 to 16, the unit menus' area, are cleared after the last
  // menu.
  for (int row = 8; row <= 16; ++row) EXPECT_EQ(run.text_at(row, 41, 40), std::string(40, ' ')) << row;
  EXPECT_EQ(run.beeps(), 0);
}

TEST(InventoryEditor, DepartmentMenuTakesANameOrKeepsTheOldOne) {
  KostraRun run;
  // Only department 2 is named; all names live in record 1 of IDEPT.DTA.
  store::InventoryDepartments depts;
  depts.set_name(2, "MEAT");
  run.folder().put("IDEPT.DTA", 1, depts);
  put_old_flour(run);
  start_at_main_menu(run);
  browse(run, 3, "E2");
  EXPECT_TRUE(run.shows(6, 41, "<-- SELECT BEST DESCRIPTION", bright));
  // Department k is listed on row 6 + k, so department 2 is on row 8.
  EXPECT_TRUE(run.shows(8, 46, "2 -- MEAT"));
  EXPECT_TRUE(run.shows(14, 46, "C -- CANCEL EDIT"));
  EXPECT_EQ(run.text_at(15, 46, 28), std::string(28, ' '));  // no set-up here

  // 2 opens the menu and C cancels it, keeping DAIRY, padded to 8 characters.
  EXPECT_EQ(edited("2CS").dept(), "DAIRY   ");
  KostraRun chosen;
  chosen.folder().put("IDEPT.DTA", 1, depts);
  put_old_flour(chosen);
  start_at_main_menu(chosen);
  // x is not a menu key: one beep, and the menu stays up for the 2 that follows.
  browse(chosen, 3, "E2x2S");
  EXPECT_EQ(chosen.beeps(), 1);
  EXPECT_EQ(chosen.folder().get<store::Ingredient>("INV.DTA", 3).dept(), "MEAT    ");
}

TEST(InventoryEditor, NameAndNumbers) {
  EXPECT_EQ(edited("1\nS").name(), std::string(20, ' '));  // Enter alone: a blank name
  EXPECT_EQ(edited("1WHOLEMEAL FLOUR\nS").name(), "WHOLEMEAL FLOUR     ");
  // Field 4 (pack count) 12 and field 8 (yield) 36, each answered with Enter, then saved together.
  store::Ingredient r = edited("412\n836\nS");
  EXPECT_EQ(r.pack_count(), 12.0f);
  EXPECT_EQ(r.yield(), 36.0f);
  EXPECT_EQ(r.cost_date(), "01-02-1990");      // only a cost change stamps the date
  EXPECT_EQ(edited("x9<Up>S").cost(), 24.0f);  // refused keys change nothing
}

TEST(InventoryEditor, FailedSaveIsReportedAndTheChangesStayInTheEditor) {
  KostraRun run;
  put_old_flour(run);
  start_at_main_menu(run);
  // Every write fails with error 28, the save's included.
  testing_support::fail_writes(run.state().files, [](const std::string&, std::size_t) { return 28; });
  browse(run, 3, "E630\nS");
  EXPECT_EQ(run.beeps(), 1);
  // The failure message is on the bottom row, 25.
  EXPECT_NE(run.row(25).find("NOTHING WAS SAVED"), std::string::npos);
  EXPECT_EQ(run.folder().get<store::Ingredient>("INV.DTA", 3).cost(), 24.0f);
  KostraRun after;
  put_old_flour(after);
  start_at_main_menu(after);
  testing_support::fail_writes(after.state().files, [](const std::string&, std::size_t) { return 28; });
  // A space after the message, then A: the editor still held the unsaved 30, and abandoning drops
  // it.
  browse(after, 3, "E630\nS A");
  EXPECT_TRUE(shows_ingredient(after, 3));
  EXPECT_TRUE(after.shows(10, 13, "COST PER CASE     :  $24.00"));  // the file's record, not the edit
}

}  // namespace
