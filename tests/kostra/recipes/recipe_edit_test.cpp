// The recipe editor: the walk over the stored lines, adding lines, the three
// summary questions, abandon and save.
#include <gtest/gtest.h>

#include "tests/kostra/recipes/recipe_fixture.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using namespace recipe_tests;
using testing_support::make_recipe;

// Recipe 1: the worked example plus a third line of 6 of ingredient 1
// (line costs 2.0, 0.5 and 1.0; batch 3.5; 10 portions).
store::Recipe three_lines() { return make_recipe(1, "CHILI", {{1, 12.0f}, {2, 2.0f}, {1, 6.0f}}, "PORTION", 10.0f); }

// Puts the worked inventory and the given recipe into slot 1 of RECIPE2.DTA, then queues " BE",
// the keys that open the editor on that recipe. Nothing runs until run() or a Screens capture
// consumes the queued keys.
struct EditRun {
  KostraRun run;
  // Declared after run because members are built in declaration order and Screens is built from
  // run.
  Screens screens{run};
  explicit EditRun(const store::Recipe& r) {
    put_example_inventory(run.folder());
    run.folder().put("RECIPE2.DTA", 1, r);
    run.keys().type(" BE");
  }
  // Raw bytes of the whole recipe file, so a test can show that a save or an exit left every byte
  // as it was.
  std::vector<unsigned char> stored() { return run.folder().bytes_of("RECIPE2.DTA"); }
  // Decodes record 1, the only recipe these tests store through EditRun.
  store::Recipe recipe() { return run.folder().get<store::Recipe>("RECIPE2.DTA", 1); }
};

// N to the three summary questions (description, yield, name).
const std::string keep_summary = "NNN";

// The editor on the first line of a recipe: the heading, the line between
// its markers and the question, and nothing else; A marks bright white.
TEST(RecipeEdit, WholeScreenOfTheFirstLine) {
  EditRun e(three_lines());
  e.run.run();
  KostraRun& run = e.run;
  // Row 5 traces the first line: 12 TSP at 0.1667 each gives 12 × 0.1667 ≈ 2.0000. Only the
  // markers, the column headings and the question are bright.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "        EDIT RECIPE NUMBER: 1       NAME:  CHILI",
                                "",
                                "               QTY    MEASURE  PER MEAS.     COST            ITEM",
                                "              ------  -------  ---------   --------  --------------------",
                                "         --->  12.00  TSP     @  $0.1667 = $ 2.0000  CHILI POWDER         <---",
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
                                "              Would you like to change this item or quantity ? (Y/N)",
                            },
                        .colours =
                            {
                                "",
                                "",
                                "...............AAA....AAAAAAA..AAAAAAAAA.....AAAA............AAAA",
                                "..............AAAAAA..AAAAAAA..AAAAAAAAA...AAAAAAAA..AAAAAAAAAAAAAAAAAAAA",
                                ".........AAAA.............................................................AAAA",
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
                                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            },
                    }));
  // Reaching the editor must not beep.
  EXPECT_EQ(run.beeps(), 0);
}

TEST(RecipeEdit, KeepingEveryLineSavesTheSameRecord) {
  EditRun e(three_lines());
  std::vector<unsigned char> before = e.stored();
  // Each at_next_key capture holds the screen at the moment the program next waits for a key. The
  // keys typed between captures therefore decide which screen each capture records.
  const console::ScreenModel& first = e.screens.at_next_key();
  e.run.keys().type("NNN");
  const console::ScreenModel& add = e.screens.at_next_key();
  // N to the add question moves on to the summary.
  e.run.keys().type("N");
  const console::ScreenModel& summary = e.screens.at_next_key();
  e.run.keys().type(keep_summary);
  const console::ScreenModel& choice = e.screens.at_next_key();
  e.run.keys().type("S");
  e.run.run();

  EXPECT_TRUE(shows_on(first, 1, 9, "EDIT RECIPE NUMBER: 1 ")) << first.dump();
  EXPECT_TRUE(shows_on(first, 1, 37, "NAME:  CHILI"));
  EXPECT_TRUE(shows_on(first, 3, 23, "MEASURE", bright));
  EXPECT_TRUE(shows_on(first, 5, 10, "--->", bright));
  EXPECT_TRUE(shows_on(first, 5, 75, "<---", bright));
  // The first line shows dollar signs and the cost 12 × 0.1667 = 2.0000.
  EXPECT_TRUE(shows_on(first, 5, 15, " 12.00  TSP     @  $0.1667 = $ 2.0000  CHILI POWDER"));
  EXPECT_TRUE(
      shows_on(first, 24, 1, "              Would you like to change this item or quantity ? (Y/N)          ", bright));
  // Kept lines lose their marks; the list ends at line 4.
  EXPECT_TRUE(shows_on(add, 5, 10, "    "));
  EXPECT_TRUE(shows_on(add, 7, 15, "  6.00  TSP     @   0.1667 =   1.0000"));
  EXPECT_TRUE(shows_on(add, 24, 18, "Would you like to add another ingredient ? (Y/N)", bright)) << add.dump();

  EXPECT_TRUE(shows_on(summary, 8, 10, recipe_number(1))) << summary.dump();
  // The batch is 2.0 + 0.5 + 1.0 = 3.5.
  EXPECT_TRUE(shows_on(summary, 11, 20, "TOTAL BATCH COST:    $3.5000"));
  EXPECT_TRUE(shows_on(summary, 12, 41, "PORTION"));
  EXPECT_TRUE(shows_on(summary, 24, 10, "Would you like to change the description: \"PORTION\" ? (Y/N)", bright));

  EXPECT_TRUE(shows_on(choice, 13, 13, "PORTION (S) PER BATCH"));
  EXPECT_TRUE(shows_on(choice, 13, 36, ":    10.00"));
  EXPECT_TRUE(shows_on(choice, 14, 21, "PORTION COST"));
  // The portion cost is 3.5 / 10 portions = 0.35.
  EXPECT_TRUE(shows_on(choice, 14, 36, ":    $0.3500"));
  EXPECT_TRUE(shows_on(choice, 21, 55, "--------- SELECT ---------", bright));
  EXPECT_TRUE(shows_on(choice, 22, 58, "A -- ABANDON CHANGES", normal));
  EXPECT_TRUE(shows_on(choice, 23, 58, "S -- SAVE AS CHANGED", normal));

  // Saving a recipe with nothing changed rewrites identical bytes.
  EXPECT_EQ(e.stored(), before);
  // After the save the browser shows page 1 again.
  EXPECT_TRUE(e.run.shows(1, 9, recipe_number(1)));  // page 1 again
  EXPECT_EQ(e.run.beeps(), 0);
}

TEST(RecipeEdit, SummaryQuestionsShowTheStoredFigures) {
  EditRun e(three_lines());
  // Three kept lines, N to adding and N to the description lead to the yield question.
  e.run.keys().type("NNNNN");
  const console::ScreenModel& yield_question = e.screens.at_next_key();
  e.run.keys().type("N");
  const console::ScreenModel& name_question = e.screens.at_next_key();
  e.run.keys().type("N");
  e.run.run();
  EXPECT_TRUE(
      shows_on(yield_question, 24, 5, "Would you like to change the quantity of PORTION (S) per batch ? (Y/N)", bright))
      << yield_question.dump();
  EXPECT_TRUE(shows_on(name_question, 24, 3, "Would you like to change the recipe name: \"CHILI\" ? (Y /N)", bright))
      << name_question.dump();
}

TEST(RecipeEdit, PlusAtOnceKeepsTheIngredientWithANewQuantity) {
  EditRun e(three_lines());
  e.run.keys().type("NY");
  const console::ScreenModel& changing = e.screens.at_next_key();
  e.run.keys().type("+5\n");
  const console::ScreenModel& next_line = e.screens.at_next_key();
  e.run.keys().type("NN" + keep_summary + "S");
  e.run.run();
  EXPECT_TRUE(shows_on(changing, 6, 15, "       ")) << changing.dump();  // quantity blanked
  EXPECT_TRUE(shows_on(changing, 6, 43, "         "));                   // line cost blanked
  EXPECT_TRUE(shows_on(changing, 24, 9, "Scroll"));
  EXPECT_TRUE(shows_on(next_line, 6, 15, "  5.00  CUP     @   0.2500 =   1.2500")) << next_line.dump();
  EXPECT_TRUE(shows_on(next_line, 7, 10, "--->", bright));
  store::Recipe r = e.recipe();
  EXPECT_EQ(r.line_item(2), 2);
  EXPECT_EQ(r.line_qty(2), 5.0f);
  EXPECT_EQ(r.line_item(3), 1);
  EXPECT_EQ(r.line_qty(3), 6.0f);
}

TEST(RecipeEdit, ScrollThenPlusNamesAnotherIngredient) {
  EditRun e(three_lines());
  // Line 2 names ingredient 2; the up arrow wraps to ingredient 1.
  e.run.keys().type("NY<Up>+4\nNN" + keep_summary + "S");
  // Runs the whole queued sequence through to the save.
  e.run.run();
  store::Recipe r = e.recipe();
  EXPECT_EQ(r.line_item(2), 1);
  EXPECT_EQ(r.line_qty(2), 4.0f);
  EXPECT_EQ(r.line_item(3), 1);
  // The scroll leaves the run-wide current ingredient on 1, where the pointer row stopped.
  EXPECT_EQ(e.run.state().inventory_browser.current_ingredient, 1);
}

TEST(RecipeEdit, DoneWhileChangingALineDropsItAndTheRest) {
  EditRun e(three_lines());
  e.run.keys().type("NYD");
  const console::ScreenModel& summary = e.screens.at_next_key();
  e.run.keys().type(keep_summary + "S");
  e.run.run();
  EXPECT_TRUE(shows_on(summary, 11, 37, "    $2.0000")) << summary.dump();
  store::Recipe r = e.recipe();
  EXPECT_EQ(store::recipe_line_count(r), 1);
  // Every slot after the first, up to the nineteenth, must come back as item 0 and quantity 0.
  for (int k = 2; k <= 19; ++k) {
    EXPECT_EQ(r.line_item(k), 0) << k;
    EXPECT_EQ(r.line_qty(k), 0.0f) << k;
  }
}

TEST(RecipeEdit, AddedLineGoesAfterTheList) {
  EditRun e(three_lines());
  // Keeping all three lines and answering Y to the add question opens a pointer row after them.
  e.run.keys().type("NNNY");
  const console::ScreenModel& pointer = e.screens.at_next_key();
  // F2 finds ingredient 2, +8 uses it with quantity 8, and N declines another line.
  e.run.keys().type("F2\n+8\nN" + keep_summary + "S");
  e.run.run();
  EXPECT_TRUE(shows_on(pointer, 8, 10, "--->", bright)) << pointer.dump();
  EXPECT_TRUE(shows_on(pointer, 24, 9, "Scroll"));  // the question gave way to the select line
  store::Recipe r = e.recipe();
  EXPECT_EQ(store::recipe_line_count(r), 4);
  EXPECT_EQ(r.line_item(4), 2);
  EXPECT_EQ(r.line_qty(4), 8.0f);
}

// Every way out but S writes nothing; the browser then shows page 1 of the
// recipe as the file holds it.
struct UnsavedEnding {
  // Becomes the instance name, so each name must be unique and made of characters gtest accepts in
  // a test name.
  const char* name;
  // Typed after the opening keys of EditRun.
  const char* keys;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const UnsavedEnding& c, std::ostream* os) { *os << c.name; }

class RecipeEditUnsaved : public testing::TestWithParam<UnsavedEnding> {};

TEST_P(RecipeEditUnsaved, LeavesTheRecipeAsItWas) {
  EditRun e(three_lines());
  std::vector<unsigned char> before = e.stored();
  e.run.keys().type(GetParam().keys);
  e.run.run();
  EXPECT_EQ(e.stored(), before);
  // These checks read the browser, not the editor: its heading puts "NAME: " with one space at
  // column 32.
  EXPECT_TRUE(e.run.shows(1, 9, recipe_number(1))) << e.run.screen().dump();
  EXPECT_TRUE(e.run.shows(1, 32, "NAME: CHILI"));
  EXPECT_TRUE(e.run.shows(5, 15, " 12.00  TSP"));
  EXPECT_TRUE(e.run.shows(7, 15, "  6.00  TSP"));
  EXPECT_TRUE(e.run.shows(24, 7, "Scroll"));
  EXPECT_EQ(e.run.beeps(), 0);
}

// The last argument names each instance after the name field of its case.
INSTANTIATE_TEST_SUITE_P(RecipeEdit, RecipeEditUnsaved,
                         testing::Values(
                             // Line 1, the description, the yield and the name changed, then abandoned.
                             UnsavedEnding{"Abandon",
                                           "Y+1\nNNN"
                                           "Y1"
                                           "Y3\n"
                                           "YNEW NAME\n"
                                           "A"},
                             // Cancel while line 2 is being changed, after line 1 got a new quantity.
                             UnsavedEnding{"CancelWhileChangingALine", "Y+1\nYC"},
                             // Cancel on the pointer row of an added line.
                             UnsavedEnding{"CancelAnAddedLine",
                                           "NNNY<Up>"
                                           "C"},
                             // C of the description menu.
                             UnsavedEnding{"CancelInTheDescriptionMenu", "NNNNYC"}),
                         [](const testing::TestParamInfo<UnsavedEnding>& i) { return std::string(i.param.name); });

TEST(RecipeEdit, ScrollWithoutAUsableIngredientShowsTheRecipeAgain) {
  KostraRun run;
  // The line names an ingredient that is no longer live, and no other is.
  run.folder().put("INV.DTA", 1, testing_support::make_ingredient(999, "GONE", 1.0f, 1.0f, 1.0f));
  // The recipe's only line names ingredient 1, and no record for ingredient 1 is put.
  run.folder().put("RECIPE2.DTA", 1, make_recipe(1, "CHILI", {{1, 12.0f}}, "PORTION", 10.0f));
  std::vector<unsigned char> before = run.folder().bytes_of("RECIPE2.DTA");
  run.run_keys(" BEY<Up>");
  // Nothing is written.
  EXPECT_EQ(run.folder().bytes_of("RECIPE2.DTA"), before);
  // The browser, not the new-ingredient entry.
  EXPECT_TRUE(run.shows(1, 9, recipe_number(1))) << run.screen().dump();
  EXPECT_TRUE(run.shows(24, 7, "Scroll"));
}

TEST(RecipeEdit, ChangedSummaryFieldsAreSaved) {
  EditRun e(three_lines());
  // Three kept lines and N to adding, then Y and E to type the description "FL OUNCES".
  e.run.keys().type(
      "NNNN"
      "YEFL OUNCES\n");
  const console::ScreenModel& yield_question = e.screens.at_next_key();
  // Y7 sets the yield to 7.
  e.run.keys().type("Y7\n");
  const console::ScreenModel& name_question = e.screens.at_next_key();
  // Y followed by a bare Enter gives an empty name.
  e.run.keys().type("Y\n");
  e.run.keys().type("S");
  e.run.run();
  EXPECT_TRUE(shows_on(yield_question, 12, 41, "FL OUNCES")) << yield_question.dump();
  // The per-batch label uses the first seven characters, "FL OUNC", while row 12 shows the typed
  // text whole.
  EXPECT_TRUE(shows_on(yield_question, 13, 13, "FL OUNC (S) PER BATCH"));
  EXPECT_TRUE(shows_on(name_question, 13, 39, "   7.00")) << name_question.dump();
  EXPECT_TRUE(shows_on(name_question, 14, 21, "FL OUNC COST"));
  // 3.5 / 7 = 0.5 per unit.
  EXPECT_TRUE(shows_on(name_question, 14, 39, "  $0.5000"));
  store::Recipe r = e.recipe();
  EXPECT_EQ(r.use_unit(), "FL OUNC");
  EXPECT_EQ(r.yield(), 7.0f);
  EXPECT_EQ(r.name(), std::string(25, ' '));  // an empty line gives a blank name
  // The record number stays 1001, slot 1 plus 1000.
  EXPECT_EQ(r.number(), 1001);
}

TEST(RecipeEdit, RecipeWithoutLinesAsksAtOnceToAdd) {
  EditRun e(make_recipe(1, "EMPTY", {}, "CUP", 1.0f));
  const console::ScreenModel& first = e.screens.at_next_key();
  // x is neither Y nor N, so it is refused with one beep.
  e.run.keys().type("x");
  e.run.run();
  EXPECT_TRUE(shows_on(first, 24, 18, "Would you like to add another ingredient ? (Y/N)", bright)) << first.dump();
  EXPECT_EQ(e.run.beeps(), 1);
}

TEST(RecipeEdit, NineteenKeptLinesGoStraightToTheSummary) {
  // 19 lines of ingredient 2 at quantity 1, filling every line slot.
  std::vector<std::pair<int, float>> lines(19, {2, 1.0f});
  EditRun e(make_recipe(1, "FULL", lines, "CUP", 1.0f));
  e.run.keys().type(std::string(19, 'N'));
  const console::ScreenModel& summary = e.screens.at_next_key();
  e.run.keys().type("N");
  e.run.run();
  // 19 × 0.25 = 4.75. With no free line left, no add question is asked.
  EXPECT_TRUE(shows_on(summary, 11, 37, "    $4.7500")) << summary.dump();
  EXPECT_TRUE(shows_on(summary, 24, 10, "Would you like to change the description"));
}

TEST(RecipeEdit, FailedSaveIsReportedAndTheChoiceStays) {
  EditRun e(three_lines());
  std::vector<unsigned char> before = e.stored();
  // Every write fails with the code the callback returns, so the save cannot reach the file.
  testing_support::fail_writes(e.run.state().files, [](const std::string&, std::size_t) { return 28; });
  e.run.keys().type("YD" + keep_summary + "S");
  const console::ScreenModel& notice = e.screens.at_next_key();
  // A space dismisses the notice.
  e.run.keys().type(" ");
  e.run.run();
  EXPECT_NE(notice.row_text(25).find("NOTHING WAS SAVED"), std::string::npos) << notice.dump();
  // The save choice is offered again.
  EXPECT_TRUE(e.run.shows(23, 58, "S -- SAVE AS CHANGED"));
  EXPECT_EQ(e.stored(), before);
}

}  // namespace
