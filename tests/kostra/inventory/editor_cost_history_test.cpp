// The ingredient editor and the cost history: every saved change of a cost
// adds one record to COSTHIST.DTA; nothing else does; a failure to add it
// leaves the saved cost in place and is shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/cost_history.h"
#include "tests/kostra/inventory/inventory_support.h"

namespace {

using namespace inventory_testing;

// Ingredient 3: CASE of 6 CAN, $24.00, 24 CUP per can. The run's date is
// 12-10-1991.
void put_flour(KostraRun& run) {
  put_ingredients(run, {1, 2});
  store::Ingredient flour = make_ingredient(3, "FLOUR", 24, 6, 24);
  flour.set_cost_date("01-02-1990");
  run.folder().put("INV.DTA", 3, flour);
}

std::vector<store::CostChange> history_after(const std::string& editor_keys) {
  KostraRun run;
  put_flour(run);
  start_at_main_menu(run);
  browse(run, 3, editor_keys);
  EXPECT_EQ(run.beeps(), 0);
  std::vector<store::CostChange> out;
  long size = run.folder().size_of("COSTHIST.DTA");  // -1: never created
  for (long n = 1; n <= size / 28; ++n) out.push_back(run.folder().get<store::CostChange>("COSTHIST.DTA", n));
  return out;
}

TEST(EditorCostHistory, ASavedCostChangeAddsOneRecord) {
  std::vector<store::CostChange> h = history_after("E630\nS");
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0], store::make_cost_change(3, "12-10-1991", 24, 30, store::CostSource::Editor));
  const std::string tail(reinterpret_cast<const char*>(h[0].bytes.data()) + 20, 8);
  EXPECT_EQ(tail, "E       ");
}

TEST(EditorCostHistory, OnlyASavedChangeOfTheCostCounts) {
  struct Case {
    const char* label;
    const char* keys;
  } cases[] = {
      {"cost changed then abandoned", "E630\nA"},
      {"same cost typed again", "E624\nS"},
      {"cost changed and changed back", "E630\n624\nS"},
      {"other fields only", "E1SIFTED FLOUR\n850\nS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(history_after(c.keys).empty());
  }
}

TEST(EditorCostHistory, EachSaveRecordsFromTheCostItReplaced) {
  std::vector<store::CostChange> h = history_after("E630\nSE612.5\nS");
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0], store::make_cost_change(3, "12-10-1991", 24, 30, store::CostSource::Editor));
  EXPECT_EQ(h[1], store::make_cost_change(3, "12-10-1991", 30, 12.5f, store::CostSource::Editor));
}

TEST(EditorCostHistory, AFailedHistoryWriteIsShownAndTheCostStaysSaved) {
  KostraRun run;
  put_flour(run);
  std::filesystem::create_directory(run.folder().file("COSTHIST.DTA"));  // cannot be written
  start_at_main_menu(run);
  browse(run, 3, "E630\nS");
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_NE(run.row(25).find("COST SAVED, BUT THE COST HISTORY WAS NOT WRITTEN."), std::string::npos) << run.row(25);
  store::Ingredient saved = run.folder().get<store::Ingredient>("INV.DTA", 3);
  EXPECT_EQ(saved.cost(), 30.0f);
  EXPECT_EQ(saved.cost_date(), "12-10-1991");
}

}  // namespace
