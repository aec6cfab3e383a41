// COSTHIST.DTA: the 28-byte record, appending (the file made by the first
// change only), and reading it back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/cost_history.h"
#include "tests/support/data_folder.h"
#include "tests/support/fault_env.h"

namespace {

using testing_support::DataFolder;
using testing_support::InDirectory;

TEST(CostHistoryRecord, FieldsAtTheirOffsetsByteForByte) {
  // Ingredient 259 (0x0103), 12.5 -> 13.75 by an import on 03-04-2026.
  // 12.5 = 0x41480000, 13.75 = 0x415C0000, stored little-endian.
  store::CostChange c = store::make_cost_change(259, "03-04-2026", 12.5f, 13.75f, store::CostSource::Import);
  const std::uint8_t expected[28] = {0x03, 0x01, '0',  '3',  '-',  '0',  '4', '-', '2', '0', '2', '6', 0x00, 0x00,
                                     0x48, 0x41, 0x00, 0x00, 0x5C, 0x41, 'I', ' ', ' ', ' ', ' ', ' ', ' ',  ' '};
  ASSERT_EQ(c.bytes.size(), 28u);
  for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(c.bytes[i], expected[i]) << "byte " << i;
  EXPECT_EQ(c.item_no(), 259);
  EXPECT_EQ(c.date(), "03-04-2026");
  EXPECT_EQ(c.old_cost(), 12.5f);
  EXPECT_EQ(c.new_cost(), 13.75f);
  EXPECT_EQ(c.source(), 'I');
  EXPECT_EQ(store::make_cost_change(1, "01-01-2026", 0, 1, store::CostSource::Editor).source(), 'E');
}

class CostHistoryFolder : public ::testing::Test {
 protected:
  DataFolder folder;
  InDirectory here{folder.path()};
  store::DataFiles files;
  void SetUp() override { ASSERT_TRUE(files.open_data_files().ok()); }
};

TEST_F(CostHistoryFolder, OpeningTheDataFilesDoesNotCreateIt) {
  EXPECT_FALSE(folder.exists("COSTHIST.DTA"));
  std::vector<store::CostChange> read;
  ASSERT_TRUE(store::read_cost_history(files, read).ok());
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(folder.exists("COSTHIST.DTA"));  // reading leaves it absent too
}

TEST_F(CostHistoryFolder, AppendsAfterTheLastRecordInOrder) {
  auto first = store::make_cost_change(3, "12-01-2026", 24, 26.4f, store::CostSource::Editor);
  auto second = store::make_cost_change(5, "12-02-2026", 10, 9.5f, store::CostSource::Import);
  auto third = store::make_cost_change(3, "12-03-2026", 26.4f, 27, store::CostSource::Import);
  ASSERT_TRUE(store::append_cost_change(files, first).ok());
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), 28);
  ASSERT_TRUE(store::append_cost_changes(files, {second, third}).ok());
  EXPECT_EQ(folder.size_of("COSTHIST.DTA"), 84);
  std::vector<store::CostChange> read;
  ASSERT_TRUE(store::read_cost_history(files, read).ok());
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0], first);
  EXPECT_EQ(read[1], second);
  EXPECT_EQ(read[2], third);
}

TEST_F(CostHistoryFolder, LivesInTheDataFolderNamedByTheDataPath) {
  std::filesystem::create_directory(folder.file("DATA"));
  store::DataFiles elsewhere;
  ASSERT_TRUE(elsewhere.open_data_files_at(folder.path() + "/DATA/").ok());
  ASSERT_TRUE(
      store::append_cost_change(elsewhere, store::make_cost_change(1, "12-01-2026", 1, 2, store::CostSource::Editor))
          .ok());
  EXPECT_TRUE(folder.exists("DATA/COSTHIST.DTA"));
  EXPECT_FALSE(folder.exists("COSTHIST.DTA"));
}

TEST_F(CostHistoryFolder, AShortLastRecordIsLeftOutWhenRead) {
  auto whole = store::make_cost_change(3, "12-01-2026", 24, 26.4f, store::CostSource::Editor);
  std::vector<unsigned char> bytes(whole.bytes.begin(), whole.bytes.end());
  for (std::size_t i = 0; i < 10; ++i) bytes.push_back(whole.bytes[i]);  // a copy cut off
  folder.write_bytes("COSTHIST.DTA", bytes);
  std::vector<store::CostChange> read;
  ASSERT_TRUE(store::read_cost_history(files, read).ok());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], whole);
}

TEST_F(CostHistoryFolder, AFailedAppendSaysSo) {
  std::filesystem::create_directory(folder.file("COSTHIST.DTA"));  // cannot be opened as a file
  store::Status r =
      store::append_cost_change(files, store::make_cost_change(1, "12-01-2026", 1, 2, store::CostSource::Editor));
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.file().find("COSTHIST.DTA"), std::string::npos);
}

// ---- An import's batch ------------------------------------------------------

constexpr int batch_size = 12;

void put_inventory(const DataFolder& folder) {
  for (int n = 1; n <= batch_size; ++n)
    folder.put("INV.DTA", n, testing_support::make_ingredient(n, "ITEM " + std::to_string(n), 10.0f, 6, 24));
}

// Every ingredient a new cost; one (5) has it already, one (7) is deleted.
std::vector<store::NewCost> new_costs(const DataFolder& folder) {
  store::Ingredient five = folder.get<store::Ingredient>("INV.DTA", 5);
  five.set_cost(15.0f);
  folder.put("INV.DTA", 5, five);
  store::Ingredient seven = folder.get<store::Ingredient>("INV.DTA", 7);
  seven.set_item_no(999);
  folder.put("INV.DTA", 7, seven);
  std::vector<store::NewCost> costs;
  for (int n = 1; n <= batch_size; ++n) costs.push_back({n, 10.0f + static_cast<float>(n)});
  return costs;
}

std::vector<float> costs_held(const DataFolder& folder) {
  std::vector<float> out;
  for (int n = 1; n <= batch_size; ++n) out.push_back(folder.get<store::Ingredient>("INV.DTA", n).cost());
  return out;
}

// Each cost INV.DTA holds changed has one history record, from the cost it
// had to the one it holds, and no record shows another change.
std::string history_faults(const std::vector<float>& start, const std::vector<float>& now,
                           const std::vector<store::CostChange>& history) {
  std::string faults;
  for (int n = 1; n <= batch_size; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    int records = 0;
    for (const store::CostChange& c : history) {
      if (c.item_no() != n) continue;
      ++records;
      if (c.old_cost() != start[i] || c.new_cost() != now[i])
        faults += "ingredient " + std::to_string(n) + ": a record of a change it did not get; ";
    }
    if (records != (now[i] != start[i] ? 1 : 0))
      faults += "ingredient " + std::to_string(n) + ": " + std::to_string(records) + " records; ";
  }
  return faults;
}

TEST_F(CostHistoryFolder, AnImportBatchSyncsEachFileOnce) {
  put_inventory(folder);
  const std::vector<store::NewCost> costs = new_costs(folder);
  const std::vector<float> start = costs_held(folder);
  auto syncs = std::make_shared<std::map<std::string, int>>();
  testing_support::fail_ops(files, [syncs](testing_support::Op op, const std::string& path) {
    if (op == testing_support::Op::sync) ++(*syncs)[std::filesystem::path(path).filename().string()];
    return 0;
  });
  std::vector<store::ImportedCost> done;
  bool costs_saved = false;
  ASSERT_TRUE(store::import_cost_batch(files, costs, "12-13-2026", done, costs_saved).ok());
  EXPECT_TRUE(costs_saved);
  EXPECT_EQ((*syncs)["INV.DTA"], 1);
  EXPECT_EQ((*syncs)["COSTHIST.DTA"], 1);
  EXPECT_LE((*syncs)["COSTJRNL.DTA"], 2);  // written, then emptied
  EXPECT_EQ(folder.size_of("COSTJRNL.DTA"), 0);
  ASSERT_EQ(done.size(), costs.size());
  EXPECT_EQ(done[4].outcome, store::ImportedCost::Outcome::AlreadySo);
  EXPECT_EQ(done[6].outcome, store::ImportedCost::Outcome::Deleted);
  EXPECT_EQ(done[0].outcome, store::ImportedCost::Outcome::Changed);
  std::vector<store::CostChange> history;
  ASSERT_TRUE(store::read_cost_history(files, history).ok());
  EXPECT_EQ(history.size(), static_cast<std::size_t>(batch_size - 2));
  EXPECT_EQ(history_faults(start, costs_held(folder), history), "");
  EXPECT_EQ(folder.get<store::Ingredient>("INV.DTA", 1).cost_date(), "12-13-2026");
}

// Every write and every sync of a batch (journal, costs, history) failed in
// turn: the batch changes all costs or none, and once the history is read
// (which settles what the batch left) every change has its one record.
TEST(CostHistoryBatch, EveryWriteAndSyncFailedInTurnLeavesEachChangeWithItsRecord) {
  int cases = 0;
  for (const char* kind : {"write", "sync", "folder sync"})
    for (int fail_at = 0;; ++fail_at) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(fail_at));
      DataFolder folder;
      InDirectory here{folder.path()};
      store::DataFiles files;
      ASSERT_TRUE(files.open_data_files().ok());
      put_inventory(folder);
      const std::vector<store::NewCost> costs = new_costs(folder);
      const std::vector<float> start = costs_held(folder);
      auto counter = std::make_shared<testing_support::FaultCounter>();
      auto op = std::make_shared<testing_support::OpFaults>(
          std::string(kind) == "sync" ? testing_support::Op::sync : testing_support::Op::sync_folder, fail_at);
      if (std::string(kind) == "write") {
        counter->fail_at = fail_at;
        testing_support::fail_writes(files, testing_support::hook_for(counter));
      } else {
        testing_support::fail_ops(files, testing_support::op_hook_for(op));
      }
      std::vector<store::ImportedCost> done;
      bool costs_saved = false;
      const store::Status applied = store::import_cost_batch(files, costs, "12-13-2026", done, costs_saved);
      if (!counter->failed && op->failed_paths.empty()) {
        EXPECT_TRUE(applied.ok());
        break;
      }
      ++cases;
      const std::vector<float> now = costs_held(folder);
      int changed = 0;
      for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != start[i];
      EXPECT_TRUE(changed == 0 || changed == batch_size - 2) << changed << " costs changed";
      // Only the journal's emptying may fail unsaid: its batch is complete,
      // and the next reader finds it so.
      if (applied.ok()) {
        EXPECT_EQ(changed, batch_size - 2);
      }
      EXPECT_EQ(costs_saved, changed > 0);

      store::DataFiles later;
      ASSERT_TRUE(later.open_data_files().ok());
      std::vector<store::CostChange> history;
      ASSERT_TRUE(store::read_cost_history(later, history).ok());
      EXPECT_EQ(history_faults(start, now, history), "");
      EXPECT_EQ(folder.size_of("COSTJRNL.DTA") > 0, false) << "the journal is settled";
    }
  EXPECT_GT(cases, batch_size);
}

// A batch whose history could not be written leaves its journal; the
// editor's next save of a cost writes over one of those costs before its
// history record is added: the import's records come first, then the
// editor's, from the cost the import set.
TEST_F(CostHistoryFolder, AnEditorSaveAfterAnUnfinishedBatchComesAfterItsRecords) {
  put_inventory(folder);
  const std::vector<store::NewCost> costs = new_costs(folder);
  auto counter = std::make_shared<testing_support::FaultCounter>();
  std::vector<store::ImportedCost> done;
  bool costs_saved = false;
  // The journal's records and the costs pass, the first history record fails.
  counter->fail_at = 1 + (batch_size - 2) + (batch_size - 2);
  testing_support::fail_writes(files, testing_support::hook_for(counter));
  ASSERT_FALSE(store::import_cost_batch(files, costs, "12-13-2026", done, costs_saved).ok());
  ASSERT_TRUE(costs_saved);
  EXPECT_GT(folder.size_of("COSTJRNL.DTA"), 0);

  store::DataFiles editor;
  ASSERT_TRUE(editor.open_data_files().ok());
  store::Ingredient one = editor.ingredient(1);
  ASSERT_EQ(one.cost(), 11.0f);
  one.set_cost(12.5f);
  ASSERT_TRUE(editor.inv.write_record(1, one).ok());
  ASSERT_TRUE(store::append_cost_change(
                  editor, store::make_cost_change(1, "12-13-2026", 11.0f, 12.5f, store::CostSource::Editor))
                  .ok());
  std::vector<store::CostChange> history;
  ASSERT_TRUE(store::read_cost_history(editor, history).ok());
  ASSERT_EQ(history.size(), static_cast<std::size_t>(batch_size - 2 + 1));
  EXPECT_EQ(history.front().item_no(), 1);
  EXPECT_EQ(history.front().source(), 'I');
  EXPECT_EQ(history.back().item_no(), 1);
  EXPECT_EQ(history.back().source(), 'E');
  EXPECT_EQ(history.back().old_cost(), 11.0f);
  EXPECT_EQ(folder.size_of("COSTJRNL.DTA"), 0);
}

// A journal cut short was never synced whole, so INV.DTA was never written
// after it: it is thrown away and records nothing.
TEST_F(CostHistoryFolder, AJournalCutShortRecordsNothing) {
  put_inventory(folder);
  const std::vector<store::NewCost> costs = new_costs(folder);
  const auto inventory = folder.bytes_of("INV.DTA");
  auto counter = std::make_shared<testing_support::FaultCounter>();
  counter->fail_at = 1 + (batch_size - 2) + (batch_size - 2);
  testing_support::fail_writes(files, testing_support::hook_for(counter));
  std::vector<store::ImportedCost> done;
  bool costs_saved = false;
  ASSERT_FALSE(store::import_cost_batch(files, costs, "12-13-2026", done, costs_saved).ok());
  // As the disk stood had the cut come while the journal was written.
  folder.write_bytes("INV.DTA", inventory);
  auto journal = folder.bytes_of("COSTJRNL.DTA");
  journal.resize(journal.size() - 5);
  folder.write_bytes("COSTJRNL.DTA", journal);

  store::DataFiles later;
  ASSERT_TRUE(later.open_data_files().ok());
  std::vector<store::CostChange> history;
  ASSERT_TRUE(store::read_cost_history(later, history).ok());
  EXPECT_TRUE(history.empty());
  EXPECT_EQ(folder.size_of("COSTJRNL.DTA"), 0);
}

}  // namespace
