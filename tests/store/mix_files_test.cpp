// Listing the mix files of a data location and deleting a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "store/mix_files.h"
#include "tests/support/data_folder.h"
#include "tests/support/fault_env.h"

namespace {

using testing_support::DataFolder;
using testing_support::InDirectory;
namespace fs = std::filesystem;

// Joins each listed name's base and extension with a dot and sorts them, so the assertions below
// do not depend on the order in which list_dos_files returns names.
std::vector<std::string> bases_of(const store::FileListing& listing) {
  std::vector<std::string> out;
  for (const auto& name : listing.names) out.push_back(name.base + "." + name.extension);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ListDosFiles, ListsOnlyMatchingDosNamesWithTheFreeBytes) {
  DataFolder folder;
  // Only names with a dotted MIX extension and a short enough base match: NOTES.TXT, the bare MIX
  // and TOOLONGNAME.MIX are left out, and the lower-case july.mix is matched and comes back as
  // JULY.MIX.
  for (const char* name : {"JUNE.MIX", "july.mix", "A.MIX", "NOTES.TXT", "TOOLONGNAME.MIX", "MIX"})
    folder.write_bytes(name, {});
  // A directory whose name fits the pattern must not be listed as a file.
  fs::create_directories(folder.file("DIR.MIX"));
  store::FileListing listing = store::list_dos_files(folder.path() + "/*.MIX", {});
  ASSERT_TRUE(listing.ok);
  EXPECT_EQ(bases_of(listing), (std::vector<std::string>{"A.MIX", "JULY.MIX", "JUNE.MIX"}));
  // Only a nonzero amount of free space is checked, because the real figure depends on the disk
  // the test runs on.
  EXPECT_GT(listing.free_bytes, 0u);
}

TEST(ListDosFiles, FollowsTheDataPathPrefix) {
  DataFolder folder;
  // Makes the folder the current directory for this scope, so the bare "*.MIX" pattern below finds
  // HERE.MIX and not MAY.MIX.
  InDirectory here(folder.path());
  fs::create_directories(folder.file("Data"));
  std::ofstream(folder.file("Data/MAY.MIX")).put('x');
  std::ofstream(folder.file("HERE.MIX")).put('x');
  // The drive table maps C: to the folder, so C:\DATA\*.MIX is looked up in its Data subfolder
  // even though the case differs.
  const store::DosDrives drives{folder.path()};
  EXPECT_EQ(bases_of(store::list_dos_files("C:\\DATA\\*.MIX", drives)), std::vector<std::string>{"MAY.MIX"});
  EXPECT_EQ(bases_of(store::list_dos_files("*.MIX", drives)), std::vector<std::string>{"HERE.MIX"});
}

TEST(ListDosFiles, FailsForAFolderOrDriveThatIsNotThere) {
  DataFolder folder;
  EXPECT_FALSE(store::list_dos_files(folder.path() + "/NOWHERE/*.MIX", {}).ok);
  // The empty drive table has no entry for B:, so the listing fails rather than returning no
  // names.
  EXPECT_FALSE(store::list_dos_files("B:\\*.MIX", {}).ok);
}

TEST(DeleteFile, RemovesTheFileAndReportsAMissingOne) {
  DataFolder folder;
  folder.write_bytes("JUNE.MIX", {1, 2, 3});
  EXPECT_TRUE(store::delete_file(folder.file("JUNE.MIX")).ok());
  EXPECT_FALSE(folder.exists("JUNE.MIX"));
  // A second delete of the same name has nothing left to remove and must report a failure.
  EXPECT_FALSE(store::delete_file(folder.file("JUNE.MIX")).ok());
}

}  // namespace

// A report reads a long mix many records at a time: across the reads'
// boundaries it sees each line as one read per record would, then the end.
TEST(MixLineReader, ReadsEveryLineAcrossManyRecordsPerRead) {
  testing_support::DataFolder folder;
  store::RecordFile mix(store::MixLine::length);
  ASSERT_TRUE(mix.open(folder.file("LONG.MIX")).ok());
  // The quantity k and a menu number cycling 1 to 7 make neighbouring lines differ and keep every
  // written line's menu number above zero.
  std::vector<store::MixLine> lines(1300);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    lines[k].set_qty(static_cast<float>(k));
    lines[k].set_menu_no(static_cast<std::int16_t>(k % 7 + 1));
  }
  ASSERT_TRUE(store::replace_mix_lines(mix, lines).ok());
  store::MixLineReader reader(mix);
  for (long n = 1; n <= 1300; ++n) ASSERT_EQ(reader.line(n), lines[static_cast<std::size_t>(n - 1)]) << n;
  // The line one past the end reads as an empty line, with menu number 0.
  EXPECT_EQ(reader.line(1301).menu_no(), 0);

  // The failing reader is built after the fault is set, so it has no lines already read and its
  // first read must throw instead of returning zeros.
  testing_support::fail_reads(mix, [](const std::string&, std::size_t) { return EIO; });
  store::MixLineReader failing(mix);
  EXPECT_THROW((void)failing.line(1), store::ReadFailure);
}
