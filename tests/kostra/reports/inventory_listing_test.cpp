// The main printing menu and the inventory listing.
#include <gtest/gtest.h>

#include "tests/kostra/reports/report_support.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace report_tests;
using testing_support::KostraRun;
using testing_support::make_ingredient;

// The six department names live in record 1 of IDEPT.DTA. Slots beyond the given names are set
// blank, and the blank-name test relies on that.
void put_departments(KostraRun& run, const std::vector<std::string>& names) {
  store::InventoryDepartments d;
  for (int k = 1; k <= 6; ++k)
    d.set_name(k, k <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k - 1)] : "");
  run.folder().put("IDEPT.DTA", 1, d);
}

// Each ingredient is stored at the record whose number equals its item number.
void put_ingredient(KostraRun& run, const store::Ingredient& inv) { run.folder().put("INV.DTA", inv.item_no(), inv); }

// Each page repeats these two heading lines after its title and two blank lines. Together with the
// rule of 79 '=' they make six lines before the first item.
const std::string heading_columns_1 = "     ---- ITEM NAME ----- PURCH  PURCH   PACK    PACK    USED    PACK   PORTION";
const std::string heading_columns_2 = " #        COST DATE       COST   UNIT  PER UNIT DESCRIP BY THE   YIELD    COST";

TEST(PrintingMenu, ShowsItsChoicesAndReturnsToTheMainMenu) {
  KostraRun run;
  // Space passes the title and P opens the printing menu. x is not a choice and gives the one beep
  // checked below.
  run.run_keys(" Px");
  EXPECT_TRUE(run.shows(7, 23, "******** MAIN PRINTING MENU ********", bright));
  EXPECT_TRUE(run.shows(10, 28, "I -- Inventory Ingredients", normal));
  EXPECT_TRUE(run.shows(12, 28, "B -- Batch Recipes", normal));
  EXPECT_TRUE(run.shows(14, 28, "M -- Menu Items", normal));
  EXPECT_TRUE(run.shows(16, 28, "R -- Return to MAIN MENU", normal));
  // The whole screen: the title and the four choices from row 7 on, nothing else.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), testing_support::rows_from(7,
                                               {
                                                   "                      ******** MAIN PRINTING MENU ********",
                                                   "",
                                                   "",
                                                   "                           I -- Inventory Ingredients",
                                                   "",
                                                   "                           B -- Batch Recipes",
                                                   "",
                                                   "                           M -- Menu Items",
                                                   "",
                                                   "                           R -- Return to MAIN MENU",
                                               },
                                               {"......................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})));
  EXPECT_EQ(run.beeps(), 1);
  // r returns to the main menu. The second run resumes at the printing menu so that it reads this
  // key.
  run.keys().type("r");
  run.run({kostra::printing_menu});
  EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********", bright)) << run.screen().dump();
}

// A lower-case p reaches the printing menu as well. Each case uses a fresh run, so no key carries
// over from the last one.
TEST(PrintingMenu, LettersInEitherCaseOpenTheReportScreens) {
  const struct {
    const char* keys;
    int row, col;
    const char* title;
  } cases[] = {
      {" Pi", 7, 21, "****** PRINT INVENTORY INGREDIENTS ******"},
      {" PB", 10, 23, "******** PRINT BATCH RECIPES ********"},
      {" pm", 8, 24, "********* PRINT MENU ITEMS *********"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    KostraRun run;
    run.run_keys(c.keys);
    EXPECT_TRUE(run.shows(c.row, c.col, c.title, bright)) << c.keys << "\n" << run.screen().dump();
  }
}

TEST(InventoryListing, DepartmentChoiceScreen) {
  KostraRun run;
  put_departments(run, {"PRODUCE", "GROCERY", "DAIRY", "MEAT", "BAKERY", "FROZEN"});
  run.run_keys(" PI");
  EXPECT_TRUE(run.shows(7, 21, "****** PRINT INVENTORY INGREDIENTS ******", bright));
  EXPECT_TRUE(run.shows(9, 28, "SELECT DEPARTMENT TO PRINT", normal));
  // Names are padded after the number, so PRODUCE ends in one space and FROZEN in two.
  EXPECT_TRUE(run.shows(11, 31, "1 -- PRODUCE ", normal));
  EXPECT_TRUE(run.shows(12, 31, "2 -- GROCERY ", normal));
  EXPECT_TRUE(run.shows(16, 31, "6 -- FROZEN  ", normal));
  EXPECT_TRUE(run.shows(17, 31, "7 -- All Departments", normal));
  EXPECT_TRUE(run.shows(19, 25, "I -- Print All Incomplete Records", normal));
  EXPECT_TRUE(run.shows(20, 25, "R -- Return to Previous Menu", normal));
  // 8 lies outside choices 1 to 7, so it beeps. r then returns to the printing menu with nothing
  // printed.
  run.keys().type("8r");
  run.run({kostra::print_inventory});
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(7, 23, "******** MAIN PRINTING MENU ********", bright));
  EXPECT_TRUE(run.printers().memory().text().empty());
}

// Department 2 with three ingredients, a deleted one of the same department
// and one of another department: one page, and the completion message.
TEST(InventoryListing, OneDepartmentPage) {
  KostraRun run;
  put_departments(run, {"BAKERY", "GROCERY"});
  put_ingredient(run, make_ingredient(1, "TOMATO SAUCE", 24.00f, 6, 24, "CUP", "GROCERY"));
  put_ingredient(run, make_ingredient(2, "FLOUR", 12.00f, 1, 50, "CUP", "BAKERY"));
  put_ingredient(run, make_ingredient(3, "OLIVE OIL", 10.00f, 1, 40, "FL. OZ.", "GROCERY"));
  store::Ingredient deleted = make_ingredient(4, "OLD SALT", 1.00f, 1, 1, "TSP", "GROCERY");
  // Item number 999 marks the ingredient deleted, though record 4 still names GROCERY.
  deleted.set_item_no(999);
  run.folder().put("INV.DTA", 4, deleted);
  // A zero cost still prints: the listing of one department includes incomplete items.
  put_ingredient(run, make_ingredient(5, "RICE", 0.0f, 1, 1, "CUP", "GROCERY"));

  // 2 picks department 2, GROCERY, so only records 1, 3 and 5 print.
  run.run_keys(" PI2");

  // Each item takes three printer lines: number and name, then the figures, then a blank line.
  // Portion cost is purchase cost over packs times yield: 24.00 / (6 × 24) = 0.1667, 10.00 / (1 ×
  // 40) = 0.2500 and 0.00 / (1 × 1) = 0.0000. A form feed ends the page.
  const std::string expected = printed({
                                   "     GROCERY INVENTORY INGREDIENT LISTING          REPORT DATE IS 12-10-91",
                                   "",
                                   "",
                                   heading_columns_1,
                                   heading_columns_2,
                                   repeat(79, '='),
                                   " 1   TOMATO SAUCE        ",
                                   // Column 80 ends the printer line; the line's own end adds the empty line.
                                   "          12-10-91       $24.00  CASE      6.00 CAN     CUP       24.00  $0.1667",
                                   "",
                                   " 3   OLIVE OIL           ",
                                   "          12-10-91       $10.00  CASE      1.00 CAN     FL. OZ.   40.00  $0.2500",
                                   "",
                                   " 5   RICE                ",
                                   "          12-10-91        $0.00  CASE      1.00 CAN     CUP        1.00  $0.0000",
                                   "",
                               }) +
                               "\f";
  EXPECT_EQ(run.printers().memory().text(), expected);
  EXPECT_TRUE(run.shows(22, 15, "Printing is completed.  Please make your next selection.", bright));
  // A completed listing does not beep.
  EXPECT_EQ(run.beeps(), 0);

  // The next key blanks the message; the choice waits again.
  run.keys().type("x");
  run.run({kostra::print_inventory});
  // All 56 columns of the message are blanked.
  EXPECT_EQ(run.text_at(22, 15, 56), repeat(56, ' '));
}

// Here an item is incomplete when its cost, packs or yield is zero. Every department is searched,
// including OTHER, which has no slot.
TEST(InventoryListing, IncompleteItemsOfAllDepartments) {
  KostraRun run;
  put_departments(run, {"BAKERY", "GROCERY"});
  put_ingredient(run, make_ingredient(1, "NO COST", 0.0f, 6, 24, "CUP", "GROCERY"));
  put_ingredient(run, make_ingredient(2, "COMPLETE", 12.00f, 1, 50, "CUP", "BAKERY"));
  put_ingredient(run, make_ingredient(3, "NO PACKS", 10.00f, 0, 40, "CUP", "BAKERY"));
  put_ingredient(run, make_ingredient(4, "NO YIELD", 10.00f, 1, 0, "CUP", "OTHER"));
  run.run_keys(" PIi");

  // pages splits the printer text at form feeds, so one page yields two pieces, the second of them
  // empty.
  const std::vector<std::string> sheets = pages(run.printers().memory().text());
  ASSERT_EQ(sheets.size(), 2u);
  const std::vector<std::string> lines = lines_of(sheets[0]);
  // Six heading lines plus three lines for each of the three incomplete items; COMPLETE is left
  // out.
  ASSERT_EQ(lines.size(), 6u + 3 * 3);
  EXPECT_EQ(lines[0], "      INVENTORY INGREDIENT LISTING          REPORT DATE IS 12-10-91");
  EXPECT_EQ(lines[1], "        (INCOMPLETE ITEMS ONLY)");
  std::vector<std::string> items;
  for (std::size_t k = 6; k < lines.size(); k += 3) items.push_back(lines[k].substr(0, 14));
  EXPECT_EQ(items, (std::vector<std::string>{" 1   NO COST  ", " 3   NO PACKS ", " 4   NO YIELD "}));
}

TEST(InventoryListing, EighteenIngredientsTakeTwoPages) {
  KostraRun run;
  put_departments(run, {"GROCERY"});
  for (int n = 1; n <= 18; ++n) put_ingredient(run, make_ingredient(n, "ITEM", 1, 1, 1, "CUP", "GROCERY"));
  run.run_keys(" PI1");

  const std::vector<std::string> sheets = pages(run.printers().memory().text());
  ASSERT_EQ(sheets.size(), 3u);  // two pages, each ended by a form feed
  EXPECT_EQ(sheets[2], "");
  // A page holds 17 items, 6 + 17 × 3 = 57 lines, under a single title.
  EXPECT_EQ(lines_of(sheets[0]).size(), 6u + 17 * 3);
  EXPECT_EQ(count_of(sheets[0], "INVENTORY INGREDIENT LISTING"), 1);
  // The 18th item opens page 2 under a repeated title and headings: 6 + 3 lines.
  EXPECT_EQ(lines_of(sheets[1]).size(), 6u + 3);
  EXPECT_EQ(lines_of(sheets[1])[0], "     GROCERY INVENTORY INGREDIENT LISTING          REPORT DATE IS 12-10-91");
  EXPECT_EQ(lines_of(sheets[1])[6], " 18  ITEM                ");
}

// Key 7 prints each department once, 1 to 6: two departments of the same name
// and two blank names each print their ingredients again; a department
// without ingredients leaves no trace.
TEST(InventoryListing, AllDepartmentsWithSameAndBlankNames) {
  KostraRun run;
  put_departments(run, {"PRODUCE", "DAIRY", "PRODUCE", "MEAT", "", ""});
  put_ingredient(run, make_ingredient(1, "LETTUCE", 1, 1, 1, "CUP", "PRODUCE"));
  put_ingredient(run, make_ingredient(2, "NO DEPT", 1, 1, 1, "CUP", ""));
  put_ingredient(run, make_ingredient(3, "MILK", 1, 1, 1, "CUP", "DAIRY"));
  run.run_keys(" PI7");

  const std::vector<std::string> sheets = pages(run.printers().memory().text());
  // Five pages (PRODUCE, DAIRY, PRODUCE, blank, blank) plus the empty piece after the last form
  // feed. MEAT has no ingredients and adds no page.
  ASSERT_EQ(sheets.size(), 6u);
  const struct {
    const char* title;
    const char* item;
  } expected[] = {
      {"     PRODUCE INVENTORY", " 1   LETTUCE"}, {"     DAIRY INVENTORY", " 3   MILK"},
      {"     PRODUCE INVENTORY", " 1   LETTUCE"}, {"      INVENTORY", " 2   NO DEPT"},
      {"      INVENTORY", " 2   NO DEPT"},
  };
  for (std::size_t k = 0; k < 5; ++k) {
    const std::vector<std::string> lines = lines_of(sheets[k]);
    // Each page holds six heading lines and one three-line item.
    ASSERT_EQ(lines.size(), 9u) << k;
    // rfind at position 0 checks that the line starts with the text. A blank name leaves six
    // spaces before INVENTORY.
    EXPECT_EQ(lines[0].rfind(expected[k].title, 0), 0u) << k << ": " << lines[0];
    EXPECT_EQ(lines[6].rfind(expected[k].item, 0), 0u) << k << ": " << lines[6];
  }
  EXPECT_TRUE(run.shows(22, 15, "Printing is completed.  Please make your next selection.", bright));
}

TEST(InventoryListing, DepartmentWithoutIngredientsPrintsNothing) {
  KostraRun run;
  put_departments(run, {"PRODUCE", "DAIRY"});
  put_ingredient(run, make_ingredient(1, "LETTUCE", 1, 1, 1, "CUP", "PRODUCE"));
  run.run_keys(" PI2");
  EXPECT_EQ(run.printers().memory().text(), "");
  // The printer is never opened for a department with nothing to list.
  EXPECT_EQ(run.printers().memory().opens(), 0);  // no empty job is sent
  EXPECT_TRUE(run.shows(22, 15, "Printing is completed.  Please make your next selection.", bright));
}

// The printer fails after 300 bytes: what went out stays, the message shows,
// the choice is drawn again, and a new choice starts from record 1.
TEST(InventoryListing, PrinterFailingMidwayStopsTheListing) {
  KostraRun run;
  put_departments(run, {"PRODUCE"});
  for (int n = 1; n <= 5; ++n) put_ingredient(run, make_ingredient(n, "LETTUCE", 1, 1, 1, "CUP", "PRODUCE"));
  // The printer accepts 300 bytes and then fails, which stops the listing.
  run.printers().fail_after(300);
  run.run_keys(" PI1");
  // Exactly the 300 accepted bytes remain.
  EXPECT_EQ(run.printers().memory().text().size(), 300u);
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(run.shows(22, 17, "Please check printer then try your selection again.", bright));
  EXPECT_TRUE(run.shows(7, 21, "****** PRINT INVENTORY INGREDIENTS ******", bright));

  // The largest std::size_t in effect lifts the limit.
  run.printers().fail_after(static_cast<std::size_t>(-1));
  // The choice screen is still waiting, so 1 alone starts a new listing.
  run.keys().type("1");
  run.run({kostra::print_inventory});
  // Items 1 and 5 each appear once overall. The retry starts again from record 1, and the failed
  // job's 300 bytes end within the heading lines, before item 1.
  EXPECT_EQ(count_of(run.printers().memory().text(), " 1   LETTUCE"), 1);
  EXPECT_EQ(count_of(run.printers().memory().text(), " 5   LETTUCE"), 1);
  EXPECT_TRUE(run.shows(22, 15, "Printing is completed.  Please make your next selection.", bright));
}

TEST(InventoryListing, PrinterThatCannotBeOpenedOrFinished) {
  // A failure to open and a failure to close both give the printer message and one beep.
  for (bool fail_open : {true, false}) {
    KostraRun run;
    put_departments(run, {"PRODUCE"});
    put_ingredient(run, make_ingredient(1, "LETTUCE", 1, 1, 1, "CUP", "PRODUCE"));
    if (fail_open)
      run.printers().memory().fail_open(true);
    else
      run.printers().memory().fail_close(true);
    run.run_keys(" PI1");
    EXPECT_TRUE(run.shows(22, 17, "Please check printer then try your selection again.", bright)) << fail_open;
    EXPECT_EQ(run.beeps(), 1);
  }
}

// The real printers: a command that takes the job and exits with status 3 is a
// printer failure, although the job went out; unset, the job is appended to
// PRINTER.TXT in the current directory.
TEST(InventoryListing, PipeToFailingCommandAndDefaultFile) {
  // A leading '|' hands the job to that shell command. nullptr leaves the setting unset, so the
  // job goes to PRINTER.TXT.
  const char* settings[] = {"|cat > JOB.TXT; exit 3", nullptr};
  for (const char* setting : settings) {
    SettingPrinterRun run(setting);
    store::InventoryDepartments d;
    d.set_name(1, "PRODUCE");
    run.folder().put("IDEPT.DTA", 1, d);
    run.folder().put("INV.DTA", 1, make_ingredient(1, "LETTUCE", 1, 1, 1, "CUP", "PRODUCE"));
    run.run_keys(" PI1");
    const bool piped = setting != nullptr;
    // Both files are read from the run's folder, where the command and the default file write.
    const std::vector<unsigned char> job = run.folder().bytes_of(piped ? "JOB.TXT" : "PRINTER.TXT");
    const std::string text(job.begin(), job.end());
    EXPECT_EQ(count_of(text, " 1   LETTUCE"), 1) << piped;
    // Both jobs end with the page's form feed, so the whole job went out even when the command
    // failed.
    EXPECT_EQ(text.back(), '\f') << piped;
    const std::string message = piped ? "Please check printer then try your selection again."
                                      : "Printing is completed.  Please make your next selection.";
    EXPECT_EQ(run.screen().text_at(22, piped ? 17 : 15, static_cast<int>(message.size())), message);
    // Exit status 3 counts as a printer failure and gives one beep; the default file gives none.
    EXPECT_EQ(run.beeps(), piped ? 1 : 0);
  }
}

}  // namespace
