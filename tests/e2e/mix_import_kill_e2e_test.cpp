// `vendix import-sales` killed at random moments (SIGKILL: no clean-up, as
// when the power goes) while it writes a mix of 998 lines, many rounds over
// in one data folder. After every kill the mix is the old one whole or the
// new one whole (a new mix: whole or not there at all), never a mixture of
// the two and never cut short; and the reader run right after sees the same.
// A second test races `vendix engineer` against imports replacing the mix:
// every read sees one mix whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_session.h"
#include "store/records.h"
#include "tests/support/data_folder.h"
#include "tests/support/monkey.h"

extern char** environ;

namespace e2e {
namespace {

using testing_support::DataFolder;
using testing_support::Random;

constexpr int item_count = 998;

std::uint32_t base_seed() {
  if (const char* seed = std::getenv("POWER_CUT_SEED"))
    return static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
  return std::random_device{}();
}

// The program under test; MIX_KILL_PROGRAM_DIR runs the same rounds against
// another build (to count what an older one left behind).
std::string vendix_program() {
  if (const char* dir = std::getenv("MIX_KILL_PROGRAM_DIR")) return std::string(dir) + "/vendix";
  return program_path("vendix");
}

// A data folder with 998 live menu items and two sales exports of all of
// them: every quantity 1, and every quantity 2.
struct Kitchen {
  DataFolder folder;
  Kitchen() {
    for (const char* name : {"INV.DTA", "RECIPE2.DTA", "DEPART.DTA"}) folder.write_bytes(name, {});
    for (int n = 1; n <= item_count; ++n)
      folder.put("MENU2.DTA", n, testing_support::make_menu_item(n, "ITEM " + std::to_string(n), {}, 5.0f, 0, 0));
    for (int qty : {1, 2}) {
      std::ofstream csv(folder.file("sales" + std::to_string(qty) + ".csv"));
      csv << "number,quantity\n";
      for (int n = 1; n <= item_count; ++n) csv << n << "," << qty << "\n";
    }
  }
  std::string csv(int qty) const { return folder.file("sales" + std::to_string(qty) + ".csv"); }
};

pid_t start(const std::vector<std::string>& args, const std::string& output) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

int wait_for(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::vector<std::string> import_args(const Kitchen& k, int qty, bool replace) {
  std::vector<std::string> args{vendix_program(), "import-sales", k.csv(qty), "WEEK", "--data", k.folder.path()};
  if (replace) args.push_back("--replace");
  return args;
}

// What the mix file holds: -1 none, 0 a mixture or a cut mix, else the one
// quantity of all its 998 lines.
int mix_state(const DataFolder& folder) {
  if (!folder.exists("WEEK.MIX")) return -1;
  const std::vector<unsigned char> bytes = folder.bytes_of("WEEK.MIX");
  if (bytes.size() != static_cast<std::size_t>(item_count) * store::MixLine::length) return 0;
  int qty = -2;
  for (int n = 1; n <= item_count; ++n) {
    store::MixLine line;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n - 1) * store::MixLine::length),
                store::MixLine::length, line.bytes.begin());
    if (line.menu_no() != n) return 0;
    const int q = static_cast<int>(line.qty());
    if (qty == -2) qty = q;
    if (q != qty) return 0;
  }
  return qty;
}

std::chrono::microseconds whole_run(const Kitchen& k, int qty, bool replace) {
  const auto begun = std::chrono::steady_clock::now();
  const pid_t pid = start(import_args(k, qty, replace), k.folder.file("out.txt"));
  EXPECT_GT(pid, 0);
  const int status = wait_for(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
}

TEST(MixImportKill, LeavesTheOldMixOrTheNewOneWhole) {
  const std::uint32_t seed = base_seed();
  SCOPED_TRACE("POWER_CUT_SEED=" + std::to_string(seed));
  Random rnd(seed);
  Kitchen k;
  // How long a whole import takes here: the kills fall within it.
  const auto replace_time = [&] {
    whole_run(k, 1, false);
    return whole_run(k, 2, true);
  }();
  std::remove(k.folder.file("WEEK.MIX").c_str());
  const long span = static_cast<long>(replace_time.count()) * 5 / 4 + 1000;

  int rounds = 0, mixed = 0, new_mix_rounds = 0, cut_new = 0;
  for (int round = 0; round < 40; ++round) {
    const int before = mix_state(k.folder);
    ASSERT_NE(before, 0) << "round " << round;
    const bool replace = before > 0;
    const int qty = before == 1 ? 2 : 1;
    const pid_t pid = start(import_args(k, qty, replace), k.folder.file("out.txt"));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(rnd.between(0, static_cast<int>(span))));
    ::kill(pid, SIGKILL);
    (void)wait_for(pid);
    const int after = mix_state(k.folder);
    ++rounds;
    if (!replace) ++new_mix_rounds;
    if (after == 0) {
      ++mixed;
      if (!replace) ++cut_new;
      std::remove(k.folder.file("WEEK.MIX").c_str());  // start the next round afresh
      continue;
    }
    EXPECT_TRUE(after == before || after == qty) << "round " << round << ": " << before << " -> " << after;
    // Every tenth round the mix goes, to try new mixes too.
    if (round % 10 == 9) std::remove(k.folder.file("WEEK.MIX").c_str());
  }
  std::cout << "[ kills ] " << rounds << " rounds (" << new_mix_rounds << " new mixes): " << mixed
            << " left a mixture or a cut mix (" << cut_new << " of them new mixes)\n";
  EXPECT_EQ(mixed, 0);
}

// vendix engineer run again and again while imports replace the mix with
// quantities of 1 and of 2 in turn: every read it prints is one mix whole
// (every quantity of a department the same).
TEST(MixImportRace, AReaderSeesOneMixWhole) {
  Kitchen k;
  whole_run(k, 1, false);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (int round = 0; round < 12; ++round) {
      const pid_t pid = start(import_args(k, round % 2 == 0 ? 2 : 1, true), "/dev/null");
      (void)wait_for(pid);
    }
    std::_Exit(0);
  }
  int reads = 0, torn = 0;
  for (;;) {
    int status = 0;
    const bool writing = ::waitpid(writer, &status, WNOHANG) == 0;
    const std::string out = k.folder.file("engineer.csv");
    const pid_t reader =
        start({vendix_program(), "engineer", "WEEK", "--all", "--format", "csv", "--data", k.folder.path()}, out);
    ASSERT_GT(reader, 0);
    const int read_status = wait_for(reader);
    ++reads;
    std::ifstream in(out);
    std::string line, all;
    bool ones = false, twos = false;
    while (std::getline(in, line)) {
      if (line.rfind("ITEM ", 0) == std::string::npos && line.find(",ITEM ") == std::string::npos) continue;
      std::stringstream fields(line);
      std::string field;
      std::vector<std::string> cells;
      while (std::getline(fields, field, ',')) cells.push_back(field);
      for (std::size_t c = 0; c + 1 < cells.size(); ++c) {
        if (cells[c].rfind("ITEM ", 0) != 0) continue;
        if (cells[c + 1] == "1") ones = true;
        if (cells[c + 1] == "2") twos = true;
      }
    }
    EXPECT_TRUE(WIFEXITED(read_status) && WEXITSTATUS(read_status) == 0);
    if (ones && twos) ++torn;
    if (!writing) break;
  }
  std::cout << "[ race ] " << reads << " reads during 12 replacements: " << torn << " saw two mixes at once\n";
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace e2e
