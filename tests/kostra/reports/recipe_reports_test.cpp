// The batch recipe reports.
#include <gtest/gtest.h>

#include "tests/kostra/reports/report_support.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace report_tests;
using testing_support::KostraRun;
using testing_support::make_ingredient;
using testing_support::make_recipe;

const char* const completed = "Printing is completed.  Please make your next selection.";
const char* const check_printer = "Please check printer then try your selection again.";

// Cost per measure 24 / (6 x 24) and 10 / (1 x 40).
void put_two_ingredients(KostraRun& run) {
  run.folder().put("INV.DTA", 1, make_ingredient(1, "TOMATO SAUCE", 24.00f, 6, 24, "CUP"));
  run.folder().put("INV.DTA", 2, make_ingredient(2, "OLIVE OIL", 10.00f, 1, 40, "FL. OZ."));
}

void put_recipe(KostraRun& run, const store::Recipe& r) { run.folder().put("RECIPE2.DTA", r.number() - 1000, r); }

void put_deleted_recipe(KostraRun& run, int n) {
  store::Recipe r = make_recipe(n, "GONE", {{1, 1}}, "CUP", 1);
  store::mark_recipe_deleted(r);
  run.folder().put("RECIPE2.DTA", n, r);
}

// A recipe of `lines` lines of ingredient 1.
store::Recipe recipe_of_lines(int n, int lines) {
  std::vector<std::pair<int, float>> l(static_cast<std::size_t>(lines), {1, 1.0f});
  return make_recipe(n, "STEW", l, "CUP", 10);
}

TEST(RecipeReports, MenuScreen) {
  KostraRun run;
  run.run_keys(" PBx");
  EXPECT_TRUE(run.shows(10, 23, "******** PRINT BATCH RECIPES ********", bright));
  EXPECT_TRUE(run.shows(12, 30, "C -- COMPLETE Recipe", normal));
  EXPECT_TRUE(run.shows(14, 30, "S -- Recipe SUMMARY", normal));
  EXPECT_TRUE(run.shows(16, 30, "R -- Return to previous MENU", normal));
  // The whole screen: the title and the three choices from row 10 on, nothing else.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), testing_support::rows_from(10,
                                               {
                                                   "                      ******** PRINT BATCH RECIPES ********",
                                                   "",
                                                   "                             C -- COMPLETE Recipe",
                                                   "",
                                                   "                             S -- Recipe SUMMARY",
                                                   "",
                                                   "                             R -- Return to previous MENU",
                                               },
                                               {"......................AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})));
  EXPECT_EQ(run.beeps(), 1);
  run.keys().type("R");
  run.run({kostra::print_recipes_menu});
  EXPECT_TRUE(run.shows(7, 23, "******** MAIN PRINTING MENU ********", bright));
}

// The worked recipe: lines 2.0 and 0.5, batch 2.5, yield 10, 0.25 a cup. The
// use unit CUP keeps its four padding blanks before "(S)" and " COST". Item
// numbers left behind an empty line are not part of the recipe: they are
// neither printed nor costed.
TEST(RecipeReports, IndividualRecipeBlock) {
  store::Recipe stale = make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10);
  stale.set_line_item(4, 2);
  stale.set_line_qty(4, 7);
  stale.set_line_item(19, 1);
  stale.set_line_qty(19, 3);
  for (const store::Recipe& recipe : {make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10), stale}) {
    KostraRun run;
    put_two_ingredients(run);
    put_recipe(run, recipe);
    run.run_keys(" PBCI1\r");
    const std::string expected = printed({
                                     "",
                                     "",
                                     "",
                                     "",
                                     "              RECIPE NUMBER:  1      NAME: CHILI                    ",
                                     "",
                                     "            QTY    MEASURE  PER MEAS.     COST            ITEM",
                                     "           ------  -------  ---------   --------  --------------------",
                                     "            12.00  CUP     @  $0.1667 = $ 2.0000  TOMATO SAUCE        ",
                                     "             2.00  FL. OZ. @   0.2500 =   0.5000  OLIVE OIL           ",
                                     "           " + repeat(59, '-'),
                                     "                     TOTAL BATCH COST    $2.5000",
                                     "",
                                     "              RECIPE IS USED BY THE   :  CUP    ",
                                     "              CUP    (S) PER BATCH    :   10.00",
                                     "                      CUP     COST    :   $0.2500",
                                 }) +
                                 "\f";
    EXPECT_EQ(run.printers().memory().text(), expected);
    EXPECT_EQ(run.state().recipe_browser.current_recipe, 1);
    EXPECT_EQ(run.beeps(), 0);
    // The prompt again, for the next recipe.
    EXPECT_TRUE(run.shows(12, 20, "Print recipe number: ")) << run.screen().dump();
    EXPECT_TRUE(run.shows(12, 44, "<Enter> to cancel"));
    EXPECT_EQ(run.text_at(16, 30, 34), repeat(34, ' '));
  }
}

// Refused answers beep and ask again; "1x" reads as 1; Enter cancels. The
// number typed becomes the recipe pointer even when it names no live recipe
// (the browser then starts from it); an answer beginning with a letter, or a
// value no 16-bit number holds, leaves the pointer at 1, where start-up put it.
TEST(RecipeReports, IndividualRecipeAnswers) {
  const struct {
    const char* answer;
    bool prints;
    int pointer;
  } cases[] = {{"0", false, 0},   {"-1", false, -1}, {"2", false, 2},           {"3", false, 3},
               {"abc", false, 1}, {"1x", true, 1},   {"99999999999", false, 1}, {"1.4", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer);
    KostraRun run;
    put_two_ingredients(run);
    put_recipe(run, make_recipe(1, "CHILI", {{1, 12}}, "CUP", 10));
    put_deleted_recipe(run, 2);
    run.run_keys(std::string(" PBCI") + c.answer + "\r");
    EXPECT_EQ(run.beeps(), c.prints ? 0 : 1) << c.answer;
    EXPECT_EQ(count_of(run.printers().memory().text(), "RECIPE NUMBER:  1 "), c.prints ? 1 : 0) << c.answer;
    EXPECT_EQ(run.text_at(12, 41, 3), "   ") << c.answer;
    EXPECT_TRUE(run.shows(12, 20, "Print recipe number: ")) << c.answer;
    EXPECT_EQ(run.state().recipe_browser.current_recipe, c.pointer) << c.answer;
  }
  KostraRun run;
  run.run_keys(" PBCI\r");
  EXPECT_EQ(run.text_at(12, 20, 10), repeat(10, ' '));
  EXPECT_TRUE(run.shows(12, 30, "C -- COMPLETE Recipe", normal)) << run.screen().dump();
}

// Recipes 1 and 3 live, 2 deleted: one heading, two lines, a form feed.
TEST(RecipeReports, SummaryPage) {
  KostraRun run;
  put_two_ingredients(run);
  put_recipe(run, make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10));
  put_deleted_recipe(run, 2);
  put_recipe(run, make_recipe(3, "SOUP", {{1, 6}}, "PORTION", 4));
  run.run_keys(" PBS");
  const std::string expected = printed({
                                   "",
                                   "",
                                   "",
                                   "",
                                   "         BATCH RECIPE SUMMARY                REPORT DATE IS 12-10-91",
                                   "",
                                   "                                       BATCH     USED     BATCH",
                                   "      #         BATCH RECIPE           COST     BY THE    YIELD        COST",
                                   "    " + repeat(72, '='),
                                   "     1   CHILI                        $2.5000 CUP           10.00 @  $0.2500",
                                   "     3   SOUP                          1.0000 PORTION        4.00 @   0.2500",
                               }) +
                               "\f";
  EXPECT_EQ(run.printers().memory().text(), expected);
  EXPECT_TRUE(run.shows(19, 16, completed, bright));
  EXPECT_TRUE(run.shows(12, 30, "C -- COMPLETE Recipe", normal));
  EXPECT_EQ(run.state().recipe_browser.current_recipe, 4);  // past the last record
}

// The summary leaves the recipe pointer past the last record, and a refused
// answer to the recipe number leaves it where it was typed, even below 1: the
// recipe browser then starts again from the first recipe.
TEST(RecipeReports, BrowserStartsFromTheFirstRecipeAfterAReport) {
  for (const char* keys : {" PBS", " PBCI0\r\r", " PBCI-1\r\r", " PBCI9\r\r"}) {
    KostraRun run;
    put_two_ingredients(run);
    put_recipe(run, make_recipe(1, "CHILI", {{1, 12}, {2, 2}}, "CUP", 10));
    put_deleted_recipe(run, 2);
    put_recipe(run, make_recipe(3, "SOUP", {{1, 6}}, "PORTION", 4));
    run.run_keys(std::string(keys) + "RRB");
    EXPECT_TRUE(run.shows(1, 9, "RECIPE NUMBER: 1 ")) << keys << "\n" << run.screen().dump();
    EXPECT_TRUE(run.shows(1, 32, "NAME: CHILI")) << keys;
    EXPECT_EQ(run.state().recipe_browser.current_recipe, 1) << keys;
  }
}

// With no live recipe (none at all, or only deleted ones) the reports of all
// recipes reach the end of the file at once: the page is ejected (an empty
// page) and they say they are done.
TEST(RecipeReports, AllRecipesWithNoLiveRecipeEjectAnEmptyPage) {
  const char* const reports[] = {"S", "CAC", "CAP"};
  for (bool with_deleted : {false, true}) {
    for (const char* report : reports) {
      SCOPED_TRACE(std::string(report) + (with_deleted ? " with deleted recipes" : " with no recipe"));
      KostraRun run;
      put_two_ingredients(run);
      if (with_deleted) {
        put_deleted_recipe(run, 1);
        put_deleted_recipe(run, 2);
      }
      run.run_keys(std::string(" PB") + report);
      EXPECT_EQ(run.printers().memory().text(), "\f");
      EXPECT_TRUE(run.shows(19, 16, completed, bright)) << run.screen().dump();
      EXPECT_EQ(run.beeps(), 0);
    }
  }
}

// A summary page holds the heading and 47 recipe lines; a full last page is
// ejected once, with no empty page after it.
TEST(RecipeReports, SummaryPageBreaks) {
  for (int count : {47, 48}) {
    KostraRun run;
    put_two_ingredients(run);
    for (int n = 1; n <= count; ++n) put_recipe(run, make_recipe(n, "CHILI", {{1, 12}}, "CUP", 10));
    run.run_keys(" PBS");
    const std::vector<std::string> sheets = pages(run.printers().memory().text());
    ASSERT_EQ(sheets.size(), count == 47 ? 2u : 3u) << count;
    EXPECT_EQ(sheets.back(), "");
    EXPECT_EQ(lines_of(sheets[0]).size(), 9u + 47) << count;
    if (count == 48) {
      const std::vector<std::string> second = lines_of(sheets[1]);
      ASSERT_EQ(second.size(), 10u);
      EXPECT_EQ(second[4], "         BATCH RECIPE SUMMARY                REPORT DATE IS 12-10-91");
      // The first line of the page carries the dollar signs again.
      EXPECT_EQ(second[9], "     48  CHILI                        $2.0000 CUP           10.00 @  $0.2000");
    }
  }
}

// Recipe numbers of four digits keep their summary line whole.
TEST(RecipeReports, SummaryLineOfFourDigitRecipe) {
  KostraRun run;
  put_two_ingredients(run);
  std::vector<unsigned char> file;  // written at once: a record at a time is slow
  for (int n = 1; n <= 1000; ++n) {
    const store::Recipe r = make_recipe(n, "CHILI", {{1, 12}}, "CUP", 10);
    file.insert(file.end(), r.bytes.begin(), r.bytes.end());
  }
  run.folder().write_bytes("RECIPE2.DTA", file);
  run.run_keys(" PBS");
  const std::vector<std::string> sheets = pages(run.printers().memory().text());
  const std::vector<std::string> last = lines_of(sheets[sheets.size() - 2]);
  EXPECT_EQ(last.back(), "     1000CHILI                         2.0000 CUP           10.00 @   0.2000");
}

// Page breaks: 2 empty lines start a page; a recipe whose 13 + n lines would
// take the count above 59 goes to a new page.
TEST(RecipeReports, CompleteReportPageBreaks) {
  const struct {
    int lines;
    std::vector<int> recipes_per_page;
  } cases[] = {{19, {1, 1, 1}}, {5, {3, 1}}};  // 2 + 3 x 18 = 56; a fourth would make 74
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines a recipe");
    KostraRun run;
    put_two_ingredients(run);
    for (int n = 1; n <= 4; ++n)
      if (c.lines == 5 || n <= 3) put_recipe(run, recipe_of_lines(n, c.lines));
    run.run_keys(" PBCAP");
    const std::vector<std::string> sheets = pages(run.printers().memory().text());
    ASSERT_EQ(sheets.size(), c.recipes_per_page.size() + 1) << c.lines;
    for (std::size_t p = 0; p < c.recipes_per_page.size(); ++p) {
      EXPECT_EQ(sheets[p].rfind("\r\n\r\n\r\n              RECIPE NUMBER: ", 0), 0u) << c.lines << " page " << p;
      EXPECT_EQ(count_of(sheets[p], "RECIPE NUMBER:"), c.recipes_per_page[p]) << c.lines << " page " << p;
      EXPECT_EQ(static_cast<int>(lines_of(sheets[p]).size()), 2 + c.recipes_per_page[p] * (13 + c.lines));
    }
    EXPECT_EQ(sheets.back(), "");
  }
}

TEST(RecipeReports, CompleteReportContinuous) {
  KostraRun run;
  put_two_ingredients(run);
  for (int n = 1; n <= 3; ++n) put_recipe(run, recipe_of_lines(n, 19));
  run.run_keys(" PBcac");
  const std::string text = run.printers().memory().text();
  const std::vector<std::string> sheets = pages(text);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(lines_of(sheets[0]).size(), 3u * (13 + 19));
  // Each recipe: an empty line, its block, an empty line and 78 asterisks.
  EXPECT_EQ(sheets[0].rfind("\r\n              RECIPE NUMBER:  1 ", 0), 0u);
  EXPECT_EQ(count_of(text, "\r\n\r\n" + repeat(78, '*') + "\r\n"), 3);
  EXPECT_TRUE(run.shows(19, 16, completed, bright));
  EXPECT_EQ(run.text_at(12, 14, 16), repeat(16, ' '));  // the question is gone, the choices are back
  EXPECT_TRUE(run.shows(12, 30, "C -- COMPLETE Recipe", normal));
}

TEST(RecipeReports, ReturnKeysStepBack) {
  KostraRun run;
  run.run_keys(" PBCAr");
  EXPECT_TRUE(run.shows(12, 21, "All recipes or Individual recipe? (A / I)"));
  EXPECT_EQ(run.text_at(12, 62, 10), repeat(10, ' '));  // the longer question is gone
  KostraRun back;
  back.run_keys(" PBCArR");
  EXPECT_EQ(back.text_at(12, 20, 10), repeat(10, ' '));
  EXPECT_TRUE(back.shows(12, 30, "C -- COMPLETE Recipe", normal)) << back.screen().dump();
  EXPECT_TRUE(run.printers().memory().text().empty());
}

// The printer fails midway: the message on a cleared screen, the menu again,
// and the part printed stays.
TEST(RecipeReports, PrinterFailingMidway) {
  const char* const reports[] = {" PBS", " PBCAC", " PBCI1\r"};
  for (const char* keys : reports) {
    KostraRun run;
    put_two_ingredients(run);
    for (int n = 1; n <= 5; ++n) put_recipe(run, recipe_of_lines(n, 5));
    run.printers().fail_after(400);
    run.run_keys(keys);
    EXPECT_EQ(run.printers().memory().text().size(), 400u) << keys;
    EXPECT_EQ(run.beeps(), 1) << keys;
    EXPECT_TRUE(run.shows(19, 17, check_printer, bright)) << keys << "\n" << run.screen().dump();
    EXPECT_TRUE(run.shows(10, 23, "******** PRINT BATCH RECIPES ********", bright)) << keys;
    EXPECT_TRUE(run.shows(12, 30, "C -- COMPLETE Recipe", normal)) << keys;
    EXPECT_EQ(run.text_at(12, 1, 29), repeat(29, ' ')) << keys;  // the screen was cleared
  }
}

}  // namespace
