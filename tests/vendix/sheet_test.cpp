// The mix sheet: heading, mix entry mode (scrolling, department filter,
// quantity entry, totals, overflow alert, Done, Cancel) and mix listing mode
// (valued and flagged lines, pages of fifteen, the summary).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/vendix_run.h"
#include "tests/support/fault_env.h"
#include "tests/support/screen_expect.h"

namespace {

using testing_support::make_ingredient;
using testing_support::VendixRun;

// Colour codes compared against screen cells: bright for headings and key letters, normal for
// plain text, blink for prompts and alerts.
constexpr int bright = 15, normal = 7, blink = 31;

// Builds a run of n copies of c, used to compare padded rows and blank rows.
std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// Arrow key names as run_keys takes them inside a key string.
const std::string up = "<Up>", down = "<Down>";

// The item of the examples: 4.25 a plate, food cost 1.375 (11.00 a case of
// one pack giving 8 portions, one portion a plate).
void put_hamburger(VendixRun& run, int number = 1, const std::string& dept = "") {
  // One case at 11.00 holds one pack of 8 portions, so a portion costs 11.00 / 8 = 1.375; the menu
  // item uses one portion a plate, giving a food cost of 1.375 against a price of 4.25.
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF PATTY", 11.0f, 1, 8, "PORTION"));
  run.put_menu_item(number, "HAMBURGER PLATE", 4.25f, {{1, 1.0f}}, dept);
}

// Twelve plates: revenue 12 × 4.25 = 51.00, food cost 12 × 1.375 = 16.500, gross profit 51.00 −
// 16.500 = 34.500.
const std::string hamburger_row = "    12 HAMBURGER PLATE            4.25  1.375      51.00      16.500      34.500";

void expect_heading(const VendixRun& run, const std::string& name) {
  // The name starts at column 22 and is padded to twelve columns, so the Unit heading keeps its
  // place for any name of up to twelve characters.
  EXPECT_EQ(run.row(1), "      Current File = " + name + repeat(12 - static_cast<int>(name.size()), ' ') +
                            "Unit   Unit    Total       Total       Total   ");
  EXPECT_TRUE(run.shows(1, 22, name, bright));
  EXPECT_EQ(run.row(2), repeat(33, ' ') + "Sales  Food    Sales        Food       Gross   ");
  EXPECT_EQ(run.row(3), " Qty        Menu Item Name        Rev   Cost   Revenue       Cost      Profit   ");
  EXPECT_EQ(run.row(4), "------ ------------------------- ----- ------ ---------- ----------- -----------");
  // Only the first cell of each dashed group and the last column are checked bright.
  for (int col : {1, 8, 34, 40, 47, 58, 70, 80}) EXPECT_EQ(run.screen().at(4, col).colour, bright) << col;
}

TEST(MixEntry, NewFileShowsTheHeadingAndTheKeyLine) {
  VendixRun run;
  // F opens the file prompt, and JUNE plus Enter names a mix file that does not exist yet, so
  // entry starts with no lines.
  run.run_keys("FJUNE\n");
  expect_heading(run, "JUNE");
  EXPECT_TRUE(run.shows(21, 1, repeat(80, '-'), bright));
  EXPECT_TRUE(run.shows(22, 35, "$ TOTALS =", normal));
  EXPECT_TRUE(run.shows(23, 1, repeat(80, '-'), bright));
  EXPECT_EQ(run.row(24),
            repeat(10, ' ') + "\x18\x19 Scroll     + Use      Done      Cancel      Select = ALL" + repeat(11, ' '));
  // The bright cells are the key letters of the key line: the two arrows, +, D, C and S.
  for (int col : {11, 12, 25, 36, 46, 58}) EXPECT_EQ(run.screen().at(24, col).colour, bright) << col;
  // The whole screen at once: the heading rule of row 4 and the rules of rows 21 and 23 are
  // bright, the file name on row 1 is bright, and the key line brightens only its key letters.
  EXPECT_TRUE(testing_support::screen_matches(
      run.screen(), {
                        .rows =
                            {
                                "      Current File = JUNE        Unit   Unit    Total       Total       Total",
                                "                                 Sales  Food    Sales        Food       Gross",
                                " Qty        Menu Item Name        Rev   Cost   Revenue       Cost      Profit",
                                "------ ------------------------- ----- ------ ---------- ----------- -----------",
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
                                "--------------------------------------------------------------------------------",
                                "                                  $ TOTALS =",
                                "--------------------------------------------------------------------------------",
                                "          ↑↓ Scroll     + Use      Done      Cancel      Select = ALL",
                            },
                        .colours =
                            {
                                ".....................AAAA",
                                "",
                                "",
                                "AAAAAA.AAAAAAAAAAAAAAAAAAAAAAAAA.AAAAA.AAAAAA.AAAAAAAAAA.AAAAAAAAAAA.AAAAAAAAAAA",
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
                                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                "",
                                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                "..........AA............A..........A.........A...........A",
                            },
                    }));
  // The word after a key letter keeps the normal colour.
  EXPECT_TRUE(run.shows(24, 14, "Scroll", normal));
}

TEST(MixEntry, TwelveHamburgerPlatesAsInTheExample) {
  VendixRun run;
  put_hamburger(run);
  // With only item 1 on file, Up lands on it; + then takes 12, and Enter records the line.
  run.run_keys("FJUNE\n" + up + "+12\n");
  EXPECT_EQ(run.row(5), hamburger_row);
  // The totals row adds the line count to the totals of hamburger_row.
  EXPECT_EQ(run.row(22), "             LINE COUNT =  1      $ TOTALS =       51.00      16.500      34.500");
  EXPECT_EQ(run.text_at(24, 11, 2), "\x18\x19");  // the key line is back
  EXPECT_EQ(run.beeps(), 0);
  // The line on disk keeps the quantity, the menu number and the name padded to 25 characters.
  auto lines = run.mix_lines("JUNE.MIX");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].qty(), 12.0f);
  EXPECT_EQ(lines[0].menu_no(), 1);
  EXPECT_EQ(lines[0].menu_name(), "HAMBURGER PLATE          ");
}

TEST(MixEntry, QuantityEntryShowsItsPromptInPlaceOfTheKeyLine) {
  VendixRun run;
  put_hamburger(run);
  // Stops right after +, so the screen still shows the quantity prompt waiting.
  run.run_keys("FJUNE\n" + up + "+");
  EXPECT_EQ(run.row(24), repeat(80, ' '));
  EXPECT_TRUE(run.shows(22, 1, "\x18 Enter Qty", blink));
  // The cursor waits at the start of the candidate's row for the quantity.
  EXPECT_EQ(run.screen().row, 5);
  EXPECT_EQ(run.screen().col, 1);
}

TEST(MixEntry, PlusNeedsAnArrowFirstAndAgainAfterEachEntry) {
  VendixRun run;
  put_hamburger(run);
  // The first + comes before any arrow and the last right after an entry; each beeps, and only the
  // middle entry writes a line.
  run.run_keys("FJUNE\n+" + up + "+1\n+");
  EXPECT_EQ(run.beeps(), 2);
  EXPECT_EQ(run.mix_lines("JUNE.MIX").size(), 1u);
}

TEST(MixEntry, FractionalQuantityIsShownWholeButValuedAsTyped) {
  VendixRun run;
  put_hamburger(run);
  // 2.4 plates show as 2 in the Qty column, while revenue uses 2.4 × 4.25 = 10.20.
  run.run_keys("FJUNE\n" + up + "+2.4\n");
  EXPECT_EQ(run.text_at(5, 1, 6), "     2");
  EXPECT_EQ(run.text_at(5, 47, 10), "     10.20");
}

TEST(MixEntry, RefusedQuantityIsAskedAgainOnTheSameRow) {
  VendixRun run;
  put_hamburger(run);
  // abc is refused, and the same row asks again, where 12 is accepted.
  run.run_keys("FJUNE\n" + up + "+abc\n12\n");
  EXPECT_EQ(run.row(5), hamburger_row);
  // Row 6 is blank: the refusal message below the row is gone once the entry is accepted.
  EXPECT_EQ(run.row(6), repeat(80, ' '));
  EXPECT_EQ(run.mix_lines("JUNE.MIX").size(), 1u);
}

TEST(MixEntry, SixteenthEntryScrollsTheLineWindow) {
  VendixRun run;
  put_hamburger(run);
  std::string keys = "FJUNE\n";
  // Sixteen entries with quantities 1 to 16, each after its own Up.
  for (int k = 1; k <= 16; ++k) keys += up + "+" + std::to_string(k) + "\n";
  run.run_keys(keys);
  EXPECT_EQ(run.text_at(5, 1, 22), "     2 HAMBURGER PLATE");  // the first line is gone
  EXPECT_EQ(run.text_at(19, 1, 22), "    16 HAMBURGER PLATE");
  // Row 20 stays blank below the window, and the heading and the rule above the totals are
  // untouched by the scroll.
  EXPECT_EQ(run.row(20), repeat(80, ' '));
  expect_heading(run, "JUNE");
  EXPECT_TRUE(run.shows(21, 1, repeat(80, '-'), bright));
  EXPECT_TRUE(run.shows(22, 14, "LINE COUNT =  16 "));
  EXPECT_EQ(run.mix_lines("JUNE.MIX").size(), 16u);

  // The seventeenth candidate stands on row 20 until its Enter.
  VendixRun more;
  put_hamburger(more);
  // Ends on the Up of a seventeenth entry, so only the candidate's name is on row 20 and its Qty
  // column is still blank.
  more.run_keys(keys + up);
  EXPECT_EQ(more.text_at(20, 8, 15), "HAMBURGER PLATE");
  EXPECT_EQ(more.text_at(20, 1, 6), repeat(6, ' '));
}

// The 16th entry on the window's last row, refused once: "Redo from start"
// goes on the line below inside the line window (which scrolls for it), never
// over the dashed rule of row 21, and the line still ends on row 19 with its
// figures, the window scrolled once as for any 16th line.
TEST(MixEntry, RefusedQuantityOnTheLastRowStaysInsideTheLineWindow) {
  VendixRun run;
  put_hamburger(run);
  std::string keys = "FJUNE\n";
  for (int k = 1; k <= 15; ++k) keys += up + "+" + std::to_string(k) + "\n";
  // The sixteenth candidate sits on row 20, just below the window, and gets a refused quantity.
  keys += up + "+abc\n";
  run.run_keys(keys);
  EXPECT_TRUE(run.shows(20, 1, "Redo from start")) << run.screen().dump();
  EXPECT_TRUE(run.shows(21, 1, repeat(80, '-'), bright));
  EXPECT_EQ(run.text_at(19, 8, 15), "HAMBURGER PLATE") << "the entry went up with the window";
  EXPECT_EQ(run.text_at(5, 1, 22), "     2 HAMBURGER PLATE");

  VendixRun entered;
  put_hamburger(entered);
  // Entering 16 completes the line on row 19: 16 × 4.25 = 68.00.
  entered.run_keys(keys + "16\n");
  EXPECT_EQ(entered.text_at(19, 1, 22), "    16 HAMBURGER PLATE");
  EXPECT_EQ(entered.text_at(19, 47, 10), "     68.00");
  EXPECT_EQ(entered.text_at(5, 1, 22), "     2 HAMBURGER PLATE");
  // Row 20 is cleared of the message, and sixteen lines are counted and on disk.
  EXPECT_EQ(entered.row(20), repeat(80, ' '));
  EXPECT_TRUE(entered.shows(21, 1, repeat(80, '-'), bright));
  EXPECT_TRUE(entered.shows(22, 14, "LINE COUNT =  16 "));
  EXPECT_EQ(entered.mix_lines("JUNE.MIX").size(), 16u);
}

// Refused on a row above the last: the message on the row below, then gone.
TEST(MixEntry, RefusedQuantityMidWindowShowsTheMessageBelow) {
  VendixRun run;
  put_hamburger(run);
  // The first line sits on row 5 and the second candidate on row 6, so its refusal shows on row 7.
  const std::string keys = "FJUNE\n" + up + "+12\n" + up + "+x\n";
  run.run_keys(keys);
  EXPECT_TRUE(run.shows(7, 1, "Redo from start"));
  EXPECT_EQ(run.row(5), hamburger_row);

  VendixRun entered;
  put_hamburger(entered);
  entered.run_keys(keys + "12\n");
  EXPECT_EQ(entered.row(6), hamburger_row);
  // Once the second quantity is accepted, row 7 is blank again.
  EXPECT_EQ(entered.row(7), repeat(80, ' '));
}

TEST(MixEntry, ZeroAndNegativeQuantitiesAreWrittenAndCounted) {
  struct Case {
    const char* qty;
    const char* row;
    const char* totals;
  } cases[] = {
      {"0", "     0 HAMBURGER PLATE            4.25  1.375       0.00       0.000       0.000",
       "             LINE COUNT =  2      $ TOTALS =       51.00      16.500      34.500"},
      {"-2", "    -2 HAMBURGER PLATE            4.25  1.375      -8.50      -2.750      -5.750",
       "             LINE COUNT =  2      $ TOTALS =       42.50      13.750      28.750"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "quantity " << c.qty);
    VendixRun run;
    put_hamburger(run);
    // Each case follows a first line of 12; Down brings back the single item for a second line on
    // row 6. For -2: revenue −2 × 4.25 = −8.50, food cost −2 × 1.375 = −2.750, gross −5.750, so
    // the totals fall to 42.50, 13.750 and 28.750.
    run.run_keys("FJUNE\n" + up + "+12\n" + down + "+" + c.qty + "\n");
    EXPECT_EQ(run.row(6), c.row) << c.qty;
    EXPECT_EQ(run.row(22), c.totals) << c.qty;
    EXPECT_EQ(run.mix_lines("JUNE.MIX").size(), 2u) << c.qty;
  }
}

TEST(MixEntry, ItemFoodCostGoesThroughBatchRecipes) {
  // Two portions of a sauce batch: 4 beef portions (1.375 each) and a line
  // whose ingredient has a pack count of 0, which adds nothing.
  struct Case {
    float recipe_yield;
    const char* row;
  } cases[] = {
      {2.0f, "     1 PLATE WITH SAUCE           6.00  5.500       6.00       5.500       0.500"},
      {0.0f, "     1 PLATE WITH SAUCE           6.00  0.000       6.00       0.000       6.000"},
  };
  // With yield 2 the batch of 4 × 1.375 = 5.500 costs 2.750 a portion, two portions cost 5.500,
  // and 6.00 − 5.500 leaves 0.500; with yield 0 the food cost is 0.000 and the whole 6.00 is
  // profit.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "recipe yield " << c.recipe_yield);
    VendixRun run;
    run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF PATTY", 11.0f, 1, 8, "PORTION"));
    run.folder().put("INV.DTA", 2, make_ingredient(2, "SPICE", 3.0f, 0, 8, "PINCH"));
    run.folder().put("RECIPE2.DTA", 1,
                     testing_support::make_recipe(1, "SAUCE", {{1, 4.0f}, {2, 5.0f}}, "PORTION", c.recipe_yield));
    // The item's only line is quantity 2 of number 1001, and the expected rows value that quantity
    // through the SAUCE batch.
    run.put_menu_item(1, "PLATE WITH SAUCE", 6.0f, {{1001, 2.0f}});
    run.run_keys("FJUNE\n" + down + "+1\n");
    EXPECT_EQ(run.row(5), c.row) << c.recipe_yield;
  }
}

TEST(MixEntry, OverflowAlertWhenARevenueOrFoodCostTotalPassesTheLimit) {
  struct Case {
    float price, cost_per_plate;
    const char* qty;
    bool alert;
  } cases[] = {
      {0.5f, 0.0f, "1999999", false},   // revenue 999999.5
      {10.0f, 0.0f, "100000", true},    // revenue one million
      {0.0f, 10.0f, "100000", true},    // food cost one million
      {-10.0f, 0.0f, "100000", false},  // only the gross profit is large: never tested
  };
  // The limit lies between the first two revenues: 0.5 × 1999999 = 999999.5 raises no alert, while
  // 10 × 100000 = 1000000 does. The third case reaches the same million through a food cost of 10
  // a plate, from one pack of one portion at 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << ", cost " << c.cost_per_plate << ", quantity " << c.qty);
    VendixRun run;
    run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF", c.cost_per_plate, 1, 1));
    run.put_menu_item(1, "PLATE", c.price, {{1, 1.0f}});
    run.run_keys("FJUNE\n" + up + "+" + c.qty + "\n");
    // The alert blinks on row 21, in place of the rule, and comes with one beep.
    const bool alert = run.shows(21, 15, "   ERROR, MATH OVERFLOW OF DISPLAY FIELD, PRESS C   ", blink);
    EXPECT_EQ(alert, c.alert) << c.qty << " at " << c.price;
    EXPECT_EQ(run.beeps(), c.alert ? 1 : 0);
    EXPECT_EQ(run.mix_lines("JUNE.MIX").size(), 1u);  // the entry counts either way
  }
}

TEST(MixEntry, FailedAppendIsNeverShownAsEntered) {
  VendixRun run;
  put_hamburger(run);
  int writes = 0;
  // The callback counts writes on the mix file and returns a non-zero code for the second only, so
  // the line of 12 is written and the line of 5 is not.
  testing_support::fail_writes(run.state().mix,
                               [&](const std::string&, std::size_t) { return ++writes == 2 ? 28 : 0; });
  run.run_keys("FJUNE\n" + up + "+12\n" + up + "+5\n");
  EXPECT_EQ(run.beeps(), 1);
  // The disk failed, not the name: the message says so in the same place.
  EXPECT_TRUE(run.shows(24, 4, "The disk could not be read or written.  Nothing was saved.  Press any key.", bright));
  // The count and the totals still hold only the first line.
  EXPECT_TRUE(run.shows(22, 14, "LINE COUNT =  1 "));
  EXPECT_TRUE(run.shows(22, 47, "     51.00      16.500      34.500"));
  EXPECT_EQ(run.text_at(6, 1, 6), "5     ");  // as typed, not as an entered line
  EXPECT_EQ(run.text_at(6, 47, 34), repeat(34, ' '));
  EXPECT_EQ(run.mix_lines("JUNE.MIX").size(), 1u);
  // The mix file is left closed after the failure.
  EXPECT_FALSE(run.state().mix.is_open());
}

TEST(MixEntry, NextFileAfterAFailedAppendStartsAtItsFirstLine) {
  VendixRun run;
  put_hamburger(run);
  int writes = 0;
  testing_support::fail_writes(run.state().mix,
                               [&](const std::string&, std::size_t) { return ++writes == 2 ? 28 : 0; });
  // The second line of JUNE cannot be written; after the message, MAY is opened.
  run.run_keys("FJUNE\n" + up + "+12\n" + up + "+5\n MAY\n" + up + "+7\n");
  // MAY.MIX holds exactly the one line entered for it.
  const auto lines = run.mix_lines("MAY.MIX");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].qty(), 7.0f);
  EXPECT_EQ(lines[0].menu_no(), 1);
}

// Items 1 to 4, item 3 deleted.
void put_items_with_a_gap(VendixRun& run) {
  // All four items cost 1.00; record 3 is then replaced by one whose number is 999, which is what
  // marks it deleted in these tests.
  for (int n = 1; n <= 4; ++n) run.put_menu_item(n, "ITEM " + std::to_string(n), 1.0f);
  store::MenuItem gone = testing_support::make_menu_item(3, "ITEM 3", {}, 1, 0, 0);
  gone.set_number(999);
  run.folder().put("MENU2.DTA", 3, gone);
}

TEST(MixEntry, ScrollingSkipsDeletedItemsAndWrapsAround) {
  // From the start value 1: up shows 2, then 4 (3 is deleted), then wraps to 1;
  // down goes on from the last live item.
  struct Step {
    std::string keys;
    const char* shown;
  } steps[] = {{up, "ITEM 2"},          {up + up, "ITEM 4"},        {up + up + up, "ITEM 1"}, {down, "ITEM 4"},
               {down + down, "ITEM 2"}, {up + up + down, "ITEM 2"}, {up + down, "ITEM 1"}};
  // Each step starts a fresh run, so every key string starts from item 1.
  for (const Step& step : steps) {
    // Reports the step's position in the table, counting from 1.
    SCOPED_TRACE(testing::Message() << "step " << &step - steps + 1);
    VendixRun run;
    put_items_with_a_gap(run);
    run.run_keys("FJUNE\n" + step.keys);
    EXPECT_EQ(run.text_at(5, 8, 6), step.shown) << step.keys.size();
    EXPECT_EQ(run.beeps(), 0);
  }
}

// Departments GRILL, SALADS, DRINKS, ...; BURGER and STEAK in GRILL, COLA in DRINKS.
void put_departments(VendixRun& run) {
  // Six named departments in record 1 of DEPART.DTA; SALADS and the last three hold no items.
  store::MenuDepartments depts;
  const char* names[] = {"GRILL", "SALADS", "DRINKS", "DESSERTS", "SIDES", "BREAKFAST"};
  for (int k = 1; k <= 6; ++k) depts.set_name(k, names[k - 1]);
  run.folder().put("DEPART.DTA", 1, depts);
  run.put_menu_item(1, "BURGER", 4.0f, {}, "GRILL");
  run.put_menu_item(2, "COLA", 1.0f, {}, "DRINKS");
  run.put_menu_item(3, "STEAK", 9.0f, {}, "GRILL");
}

TEST(MixEntry, DepartmentFilterSteppingAndSearchFailure) {
  // S takes department 1; the next scroll goes to the next GRILL item.
  VendixRun run;
  put_departments(run);
  // Up goes from BURGER to COLA, S then picks GRILL, and the next Up skips forward to the next
  // GRILL item.
  run.run_keys("FJUNE\n" + up + "S" + up);
  EXPECT_TRUE(run.shows(24, 67, "GRILL     "));
  EXPECT_EQ(run.text_at(5, 8, 5), "STEAK");

  // Seven presses go round to "ALL".
  VendixRun round;
  put_departments(round);
  // Six presses walk through the six departments, and the seventh wraps back to ALL without a
  // beep.
  round.run_keys("FJUNE\nSSSSSSS");
  EXPECT_EQ(round.text_at(24, 67, 11), "ALL        ");
  EXPECT_EQ(round.beeps(), 0);

  // SALADS holds nothing: the scan beeps, falls back to "ALL", the candidate stays.
  VendixRun none;
  put_departments(none);
  // Up goes to COLA, S twice reaches SALADS, and then Up finds no SALADS item.
  none.run_keys("FJUNE\n" + up + "SS" + up);
  EXPECT_EQ(none.beeps(), 1);
  EXPECT_EQ(none.text_at(24, 67, 11), "ALL        ");
  EXPECT_EQ(none.text_at(5, 8, 4), "COLA");
  // The fallback also sets the cursor state: the filter is ALL at step 1, and the current item is
  // still 2.
  EXPECT_EQ(none.state().cursors.dept_filter, "ALL");
  EXPECT_EQ(none.state().cursors.dept_step, 1);
  EXPECT_EQ(none.state().cursors.current_menu_item, 2);
}

TEST(MixEntry, CancelDeletesTheFileAndRestarts) {
  VendixRun run;
  put_hamburger(run);
  // C comes after two entries, so the file is deleted with lines in it, and the menu cursor goes
  // back to item 1.
  run.run_keys("FJUNE\n" + up + "+12\n" + up + "+3\nC");
  EXPECT_FALSE(run.folder().exists("JUNE.MIX"));
  EXPECT_TRUE(run.shows(12, 29, "F -- Select a VENDIX File"));
  EXPECT_EQ(run.state().cursors.current_menu_item, 1);
}

TEST(MixEntry, DoneListsTheLinesEnteredAndAnEmptyFileGoesBackToEntry) {
  VendixRun run;
  put_hamburger(run);
  // D after one entry lists it on row 5 with the same totals, and the listing's key line appears
  // on row 24.
  run.run_keys("FJUNE\n" + up + "+12\nD");
  EXPECT_EQ(run.row(5), hamburger_row);
  EXPECT_EQ(run.row(22), "             LINE COUNT =  1      $ TOTALS =       51.00      16.500      34.500");
  EXPECT_EQ(run.row(24), repeat(17, ' ') + "1st page      Delete      Return      Print" + repeat(20, ' '));

  VendixRun empty;
  // An empty file still reaches the summary, with a count of 0 and zero totals.
  empty.run_keys("FJUNE\nD");
  EXPECT_TRUE(empty.shows(22, 14, "LINE COUNT =  0 "));
  EXPECT_TRUE(empty.shows(22, 47, "      0.00       0.000       0.000"));
  EXPECT_TRUE(empty.shows(24, 18, "1st page"));

  VendixRun back;
  // From that empty summary, 1 returns to entry, whose key line ends with Select = ALL.
  back.run_keys("FJUNE\nD1");
  EXPECT_TRUE(back.shows(24, 59, "elect = ALL"));
}

// ------------------------------------------------------------ mix listing

void put_lines(VendixRun& run, int count) {
  // Lines of quantity 1 up to count, all for menu item 1, written straight into JUNE.MIX.
  std::vector<VendixRun::Line> lines;
  for (int k = 1; k <= count; ++k) lines.push_back({static_cast<float>(k), 1, "HAMBURGER PLATE"});
  run.put_mix("JUNE.MIX", lines);
}

TEST(MixListing, FifteenLinesAPageThenAPause) {
  // Fifteen lines fill exactly one page; sixteen need a second.
  for (int count : {15, 16}) {
    VendixRun run;
    put_hamburger(run);
    put_lines(run, count);
    run.run_keys("FJUNE\n");
    EXPECT_EQ(run.text_at(5, 1, 22), "     1 HAMBURGER PLATE") << count;
    EXPECT_EQ(run.text_at(19, 1, 22), "    15 HAMBURGER PLATE") << count;
    EXPECT_EQ(run.row(20), repeat(80, ' ')) << count;
    EXPECT_TRUE(run.shows(23, 28, "PRESS ANY KEY TO CONTINUE", bright)) << count;
    EXPECT_EQ(run.row(24), repeat(80, ' ')) << count;

    VendixRun next;
    put_hamburger(next);
    put_lines(next, count);
    next.run_keys("FJUNE\n ");
    if (count == 16) {
      EXPECT_EQ(next.text_at(5, 1, 22), "    16 HAMBURGER PLATE");
    } else {
      EXPECT_EQ(next.row(5), repeat(80, ' '));
    }
    for (int row = 6; row <= 20; ++row) EXPECT_EQ(next.row(row), repeat(80, ' ')) << row;
    EXPECT_EQ(next.row(23), repeat(80, ' '));
    EXPECT_TRUE(next.shows(22, 14, "LINE COUNT =  " + std::to_string(count) + " "));
    EXPECT_TRUE(next.shows(21, 1, repeat(80, '-')));
    // The 1 of 1st page is bright on the summary's key line.
    EXPECT_TRUE(next.shows(24, 18, "1", bright));
  }
}

// A menu item without ingredient lines costs nothing: its whole price is
// gross profit.
TEST(MixEntry, ItemWithoutLinesIsAllGrossProfit) {
  VendixRun run;
  run.put_menu_item(1, "COFFEE", 0.75f);
  // 4 × 0.75 = 3.00 revenue with no food cost, so gross profit is 3.000.
  run.run_keys("FJUNE\n" + down + "+4\n");
  EXPECT_EQ(run.row(5), "     4 COFFEE                     0.75  0.000       3.00       0.000       3.000")
      << run.screen().dump();
  EXPECT_EQ(run.mix_lines("JUNE.MIX").size(), 1u);
}

TEST(MixListing, DeletedAndRenamedItemsAreFlaggedButNotACaseChange) {
  struct Case {
    const char* label;
    int menu_no;
    const char* entered_as;
    bool flagged;
  } cases[] = {
      {"same name", 1, "HAMBURGER PLATE", false},
      {"only the case changed", 1, "Hamburger Plate", false},
      {"name changed", 1, "CHEESEBURGER PLATE", true},
      {"deleted", 2, "HAMBURGER PLATE", true},
      {"past the end of the file", 9, "HAMBURGER PLATE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    VendixRun run;
    put_hamburger(run);
    // Record 2 is marked deleted with 999 but keeps the same name; each case writes one line of 12
    // against menu number 1, 2 or 9.
    store::MenuItem gone = testing_support::make_menu_item(2, "HAMBURGER PLATE", {{1, 1.0f}}, 4.25f, 0, 0);
    gone.set_number(999);
    run.folder().put("MENU2.DTA", 2, gone);
    run.put_mix("JUNE.MIX", {{12, c.menu_no, c.entered_as}});
    run.run_keys("FJUNE\n");
    // Names are compared without case, so Hamburger Plate matches; any other name, a deleted
    // record or a number past the file's end prints the flag row.
    if (c.flagged) {
      EXPECT_EQ(run.row(5), "  ******* THIS ITEM WAS DELETED OR NAME WAS CHANGED IN MENU ITEM FILE *******   ")
          << c.label;
      // A flagged line is counted but adds nothing to the totals.
      EXPECT_EQ(run.row(22), "             LINE COUNT =  1      $ TOTALS =        0.00       0.000       0.000")
          << c.label;
    } else {
      EXPECT_EQ(run.row(5), hamburger_row) << c.label;
    }
  }
}

TEST(MixListing, ValuesLinesAtTheCurrentPriceAndCost) {
  VendixRun run;
  put_hamburger(run);
  run.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  // Price and ingredient cost changed since the line was entered.
  run.put_menu_item(1, "HAMBURGER PLATE", 5.0f, {{1, 1.0f}});
  run.folder().put("INV.DTA", 1, make_ingredient(1, "BEEF PATTY", 16.0f, 1, 8, "PORTION"));
  run.run_keys("FJUNE\n");
  // 12 × 5.00 = 60.00, and a portion now costs 16.00 / 8 = 2.000, so food cost is 24.000 and gross
  // profit 36.000.
  EXPECT_EQ(run.row(5), "    12 HAMBURGER PLATE            5.00  2.000      60.00      24.000      36.000");
}

TEST(Summary, ReturnAndFirstPageAndRefusedKeys) {
  VendixRun run;
  put_hamburger(run);
  run.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  // x is refused with a beep, and 1 then redraws the first page.
  run.run_keys("FJUNE\nx1");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_EQ(run.row(5), hamburger_row);
  EXPECT_TRUE(run.shows(22, 14, "LINE COUNT =  1 "));  // counted once, not twice

  VendixRun back;
  put_hamburger(back);
  back.put_mix("JUNE.MIX", {{12, 1, "HAMBURGER PLATE"}});
  // R from the summary returns to the main menu, closes the mix file, resets the line number to 1
  // and keeps JUNE.MIX on disk.
  back.run_keys("FJUNE\nR");
  EXPECT_TRUE(back.shows(12, 29, "F -- Select a VENDIX File"));
  EXPECT_FALSE(back.state().mix.is_open());
  EXPECT_EQ(back.state().cursors.line_number, 1);
  EXPECT_TRUE(back.folder().exists("JUNE.MIX"));
}

}  // namespace
