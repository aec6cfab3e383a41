// kostra import-costs: reading a price list, the dry-run summary worked out
// by hand, --apply writing as the ingredient editor does, and every kind of
// bad row refused with nothing written.
#include <gtest/gtest.h>

#include <map>

#include "store/cost_history.h"
#include "tests/kostra/commands/command_support.h"

namespace {

using namespace command_testing;

// The worked example:
//   1 TOMATO SAUCE  $24.00 a case of 6 cans, 24 cups a can: 0.16666667 a cup
//   2 ONIONS        $10.00 a bag of 1, 40 cups:             0.25 a cup
//   3 FLOUR, 4 SUGAR, 5 SALT: used by nothing
//   recipe 1 MARINARA: 12 cups of 1, 2 cups of 2, yield 10 cups:
//     batch 2.00 + 0.50 = 2.50, 0.25 a cup
//   menu 1 SPAGHETTI MARINARA: 4 cups of recipe 1 (1.00) and 2 cups of
//     onions (0.50) = 1.50 at $6.00: 25.00 %; desired gross profit 76 %, so
//     a desired food cost of 24.00 %
//   menu 2 ONION RINGS: 2 cups of onions = 0.50 at $5.00
//   menu 3 TOMATO SOUP: 6 cups of 1 = 1.00 at $4.00: 25.00 %, no target
class ImportCosts : public ::testing::Test, public CommandFolder {
 protected:
  // The snapshot of INV.DTA is taken after every put. Tests that add records take it again, and
  // looping tests call SetUp again to restore the records before each case.
  void SetUp() override {
    folder.put("INV.DTA", 1, make_ingredient(1, "TOMATO SAUCE", 24, 6, 24));
    folder.put("INV.DTA", 2, make_ingredient(2, "ONIONS", 10, 1, 40));
    folder.put("INV.DTA", 3, make_ingredient(3, "FLOUR", 18.5f, 1, 175));
    folder.put("INV.DTA", 4, make_ingredient(4, "Sugar", 30, 1, 100));
    folder.put("INV.DTA", 5, make_ingredient(5, "SALT", 2, 1, 50));
    folder.put("RECIPE2.DTA", 1, make_recipe(1, "MARINARA", {{1, 12}, {2, 2}}, "CUP", 10));
    folder.put("MENU2.DTA", 1, make_menu_item(1, "SPAGHETTI MARINARA", {{1001, 4}, {2, 2}}, 6, 4.5f, 76));
    folder.put("MENU2.DTA", 2, make_menu_item(2, "ONION RINGS", {{2, 2}}, 5, 4.5f, 0));
    folder.put("MENU2.DTA", 3, make_menu_item(3, "TOMATO SOUP", {{1, 6}}, 4, 3, 0));
    inventory_before = folder.bytes_of("INV.DTA");
  }

  float cost_of(int n) const { return folder.get<store::Ingredient>("INV.DTA", n).cost(); }
  // Neither this fixture nor CommandFolder creates COSTHIST.DTA. So its existence alone shows that
  // an import wrote history, while the byte comparison catches any rewritten ingredient.
  bool nothing_written() const {
    return folder.bytes_of("INV.DTA") == inventory_before && !folder.exists("COSTHIST.DTA");
  }

  std::vector<unsigned char> inventory_before;
  // These are the costs SetUp gives ingredients 1 to 5. A case expects them for every ingredient
  // its list does not price.
  const std::map<int, float> fixture_costs = {{1, 24}, {2, 10}, {3, 18.5f}, {4, 30}, {5, 2}};
};

TEST_F(ImportCosts, DryRunShowsTheWorkedExample) {
  write_text("prices.csv", "name,cost\nTomato Sauce,$26.40\nONIONS,10.00\n");
  Ran r = run({"import-costs", "prices.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // New cup of sauce 26.40 / 144 = 0.18333333; recipe batch 12 x that = 2.20
  // + 0.50 = 2.70, 0.27 a cup; spaghetti 4 x 0.27 + 0.50 = 1.58 of 6.00 =
  // 26.33 %, over its 24.00 %; soup 6 x 0.18333333 = 1.10 of 4.00 = 27.50 %.
  // Onions keep their cost (no change) and onion rings are not touched.
  EXPECT_EQ(r.out,
            "Ingredient costs that would change (nothing is written without --apply): 1\n"
            "\n"
            " NO  NAME              ON THE LIST        OLD COST  NEW COST   CHANGE\n"
            "  1  TOMATO SAUCE      Tomato Sauce          24.00     26.40   +10.0%\n"
            "\n"
            "Menu items whose food cost changes: 2 (food cost % of the selling price)\n"
            "\n"
            " NO  NAME                        BEFORE    AFTER   TARGET\n"
            "  1  SPAGHETTI MARINARA           25.00    26.33    24.00  OVER\n"
            "  3  TOMATO SOUP                  25.00    27.50\n");
  EXPECT_TRUE(nothing_written());
}

// The same price as the record, as for SALT at 2, leaves that record byte for byte as it was, cost
// date included.
TEST_F(ImportCosts, ApplyWritesTheCostAndDateOnlyAndTheHistory) {
  write_text("prices.csv", "name,cost\nTOMATO SAUCE,26.40\nSALT,2\n");
  store::Ingredient before = folder.get<store::Ingredient>("INV.DTA", 1);
  Ran r = run({"import-costs", "prices.csv", "--apply"});
  EXPECT_EQ(r.status, 0) << r.err;
  // With --apply the first line says "changed" instead of "would change", but the menu table still
  // follows.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Ingredient costs changed: 1");
  EXPECT_NE(r.out.find("  1  SPAGHETTI MARINARA           25.00    26.33    24.00  OVER\n"), std::string::npos)
      << r.out;

  // Only the cost and the cost date may differ from the record read before. Comparing whole
  // records shows no other field was rewritten.
  store::Ingredient after = folder.get<store::Ingredient>("INV.DTA", 1);
  store::Ingredient expected = before;
  expected.set_cost(26.4f);
  expected.set_cost_date(today);
  EXPECT_EQ(after, expected);  // every other byte as it was
  EXPECT_EQ(folder.get<store::Ingredient>("INV.DTA", 5), make_ingredient(5, "SALT", 2, 1, 50));  // same cost: untouched

  // One changed ingredient adds one history record (28 bytes). It holds the old and new cost,
  // today's date and the source Import.
  ASSERT_EQ(folder.size_of("COSTHIST.DTA"), 28);
  EXPECT_EQ(folder.get<store::CostChange>("COSTHIST.DTA", 1),
            store::make_cost_change(1, today, 24, 26.4f, store::CostSource::Import));

  // The same list again changes nothing and adds no history.
  Ran again = run({"import-costs", "prices.csv", "--apply"});
  // Running the list again finds every cost equal to the record, so the run reports no changes and
  // appends nothing.
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "No ingredient cost changes.\n");
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), 28);
}

TEST_F(ImportCosts, AcceptedFormsOfTheList) {
  // costs lists only the ingredients a case sets. The others must keep fixture_costs, and the
  // history must grow by 28 for each listed one.
  struct Case {
    const char* label;
    std::string csv;
    std::vector<std::string> extra_args;
    std::map<int, float> costs;  // ingredients whose cost the import sets
  } cases[] = {
      {"a plain number decides over a name no ingredient has",
       "No.,name,cost\n3,WRONG NAME,19.25\n",
       {},
       {{3, 19.25f}}},
      {"names ignore case and trailing blanks", "name,cost\n  sugar   ,31\nflour,20\n", {}, {{4, 31}, {3, 20}}},
      {"dollar sign and thousands",
       "name,cost\nFLOUR,\"$1,234.50\"\nSALT,$2.25\n",
       {"--accept-jumps"},
       {{3, 1234.5f}, {5, 2.25f}}},
      {"quoted names with commas and quotes", "name,cost\n\"SALT\",\" 3 \"\n", {}, {{5, 3}}},
      {"CRLF and byte-order mark", "\xEF\xBB\xBFName,Price\r\nSALT,2.5\r\n", {}, {{5, 2.5f}}},
      {"supplier headers", "Item #,Description,Case Price\nX1,ONIONS,11\n", {}, {{2, 11}}},
      {"header named outright",
       "Desc.,Our Cost,Their Cost\nSALT,9,2.75\n",
       {"--column", "cost=Their Cost"},
       {{5, 2.75f}}},
      {"unknown columns ignored, blank rows passed over", "brand,name,pack,cost\nX,SALT,1,4\n,,,\n", {}, {{5, 4}}},
  };
  // Cases of note: a number column decides over a name that matches nothing; a byte-order mark and
  // CRLF are stripped; "Item #" codes are not used without --map, so ONIONS is found by its
  // description. "$1,234.50" needs --accept-jumps, because 18.50 to 1234.50 is far above the +200%
  // limit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // SetUp restores INV.DTA, because the previous case's --apply changed costs.
    SetUp();  // the fixture's records again
    // The history is emptied before each case, so its size reflects only this case's changes.
    // nothing_written is not usable here, since the file now exists.
    folder.write_bytes("COSTHIST.DTA", {});
    write_text("list.csv", c.csv);
    std::vector<std::string> args = {"import-costs", "list.csv", "--apply"};
    args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
    Ran r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // All five ingredients are checked, so a case that changes an ingredient it should not is
    // caught.
    for (int n = 1; n <= 5; ++n) {
      auto it = c.costs.find(n);
      EXPECT_EQ(cost_of(n), it == c.costs.end() ? fixture_costs.at(n) : it->second) << "ingredient " << n;
    }
    EXPECT_EQ(folder.size_of("COSTHIST.DTA"), static_cast<long>(28 * c.costs.size()));
  }
}

// Every case must fail with status 1, report on standard error starting "list.csv:", print nothing
// to standard output and write nothing.
TEST_F(ImportCosts, BadRowsAreNamedByLineAndNothingIsWritten) {
  // Ingredient 6 deleted; 7 and 8 are two live ingredients both named PEPPER.
  store::Ingredient gone = make_ingredient(6, "GONE", 1, 1, 1);
  gone.set_item_no(999);
  folder.put("INV.DTA", 6, gone);
  folder.put("INV.DTA", 7, make_ingredient(7, "PEPPER", 5, 1, 10));
  // "pepper  " differs from PEPPER only by case and trailing blanks. Name matching ignores both,
  // so "Pepper" matches ingredients 7 and 8 and must be refused as ambiguous.
  folder.put("INV.DTA", 8, make_ingredient(8, "pepper  ", 6, 1, 10));
  // The snapshot is taken again, because ingredients 6 to 8 were added after SetUp took it.
  inventory_before = folder.bytes_of("INV.DTA");
  struct Case {
    const char* label;
    std::string csv;
    std::string err;
  } cases[] = {
      {"unknown number", "ingredient number,cost\n1,25\n12,3\n",
       "list.csv:3: number 12 names ingredient 12, which does not exist\n"},
      {"deleted number", "ingredient number,cost\n6,3\n",
       "list.csv:2: number 6 names ingredient 6, which is deleted\n"},
      {"not a number", "ingredient number,cost\n1.5,3\n",
       "list.csv:2: \"1.5\" is not an inventory item number (1 to 998)\n"},
      {"unmatched name", "name,cost\nFLOUR,20\nSAFFRON,300\n", "list.csv:3: no ingredient is named \"SAFFRON\"\n"},
      {"name of two ingredients", "name,cost\nPepper,5\n",
       "list.csv:2: \"Pepper\" is the name of ingredients 7 and 8; give the number (a number column or the map "
       "file)\n"},
      {"duplicate row", "name,cost\nSALT,2\nFLOUR,20\nsalt,3\n",
       "list.csv:4: ingredient 5 (SALT) is priced twice (line 2 too)\n"},
      {"letters for a cost", "name,cost\nSALT,two\n", "list.csv:2: \"two\" is not a cost (for ingredient 5 (SALT))\n"},
      {"decimal comma", "name,cost\nSALT,\"2,50\"\n", "list.csv:2: \"2,50\" is not a cost (for ingredient 5 (SALT))\n"},
      {"negative cost", "name,cost\nSALT,-2\n", "list.csv:2: negative cost \"-2\" for ingredient 5 (SALT)\n"},
      {"no cost", "name,cost\nSALT,\n",
       "list.csv:2: no cost for ingredient 5 (SALT) (--skip-unpriced passes unpriced rows over)\n"},
      {"row naming nothing", "no.,name,cost\n,,4\n", "list.csv:2: no number, code or name to find the ingredient by\n"},
      {"no cost column", "name,amount\nSALT,2\n",
       "list.csv:1: no cost column (looked for \"cost\", \"new cost\", \"price\", \"unit price\", \"case price\", "
       "\"cost "
       "price\", \"unit cost\", \"case cost\", \"net price\", \"price each\", \"product price\", \"case $\"; name it "
       "with --column cost=\"Header\")\n"},
      {"nothing to find ingredients by", "brand,cost\nX,2\n",
       "list.csv:1: no column to find the ingredients by: a number or name column, or a code column with --map\n"},
      {"two cost columns", "name,unit price,case price\nSALT,1,2\n",
       "list.csv:1: columns \"unit price\" and \"case price\" could each be the cost; name one with --column "
       "cost=\"Header\"\n"},
      {"a quote out of place", "name,cost\nSA\"LT,2\n", ""},
      {"every bad row, in line order", "name,cost\nSAFFRON,1\nSALT,x\nFLOUR,20\nMACE,2\n",
       "list.csv:2: no ingredient is named \"SAFFRON\"\n"
       "list.csv:3: \"x\" is not a cost (for ingredient 5 (SALT))\n"
       "list.csv:5: no ingredient is named \"MACE\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write_text("list.csv", c.csv);
    Ran r = run({"import-costs", "list.csv", "--apply"});
    EXPECT_EQ(r.status, 1);
    // The quote case has no fixed text, so only the "list.csv:" prefix below is checked for it.
    if (!c.err.empty()) {
      // Only a prefix is compared, because further lines such as "nothing was written" may follow.
      EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    }
    EXPECT_EQ(r.err.rfind("list.csv:", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(nothing_written());
  }
}

// --skip-unknown passes over rows whose ingredient is not found. A found row with a bad cost
// (FLOUR,x) still fails the whole run.
TEST_F(ImportCosts, SkipUnknownImportsTheRestAndListsTheOthers) {
  write_text("list.csv", "name,cost\nSAFFRON,300\nSALT,2.5\nnumber 77,1\nFLOUR,x\n");
  Ran bad = run({"import-costs", "list.csv", "--apply", "--skip-unknown"});
  EXPECT_EQ(bad.status, 1);  // a bad cost on a known row is still an error
  EXPECT_TRUE(nothing_written());

  write_text("list.csv", "name,cost\nSAFFRON,300\nSALT,2.5\nMACE,N/A\n");
  // MACE is unknown, so it is skipped before its "N/A" cost is judged. Each skipped row is still
  // named with its line on standard error.
  Ran r = run({"import-costs", "list.csv", "--apply", "--skip-unknown"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "list.csv:2: skipped: no ingredient is named \"SAFFRON\"\n"
            "list.csv:4: skipped: no ingredient is named \"MACE\"\n");
  EXPECT_EQ(cost_of(5), 2.5f);
}

// The map ties codes and descriptions to ingredient numbers. Its "Flour, All Purpose" entry
// matches the list's upper-case description, and S-999 points at the deleted ingredient 6.
TEST_F(ImportCosts, MapFileTiesSupplierCodesAndNamesToNumbers) {
  write_text("codes.csv", "code,item\nS-100,5\n\"Flour, All Purpose\",3\nS-999,6\n");
  store::Ingredient gone = make_ingredient(6, "GONE", 1, 1, 1);
  gone.set_item_no(999);
  folder.put("INV.DTA", 6, gone);
  // The snapshot is retaken after adding the deleted ingredient 6.
  inventory_before = folder.bytes_of("INV.DTA");

  // The number a code maps to decides; the description is only shown.
  write_text("list.csv", "sku,description,price\nS-100,KOSHER SALT 3LB,2.10\n,\"FLOUR, ALL PURPOSE\",21\n");
  Ran r = run({"import-costs", "list.csv", "--map", "codes.csv", "--apply"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The mapped code sets SALT even though the description "KOSHER SALT 3LB" names nothing.
  EXPECT_EQ(cost_of(5), 2.1f);
  EXPECT_EQ(cost_of(3), 21.0f);

  // After the first --apply, the history file exists, so nothing_written no longer applies. Both
  // files are instead compared with copies taken now.
  inventory_before = folder.bytes_of("INV.DTA");
  folder.write_bytes("COSTHIST.DTA", {});
  std::vector<unsigned char> history_before = folder.bytes_of("COSTHIST.DTA");
  // S-555 is not in the map, so that row's name finds SALT; S-999 is refused.
  write_text("list.csv", "sku,description,price\nS-999,OLD THING,1\nS-555,SALT,3\n");
  Ran bad = run({"import-costs", "list.csv", "--map", "codes.csv", "--apply"});
  EXPECT_EQ(bad.status, 1);
  // One refused row stops every row: the valid S-555 row is not applied either. The refusal cites
  // the map's own line (codes.csv:4).
  EXPECT_EQ(bad.err,
            "list.csv:2: code S-999 (codes.csv:4) names ingredient 6, which is deleted\n"
            "nothing was written\n");
  EXPECT_EQ(folder.bytes_of("INV.DTA"), inventory_before);
  EXPECT_EQ(folder.bytes_of("COSTHIST.DTA"), history_before);
}

// Faults in the arguments give status 2. Files that cannot be read and missing data give status 1.
// In every case nothing is written.
TEST_F(ImportCosts, CommandLineAndFileFaults) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int status;
    const char* err_has;
  } cases[] = {
      {"no file", {"import-costs"}, 2, "file"},
      {"unknown field", {"import-costs", "p.csv", "--column", "colour=Red"}, 2, "no field \"colour\""},
      {"override without =", {"import-costs", "p.csv", "--column", "cost"}, 2, "FIELD=\"Header\""},
      {"missing list", {"import-costs", "absent.csv"}, 1, "absent.csv: No such file or directory"},
      {"missing map", {"import-costs", "p.csv", "--map", "absent.csv"}, 1, "absent.csv: No such file or directory"},
      {"no data there", {"import-costs", "p.csv", "--data", "C:\\NOWHERE\\"}, 1, "no data files"},
  };
  // p.csv exists, so the cases that name it fail on their own fault and not on a missing list.
  write_text("p.csv", "name,cost\nSALT,3\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Ran r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
    EXPECT_TRUE(nothing_written());
  }
}

// Price lists shaped as suppliers send them; the costs each sets, and what
// standard error says. Ingredient 6 is JALAPEÑOS (code page 437 0xA5).
TEST_F(ImportCosts, RealPriceListsGiveTheirCosts) {
  struct Case {
    const char* label;
    std::string csv;
    std::vector<std::string> extra_args;
    std::map<int, float> costs;
    std::string err;
  } cases[] = {
      {"Sysco order guide: H, F and P lines, SUPC, Desc, Case $, a market price passed over",
       "H,Order Guide,123456,KITCHEN ON MAIN,06/01/2026\n"
       "F,SUPC,Case Qty,Split Qty,Pack,Size,Unit,Brand,Mfr #,Desc,Cat,Case $,Split $,Per Lb,Market,Stock\n"
       "P,1234567,0,0,6,#10,CN,SYS CLS,10021,Tomato Sauce,CAN,$26.40,$4.40,,N,Y\n"
       "P,2345678,0,0,1,50 LB,BG,SYS CLS,,Onions,PRD,MKT,,,Y,Y\n"
       "P,3456789,0,0,1,25 LB,BG,SYS IMP,,FLOUR,DRY,20.00,,,N,Y\n"
       "T,3\n",
       {"--skip-unpriced"},
       {{1, 26.4f}, {3, 20}},
       "list.csv:4: skipped: \"MKT\" is a market price, not a cost, for ingredient 2 (ONIONS)\n"},
      {"US Foods: Product Number, Product Description, Product Price",
       "Product Number,Product Description,Product Brand,Product Package Size,Product Price,Product UOM\n"
       "1234567,TOMATO SAUCE,CHEF'S LINE,6/#10 CN,26.40,CS\n"
       "7654321,Salt,MORTON,24/26 OZ,2.10,CS\n",
       {},
       {{1, 26.4f}, {5, 2.1f}},
       ""},
      {"US Foods with the kitchen's map of product numbers",
       "Product Number,Product Description,Product Price\n1234567,SAUCE TOMATO FCY,26.40\n",
       {"--map", "codes.csv"},
       {{1, 26.4f}},
       ""},
      {"Gordon-style: Item #, Item Description, Price",
       "Item #,Item Description,Pack Size,Brand,Price,Unit\n445566,Flour,1/50 LB,GFS,$19.25,CS\n"
       "778899,Sugar,1/50 LB,GFS,$31.00,CS\n",
       {},
       {{3, 19.25f}, {4, 31}},
       ""},
      {"European spreadsheet: \";\", decimal commas, points grouping thousands",
       "No.;Description;Unit;Price\n3;Flour;kg;19,25\n5;Salt;kg;2,5\n4;Sugar;kg;1.296,00\n",
       {"--accept-jumps"},
       {{3, 19.25f}, {5, 2.5f}, {4, 1296}},
       ""},
      {"a title and a blank line above the header",
       "Price list June 2026\n\nname,cost\nSALT,2.5\n",
       {},
       {{5, 2.5f}},
       ""},
      {"the header line named outright",
       "name,cost\nprices of 06-01\nname,cost\nSALT,2.5\n",
       {"--header-line", "3"},
       {{5, 2.5f}},
       ""},
      {"tab-separated", "Description\tPrice\nSALT\t2.50\n", {}, {{5, 2.5f}}, ""},
      {"a Total row passed over and said once",
       "name,cost\nSALT,2.5\nFLOUR,20\nTotal,22.5\n",
       {},
       {{5, 2.5f}, {3, 20}},
       "list.csv:4: a total row, passed over\n"},
      {"several Total rows said once",
       "name,cost\nSALT,2.5\nTotals:,2.5\nGrand Total,2.5\n",
       {},
       {{5, 2.5f}},
       "list.csv: 2 total rows passed over (lines 3 and 4)\n"},
      {"names ignore the case of accented letters", "name,cost\nJalape\xC3\xB1os,4.75\n", {}, {{6, 4.75f}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from the fixture records, with ingredient 6 added. Its name is a
    // single-byte code page 437 character, which the UTF-8 "Jalape\xC3\xB1os" must match
    // regardless of case.
    SetUp();
    folder.put("INV.DTA", 6, make_ingredient(6, "JALAPE\xA5OS", 4, 1, 10));
    folder.write_bytes("COSTHIST.DTA", {});
    // The map has no header row and ties code 1234567 to ingredient 1. Only the case passing --map
    // reads it, and there the code decides over the unmatched description "SAUCE TOMATO FCY".
    write_text("codes.csv", "1234567,1\n");
    write_text("list.csv", c.csv);
    // The list file must be left unchanged byte for byte after the import.
    const std::string list_before = c.csv;
    std::vector<std::string> args = {"import-costs", "list.csv", "--apply"};
    args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
    Ran r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Standard error is compared whole. A case with no skipped or total rows must print nothing
    // there.
    EXPECT_EQ(r.err, c.err);
    std::map<int, float> expected = fixture_costs;
    // fixture_costs has no ingredient 6, so its cost of 4 from the put above is added here.
    expected[6] = 4;
    for (const auto& [n, cost] : c.costs) expected[n] = cost;
    for (const auto& [n, cost] : expected) EXPECT_EQ(cost_of(n), cost) << "ingredient " << n;
    // The ";" case reads "1.296,00" as 1296. Going from 30 to 1296 is beyond the rise limit, hence
    // its --accept-jumps.
    EXPECT_EQ(folder.size_of("COSTHIST.DTA"), static_cast<long>(28 * c.costs.size()));
    EXPECT_EQ(folder.bytes_of("list.csv"), std::vector<unsigned char>(list_before.begin(), list_before.end()));
  }
}

// Each case is refused with status 1 and writes nothing. Only the first lines of standard error
// are compared.
TEST_F(ImportCosts, RowsOfRealListsThatCannotBeTrusted) {
  folder.put("INV.DTA", 6, make_ingredient(6, "SPAGHETTI", 20, 1, 10));
  folder.put("INV.DTA", 7, make_ingredient(7, "TOMATOES", 24, 1, 10));
  // The snapshot includes SPAGHETTI (6) and TOMATOES (7), which the No. and Description cases set
  // against each other.
  inventory_before = folder.bytes_of("INV.DTA");
  struct Case {
    const char* label;
    std::string csv;
    std::vector<std::string> extra_args;
    std::string err;  // the first lines of standard error
    int status = 1;
  } cases[] = {
      {"a supplier's Number is its own code, never an ingredient number",
       "Number,Description,Price\n7,SPAGHETTI 10 LB,25.90\n",
       {},
       "list.csv:2: no ingredient is named \"SPAGHETTI 10 LB\"\n"},
      {"a number and a name of two ingredients",
       "No.,Description,Price\n7,Spaghetti,25.90\n",
       {},
       "list.csv:2: No. 7 is ingredient 7 (TOMATOES), but \"Spaghetti\" is the name of ingredient 6 (SPAGHETTI); "
       "correct the row, or read the No. column as the supplier's codes with --column code=\"No.\" and --map\n"},
      {"a code the map ties to one ingredient and a name of another",
       "sku,description,price\nS-100,FLOUR,3\n",
       {"--map", "codes.csv"},
       "list.csv:2: code S-100 is mapped to ingredient 5 (SALT) (codes.csv:1), but \"FLOUR\" is the name of "
       "ingredient 3 (FLOUR); correct the row or the map\n"},
      {"codes and no name, without a map",
       "SUPC,Case $\n1234567,4\n",
       {},
       "list.csv:1: no column to find the ingredients by: a number or name column, or a code column with --map (this "
       "file's codes are read only through --map FILE)\n"},
      {"a cost the records cannot hold to the cent",
       "name,cost\nSALT,\"100,000.00\"\n",
       {},
       "list.csv:2: cost \"100,000.00\" for ingredient 5 (SALT) is too large: a cost must be less than 100,000 (the "
       "records hold it to the cent only below that)\n"},
      {"a market price without --skip-unpriced",
       "name,cost\nSALT,market\n",
       {},
       "list.csv:2: \"market\" is a market price, not a cost, for ingredient 5 (SALT) (--skip-unpriced passes "
       "unpriced rows over)\n"},
      {"a decimal point in a \";\" file",
       "name;cost\nSALT;2.50\n",
       {},
       "list.csv:2: \"2.50\" is not a cost (for ingredient 5 (SALT)); this file is separated by \";\", so decimals "
       "follow a comma (1.296,00)\n"},
      {"a long refused value quoted to a screenful",
       "name,cost\nSALT," + std::string(3000, '1') + "x\n",
       {},
       "list.csv:2: \"" + std::string(57, '1') + "...\" (3001 bytes) is not a cost (for ingredient 5 (SALT))\n"},
      {"--header-line on a line without the columns",
       "title\nname,cost\nSALT,2\n",
       {"--header-line", "1"},
       "list.csv:1: no cost column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // This map has no header row and ties S-100 to SALT. Its line is cited as codes.csv:1.
    write_text("codes.csv", "S-100,5\n");
    write_text("list.csv", c.csv);
    std::vector<std::string> args = {"import-costs", "list.csv", "--apply"};
    args.insert(args.end(), c.extra_args.begin(), c.extra_args.end());
    Ran r = run(args);
    EXPECT_EQ(r.status, c.status);
    // A value of 3001 bytes is quoted as its first 57 characters plus "...", and its length is
    // given in bytes.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(nothing_written());
  }
}

// 24 to 250 is (250 - 24) / 24 = +941.7%, beyond +200%. 2 to 0.50 is -75%, beyond -66%. FLOUR at
// +8.1% is within both limits.
TEST_F(ImportCosts, CostJumpsAreMarkedAndSavedOnlyWhenAccepted) {
  write_text("list.csv", "name,cost\nTOMATO SAUCE,250\nSALT,0.5\nFLOUR,20\n");
  Ran dry = run({"import-costs", "list.csv"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  // 24 -> 250 is +941.7 % (over +200 %), 2 -> 0.5 is -75 % (over -66 %).
  const std::string table =
      " NO  NAME              ON THE LIST        OLD COST  NEW COST   CHANGE\n"
      "  1  TOMATO SAUCE      TOMATO SAUCE          24.00    250.00  +941.7%  CHECK\n"
      "  5  SALT              SALT                   2.00      0.50   -75.0%  CHECK\n"
      "  3  FLOUR             FLOUR                 18.50     20.00    +8.1%\n"
      "\n"
      "2 costs move beyond the limits (CHECK); --apply saves them with --accept-jumps.\n";
  EXPECT_NE(dry.out.find(table), std::string::npos) << dry.out;

  // --apply without --accept-jumps refuses the whole list, including the acceptable FLOUR row, and
  // names each jump by its line.
  Ran refused = run({"import-costs", "list.csv", "--apply"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "list.csv:2: the cost of ingredient 1 (TOMATO SAUCE) moves from 24.00 to 250.00 (+941.7%), more than the "
            "limits (+200%, -66%); check it (a case price for a unit?), then --apply --accept-jumps\n"
            "list.csv:3: the cost of ingredient 5 (SALT) moves from 2.00 to 0.50 (-75.0%), more than the limits "
            "(+200%, -66%); check it (a case price for a unit?), then --apply --accept-jumps\n"
            "nothing was written\n");
  EXPECT_TRUE(nothing_written());

  // The limits are raised to +1000% and -80%, so 941.7% and 75% fall within them and no row is
  // marked CHECK.
  Ran wider = run({"import-costs", "list.csv", "--max-rise", "1000", "--max-fall", "80"});
  EXPECT_EQ(wider.out.find("CHECK"), std::string::npos) << wider.out;

  Ran accepted = run({"import-costs", "list.csv", "--apply", "--accept-jumps"});
  EXPECT_EQ(accepted.status, 0) << accepted.err;
  EXPECT_EQ(cost_of(1), 250.0f);
  EXPECT_EQ(cost_of(5), 0.5f);
}

// A character the records' set cannot hold prints as "?", and the padding counts characters, not
// bytes. "Sel épicé ?" is 11 characters followed by 12 blanks, matching the width that "Tomato
// Sauce" (12) plus 10 blanks gives.
TEST_F(ImportCosts, TheDryRunShowsTheListsOwnNameBesideTheRecords) {
  // The list's names as the records' character set shows them: é is there,
  // the euro sign is not.
  write_text("list.csv", "No.,Description,Price\n5,Sel \xC3\xA9pic\xC3\xA9 \xE2\x82\xAC,2.20\n");
  Ran r = run({"import-costs", "list.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  5  SALT              Sel \xC3\xA9pic\xC3\xA9 ?" + std::string(12, ' ') +
                       "2.00      2.20   +10.0%\n"),
            std::string::npos)
      << r.out;
}

TEST_F(ImportCosts, MenuItemsListedOnlyWhereTheirPercentMovesAtTwoDecimals) {
  // Onions 10.00 -> 10.001: a cup 0.250025; onion rings 2 cups = 0.50005 of
  // 5.00 = 10.001 %, spaghetti 1.50007 of 6.00 = 25.001 %: both still show
  // 10.00 and 25.00.
  write_text("list.csv", "name,cost\nONIONS,10.001\n");
  // A menu item is listed only if its food cost % changes at two decimals. Both items round to
  // their old 10.00 and 25.00, so the summary says no change.
  Ran r = run({"import-costs", "list.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nNo menu item's food cost changes.\n"), std::string::npos) << r.out;

  // 10.00 -> 10.02: onion rings 0.501 of 5.00 = 10.02 %; spaghetti 1.5015 of
  // 6.00 = 25.025 %, shown as 25.03 (25.02 rounded from the single).
  write_text("list.csv", "name,cost\nONIONS,10.02\n");
  Ran moved = run({"import-costs", "list.csv"});
  // 0.501 of 5.00 is 10.02%, a visible change, so onion rings are listed.
  EXPECT_NE(moved.out.find("  2  ONION RINGS                  10.00    10.02\n"), std::string::npos) << moved.out;
}

}  // namespace
