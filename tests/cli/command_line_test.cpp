// The command-line conventions: help, version, exit statuses, messages, and
// finding the data location as the screens do.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "cli/data_location.h"
#include "cli/version.h"
#include "store/status.h"
#include "tests/support/data_folder.h"

namespace {

using testing_support::DataFolder;
using testing_support::InDirectory;
using testing_support::make_ingredient;

struct Ran {
  int status;
  std::string out, err;
  bool ran_command;
};

Ran run_program(std::vector<const char*> args) {
  std::ostringstream out, err;
  cli::Program program("kostra", "Test program.");
  bool ran = false;
  std::string what;
  CLI::App& cmd = program.add_command("show", "Shows a thing.", [&] {
    ran = true;
    if (what == "unreadable") throw store::ReadFailure(store::Status::failure(EIO, "/data/INV.DTA"));
    return what == "bad" ? cli::exit_bad_input : cli::exit_ok;
  });
  cmd.add_option("what", what, "The thing")->required();
  args.insert(args.begin(), "kostra");
  int status = program.run(static_cast<int>(args.size()), args.data(), out, err);
  return {status, out.str(), err.str(), ran};
}

// A record the disk could not read stops the command with its reason: never
// taken for an empty record, never ending in a crash.
TEST(CommandLine, DiskReadFailureEndsTheCommandWithStatusOne) {
  Ran r = run_program({"show", "unreadable"});
  EXPECT_EQ(r.status, cli::exit_bad_input);
  EXPECT_EQ(r.err, "/data/INV.DTA: Input/output error (the disk could not be read; nothing more was written)\n");
  EXPECT_EQ(r.out, "");
}

TEST(CommandLine, ExitStatusesAndWhereTheTextGoes) {
  struct Case {
    const char* label;
    std::vector<const char*> args;
    int status;
    bool ran;
    const char* out_has;
    const char* err_has;
  } cases[] = {
      {"version", {"--version"}, 0, false, "kostra ", ""},
      {"program help", {"--help"}, 0, false, "show", ""},
      {"command help", {"show", "--help"}, 0, false, "The thing", ""},
      {"command runs", {"show", "x"}, 0, true, "", ""},
      {"command fails on its input", {"show", "bad"}, 1, true, "", ""},
      {"unknown command", {"shout"}, 2, false, "", "--help"},
      {"no command", {}, 2, false, "", "--help"},
      {"missing argument", {"show"}, 2, false, "", "what"},
      {"unknown option", {"show", "x", "--colour"}, 2, false, "", "--colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Ran r = run_program(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.ran_command, c.ran);
    EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
    if (c.status == 2) {
      EXPECT_TRUE(r.out.empty()) << r.out;
    }
  }
  EXPECT_EQ(run_program({"--version"}).out, std::string("kostra ") + cli::program_version + "\n");
}

TEST(Problems, FileLineAndWhat) {
  EXPECT_EQ(cli::to_text({"prices.csv", 12, "no cost"}), "prices.csv:12: no cost");
  EXPECT_EQ(cli::to_text({"prices.csv", 0, "empty"}), "prices.csv: empty");
  EXPECT_EQ(cli::to_text({"", 0, "nothing"}), "nothing");
  std::ostringstream err;
  cli::report(err, {{"a.csv", 2, "x"}, {"a.csv", 5, "y"}});
  EXPECT_EQ(err.str(), "a.csv:2: x\na.csv:5: y\n");
}

class CommandData : public ::testing::Test {
 protected:
  DataFolder folder;
  InDirectory here{folder.path()};
  store::DosDrives drives{folder.path()};  // drive C: is the test folder
  void put_config(const std::string& data_path) {
    store::ConfigRecord cfg;
    cfg.set_data_path(data_path);
    folder.put("LOCDTA.CFG", 1, cfg);
  }
  void make_data(const std::string& sub) {
    std::filesystem::create_directories(folder.file(sub));
    folder.put(sub + "/INV.DTA", 1, make_ingredient(1, "FLOUR", 10, 1, 10));
  }
};

TEST_F(CommandData, DataPathComesFromLocdtaOrTheOption) {
  EXPECT_EQ(cli::command_data_path(std::nullopt), "");  // no LOCDTA.CFG: the current folder
  EXPECT_FALSE(folder.exists("LOCDTA.CFG"));            // and it is not created
  put_config("  C:\\KOSTRA\\DATA\\  ");
  EXPECT_EQ(cli::command_data_path(std::nullopt), "C:\\KOSTRA\\DATA\\");
  EXPECT_EQ(cli::command_data_path(std::string("C:\\OTHER")), "C:\\OTHER\\");
  EXPECT_EQ(cli::command_data_path(std::string("C:\\OTHER\\")), "C:\\OTHER\\");
  EXPECT_EQ(cli::command_data_path(std::string("/srv/kitchen")), "/srv/kitchen/");
  EXPECT_EQ(cli::command_data_path(std::string("data/kitchen")), "data/kitchen/");
  EXPECT_EQ(cli::command_data_path(std::string("A:")), "A:");
}

TEST_F(CommandData, OpensWhereLocdtaPointsWithDosRules) {
  make_data("KOSTRA/DATA");
  put_config("c:\\kostra\\data\\");  // names matched ignoring case, as on DOS
  store::DataFiles files(drives);
  ASSERT_FALSE(cli::open_data(std::nullopt, files).has_value());
  EXPECT_EQ(files.ingredient(1).name().substr(0, 5), "FLOUR");
}

TEST_F(CommandData, TheOptionWinsOverLocdta) {
  make_data("ELSEWHERE");
  put_config("C:\\NOWHERE\\");
  store::DataFiles files(drives);
  ASSERT_FALSE(cli::open_data(folder.path() + "/ELSEWHERE", files).has_value());
  EXPECT_EQ(files.ingredient(1).name().substr(0, 5), "FLOUR");
}

TEST_F(CommandData, AFolderWithoutDataIsAnErrorAndGetsNoFiles) {
  std::filesystem::create_directory(folder.file("EMPTY"));
  store::DataFiles files(drives);
  std::optional<cli::Problem> p = cli::open_data(std::string("C:\\EMPTY\\"), files);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(cli::to_text(*p), "no data files in C:\\EMPTY\\ (INV.DTA not found); give the data location with --data");
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("EMPTY")));
  EXPECT_TRUE(cli::open_data(std::string("B:\\"), files).has_value());  // a drive that is not ready
}

TEST_F(CommandData, MakingNewDataCreatesTheFiles) {
  std::filesystem::create_directory(folder.file("NEW"));
  store::DataFiles files(drives);
  ASSERT_FALSE(cli::open_data(std::string("C:\\NEW"), files, cli::DataFilesWanted::MayCreate).has_value());
  EXPECT_TRUE(folder.exists("NEW/INV.DTA"));
  EXPECT_TRUE(folder.exists("NEW/MENU2.DTA"));
}

}  // namespace
