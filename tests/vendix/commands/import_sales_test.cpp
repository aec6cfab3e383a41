// vendix import-sales: tables of good and bad sales files with the lines
// written or the messages given, nothing written on any fault, an existing
// mix refused unless replaced, and the command line's own faults.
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
using testing_support::trimmed;

// The worked example's four menu items, item 5 deleted and two items of one
// name; the commands run in the data folder.
class ImportSales : public ::testing::Test {
 protected:
  // Member order matters: k is declared before in_folder, so the folder exists when in_folder is
  // built from its path. Item 5 is written and then deleted, so a number naming a deleted record
  // can be told apart from numbers past the end, such as 12 or 999.
  ImportSales() : in_folder(k.folder.path()) {
    testing_support::worked_example(k);
    k.item(5, "SOUP", 4.0f, {{4, 2}}, "STARTERS");
    k.delete_item(5);
    // Items 6 and 7 differ only in letter case. A name lookup that ignores case, as the good-files
    // table shows it does, finds both and must ask for the number.
    k.item(6, "SIDE SALAD", 3.0f, {}, "STARTERS");
    k.item(7, "Side Salad", 3.5f, {}, "ENTREES");
  }
  void write(const std::string& name, const std::string& text) {
    k.folder.write_bytes(name, std::vector<unsigned char>(text.begin(), text.end()));
  }
  // The file is always SALES.CSV and the mix is always JUNE. Extra options go after those two
  // arguments, and the command runs in the data folder because in_folder makes it current.
  CommandResult import(const std::string& csv, std::vector<std::string> args = {}) {
    write("SALES.CSV", csv);
    args.insert(args.begin(), {"import-sales", "SALES.CSV", "JUNE"});
    return run_vendix(args);
  }

  Kitchen k;
  InDirectory in_folder;
};

// One expected mix line; the name is given without its padding, which expect_mix adds.
struct Written {
  float qty;
  int menu_no;
  std::string name;
};

// Expected names must be at most 25 characters. "CHILI BOWL" (10) is compared as itself plus 15
// spaces, so a stored name that was trimmed or cut would fail.
void expect_mix(const std::vector<store::MixLine>& lines, const std::vector<Written>& expected) {
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(lines[i].qty(), expected[i].qty);
    EXPECT_EQ(lines[i].menu_no(), expected[i].menu_no);
    // The menu item's name as it stands, all 25 characters, as the sheet writes it.
    EXPECT_EQ(lines[i].menu_name(), expected[i].name + std::string(25 - expected[i].name.size(), ' '));
  }
}

// Each case starts from an empty JUNE.MIX and so needs --replace. In the grouped case "1,000" is
// quoted so its comma stays in the field: chili 2.5 + 1000 = 1002.5 and spaghetti -3 + 5 = 2.
// Steak's 0 still makes a line, and each line sits where its item was first met.
TEST_F(ImportSales, GoodFiles) {
  struct Case {
    const char* label;
    std::string csv;
    std::vector<std::string> args;
    std::string map;  // MAP.CSV, when the case has one
    std::vector<Written> lines;
  } cases[] = {
      {"numbers and quantities",
       "number,quantity\n1,20\n2,100\n",
       {},
       "",
       {{20, 1, "CHILI BOWL"}, {100, 2, "BAKED POTATO"}}},
      {"names in any case and with blanks; rows of one item added up in the order first met",
       "Item,Qty\nbaked potato  ,30\nChili Bowl,20\nBAKED POTATO,70\n",
       {},
       "",
       {{100, 2, "BAKED POTATO"}, {20, 1, "CHILI BOWL"}}},
      {"byte-order mark, CRLF, quoted fields, other columns left alone",
       "\xEF\xBB\xBF"
       "Date,\"Item Name\",Category,Items Sold\r\n12-01,\"STEAK PLATE\",\"Mains, grill\",34\r\n",
       {},
       "",
       {{34, 3, "STEAK PLATE"}}},
      {"a till's PLU is no menu item number: the name decides",
       "PLU,Item,Sold\n4,Chili Bowl,30\n",
       {},
       "",
       {{30, 1, "CHILI BOWL"}}},
      {"fractional, zero, negative and grouped quantities",
       "name,count\nCHILI BOWL,2.5\nSTEAK PLATE,0\nSPAGHETTI,-3\nCHILI BOWL,\"1,000\"\nSPAGHETTI,5\n",
       {},
       "",
       {{1002.5f, 1, "CHILI BOWL"}, {0, 3, "STEAK PLATE"}, {2, 4, "SPAGHETTI"}}},
      {"--column names any header",
       "Dish,Gross Units,Net Units\nSPAGHETTI,12,10\n",
       {"--column", "quantity=Net Units", "--column", "name=Dish"},
       "",
       {{10, 4, "SPAGHETTI"}}},
      {"a map ties the till's codes and names to menu items",
       "PLU,Item,Qty\nCHX-BWL,Chili bowl large,5\n,Loaded Potato,7\n",
       {"--map", "MAP.CSV"},
       "till item,menu item\nCHX-BWL,1\nloaded potato,2\n",
       {{5, 1, "CHILI BOWL"}, {7, 2, "BAKED POTATO"}}},
      {"a code that is no number and not in the map leaves the row to its name",
       "PLU,Item,Qty\nX-1,SPAGHETTI,3\n",
       {},
       "",
       {{3, 4, "SPAGHETTI"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    k.folder.write_bytes("JUNE.MIX", {});
    // A MAP.CSV left by an earlier case stays on disk, but only a case passing --map reads it.
    if (!c.map.empty()) write("MAP.CSV", c.map);
    std::vector<std::string> args = c.args;
    args.push_back("--replace");
    const CommandResult r = import(c.csv, args);
    EXPECT_EQ(r.status, 0) << r.err;
    // A good file gives no warning at all on standard error.
    EXPECT_EQ(r.err, "");
    expect_mix(mix_file_lines(k.folder, "JUNE.MIX"), c.lines);
  }
}

// Chili's rows 20 and 16 become one line of 36, placed where chili was first met. The report
// counts data rows (3) apart from lines (2), and prints 2.5 without trailing zeros.
TEST_F(ImportSales, ReportsWhatWasWritten) {
  const CommandResult r = import("Item,Qty\nCHILI BOWL,20\nSPAGHETTI,2.5\nCHILI BOWL,16\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "JUNE.MIX: 2 lines from 3 rows of SALES.CSV\n"
            "        Qty   No. Menu Item Name\n"
            "         36     1 CHILI BOWL\n"
            "        2.5     4 SPAGHETTI\n");
}

// Row numbers count the header as row 1, so the gift card is row 3. Skipped rows are warned of,
// the status stays 0, and only chili's line is written.
TEST_F(ImportSales, SkipUnknownImportsTheRestAndListsTheOthers) {
  const CommandResult r = import("Item,Qty\nCHILI BOWL,3\nGift Card,1\nExtra Cheese,4\n", {"--skip-unknown"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "SALES.CSV:3: no menu item is named \"Gift Card\" (row skipped)\n"
            "SALES.CSV:4: no menu item is named \"Extra Cheese\" (row skipped)\n");
  expect_mix(mix_file_lines(k.folder, "JUNE.MIX"), {{3, 1, "CHILI BOWL"}});
}

// The cases run one after another in one fixture without --replace, so each relies on the one
// before it leaving no JUNE.MIX. A case that wrote one would make the next fail on the existing
// mix instead.
TEST_F(ImportSales, BadFilesWriteNothing) {
  struct Case {
    const char* label;
    std::string csv;
    std::vector<std::string> args;
    std::string map;
    std::string err;  // the first lines of standard error
  } cases[] = {
      {"a name no menu item has",
       "name,qty\nCHILI BOWL,1\nGift Card,1\n",
       {},
       "",
       "SALES.CSV:3: no menu item is named \"Gift Card\"\n"},
      {"a number no menu item has", "number,qty\n1,1\n12,3\n", {}, "", "SALES.CSV:3: menu item 12 does not exist\n"},
      {"a deleted menu item, its name shown",
       "number,name,qty\n5,Soup,1\n",
       {},
       "",
       "SALES.CSV:2: menu item 5 (\"Soup\") was deleted\n"},
      {"a number out of range", "number,qty\n999,1\n", {}, "", "SALES.CSV:2: \"999\" is not a menu item number\n"},
      {"a quantity that is no number",
       "name,qty\nCHILI BOWL,two\n",
       {},
       "",
       "SALES.CSV:2: quantity \"two\" is not a number\n"},
      {"no quantity", "name,qty\nCHILI BOWL,\n", {}, "", "SALES.CSV:2: no quantity\n"},
      {"a name two menu items have",
       "name,qty\nside salad,1\n",
       {},
       "",
       "SALES.CSV:2: \"side salad\" names menu items 6 and 7; give the number\n"},
      {"a map naming a deleted item",
       "item,qty\nSoup of the day,2\n",
       {"--map", "MAP.CSV"},
       "Soup of the day,5\n",
       "SALES.CSV:2: \"Soup of the day\" is mapped to menu item 5, which was deleted (MAP.CSV:1)\n"},
      {"every fault is named, not only the first",
       "name,qty\nGift Card,1\nCHILI BOWL,x\n",
       {},
       "",
       "SALES.CSV:2: no menu item is named \"Gift Card\"\nSALES.CSV:3: quantity \"x\" is not a number\n"},
      {"no name or number column",
       "dish,qty\nCHILI BOWL,1\n",
       {},
       "",
       "SALES.CSV:1: no number or name column; name one with --column number=\"Header\" or --column "
       "name=\"Header\"\n"},
      {"no quantity column", "name,price\nCHILI BOWL,6\n", {}, "", "SALES.CSV:1: no quantity column"},
      {"a header --column names that is not there",
       "name,qty\nCHILI BOWL,1\n",
       {"--column", "quantity=Units"},
       "",
       "SALES.CSV:1: no column \"Units\" (named by --column quantity)\n"},
      {"a quoted field left open", "name,qty\n\"CHILI BOWL,1\n", {}, "", "SALES.CSV:"},
      {"only rows that name nothing",
       "name,qty\nGift Card,1\n",
       {"--skip-unknown"},
       "",
       "SALES.CSV: no row names a menu item; nothing to import\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.map.empty()) write("MAP.CSV", c.map);
    const CommandResult r = import(c.csv, c.args);
    EXPECT_EQ(r.status, 1);
    // Only the start of standard error is compared, so later faults are left free. For the open
    // quote, everything after the file name is left free too.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(k.folder.exists("JUNE.MIX"));
  }
}

// Mix records are 31 bytes, so two lines make a 62-byte file. A replace that wrote over records 1
// and 2 in place would leave the old third record and 93 bytes.
TEST_F(ImportSales, AnExistingMixIsRefusedUnlessReplaced) {
  using testing_support::line;
  // Three old lines; the import writes two, and the third must not linger.
  store::RecordFile old(store::MixLine::length);
  ASSERT_TRUE(old.open(k.folder.file("JUNE.MIX")).ok());
  for (long n = 1; n <= 3; ++n) EXPECT_TRUE(old.write_record(n, line(static_cast<float>(n), 3, "STEAK PLATE")).ok());
  EXPECT_TRUE(old.close().ok());
  // This snapshot lets the refusal be checked to leave every byte as it was.
  const std::vector<unsigned char> before = k.folder.bytes_of("JUNE.MIX");

  const CommandResult refused = import("name,qty\nCHILI BOWL,1\nSPAGHETTI,2\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "JUNE.MIX: the mix JUNE exists already; --replace writes over it. Nothing was written.\n");
  EXPECT_EQ(k.folder.bytes_of("JUNE.MIX"), before);

  const CommandResult replaced = import("name,qty\nCHILI BOWL,1\nSPAGHETTI,2\n", {"--replace"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  expect_mix(mix_file_lines(k.folder, "JUNE.MIX"), {{1, 1, "CHILI BOWL"}, {2, 4, "SPAGHETTI"}});
  EXPECT_EQ(k.folder.size_of("JUNE.MIX"), 2 * 31);
}

// A bad mix name is a command-line fault, status 2, unlike the file faults' status 1. The accepted
// names all differ, so none meets an existing mix and no --replace is needed.
TEST_F(ImportSales, TheMixNameTakesTheSheetsCheck) {
  write("SALES.CSV", "name,qty\nCHILI BOWL,1\n");
  struct Case {
    const char* label;
    std::string name;
    int status;
  } cases[] = {
      {"eight characters", "JUNEWEEK", 0},
      {"lower case, stored in capitals", "july", 0},
      {"a letter of the records' character set, typed in UTF-8", "CAF\xC3\x89", 0},
      {"a character the records' character set lacks", "EUR\xE2\x82\xAC", 2},
      {"nine characters", "JUNEWEEK1", 2},
      {"a separator", "..\\JUNE", 2},
      {"a slash", "a/b", 2},
      {"a wildcard", "JUNE*", 2},
      {"a dot", "JUNE.TXT", 2},
      {"empty", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CommandResult r = run_vendix({"import-sales", "SALES.CSV", c.name});
    EXPECT_EQ(r.status, c.status) << r.err;
    // Only refusals are checked for the message; accepted names are checked by the files they
    // leave.
    if (c.status == 2) {
      EXPECT_NE(r.err.find("is not a mix name"), std::string::npos) << r.err;
    }
  }
  EXPECT_TRUE(k.folder.exists("JUNEWEEK.MIX"));
  EXPECT_TRUE(k.folder.exists("JULY.MIX"));
  EXPECT_TRUE(k.folder.exists("CAF\x90.MIX"));  // as the file list screen would make it
}

// Each line is refused as a usage fault, status 2, with a message and without creating the mix.
TEST_F(ImportSales, WrongCommandLines) {
  write("SALES.CSV", "name,qty\nCHILI BOWL,1\n");
  struct Case {
    const char* label;
    std::vector<std::string> args;
  } cases[] = {
      {"no mix name", {"import-sales", "SALES.CSV"}},
      {"a field --column does not know", {"import-sales", "SALES.CSV", "JUNE", "--column", "price=Amount"}},
      {"--column without =", {"import-sales", "SALES.CSV", "JUNE", "--column", "quantity"}},
      {"an option the command lacks", {"import-sales", "SALES.CSV", "JUNE", "--apply"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CommandResult r = run_vendix(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(k.folder.exists("JUNE.MIX"));
  }
}

}  // namespace
