// LOCDTA.CFG as a text editor leaves it: the line end and the blanks around
// the data path are passed over by both programs and the commands; a control
// character anywhere else makes the path unusable, and no file is ever made
// under a name holding one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/clock.h"
#include "kostra/commands/commands.h"
#include "store/dos_path.h"
#include "tests/kostra/shell/data_path_screens.h"
#include "tests/support/kostra_run.h"
#include "tests/support/screen_expect.h"
#include "tests/support/vendix_run.h"

namespace {

using testing_support::DataFolder;
using testing_support::KostraRun;
using testing_support::make_ingredient;
using testing_support::VendixRun;
namespace fs = std::filesystem;

constexpr int bright = 15;

struct ConfigCase {
  const char* label;
  std::string bytes;  // the whole of LOCDTA.CFG
  bool opens;         // the data in data/ is found; otherwise the path is refused
};

std::string padded(const std::string& text) { return text + std::string(76 - text.size(), ' '); }

const std::vector<ConfigCase>& config_cases() {
  static const std::vector<ConfigCase> cases = {
      {"as the program writes it", padded("data/"), true},
      {"CR LF", "data/\r\n", true},
      {"LF", "data/\n", true},
      {"tabs around", "\tdata/\t\r\n", true},
      {"spaces around", "  data/  \r\n", true},
      {"trailing zero bytes", std::string("data/\0\0\0", 8), true},
      {"zero bytes and spaces before CR LF", std::string("data/ \0\r\n", 9), true},
      {"a control character inside", "da\x01ta/\r\n", false},
      {"a tab inside", "da\tta/\r\n", false},
      {"a second line", "data/\r\nmore/\r\n", false},
      {"a line end before the path", "\r\ndata/", false},
      {"an escape at the end", "data/\x1b", false},
  };
  return cases;
}

// A full set of data files in data/ (one ingredient to be found) and
// LOCDTA.CFG holding the case's bytes.
void set_up(const DataFolder& folder, const ConfigCase& c) {
  fs::create_directories(folder.file("data"));
  for (const char* name : {"data/RECIPE2.DTA", "data/MENU2.DTA", "data/DEPART.DTA", "data/IDEPT.DTA"})
    folder.write_bytes(name, {});
  folder.put("data/INV.DTA", 1, make_ingredient(1, "TOMATO SAUCE", 24, 6, 24));
  folder.write_bytes("LOCDTA.CFG", std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()));
}

// Every name under the folder holding a control character.
std::vector<std::string> names_with_control_characters(const DataFolder& folder) {
  std::vector<std::string> found;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder.path()))
    if (store::holds_control_character(e.path().filename().string())) found.push_back(e.path().string());
  return found;
}

// What every run leaves: LOCDTA.CFG as it was, the data where it was, and no
// file whose name holds a control character.
void expect_nothing_moved(const DataFolder& folder, const ConfigCase& c) {
  std::vector<unsigned char> cfg = folder.bytes_of("LOCDTA.CFG");
  EXPECT_EQ(std::string(cfg.begin(), cfg.end()), c.bytes);
  EXPECT_EQ(folder.size_of("data/INV.DTA"), 73);
  EXPECT_EQ(names_with_control_characters(folder), std::vector<std::string>{});
}

// A second line after the path: the main program shows the whole failure
// screen, asking for a data location, and nothing else.
TEST(ConfigText, UnusablePathGivesTheWholeFailureScreen) {
  const ConfigCase second_line{"a second line", "data/\r\nmore/\r\n", false};
  KostraRun run;
  set_up(run.folder(), second_line);
  run.run_keys("");
  EXPECT_TRUE(testing_support::screen_matches(run.screen(), shell_testing::open_failure_screen()));
  EXPECT_EQ(run.beeps(), 1);
  expect_nothing_moved(run.folder(), second_line);
}

TEST(ConfigText, MainProgramOpensTheFolderOrShowsTheFailureScreen) {
  for (const ConfigCase& c : config_cases()) {
    SCOPED_TRACE(c.label);
    KostraRun run;
    set_up(run.folder(), c);
    run.run_keys(" ");
    if (c.opens) {
      EXPECT_TRUE(run.shows(7, 27, "********** MAIN MENU **********"));
      EXPECT_EQ(run.state().files.data_path(), "data/");
      EXPECT_EQ(run.state().files.inv.record_count(), 1);
      EXPECT_FALSE(run.folder().exists("INV.DTA"));
    } else {
      EXPECT_TRUE(run.shows(23, 10, "Invalid data drive\\path specification or unavailable drive.", bright));
      EXPECT_EQ(run.beeps(), 1);
    }
    expect_nothing_moved(run.folder(), c);
  }
}

TEST(ConfigText, SalesMixProgramOpensTheFolderOrShowsTheFailureScreen) {
  for (const ConfigCase& c : config_cases()) {
    SCOPED_TRACE(c.label);
    VendixRun run;
    set_up(run.folder(), c);
    const bool ended = run.run_keys("");
    if (c.opens) {
      EXPECT_FALSE(ended);
      EXPECT_TRUE(run.shows(18, 26, "Press the letter for your choice", bright));
      EXPECT_EQ(run.state().files.data_path(), "data/");
      EXPECT_FALSE(run.folder().exists("INV.DTA"));
    } else {
      EXPECT_TRUE(ended);
      EXPECT_TRUE(run.shows(12, 10, "Invalid data drive\\path. Use KOSTRA to define data location.", bright));
    }
    expect_nothing_moved(run.folder(), c);
  }
}

struct Ran {
  int status = -1;
  std::string out, err;
};

Ran run_command(const DataFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(), "kostra");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  console::FixedClock clock("12-12-2026");
  Ran r;
  r.status = kostra::commands::run(static_cast<int>(argv.size()), argv.data(),
                                   {out, err, clock, store::DosDrives{folder.path()}});
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(ConfigText, CommandReadsTheFolderOrSaysThePathIsNotUsable) {
  for (const ConfigCase& c : config_cases()) {
    SCOPED_TRACE(c.label);
    DataFolder folder;
    testing_support::InDirectory here(folder.path());
    set_up(folder, c);
    Ran r = run_command(folder, {"export", "inventory"});
    if (c.opens) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.out.find("TOMATO SAUCE"), std::string::npos);
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("LOCDTA.CFG: the data path \""), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("holds a control character and is not usable"), std::string::npos) << r.err;
      EXPECT_FALSE(store::holds_control_character(r.err.substr(0, r.err.size() - 1))) << "the path is shown escaped";
      EXPECT_EQ(r.out, "");
    }
    expect_nothing_moved(folder, c);
  }
}

TEST(ConfigText, DataOptionIsTrimmedAndRefusedTheSameWay) {
  const ConfigCase unused{"", padded(""), true};
  struct Case {
    const char* value;
    bool opens;
  } cases[] = {{"data/\r\n", true}, {" data\t", true}, {"da\nta/", false}, {"data/\x7f", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DataFolder folder;
    testing_support::InDirectory here(folder.path());
    set_up(folder, unused);
    Ran r = run_command(folder, {"export", "inventory", "--data", c.value});
    if (c.opens) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.out.find("TOMATO SAUCE"), std::string::npos);
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("--data: the data path \""), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("is not usable"), std::string::npos) << r.err;
    }
    expect_nothing_moved(folder, unused);
  }
}

}  // namespace
