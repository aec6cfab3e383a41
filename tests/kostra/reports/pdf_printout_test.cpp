// Reports printed to PDF files (KOSTRA_PRINTER=pdf:FOLDER): the text read
// back from the PDF is the printout, page for page.
#include <gtest/gtest.h>

#include "tests/kostra/reports/report_support.h"
#include "tests/support/pdf_reader.h"

namespace {

using namespace report_tests;
using testing_support::make_ingredient;
using testing_support::make_menu_item;
using testing_support::make_recipe;
using testing_support::PageLines;

// The hamburger plate of department ENTREES, item 12: beef 0.75 a portion,
// fries 5.00 / 16 = 0.3125 an ounce.
void put_hamburger_plate(testing_support::DataFolder& folder) {
  // Same data as the text-printer tests, but the department record is written here too. Department
  // choice 1 therefore lists ENTREES.
  store::MenuDepartments d;
  d.set_name(1, "ENTREES");
  folder.put("DEPART.DTA", 1, d);
  folder.put("INV.DTA", 1, make_ingredient(1, "GROUND BEEF PATTY", 0.75f, 1, 1, "PORTION"));
  folder.put("INV.DTA", 2, make_ingredient(2, "FRENCH FRIES", 5.00f, 1, 16, "WT. OZ."));
  for (int n = 1; n <= 11; ++n) {
    store::MenuItem gone = make_menu_item(n, "GONE", {{1, 1}}, 1, 1, 10, "ENTREES");
    store::mark_menu_item_deleted(gone);
    folder.put("MENU2.DTA", n, gone);
  }
  folder.put("MENU2.DTA", 12,
             make_menu_item(12, "HAMBURGER PLATE", {{1, 1.0f}, {2, 2.0f}}, 4.25f, 2.5f, 70.0f, "ENTREES"));
}

// The one PDF the run printed.
std::string only_pdf(SettingPrinterRun& run) {
  // Expects exactly one PDF in the run's folder. It returns the first file, or an empty name when
  // there is none, so a missing file fails the comparisons instead of reading an empty vector.
  const std::vector<std::string> files = testing_support::pdf_files_in(run.folder().path());
  EXPECT_EQ(files.size(), 1u);
  return files.empty() ? std::string() : files.front();
}

// The expected pages are the text printouts without the leading empty lines and the trailing
// blanks of each line. The complete report keeps its empty line and asterisk line after the block.
TEST(PdfPrintout, MenuItemExamples) {
  const struct {
    const char* name;
    const char* keys;
    PageLines page;
  } cases[] = {
      {"complete menu item of a department, continuous",
       " PMCDC1",
       {"        NUMBER:  12", "        MENU ITEM: HAMBURGER PLATE                DEPARTMENT: ENTREES", "",
        "         QTY    MEASURE  PER MEAS.     COST              ITEM",
        "        ------  -------  ---------   --------  -------------------------",
        "          1.00  PORTION @  $0.7500 = $ 0.7500  GROUND BEEF PATTY",
        "          2.00  WT. OZ. @   0.3125 =   0.6250  FRENCH FRIES",
        "        ----------------------------------------------------------------",
        "             TOTAL MENU ITEM COST     $1.3750   32.35%", "",
        "             CURRENT SELLING PRICE =  $4.25     PRICE DATE IS 12-10-91",
        "             GROSS PROFIT ON ITEM  =  $2.8750", "", "         DESIRED GROSS PROFIT $,%  =  $2.5000   70.00%",
        "         REQUIRED SELLING PRICE    =  $3.88     $4.58", "",
        "  ***************************************************************************"}},
      {"summary of department ENTREES",
       " PMS1",
       {"     ENTREES MENU ITEM LISTING          REPORT DATE IS 12-10-91", "",
        "                                                                     DESIRED",
        "------- MENU ITEM ------- CURRENT    FOOD     GROSS    CURRENT     GP$ --- GP%",
        " ITEM #    PRICE DATE      PRICE     COST    ON ITEM   COST %  -- REQ. PRICE --",
        "===============================================================================",
        "HAMBURGER PLATE                                                 $2.5000   70.00%",
        "   12       12-10-91        $4.25    $1.3750  $2.8750   32.35%  $3.88     $4.58"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingPrinterRun run("pdf:.");
    put_hamburger_plate(run.folder());
    run.run_keys(c.keys);
    // The completed message still appears when printing to PDF.
    EXPECT_EQ(run.screen().text_at(21, 16, 56), "Printing is completed.  Please make your next selection.");
    const std::string pdf = only_pdf(run);
    // The text read back from the PDF, on letter paper, must be this single page and nothing more.
    EXPECT_EQ(testing_support::pages_of_pdf(pdf, console::Paper::letter), std::vector<PageLines>{c.page});
    EXPECT_EQ(testing_support::pdf_page_count(pdf), 1);
  }
}

// A complete recipe report with page breaks, three pages: the PDF holds the
// same lines as the text printout of the same report, and a page for each
// form feed.
TEST(PdfPrintout, MultiPageRecipeReportMatchesTheTextPrintout) {
  // Each of the three recipes has 19 lines, alternating OLIVE OIL and TOMATO SAUCE, with
  // quantities 0.25 to 4.75. A recipe then takes 13 + 19 = 32 lines, and 2 + 32 + 32 = 66 passes
  // 59. So each recipe gets a page of its own: three pages and three form feeds.
  auto put_recipes = [](testing_support::DataFolder& folder) {
    folder.put("INV.DTA", 1, make_ingredient(1, "TOMATO SAUCE", 24.00f, 6, 24, "CUP"));
    folder.put("INV.DTA", 2, make_ingredient(2, "OLIVE OIL", 10.00f, 1, 40, "FL. OZ."));
    for (int n = 1; n <= 3; ++n) {
      std::vector<std::pair<int, float>> lines;
      for (int k = 1; k <= 19; ++k) lines.push_back({1 + k % 2, 0.25f * static_cast<float>(k)});
      const store::Recipe r = make_recipe(n, "STEW " + std::to_string(n), lines, "CUP", 10);
      folder.put("RECIPE2.DTA", n, r);
    }
  };
  std::string text;
  {
    SettingPrinterRun run(nullptr);  // PRINTER.TXT in the current folder
    put_recipes(run.folder());
    run.run_keys(" PBCAP");
    const std::vector<unsigned char> bytes = run.folder().bytes_of("PRINTER.TXT");
    text.assign(bytes.begin(), bytes.end());
  }
  SettingPrinterRun run("pdf:.");
  put_recipes(run.folder());
  run.run_keys(" PBCAP");
  const std::string pdf = only_pdf(run);

  // The text printout is split at its form feeds. Its pages must match the PDF's pages line for
  // line, and their count must match the PDF's page count.
  const std::vector<PageLines> printout = testing_support::pages_of_printout(text);
  ASSERT_EQ(count_of(text, "\f"), 3);
  ASSERT_EQ(printout.size(), 3u);
  EXPECT_EQ(testing_support::pages_of_pdf(pdf, console::Paper::letter), printout);
  EXPECT_EQ(testing_support::pdf_page_count(pdf), 3);
}

// A folder that cannot be written is a printer failure like any other.
TEST(PdfPrintout, MissingFolderIsAPrinterFailure) {
  // " PI1" prints inventory department 1, PRODUCE, with its one ingredient. Writing into the
  // missing folder fails, so the check-printer message appears at row 22 with one beep, and no PDF
  // is left in the run's folder.
  SettingPrinterRun run("pdf:NO-SUCH-FOLDER");
  store::InventoryDepartments d;
  d.set_name(1, "PRODUCE");
  run.folder().put("IDEPT.DTA", 1, d);
  run.folder().put("INV.DTA", 1, make_ingredient(1, "LETTUCE", 1, 1, 1, "CUP", "PRODUCE"));
  run.run_keys(" PI1");
  EXPECT_EQ(run.screen().text_at(22, 17, 51), "Please check printer then try your selection again.");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_TRUE(testing_support::pdf_files_in(run.folder().path()).empty());
}

}  // namespace
