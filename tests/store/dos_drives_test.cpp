// Drive letters mapped by the user (KOSTRA_DRIVES): each mapped letter's root
// is a folder; letters not mapped keep their meaning.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "store/data_files.h"
#include "store/dos_path.h"
#include "tests/support/data_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DataFolder;
using testing_support::InDirectory;

// A bare mapped letter starts at its folder's root, while a bare unmapped C: stays relative to the
// current directory, so the two bare forms resolve differently.
TEST(DosDrives, MappedAndUnmappedLetters) {
  DataFolder root;
  fs::create_directories(root.file("usb/Data/Sub"));
  fs::create_directories(root.file("chef"));
  fs::create_directories(root.file("host/Kostra"));
  const std::string usb = root.file("usb"), chef = root.file("chef"), host = root.file("host");

  // The folder given to the constructor stands for C:'s root while C: is not mapped; mapped holds
  // one folder per drive letter.
  store::DosDrives a_mapped{host};
  a_mapped.mapped = {{'A', usb}};
  store::DosDrives a_and_c_mapped{host};
  // A's folder is given with a trailing slash, and the result must still have a single slash
  // before the next name.
  a_and_c_mapped.mapped = {{'A', usb + "/"}, {'C', chef}};

  const struct {
    const char* name;
    // The reference points at one of the two drive sets above, which are declared first and so
    // outlive the cases.
    const store::DosDrives& drives;
    const char* dos_name;
    std::string path;  // empty: the drive is not ready
  } cases[] = {
      {"mapped drive's root", a_mapped, "A:\\INV.DTA", usb + "/INV.DTA"},
      {"bare mapped drive: its current directory is its root", a_mapped, "A:INV.DTA", usb + "/INV.DTA"},
      {"bare mapped drive alone", a_mapped, "A:", usb + "/"},
      {"lower-case letter", a_mapped, "a:\\INV.DTA", usb + "/INV.DTA"},
      {"nested path, names matched ignoring case", a_mapped, "a:\\data\\SUB\\inv.dta", usb + "/Data/Sub/INV.DTA"},
      {"nested folder ending in a backslash", a_mapped, "A:\\DATA\\", usb + "/Data/"},
      {"mapped folder given with its slash", a_and_c_mapped, "A:\\DATA\\INV.DTA", usb + "/Data/INV.DTA"},
      {"unmapped letter is not ready", a_mapped, "B:\\INV.DTA", ""},
      {"unmapped bare letter is not ready", a_mapped, "B:", ""},
      {"unmapped C: is the host's root", a_mapped, "C:\\KOSTRA\\INV.DTA", host + "/Kostra/INV.DTA"},
      {"unmapped bare C: is the current directory", a_mapped, "C:INV.DTA", "INV.DTA"},
      {"mapped C:", a_and_c_mapped, "C:\\INV.DTA", chef + "/INV.DTA"},
      {"bare mapped C:", a_and_c_mapped, "C:INV.DTA", chef + "/INV.DTA"},
      {"a root without a drive is C:'s root", a_and_c_mapped, "\\INV.DTA", chef + "/INV.DTA"},
      {"this platform's own path", a_and_c_mapped, "/tmp/x/INV.DTA", "/tmp/x/INV.DTA"},
      {"no drive: the current directory", a_and_c_mapped, "INV.DTA", "INV.DTA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const store::HostPath host_path = store::resolve_dos_path(c.dos_name, c.drives);
    // An empty expected path marks a drive that is not ready, which the lookup must report as
    // ENXIO.
    if (c.path.empty()) {
      EXPECT_EQ(host_path.error, ENXIO);
    } else {
      EXPECT_EQ(host_path.error, 0);
      EXPECT_EQ(host_path.path, c.path);
    }
  }
}

// The value is a comma-separated list of LETTER=/absolute/folder entries. Blanks around entries
// and a trailing comma are ignored and letters are upper-cased, while any bad entry, or a letter
// given twice in either case, refuses the whole setting and maps nothing.
TEST(DosDrives, Setting) {
  using Map = std::map<char, std::string>;
  const struct {
    const char* name;
    const char* value;
    Map mapped;
    bool refused;
  } cases[] = {
      {"unset", nullptr, {}, false},
      {"empty", "", {}, false},
      {"two drives", "A=/media/usb,C=/home/chef/kostra", {{'A', "/media/usb"}, {'C', "/home/chef/kostra"}}, false},
      {"lower-case letter", "b=/mnt/b", {{'B', "/mnt/b"}}, false},
      {"blanks around entries and a trailing comma", " A=/x , B=/y ,", {{'A', "/x"}, {'B', "/y"}}, false},
      {"a folder with blanks inside", "A=/media/my usb", {{'A', "/media/my usb"}}, false},
      {"letter alone", "A", {}, true},
      {"no folder", "A=", {}, true},
      {"relative folder", "A=media/usb", {}, true},
      {"two letters", "AB=/x", {}, true},
      {"not a letter", "1=/x", {}, true},
      {"colon instead of equals", "A:/x", {}, true},
      {"a bad entry refuses the whole setting", "A=/x,B", {}, true},
      {"letter mapped twice", "A=/x,a=/y", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A null value stands for the variable being unset, which maps nothing and is not an error.
    const store::DrivesSetting setting = store::drives_from_setting(c.value);
    EXPECT_EQ(setting.drives.mapped, c.mapped);
    EXPECT_EQ(!setting.error.empty(), c.refused) << setting.error;
    // A refusal's message starts with the variable's name and holds no line break.
    if (c.refused) {
      EXPECT_EQ(setting.error.rfind("KOSTRA_DRIVES: ", 0), 0u) << setting.error;
      EXPECT_EQ(setting.error.find('\n'), std::string::npos);
    }
  }
}

// The data files follow the mapping: LOCDTA.CFG keeps the DOS text "A:\" and
// the files are created in A:'s folder; a mapped folder that does not exist
// cannot be opened, like a drive that is not ready.
TEST(DosDrives, DataFilesOnAMappedDrive) {
  // here is the current directory and C:'s root, where LOCDTA.CFG goes; usb is the folder drive A:
  // maps to.
  DataFolder here, usb;
  InDirectory in_here(here.path());
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "folder present" : "folder missing");
    store::DosDrives drives{here.path()};
    // The first pass maps A: to the real folder; the second maps it to a folder that does not
    // exist, which must fail the open as an unready drive would.
    drives.mapped = {{'A', present ? usb.path() : usb.file("gone")}};
    store::DataFiles files(drives);
    ASSERT_TRUE(files.write_data_path("A:\\").ok());
    files.close_all();
    const store::Status opened = files.open_data_files();
    EXPECT_EQ(opened.ok(), present);
    files.close_all();
    const std::vector<unsigned char> cfg = here.bytes_of("LOCDTA.CFG");
    ASSERT_EQ(cfg.size(), 76u);
    EXPECT_EQ(std::string(cfg.begin(), cfg.begin() + 4), "A:\\ ");
  }
  // Files found in usb and never in here show that the first pass created them through the mapping
  // and the failing pass created nothing in the current directory.
  for (const char* name : {"INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"}) {
    EXPECT_TRUE(usb.exists(name)) << name;
    EXPECT_FALSE(here.exists(name)) << name;
  }
}

}  // namespace

namespace {

// ".." goes up a name but never above a drive's root: no DOS path leaves a
// mapped folder, or the folder drive C: stands for.
TEST(DosDrives, TheParentOfARootIsTheRoot) {
  DataFolder root;
  fs::create_directories(root.file("usb/DATA"));
  fs::create_directories(root.file("host"));
  const std::string usb = root.file("usb"), host = root.file("host");
  // C: is not mapped, so its root is host, while A: is mapped to usb.
  store::DosDrives drives{host};
  drives.mapped = {{'A', usb}};
  const struct {
    const char* dos_name;
    std::string path;
  } cases[] = {
      {"A:\\..\\INV.DTA", usb + "/INV.DTA"},
      {"A:\\..\\..\\..\\", usb + "/"},
      {"A:..\\INV.DTA", usb + "/INV.DTA"},
      {"A:\\DATA\\..\\..\\INV.DTA", usb + "/INV.DTA"},
      {"A:\\DATA\\..\\DATA\\INV.DTA", usb + "/DATA/INV.DTA"},
      {"A:\\.\\DATA\\.\\INV.DTA", usb + "/DATA/INV.DTA"},
      {"C:\\..\\INV.DTA", host + "/INV.DTA"},
      {"\\..\\..\\INV.DTA", host + "/INV.DTA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos_name);
    // Climbing above a root is not an error: every case resolves with error 0, since extra ..
    // steps stop at the root and . steps are dropped.
    const store::HostPath where = store::resolve_dos_path(c.dos_name, drives);
    EXPECT_EQ(where.error, 0);
    EXPECT_EQ(where.path, c.path);
  }
}

}  // namespace
