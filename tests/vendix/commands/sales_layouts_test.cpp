// vendix import-sales over files shaped as the point-of-sale exports a
// kitchen has (Square, Toast, Clover, a small till, a European spreadsheet),
// and over the faults of such files: a row whose number or code and name name
// two menu items, quantities the records cannot hold, refunds that leave a
// line below nothing. Each fault leaves the data as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::CommandResult;
using testing_support::InDirectory;
using testing_support::Kitchen;
using testing_support::mix_file_lines;
using testing_support::run_vendix;

// The worked example's four menu items and a few more a café sells:
//   1 CHILI BOWL  2 BAKED POTATO  3 STEAK PLATE  4 SPAGHETTI
//   5 JALAPEÑO POPPERS (code page 437 0xA5)  6 COFFEE  7 BUFFALO WINGS
class SalesLayouts : public ::testing::Test {
 protected:
  // in_folder is built from k.folder.path(), so k must stay declared before in_folder, because
  // members are built in declaration order. Item 5's name is stored with the single byte 0xA5. The
  // Square case writes the name in UTF-8 and in mixed case, and its rows are still expected to
  // land on item 5.
  SalesLayouts() : in_folder(k.folder.path()) {
    testing_support::worked_example(k);
    k.item(5, "JALAPE\xA5O POPPERS", 5.0f, {}, "ENTREES");
    k.item(6, "COFFEE", 2.0f, {}, "ENTREES");
    k.item(7, "BUFFALO WINGS", 9.0f, {}, "ENTREES");
  }
  // Copies the text byte for byte, so escapes such as \xA5 and \xC3\xB1 reach the file unchanged.
  void write(const std::string& name, const std::string& text) {
    k.folder.write_bytes(name, std::vector<unsigned char>(text.begin(), text.end()));
  }

  Kitchen k;
  InDirectory in_folder;
};

// One expected line of JUNE.MIX, compared in file order. The quantity is a float, so cases can
// expect 2.5 or -2; menu_no is the menu item number the line counts.
struct Line {
  float qty;
  int menu_no;
};

// Both Qty and Count are present. Count is 1 in every row of the first case while Qty is 2, 1, 3
// and 1, so the expected lines show which column is read.
const std::string square_detail_header =
    "Date,Time,Time Zone,Category,Item,Qty,Price Point Name,SKU,Modifiers Applied,Gross Sales,Discounts,Net Sales,"
    "Tax,Transaction ID,Payment ID,Device Name,Notes,Details,Event Type,Location,Dining Option,Customer ID,"
    "Customer Name,Customer Reference ID,Unit,Count,Itemization Type\n";

// The expected lines, worked through. The Square detail gives chili 2 less its refund of 1, then
// steak 1, then poppers 3, with the refund folded into the first chili line. The summary gives 36
// sold less 2 refunded, which is 34. Clover gives 140 - 3 = 137. In the ";" file, "2,5" is 2.5 and
// "1.000" is 1000. With Net Quantity present, its 6 is taken over Sold 10.
TEST_F(SalesLayouts, RealExportsGiveTheirLines) {
  struct Case {
    const char* label;
    std::string csv;
    std::vector<std::string> args;
    std::string map;
    std::vector<Line> lines;
    // Compared whole, so a case that expects "" fails on any warning at all.
    std::string err;  // standard error, whole
  } cases[] = {
      {"Square item detail: Qty (not Count), a refund row subtracts, accented names in any case",
       square_detail_header +
           "2026-06-01,12:01:33,Eastern Time (US & Canada),Mains,Chili Bowl,2,Regular,CB-01,,$12.00,$0.00,$12.00,"
           "$0.96,T1,P1,Counter,,,Payment,Main St,For Here,,,,,1,Physical Item\n"
           "2026-06-01,12:05:10,Eastern Time (US & Canada),Mains,Steak Plate,1,Regular,ST-01,,$12.00,$0.00,$12.00,"
           "$0.96,T2,P2,Counter,,,Payment,Main St,For Here,,,,,1,Physical Item\n"
           "2026-06-01,12:40:00,Eastern Time (US & Canada),Starters,Jalape\xC3\xB1o Poppers,3,Regular,JP-01,,$15.00,"
           "$0.00,$15.00,$1.20,T3,P3,Counter,,,Payment,Main St,For Here,,,,,1,Physical Item\n"
           "2026-06-01,13:10:00,Eastern Time (US & Canada),Mains,Chili Bowl,1,Regular,CB-01,,-$6.00,$0.00,-$6.00,"
           "-$0.48,T1,R1,Counter,,,Refund,Main St,For Here,,,,,1,Physical Item\n",
       {},
       "",
       {{1, 1}, {1, 3}, {3, 5}},
       ""},
      {"Square item summary: Items Refunded beside Items Sold, the Total row passed over and said once",
       "Category,Item,Variation,SKU,Items Sold,Items Refunded,Gross Sales,Refunds,Discounts & Comps,Net Sales,Tax\n"
       "Mains,Chili Bowl,Regular,CB-01,36,2,$216.00,-$12.00,$0.00,$204.00,$16.32\n"
       "Mains,Baked Potato,Regular,BP-01,100,0,$300.00,$0.00,$0.00,$300.00,$24.00\n"
       "Total,,,,136,2,$516.00,-$12.00,$0.00,$504.00,$40.32\n",
       {},
       "",
       {{34, 1}, {100, 2}},
       "SALES.CSV:4: a total row, passed over\n"},
      {"Toast product mix: Menu Item and Item Qty",
       "Menu Group,Menu Item,Item Qty,Void Qty,Gross Amount,Discount Amount,Net Amount\n"
       "Entrees,Steak Plate,34,0,$408.00,$0.00,$408.00\n"
       "Entrees,Spaghetti,30,0,$75.00,$0.00,$75.00\n"
       "Appetizers,Buffalo Wings,12,0,$108.00,$0.00,$108.00\n",
       {},
       "",
       {{34, 3}, {30, 4}, {12, 7}},
       ""},
      {"Clover item sales: Refunded beside Sold",
       "Item Name,SKU,Sold,Refunded,Gross Sales,Net Sales\n"
       "Coffee,C-1,140,3,$280.00,$274.00\n"
       "Baked Potato,BP,20,0,$60.00,$60.00\n",
       {},
       "",
       {{137, 6}, {20, 2}},
       ""},
      {"a small till numbering its PLUs from 1: the names decide without a map",
       "PLU,Item,Qty\n1,Chili Bowl,5\n2,Baked Potato,3\n3,Coffee,10\n",
       {},
       "",
       {{5, 1}, {3, 2}, {10, 6}},
       ""},
      {"the same till with the kitchen's map of its PLUs",
       "PLU,Item,Qty\n1,Chili Bowl,5\n2,Baked Potato,3\n3,Coffee,10\n",
       {"--map", "MAP.CSV"},
       "PLU,menu item\n1,1\n2,2\n3,6\n",
       {{5, 1}, {3, 2}, {10, 6}},
       ""},
      {"a European spreadsheet: \";\" and decimal commas",
       "Item;Qty Sold;Net Sales\nChili Bowl;2,5;15,00\nBaked Potato;1.000;3.000,00\n",
       {},
       "",
       {{2.5f, 1}, {1000, 2}},
       ""},
      {"a tab-separated export", "Menu Item\tQuantity\nSpaghetti\t7\n", {}, "", {{7, 4}}, ""},
      {"a title and a blank line above the header",
       "Sales by item, week 23\n\nItem,Qty\nChili Bowl,3\n",
       {},
       "",
       {{3, 1}},
       ""},
      {"the header line named outright",
       "Item,Qty\nreport of 06-01\nItem,Sold\nChili Bowl,4\n",
       {"--header-line", "3"},
       "",
       {{4, 1}},
       ""},
      {"a plainly named number column",
       "Menu Item Number,Menu Item,Qty\n7,Buffalo Wings,6\n4,,2\n",
       {},
       "",
       {{6, 7}, {2, 4}},
       ""},
      {"Net Quantity is taken before Sold", "Item,Sold,Refunded,Net Quantity\nCoffee,10,4,6\n", {}, "", {{6, 6}}, ""},
      {"a net quantity below nothing is written and warned of",
       "Item,Net Quantity\nCoffee,3\nChili Bowl,-2\n",
       {},
       "",
       {{3, 6}, {-2, 1}},
       "SALES.CSV: warning: menu item 1 (CHILI BOWL) adds up to -2 sold (more refunded or voided than sold)\n"},
  };
  // MAP.CSV is written only by a case that has a map, and it may remain from an earlier case. The
  // command is pointed at it only through that case's own --map argument.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write("SALES.CSV", c.csv);
    if (!c.map.empty()) write("MAP.CSV", c.map);
    // Every case imports into the same mix JUNE that the case before it wrote, hence --replace.
    // The case's own arguments follow these fixed ones.
    std::vector<std::string> args = {"import-sales", "SALES.CSV", "JUNE", "--replace"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandResult r = run_vendix(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.err);
    const std::vector<store::MixLine> lines = mix_file_lines(k.folder, "JUNE.MIX");
    // ASSERT rather than EXPECT, because the loop below indexes both vectors by i and a differing
    // count must stop the test first.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i + 1));
      // Compared within a few units in the last place, since the quantities are floats.
      EXPECT_FLOAT_EQ(lines[i].qty(), c.lines[i].qty);
      EXPECT_EQ(lines[i].menu_no(), c.lines[i].menu_no);
    }
  }
}

TEST_F(SalesLayouts, FaultsNameTheirLineAndWriteNothing) {
  struct Case {
    const char* label;
    std::string csv;
    std::vector<std::string> args;
    std::string map;
    // Only as many bytes as this holds are compared, so the command may write further lines after
    // these.
    std::string err;  // the first lines of standard error
    // 1 for an error found in the files; the case that names --column code without --map expects
    // 2.
    int status = 1;
  } cases[] = {
      {"a PLU the map ties to one item, a name of another",
       "PLU,Item,Qty\n1,Chili Bowl,5\n3,Coffee,10\n",
       {"--map", "MAP.CSV"},
       "1,1\n3,7\n",
       "SALES.CSV:3: PLU 3 is mapped to menu item 7 (BUFFALO WINGS) (MAP.CSV:2), but \"Coffee\" is the name of "
       "menu item 6 (COFFEE); correct the row or the map\n"},
      {"a menu item number and a name of two items",
       "Menu Item Number,Item,Qty\n3,Coffee,10\n",
       {},
       "",
       "SALES.CSV:2: Menu Item Number 3 is menu item 3 (STEAK PLATE), but \"Coffee\" is the name of menu item 6 "
       "(COFFEE); correct the row, or read the Menu Item Number column as the till's codes with --column "
       "code=\"Menu Item Number\" and --map\n"},
      {"a till's codes and no name, without a map",
       "PLU,Qty\n3,10\n",
       {},
       "",
       "SALES.CSV:1: no number or name column; name one with --column number=\"Header\" or --column "
       "name=\"Header\" (a column of the till's own codes is read only through --map FILE)\n"},
      {"--column code without a map",
       "PLU,Item,Qty\n3,Coffee,10\n",
       {"--column", "code=PLU"},
       "",
       "vendix import-sales: --column code=... names a column of the till's own codes, which are read only through "
       "--map FILE\n",
       2},
      {"a quantity the mix cannot hold",
       "Item,Qty\nCoffee,\"1,000,000\"\n",
       {},
       "",
       "SALES.CSV:2: quantity \"1,000,000\" is too large: a mix line holds less than 1,000,000\n"},
      {"quantities that add up past what a line holds",
       "Item,Qty\nCoffee,600000\nCoffee,400000\n",
       {},
       "",
       "SALES.CSV:3: the quantities of menu item 6 (COFFEE) add up to 1,000,000 or more here; a mix line holds "
       "less than 1,000,000\n"},
      {"a decimal point in a \";\" file",
       "Item;Qty\nCoffee;2.5\n",
       {},
       "",
       "SALES.CSV:2: quantity \"2.5\" is not a number (this file is separated by \";\", so decimals follow a "
       "comma: 2,5)\n"},
      {"a decimal comma in a \",\" file",
       "Item,Qty\nCoffee,\"2,5\"\n",
       {},
       "",
       "SALES.CSV:2: quantity \"2,5\" is not a number\n"},
      {"a refused long value is quoted to a screenful",
       "Item,Qty\nCoffee," + std::string(5000, '9') + "x\n",
       {},
       "",
       "SALES.CSV:2: quantity \"" + std::string(57, '9') + "...\" (5001 bytes) is not a number\n"},
      {"--header-line past the rows",
       "Item,Qty\nCoffee,1\n",
       {"--header-line", "9"},
       "",
       "SALES.CSV:9: no header row starts on this line (--header-line 9)\n"},
  };
  // Taken once, before every case, so a case that changed the menu file would also fail every case
  // after it.
  const std::vector<unsigned char> menu_before = k.folder.bytes_of("MENU2.DTA");
  // A refused value longer than a screenful is cut short: the 5001-byte quantity is quoted as its
  // first 57 bytes, then "...", then its length in bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write("SALES.CSV", c.csv);
    if (!c.map.empty()) write("MAP.CSV", c.map);
    std::vector<std::string> args = {"import-sales", "SALES.CSV", "JUNE"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandResult r = run_vendix(args);
    EXPECT_EQ(r.status, c.status);
    // A prefix comparison. If standard error is shorter than the expected text, substr returns all
    // of it and the comparison fails.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(k.folder.exists("JUNE.MIX"));
    EXPECT_EQ(k.folder.bytes_of("MENU2.DTA"), menu_before);
  }
}

}  // namespace
