// Self-numbers decide which records are live, deleted or past the end.
#include <gtest/gtest.h>

#include "store/numbering.h"
#include "store/records.h"
#include "tests/support/data_folder.h"
#include "tests/support/fault_env.h"

namespace {

using testing_support::DataFolder;

// Writes ingredient records whose self-numbers are given (0 = never written).
struct InventoryFile {
  // Each record is 73 bytes; record n is written with self_numbers[n - 1] as its item number.
  DataFolder folder;
  store::RecordFile file{73};
  explicit InventoryFile(std::vector<int> self_numbers) {
    EXPECT_TRUE(file.open(folder.file("INV.DTA")).ok());
    long n = 1;
    for (int self : self_numbers) {
      store::Ingredient r;
      r.set_item_no(static_cast<std::int16_t>(self));
      EXPECT_TRUE(file.write_record(n++, r).ok());
    }
  }
  // Builds a fresh ingredient view of the file on each call, so every check reads what is on disk
  // now.
  store::ItemFile items() const { return store::ingredients_of(file); }
};

TEST(Numbering, EmptyFileHasNoLiveRecord) {
  InventoryFile inv({});
  // With no records, record 1 is already past the end, so the data ends at 1 and the first free
  // slot is 1.
  EXPECT_EQ(inv.items().state(1), store::SlotState::PastEnd);
  EXPECT_EQ(inv.items().end_of_data(), 1);
  EXPECT_EQ(inv.items().first_free(), 1);
  EXPECT_FALSE(inv.items().first_live().has_value());
}

TEST(Numbering, DeletedSlotIsReusedFirst) {
  // 999 marks record 2 as deleted, and first_free reuses it before growing the file; with no
  // deleted slot it falls to end_of_data, which is 4 here.
  InventoryFile inv({1, 999, 3});
  EXPECT_EQ(inv.items().first_free(), 2);
  InventoryFile full({1, 2, 3});
  EXPECT_EQ(full.items().first_free(), 4);
}

TEST(Numbering, ScanStepsOverDeletedAndStopsAtTheEnd) {
  // Record 3 is deleted but not past the end, so the data ends at 4; no live record follows 2, and
  // none precedes 1.
  InventoryFile inv({1, 2, 999});
  EXPECT_EQ(inv.items().end_of_data(), 4);
  EXPECT_EQ(inv.items().next_live_after(0), 1);
  EXPECT_EQ(inv.items().next_live_after(1), 2);
  EXPECT_EQ(inv.items().next_live_after(2), std::nullopt);
  EXPECT_EQ(inv.items().last_live(), 2);
  EXPECT_EQ(inv.items().prev_live_before(1), std::nullopt);
}

TEST(Numbering, ForeignSelfNumberEndsTheData) {
  // Record 2 holds 7: past the end, although record 3 is live.
  InventoryFile inv({1, 7, 3});
  // Record 2's self-number differs from its position, so the data ends there and slot 2 counts as
  // free.
  EXPECT_EQ(inv.items().state(2), store::SlotState::PastEnd);
  EXPECT_EQ(inv.items().end_of_data(), 2);
  EXPECT_EQ(inv.items().first_free(), 2);
}

TEST(Numbering, RecipesCarryTheOffsetOfAThousand) {
  DataFolder folder;
  // Recipes are 152 bytes, and each self-number is the record number plus 1000, with 9999 as the
  // deletion mark. So record 8999 would hold 9999, which leaves 8998 as the highest usable number.
  store::RecordFile file(152);
  EXPECT_TRUE(file.open(folder.file("RECIPE2.DTA")).ok());
  for (auto [n, self] : {std::pair{1, 1001}, {2, 9999}, {3, 1003}}) {
    store::Recipe r;
    r.set_number(static_cast<std::int16_t>(self));
    EXPECT_TRUE(file.write_record(n, r).ok());
  }
  store::ItemFile recipes = store::recipes_of(file);
  EXPECT_EQ(recipes.state(1), store::SlotState::Live);
  EXPECT_EQ(recipes.state(2), store::SlotState::Deleted);
  EXPECT_EQ(recipes.state(3), store::SlotState::Live);
  EXPECT_EQ(recipes.state(4), store::SlotState::PastEnd);
  EXPECT_EQ(recipes.first_free(), 2);
  EXPECT_EQ(recipes.highest_number(), 8998);
}

TEST(Numbering, TheDeletionMarkNumberIsNeverLive) {
  // Ingredients 1 to 998 live: record 999 would hold 999, the deletion mark.
  DataFolder folder;
  store::RecordFile file(73);
  EXPECT_TRUE(file.open(folder.file("INV.DTA")).ok());
  for (int n = 1; n <= 999; ++n) {
    store::Ingredient r;
    r.set_item_no(static_cast<std::int16_t>(n));
    EXPECT_TRUE(file.write_record(n, r).ok());
  }
  store::ItemFile items = store::ingredients_of(file);
  // Record 999 would carry 999, which reads as deleted and not live, so the free slot 999 lies
  // past highest_number.
  EXPECT_EQ(items.state(999), store::SlotState::Deleted);
  EXPECT_EQ(items.first_free(), 999);
  EXPECT_GT(items.first_free(), items.highest_number());
}

TEST(Numbering, MenuItemsFollowTheSameRules) {
  DataFolder folder;
  // Menu items are 131 bytes, with no offset and with 999 as the deletion mark; last_live and
  // prev_live_before step over deleted record 2.
  store::RecordFile file(131);
  EXPECT_TRUE(file.open(folder.file("MENU2.DTA")).ok());
  for (auto [n, self] : {std::pair{1, 1}, {2, 999}, {3, 3}}) {
    store::MenuItem m;
    m.set_number(static_cast<std::int16_t>(self));
    EXPECT_TRUE(file.write_record(n, m).ok());
  }
  store::ItemFile items = store::menu_items_of(file);
  EXPECT_EQ(items.first_free(), 2);
  EXPECT_EQ(items.last_live(), 3);
  EXPECT_EQ(items.prev_live_before(3), 1);
}

TEST(RecordFile, ReadsBeyondTheEndAsZerosAndWritesExtend) {
  DataFolder folder;
  store::RecordFile file(73);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  EXPECT_EQ(folder.size_of("INV.DTA"), 0);
  // Reading past the end gives an all-zero record and leaves the file at 0 bytes.
  store::Ingredient r = file.read_record<store::Ingredient>(5);
  EXPECT_EQ(r, store::Ingredient{});
  store::Ingredient w;
  w.set_item_no(3);
  ASSERT_TRUE(file.write_record(3, w).ok());
  // Writing record 3 grows the file to 3 * 73 = 219 bytes, and the record count follows the file's
  // size.
  EXPECT_EQ(folder.size_of("INV.DTA"), 3 * 73);
  EXPECT_EQ(file.read_record<store::Ingredient>(3).item_no(), 3);
  EXPECT_EQ(file.record_count(), 3);
}

TEST(RecordFile, ShortLastRecordReadsWithZeroTail) {
  DataFolder folder;
  // The file is 73 + 35 = 108 bytes, so record 2 has only 35 bytes; bytes 33 and 34 hold its item
  // number 2, low byte first. The missing tail reads as zeros, not 0xAA, and the partial record
  // still counts.
  std::vector<unsigned char> bytes(73 + 35, 0xAA);
  bytes[73 + 33] = 2;
  bytes[73 + 34] = 0;
  folder.write_bytes("INV.DTA", bytes);
  store::RecordFile file(73);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  EXPECT_EQ(file.record_count(), 2);
  store::Ingredient r = file.read_record<store::Ingredient>(2);
  EXPECT_EQ(r.item_no(), 2);
  EXPECT_EQ(r.bytes[35], 0);
  EXPECT_EQ(r.bytes[72], 0);
}

TEST(RecordFile, WriteMakesAShortLastRecordWhole) {
  DataFolder folder;
  // The file is 3 * 73 + 40 = 259 bytes; writing record 1 pads the cut record 4 out to 292 bytes,
  // keeping its first 40 bytes, so it reads back unchanged.
  std::vector<unsigned char> bytes(3 * 73 + 40, 0);
  bytes[2 * 73 + 33] = 3;  // record 3 live, record 4 cut after 40 bytes
  bytes[3 * 73] = 'X';
  folder.write_bytes("INV.DTA", bytes);
  store::RecordFile file(73);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  store::Ingredient before = file.read_record<store::Ingredient>(4);
  store::Ingredient r;
  r.set_item_no(1);
  ASSERT_TRUE(file.write_record(1, r).ok());
  EXPECT_EQ(folder.size_of("INV.DTA"), 4 * 73);
  EXPECT_EQ(file.read_record<store::Ingredient>(4), before);
  EXPECT_EQ(file.read_record<store::Ingredient>(3).item_no(), 3);
}

TEST(RecordFile, FailedWriteIsReportedNotTakenAsDone) {
  DataFolder folder;
  store::RecordFile file(73);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  // The status carries the error number and the file's path, and the file stays at 0 bytes.
  testing_support::fail_writes(file, [](const std::string&, std::size_t) { return ENOSPC; });
  store::Ingredient r;
  const store::Status failed = file.write_record(1, r);
  EXPECT_EQ(failed.error(), ENOSPC);
  EXPECT_EQ(failed.file(), folder.file("INV.DTA"));
  EXPECT_EQ(folder.size_of("INV.DTA"), 0);
  // A nonzero hook result that is not an error number, here a negative one, still fails the write.
  testing_support::fail_writes(file, [](const std::string&, std::size_t) { return -10; });
  EXPECT_FALSE(file.write_record(1, r).ok());
}

}  // namespace
