// The worksheet written out: the 80-column text of the worked example with
// its four-quadrant picture, the flagged lines, and the CSV and JSON forms
// with every figure as held.
#include "vendix/commands/worksheet_output.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "tests/vendix/commands/kitchen.h"

namespace {

using testing_support::Kitchen;
using testing_support::line;
using testing_support::worked_example;
using testing_support::worked_lines;
using vendix::commands::engineer_mix;
using vendix::commands::TextBlock;
using vendix::commands::Worksheet;
using vendix::commands::worksheet_text;

// Pads s on the right with blanks up to width; s must be no longer than width.
std::string pad(const std::string& s, std::size_t width) { return s + std::string(width - s.size(), ' '); }
// The item name column of both tables is 25 characters wide.
std::string name25(const std::string& s) { return pad(s, 25); }
// Seven blanks for the label column, then two cells of 35 dashes, each closed by a +. That makes
// 80 characters, the same width quadrant_row gives: 7 + 2 + 34 + 2 + 34 + 1.
const std::string quadrant_rule = "       +" + std::string(35, '-') + "+" + std::string(35, '-') + "+";
// A row of the quadrant picture: the label, then each cell's text after one blank.
std::string quadrant_row(const std::string& label, const std::string& left, const std::string& right) {
  return pad(label, 7) + "| " + pad(left, 34) + "| " + pad(right, 34) + "|";
}

// Fills k with the worked example's items, then analyses worked_lines with the default scope,
// which is by department.
Worksheet worked_sheet(Kitchen& k) {
  worked_example(k);
  return engineer_mix(worked_lines, k.files, {});
}

TEST(WorksheetText, WorkedExample) {
  Kitchen k;
  const std::vector<TextBlock> blocks = worksheet_text(worked_sheet(k), {"JUNE", "12-12-2026"});
  const TextBlock expected = {
      "MENU ENGINEERING WORKSHEET                  Mix: JUNE             Date: 12-12-26",
      "Department: ENTREES",
      "",
      "                                 Number   Menu   Food         Margin",
      " No. Menu Item Name                Sold  Mix %   Cost  Price    (CM) Class",
      "---- ------------------------- -------- ------ ------ ------ ------- ---------",
      "   1 " + name25("CHILI BOWL") + "    36.00  18.00  1.500   6.00   4.500 STAR",
      "   2 " + name25("BAKED POTATO") + "   100.00  50.00  1.000   3.00   2.000 PLOWHORSE",
      "   3 " + name25("STEAK PLATE") + "    34.00  17.00  4.500  12.00   7.500 PUZZLE",
      "   4 " + name25("SPAGHETTI") + "    30.00  15.00  1.000   2.50   1.500 DOG",
      "",
      "                                     Total      Total       Total Margin Mix",
      " No. Menu Item Name              Food Cost    Revenue      Margin Rating Rating",
      "---- ------------------------- ----------- ---------- ----------- ------ ------",
      "   1 " + name25("CHILI BOWL") + "      54.000     216.00     162.000 HIGH   HIGH",
      "   2 " + name25("BAKED POTATO") + "     100.000     300.00     200.000 LOW    HIGH",
      "   3 " + name25("STEAK PLATE") + "     153.000     408.00     255.000 HIGH   LOW",
      "   4 " + name25("SPAGHETTI") + "      30.000      75.00      45.000 LOW    LOW",
      "",
      "Items sold                      200.00   Revenue                        999.00",
      "Food cost                      337.000   Food cost %                     33.73",
      "Contribution margin            662.000   Average margin (CM / sold)      3.310",
      "Items in the analysis                4   Popularity threshold (70%)    17.50 %",
      "",
      "STAR       Keep: hold its quality, price and place on the menu",
      "PLOWHORSE  Reprice: raise the price a little or cut the portion cost",
      "PUZZLE     Promote: better place on the menu, rename, suggest it",
      "DOG        Drop or replace it",
      "",
      "                  LOW POPULARITY                     HIGH POPULARITY",
      quadrant_rule,
      quadrant_row("HIGH", "PUZZLE", "STAR"),
      quadrant_row("MARGIN", "   3 STEAK PLATE", "   1 CHILI BOWL"),
      quadrant_rule,
      quadrant_row("LOW", "DOG", "PLOWHORSE"),
      quadrant_row("MARGIN", "   4 SPAGHETTI", "   2 BAKED POTATO"),
      quadrant_rule,
  };
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(blocks[0][i], expected[i]);
    // Each line must also fit within 80 columns.
    EXPECT_LE(blocks[0][i].size(), 80u);
  }
}

// Worked through: with 20 sold, chili's and steak's 50% each are above the 17.5% threshold.
// Chili's 4.50 is below the 6.00 average and steak's 7.50 is above it, giving a PLOWHORSE and a
// STAR. Potato and spaghetti sell nothing and their margins are below 6.00, giving two DOGs.
// PUZZLE is empty and shows (none). The two DOGs give the low half an extra row with no label and
// a blank right cell.
TEST(WorksheetText, EmptyQuadrantsSayNoneAndTheTallerSideSetsTheRows) {
  Kitchen k;
  worked_example(k);
  // Chili and steak sell alike at the same high margins; potato and
  // spaghetti not at all.
  const Worksheet sheet = engineer_mix(
      {line(10, 1, "CHILI BOWL"), line(10, 3, "STEAK PLATE"), line(0, 2, "BAKED POTATO"), line(0, 4, "SPAGHETTI")},
      k.files, {});
  const TextBlock block = worksheet_text(sheet, {"JUNE", "12-12-2026"}).at(0);
  // The picture is the block's last nine lines: the heading, three rules and five rows in this
  // case.
  const TextBlock picture(block.end() - 9, block.end());
  // Margin 20 x 4.50 and 7.50 over 20 sold: average 6.00.
  const TextBlock expected = {
      "                  LOW POPULARITY                     HIGH POPULARITY",
      quadrant_rule,
      quadrant_row("HIGH", "PUZZLE", "STAR"),
      quadrant_row("MARGIN", "  (none)", "   3 STEAK PLATE"),
      quadrant_rule,
      quadrant_row("LOW", "DOG", "PLOWHORSE"),
      quadrant_row("MARGIN", "   2 BAKED POTATO", "   1 CHILI BOWL"),
      quadrant_row("", "   4 SPAGHETTI", ""),
      quadrant_rule,
  };
  EXPECT_EQ(picture, expected);
}

TEST(WorksheetText, FlaggedLinesFollowInABlockOfTheirOwn) {
  Kitchen k;
  worked_example(k);
  // With item 3 deleted, the steak line, the second of the mix, cannot be matched. It is written
  // in a second block with its line number, quantity, number and name as entered, followed by the
  // reason.
  k.delete_item(3);
  const Worksheet sheet = engineer_mix({line(10, 1, "CHILI BOWL"), line(7, 3, "STEAK PLATE")}, k.files, {});
  const std::vector<TextBlock> blocks = worksheet_text(sheet, {"JUNE", "12-12-2026"});
  ASSERT_EQ(blocks.size(), 2u);
  const TextBlock expected = {
      "LINES LEFT OUT OF THE WORKSHEET             Mix: JUNE",
      "",
      " Line    Qty  No. Menu Item Name as entered",
      "----- ------ ---- -------------------------",
      "    2      7    3 STEAK PLATE",
      "  ******* THIS ITEM WAS DELETED OR NAME WAS CHANGED IN MENU ITEM FILE *******",
  };
  EXPECT_EQ(blocks[1], expected);
}

TEST(WorksheetText, AMixWithNoLineSaysSo) {
  Kitchen k;
  worked_example(k);
  // An empty mix still gives one block, and the block ends with this sentence.
  const std::vector<TextBlock> blocks = worksheet_text(engineer_mix({}, k.files, {}), {"EMPTY", "12-12-2026"});
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].back(), "The mix has no line to analyse.");
}

TEST(WorksheetCsv, OneRowPerItemATotalsRowAndFlaggedRows) {
  Kitchen k;
  worked_example(k);
  k.item(4, "SPAGHETTI BOLOGNESE", 2.5f, {{2, 4}}, "ENTREES");  // renamed: line 4 is flagged
  const Worksheet sheet = engineer_mix(worked_lines, k.files, {});
  // Rows run as follows: the header, one row per item (here items 1, 2 and 3), the department's
  // total row, then the flagged lines. Figures are written without trailing zeros, as 36, 1.5 and
  // 21.17647.
  const auto rows = vendix::commands::worksheet_csv_rows(sheet);
  const std::vector<std::string> header = {"kind",
                                           "department",
                                           "number",
                                           "name",
                                           "sold",
                                           "menu_mix_pct",
                                           "food_cost",
                                           "price",
                                           "contribution_margin",
                                           "total_food_cost",
                                           "total_revenue",
                                           "total_contribution_margin",
                                           "margin_rating",
                                           "popularity_rating",
                                           "class",
                                           "action",
                                           "food_cost_pct",
                                           "average_contribution_margin",
                                           "popularity_threshold_pct",
                                           "line"};
  // Three items, 170 sold: margin 162 + 200 + 255 = 617, average 617 / 170 =
  // 3.6294117..., threshold 70 / 3 = 23.333... %; chili 36 / 170 = 21.176...
  // %, steak 34 / 170 = 20 %.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], header);
  // An item row leaves food_cost_pct and line empty but repeats the department's average margin
  // and threshold. Chili's 4.50 margin is high against 3.6294117 while its 21.18% is low against
  // 23.33%, so it is a PUZZLE. Potato's 100 / 170 keeps it a PLOWHORSE.
  const std::vector<std::string> chili = {
      "item", "ENTREES",   "1",         "CHILI BOWL",
      "36",   "21.17647",  "1.5",       "6",
      "4.5",  "54",        "216",       "162",
      "high", "low",       "PUZZLE",    "Promote: better place on the menu, rename, suggest it",
      "",     "3.6294117", "23.333334", ""};
  EXPECT_EQ(rows[1], chili);
  EXPECT_EQ(rows[2][14], "PLOWHORSE");
  EXPECT_EQ(rows[3][14], "PUZZLE");
  EXPECT_EQ(rows[3][5], "20");
  const std::vector<std::string> totals = {"total", "ENTREES", "",         "",          "170",       "", "",
                                           "",      "",        "307",      "924",       "617",       "", "",
                                           "",      "",        "33.22511", "3.6294117", "23.333334", ""};
  EXPECT_EQ(rows[4], totals);  // food cost 307 / revenue 924
  // A flagged row carries only the number, the name as the line gave it, the quantity and the line
  // number; the department is left empty.
  const std::vector<std::string> flagged = {"flagged", "", "4", "SPAGHETTI", "30", "", "", "", "", "",
                                            "",        "", "",  "",          "",   "", "", "", "", "4"};
  EXPECT_EQ(rows[5], flagged);
}

TEST(WorksheetJson, WorkedExampleFieldByField) {
  Kitchen k;
  // nlohmann compares integer and floating numbers by value, so whole figures such as 36 or 216
  // match however the writer spells them.
  const nlohmann::json doc =
      nlohmann::json::parse(vendix::commands::worksheet_json(worked_sheet(k), {"JUNE", "12-12-2026"}));
  EXPECT_EQ(doc["mix"], "JUNE");
  // The date given as 12-12-2026 is written out year first.
  EXPECT_EQ(doc["date"], "2026-12-12");
  ASSERT_EQ(doc["analyses"].size(), 1u);
  const nlohmann::json& a = doc["analyses"][0];
  EXPECT_EQ(a["department"], "ENTREES");
  const nlohmann::json star = {{"number", 1},
                               {"name", "CHILI BOWL"},
                               {"sold", 36},
                               {"menu_mix_pct", 18},
                               {"food_cost", 1.5},
                               {"price", 6},
                               {"contribution_margin", 4.5},
                               {"total_food_cost", 54},
                               {"total_revenue", 216},
                               {"total_contribution_margin", 162},
                               {"margin_rating", "high"},
                               {"popularity_rating", "high"},
                               {"class", "STAR"},
                               {"action", "Keep: hold its quality, price and place on the menu"}};
  EXPECT_EQ(a["items"][0], star);
  // Items come in the order 1 to 4, which in the worked example is also STAR, PLOWHORSE, PUZZLE,
  // DOG.
  const char* classes[] = {"STAR", "PLOWHORSE", "PUZZLE", "DOG"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(classes[i]);
    EXPECT_EQ(a["items"][i]["class"], classes[i]);
  }
  const nlohmann::json& t = a["totals"];
  EXPECT_EQ(t["items_in_analysis"], 4);
  EXPECT_EQ(t["items_sold"], 200);
  EXPECT_EQ(t["revenue"], 999);
  EXPECT_EQ(t["food_cost"], 337);
  EXPECT_EQ(t["contribution_margin"], 662);
  // Figures as held singles, in the shortest text that reads back to them.
  EXPECT_EQ(t["average_contribution_margin"].dump(), "3.31");
  EXPECT_EQ(t["popularity_threshold_pct"].dump(), "17.5");
  // 337 x 100 / 999 as a held single: the number, whatever digits the JSON
  // writer chooses to spell it with.
  ASSERT_TRUE(t["food_cost_pct"].is_number_float());
  EXPECT_EQ(t["food_cost_pct"].get<float>(), static_cast<float>(337.0 * 100.0 / 999.0));
  EXPECT_TRUE(doc["flagged_lines"].empty());
}

// Figures no picture holds, as old or damaged files may give them: the text
// keeps its columns and its 80 characters, a figure too wide for its column
// is marked and the mark explained once under the block; CSV writes the
// figures whole, JSON writes null where a figure is not a number.
Worksheet sheet_beyond_the_pictures() {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  vendix::commands::Analysis a;
  a.dept = "ENTREES   ";
  vendix::commands::EngineeredItem e;
  e.number = 1;
  e.name = "CHILI BOWL               ";
  e.sold = 1e25f;
  e.menu_mix_pct = nan;
  e.food_cost = inf;
  e.price = 6;
  e.margin = -inf;
  e.total_food_cost = 1e25f;
  e.total_revenue = -1e25f;
  e.total_margin = 123456.5f;
  a.items.push_back(e);
  a.items_sold = 1e25f;
  a.revenue = 3e38f;
  a.food_cost = nan;
  a.food_cost_pct = 1e6f;
  a.margin = -1e25f;
  a.average_margin = inf;
  a.popularity_threshold_pct = 70;
  Worksheet sheet;
  sheet.analyses.push_back(a);
  sheet.flagged.push_back({2, 1e25f, 3, "STEAK PLATE              "});
  return sheet;
}

// A figure too wide for its column is shown as % and then #s filling the column. NaN and the
// infinities are shown as %NAN, %INF and %-INF. 123456.5 still fits, written with grouping as
// 123,456.500. The note closes each block that holds a mark, after a blank line.
TEST(WorksheetText, FiguresBeyondThePicturesAreMarkedInTheirColumns) {
  const std::vector<TextBlock> blocks = worksheet_text(sheet_beyond_the_pictures(), {"JUNE", "12-12-2026"});
  ASSERT_EQ(blocks.size(), 2u);
  const std::string note = "%### a figure too wide for its column: --format csv or json gives it whole";
  const TextBlock& w = blocks[0];
  // Guards the indexes used below, up to w[16] and the last two lines.
  ASSERT_GE(w.size(), 24u);
  EXPECT_EQ(w[6], "   1 " + name25("CHILI BOWL") + " %#######   %NAN   %INF   6.00   %-INF DOG");
  EXPECT_EQ(w[11], "   1 " + name25("CHILI BOWL") + " %########## %######### 123,456.500 LOW    LOW");
  // A figure of the summary may take the room up to two blanks after its
  // label.
  EXPECT_EQ(w[13], "Items sold  %" + std::string(25, '#') + "   Revenue  %" + std::string(27, '#'));
  EXPECT_EQ(w[14], "Food cost                         %NAN   Food cost %               %1000000.00");
  EXPECT_EQ(w[15], "Contribution margin  %" + std::string(16, '#') + "   Average margin (CM / sold)       %INF");
  EXPECT_EQ(w[16], "Items in the analysis                1   Popularity threshold (70%)    70.00 %");
  EXPECT_EQ(w[w.size() - 2], "");
  EXPECT_EQ(w.back(), note);
  const TextBlock& flagged = blocks[1];
  // The quantity column of a flagged line is marked the same way.
  EXPECT_EQ(flagged[4], "    2 %#####    3 STEAK PLATE");
  EXPECT_EQ(flagged.back(), note);
  for (const TextBlock& block : blocks)
    for (const std::string& text : block) {
      SCOPED_TRACE(text);
      EXPECT_LE(text.size(), 80u);
    }
}

// Every figure of the worked example fits its column. The note itself begins with "%###", so
// finding no "%#" shows that neither a mark nor the note appears.
TEST(WorksheetText, TheMarkIsExplainedOnlyWhereAFigureWasMarked) {
  Kitchen k;
  for (const TextBlock& block : worksheet_text(worked_sheet(k), {"JUNE", "12-12-2026"}))
    for (const std::string& text : block) EXPECT_EQ(text.find("%#"), std::string::npos) << text;
}

TEST(WorksheetCsvAndJson, FiguresBeyondThePicturesStayWholeAndTheJsonValid) {
  const Worksheet sheet = sheet_beyond_the_pictures();
  const auto rows = vendix::commands::worksheet_csv_rows(sheet);
  // The header, the one item, the department total and the flagged line.
  ASSERT_EQ(rows.size(), 4u);
  // The exact decimal value of the float nearest 1e25, not a rounded short form.
  EXPECT_EQ(rows[1][4], "9999999562023526247432192");  // 1e25 as the single holds it
  EXPECT_EQ(rows[1][5], "nan");
  EXPECT_EQ(rows[1][6], "inf");
  EXPECT_EQ(rows[1][8], "-inf");
  const nlohmann::json doc = nlohmann::json::parse(vendix::commands::worksheet_json(sheet, {"JUNE", "12-12-2026"}));
  const nlohmann::json& item = doc["analyses"][0]["items"][0];
  EXPECT_EQ(item["sold"].get<float>(), 1e25f);
  // JSON has no NaN or infinity, so each of them becomes null; a finite figure, even 1e25, stays a
  // number that reads back to the same float.
  EXPECT_TRUE(item["menu_mix_pct"].is_null());
  EXPECT_TRUE(item["food_cost"].is_null());
  EXPECT_TRUE(item["contribution_margin"].is_null());
  EXPECT_TRUE(doc["analyses"][0]["totals"]["food_cost"].is_null());
  EXPECT_EQ(doc["flagged_lines"][0]["quantity"].get<float>(), 1e25f);
}

}  // namespace
