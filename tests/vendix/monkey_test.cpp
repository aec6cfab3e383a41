// The random-key test of the sales-mix program: random data folders and mix
// files, a long random key stream run from start-up (again each time the
// program ends or hands over), the screen checked after every key, and at the
// end: mix files whole, every live record costs, and the data files of the
// main program exactly as they were (this program only reads them).
//
// The driver needs three things of the program's test fixture, wrapped by
// VendixMonkeySubject below: the ScriptTerminal, the DataFolder the run works
// in (current directory, C: mapped to it), and a run from start-up that
// returns when the keys run out or the program ends. Written against
// testing_support::VendixRun with keys(), folder() and run(); a fixture named
// otherwise needs only these lines changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/monkey.h"
#include "tests/support/vendix_run.h"

namespace {

using testing_support::Random;
using testing_support::VendixRun;
namespace fs = std::filesystem;

class VendixMonkeySubject : public testing_support::MonkeySubject {
 public:
  explicit VendixMonkeySubject(VendixRun& run) : run_(run) {}
  console::ScriptTerminal& terminal() override { return run_.keys(); }
  const testing_support::DataFolder& folder() const override { return run_.folder(); }
  void run_from_start_up() override { run_.run(); }
  std::map<std::string, std::size_t> record_files() const override {
    return {{"LOCDTA.CFG", 76}, {"INV.DTA", 73}, {"RECIPE2.DTA", 152}, {"MENU2.DTA", 131}, {"DEPART.DTA", 60}};
  }

 private:
  VendixRun& run_;
};

// The data files as the run found them: the sales-mix program may create one
// that is missing (empty) but never writes into them.
void expect_data_files_untouched(const testing_support::FolderSnapshot& before,
                                 const testing_support::FolderSnapshot& after, std::uint32_t seed) {
  for (const char* name : {"LOCDTA.CFG", "INV.DTA", "RECIPE2.DTA", "MENU2.DTA", "DEPART.DTA", "IDEPT.DTA"}) {
    for (const std::string& where : {std::string(name), std::string("DATA/") + name}) {
      auto was = before.find(where);
      auto now = after.find(where);
      if (now == after.end()) continue;
      if (was == before.end())
        EXPECT_TRUE(now->second.empty()) << "seed " << seed << ": " << where << " was created with data in it";
      else
        EXPECT_TRUE(now->second == was->second) << "seed " << seed << ": " << where << " was written";
    }
  }
}

// The mix-file invariant of the random runs: a mix file may get smaller only
// by being deleted; a truncation in place is caught at the next key.
TEST(MixFileWatch, TellsATruncationFromADeleteAndANewFile) {
  testing_support::DataFolder folder;
  const std::vector<unsigned char> two_lines(62, 'x'), one_line(31, 'x');
  folder.write_bytes("A.MIX", two_lines);
  folder.write_bytes("B.MIX", two_lines);
  testing_support::MixFileWatch watch(folder.path());
  EXPECT_EQ(watch.check(), "");

  struct Step {
    const char* label;
    std::function<void()> act;
    bool fault;
  };
  const Step steps[] = {
      {"deleted and made again, shorter",
       [&] {
         fs::remove(folder.file("A.MIX"));
         folder.write_bytes("A.MIX", one_line);
       },
       false},
      {"grows", [&] { folder.write_bytes("A.MIX", two_lines); }, false},
      {"cut in place", [&] { fs::resize_file(folder.file("A.MIX"), 31); }, true},
      {"a new file", [&] { folder.write_bytes("C.MIX", two_lines); }, false},
      {"the new file cut in place", [&] { fs::resize_file(folder.file("C.MIX"), 0); }, true},
      {"deleted", [&] { fs::remove(folder.file("B.MIX")); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    step.act();
    EXPECT_EQ(!watch.check().empty(), step.fault);
  }
  EXPECT_EQ(watch.deleted(), (std::set<std::string>{"A.MIX", "B.MIX"}));
}

class VendixMonkey : public testing::TestWithParam<std::uint32_t> {};

TEST_P(VendixMonkey, RandomKeysKeepScreenAndFilesSound) {
  const std::uint32_t seed = GetParam();
  Random rnd(seed);
  VendixRun run;
  testing_support::make_random_data_folder(run.folder(), rnd);
  testing_support::make_random_data_folder(run.folder(), rnd, "DATA");
  // A data location that does not open ends the program at start-up before
  // any key (its own test covers that); the random runs need one that opens.
  if (rnd.one_in(4)) {
    store::ConfigRecord cfg;
    cfg.set_data_path("C:\\DATA\\");
    run.folder().put("LOCDTA.CFG", 1, cfg);
  }
  const auto before = testing_support::snapshot(run.folder());

  VendixMonkeySubject subject(run);
  auto keys = testing_support::random_keys(rnd, testing_support::monkey_keys_per_seed(10000));
  auto report = testing_support::run_monkey(subject, keys);

  EXPECT_EQ(report.keys_read, keys.size());
  for (const std::string& failure : report.failures) ADD_FAILURE() << "seed " << seed << ": " << failure;
  // Reports printed on the way carry no control byte of the data.
  auto stray = testing_support::stray_control_bytes(run.printed());
  EXPECT_TRUE(stray.empty()) << "seed " << seed << ": control byte in the printout at offset " << stray.front();
  expect_data_files_untouched(before, testing_support::snapshot(run.folder()), seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, VendixMonkey,
                         testing::ValuesIn(testing_support::monkey_seeds({1, 2, 3, 4, 5, 6, 7, 8})));

}  // namespace
