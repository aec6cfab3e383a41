// COSTHIST.DTA: the 28-byte record, appending (the file made by the first
// change only), and reading it back.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/cost_history.h"
#include "tests/support/data_folder.h"

namespace {

using testing_support::DataFolder;
using testing_support::InDirectory;

TEST(CostHistoryRecord, FieldsAtTheirOffsetsByteForByte) {
  // Ingredient 259 (0x0103), 12.5 -> 13.75 by an import on 03-04-2026.
  // 12.5 = 0x41480000, 13.75 = 0x415C0000, stored little-endian.
  store::CostChange c = store::make_cost_change(259, "03-04-2026", 12.5f, 13.75f, store::CostSource::Import);
  const std::uint8_t expected[28] = {0x03, 0x01, '0', '3', '-', '0', '4', '-', '2', '0', '2', '6', 0x00, 0x00,
                                     0x48, 0x41, 0x00, 0x00, 0x5C, 0x41, 'I', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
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
  ASSERT_TRUE(store::append_cost_change(elsewhere, store::make_cost_change(1, "12-01-2026", 1, 2,
                                                                           store::CostSource::Editor))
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

}  // namespace
