// Finding the data location, the DOS path layer and the open sequence.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "store/data_files.h"
#include "store/dos_path.h"
#include "tests/support/data_folder.h"

namespace {

using testing_support::DataFolder;
using testing_support::InDirectory;
namespace fs = std::filesystem;

const char* const data_file_names[] = {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"};

// With no LOCDTA.CFG in the current directory, the open creates it empty and reads an empty data
// path, so every data file is also created empty in the current directory.
TEST(DataLocation, EmptyFolderCreatesEveryFileEmpty) {
  DataFolder folder;
  InDirectory here(folder.path());
  store::DataFiles files;
  ASSERT_TRUE(files.open_data_files().ok());
  EXPECT_EQ(files.data_path(), "");
  EXPECT_EQ(folder.size_of("LOCDTA.CFG"), 0);
  for (const char* name : data_file_names) EXPECT_EQ(folder.size_of(name), 0) << name;
}

TEST(DataLocation, DataPathIsTrimmedAndResolvedCaseInsensitively) {
  DataFolder folder;
  InDirectory here(folder.path());
  // The folders on disk are in mixed case while the stored path is upper case, so the open finds
  // them only by matching names ignoring case.
  fs::create_directories(folder.file("kostra/Data"));
  store::ConfigRecord cfg;
  cfg.set_data_path("   C:\\KOSTRA\\DATA\\   ");
  folder.put("LOCDTA.CFG", 1, cfg);
  store::DataFiles files(store::DosDrives{folder.path()});
  ASSERT_TRUE(files.open_data_files().ok());
  EXPECT_EQ(files.data_path(), "C:\\KOSTRA\\DATA\\");
  EXPECT_TRUE(fs::exists(folder.file("kostra/Data/INV.DTA")));
  EXPECT_FALSE(folder.exists("INV.DTA"));
}

// The data path is put straight in front of each file name, so C:\KOSTRA\DATA with INV.DTA becomes
// C:\KOSTRA\DATAINV.DTA: a file named DATAINV.DTA inside KOSTRA, not INV.DTA inside DATA.
TEST(DataLocation, PathWithoutFinalBackslashRunsIntoTheFileName) {
  DataFolder folder;
  InDirectory here(folder.path());
  fs::create_directories(folder.file("KOSTRA/DATA"));
  store::ConfigRecord cfg;
  cfg.set_data_path("C:\\KOSTRA\\DATA");
  folder.put("LOCDTA.CFG", 1, cfg);
  store::DataFiles files(store::DosDrives{folder.path()});
  ASSERT_TRUE(files.open_data_files().ok());
  EXPECT_TRUE(fs::exists(folder.file("KOSTRA/DATAINV.DTA")));
  EXPECT_FALSE(fs::exists(folder.file("KOSTRA/DATA/INV.DTA")));
}

// A missing folder and the unmapped drives A: and B: are not ready and fail the open, while a bare
// C: and an empty path both mean the current directory and succeed.
TEST(DataLocation, MissingFolderOrDriveFailsTheOpen) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"C:\\NOSUCH\\", false}, {"A:", false}, {"A:\\", false}, {"B:", false}, {"C:", true}, {"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "data path \"" << c.path << "\"");
    DataFolder folder;
    InDirectory here(folder.path());
    store::ConfigRecord cfg;
    cfg.set_data_path(c.path);
    folder.put("LOCDTA.CFG", 1, cfg);
    store::DataFiles files(store::DosDrives{folder.path()});
    EXPECT_EQ(files.open_data_files().ok(), c.ok) << c.path;
  }
}

TEST(DataLocation, HostAbsolutePathWorksAsIs) {
  DataFolder folder;
  DataFolder data;
  InDirectory here(folder.path());
  store::DataFiles files;
  // A host path that is already absolute is stored and used unchanged; the final slash is needed
  // because the path runs straight into each file name.
  ASSERT_TRUE(files.write_data_path(data.path() + "/").ok());
  ASSERT_TRUE(files.open_data_files().ok());
  EXPECT_TRUE(data.exists("MENU2.DTA"));
}

TEST(DataLocation, WriteDataPathPadsRecordOne) {
  DataFolder folder;
  InDirectory here(folder.path());
  store::DataFiles files;
  ASSERT_TRUE(files.write_data_path("A:").ok());
  // Record 1 of LOCDTA.CFG is 76 bytes: the two characters of A: followed by 74 blanks.
  EXPECT_EQ(folder.size_of("LOCDTA.CFG"), 76);
  EXPECT_EQ(folder.get<store::ConfigRecord>("LOCDTA.CFG", 1).data_path(), "A:" + std::string(74, ' '));
}

TEST(DataLocation, SalesMixOpenLeavesInventoryDepartmentsAlone) {
  DataFolder folder;
  InDirectory here(folder.path());
  store::DataFiles files;
  // Passing false, as for a sales mix, still creates DEPART.DTA but does not create IDEPT.DTA.
  ASSERT_TRUE(files.open_data_files(false).ok());
  EXPECT_FALSE(folder.exists("IDEPT.DTA"));
  EXPECT_TRUE(folder.exists("DEPART.DTA"));
}

TEST(DosPath, MapsDrivesAndSeparators) {
  DataFolder root;
  fs::create_directories(root.file("Kostra/DATA"));
  store::DosDrives drives{root.path()};
  // C: maps to the root folder and each name is matched ignoring case against what is on disk, so
  // both spellings reach Kostra/DATA, and INV.DTA, which is not on disk, comes out upper case.
  EXPECT_EQ(store::resolve_dos_path("C:\\KOSTRA\\DATA\\INV.DTA", drives).path, root.path() + "/Kostra/DATA/INV.DTA");
  EXPECT_EQ(store::resolve_dos_path("c:\\kostra\\data\\inv.dta", drives).path, root.path() + "/Kostra/DATA/INV.DTA");
  EXPECT_EQ(store::resolve_dos_path("C:INV.DTA", drives).path, "INV.DTA");
  EXPECT_EQ(store::resolve_dos_path("INV.DTA", drives).path, "INV.DTA");
  EXPECT_EQ(store::resolve_dos_path("/tmp/x/INV.DTA", drives).path, "/tmp/x/INV.DTA");
  // Drives A: and D: are not mapped here, so both lookups fail with a nonzero error.
  EXPECT_NE(store::resolve_dos_path("A:INV.DTA", drives).error, 0);
  EXPECT_NE(store::resolve_dos_path("D:\\INV.DTA", drives).error, 0);
}

// The cases accept one to eight letters, digits or underscores in either case, and refuse an empty
// name, a ninth character, and any wildcard, dot, slash, backslash, blank or colon.
TEST(DosPath, BaseNamesOfMixFiles) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"JUNE", true}, {"june", true},    {"12345678", true}, {"123456789", false}, {"", false},
      {"A*", false},  {"A.B", false},    {"..", false},      {"A/B", false},       {"A\\B", false},
      {"A?", false},  {"MY MIX", false}, {"MIX_1", true},    {"A:", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store::is_dos_base_name(c.name), c.ok);
  }
  EXPECT_EQ(store::dos_upper("june"), "JUNE");
}

TEST(DosPath, NameHoldingAControlCharacterIsNeverReached) {
  DataFolder root;
  store::DosDrives drives{root.path()};
  const std::string names[] = {"INV.DTA\r",        "\r\nINV.DTA",          "C:\\DA\tTA\\INV.DTA",
                               "/tmp/x\n/INV.DTA", std::string("A\0B", 3), "DATA\x1b\\INV.DTA",
                               "DATA\x7f/INV.DTA"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    store::HostPath host = store::resolve_dos_path(name, drives);
    // A control character anywhere in the name, including CR, LF, tab, NUL, ESC and DEL, gives
    // EINVAL and an empty path.
    EXPECT_EQ(host.error, EINVAL);
    EXPECT_EQ(host.path, "");
  }
  // Code page 437 letters are not control characters.
  EXPECT_EQ(store::resolve_dos_path("CR\x8AME\\INV.DTA", drives).error, 0);
}

// Blanks, tabs and NULs go from both ends and a CR or LF goes from the end only, so the 61 padding
// blanks that fill a 76-byte record vanish, while a line end at the start or in the middle stays.
TEST(DosPath, DataPathTextLosesTheEditorsLineEndAndBlanks) {
  struct Case {
    std::string text, path;
  } cases[] = {
      {"data/\r\n", "data/"},
      {"data/\n", "data/"},
      {"\t data/ \t\r\n", "data/"},
      {std::string("\0data/ \0\0", 9), "data/"},
      {"C:\\KOSTRA\\DATA\\" + std::string(61, ' '), "C:\\KOSTRA\\DATA\\"},
      {"data/\r\nmore\r\n", "data/\r\nmore"},  // kept, and refused when opened
      {"\r\ndata/", "\r\ndata/"},              // a line end only ends the text
      {"", ""},
      {" \r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(store::data_path_from_text(c.text), c.path);
  }
}

}  // namespace
