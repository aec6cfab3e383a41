// A record write that fails part-way (disk full after some bytes) must leave
// the file as it was: no torn record, no half record added at the end.
#include <gtest/gtest.h>

#include <cerrno>

#include "store/record_file.h"
#include "store/records.h"
#include "tests/support/data_folder.h"
#include "tests/support/fault_env.h"

namespace {

using testing_support::DataFolder;

struct TornWriteCase {
  const char* name;
  std::vector<unsigned char> before;  // the file's bytes before the write
  long record;                        // record number written
  int bytes_written;                  // how far the write gets
};

std::vector<unsigned char> filled(std::size_t n, unsigned char value) { return std::vector<unsigned char>(n, value); }

void PrintTo(const TornWriteCase& c, std::ostream* out) { *out << c.name; }

class TornWrite : public testing::TestWithParam<TornWriteCase> {};

TEST_P(TornWrite, LeavesTheFileAsItWas) {
  const TornWriteCase& c = GetParam();
  DataFolder folder;
  folder.write_bytes("INV.DTA", c.before);
  store::RecordFile file(store::Ingredient::length);
  ASSERT_TRUE(file.open(folder.file("INV.DTA")).ok());
  int bytes = c.bytes_written;
  testing_support::fail_writes(file, [bytes](const std::string&, std::size_t) { return -bytes; });
  store::Ingredient r;
  r.set_name("NEW NAME THAT IS LONG");
  r.set_item_no(static_cast<std::int16_t>(c.record));

  EXPECT_EQ(file.write_record(c.record, r).error(), ENOSPC);
  EXPECT_EQ(folder.bytes_of("INV.DTA"), c.before);
}

INSTANTIATE_TEST_SUITE_P(Cases, TornWrite,
                         testing::Values(TornWriteCase{"OverARecord", filled(146, 0x41), 1, 40},
                                         TornWriteCase{"OverTheLastRecord", filled(146, 0x41), 2, 1},
                                         TornWriteCase{"AtTheEnd", filled(73, 0x41), 2, 72},
                                         TornWriteCase{"FarBeyondTheEnd", filled(73, 0x41), 9, 10},
                                         TornWriteCase{"OverAShortLastRecord", filled(100, 0x41), 2, 60},
                                         TornWriteCase{"IntoAnEmptyFile", {}, 1, 30}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
