// A supplier price import with --apply, run as the real program on 998
// ingredients and killed (SIGKILL: no clean-up, as when the power goes) at a
// random moment, many rounds over in one data folder. After each cut and the
// next command that reads the history (cost-history):
//  - every cost INV.DTA holds changed in the round has exactly one history
//    record, from the cost the round started from to the cost held;
//  - no history record of the round shows a change INV.DTA does not hold.
// And two imports of the same list at once both end with status 0, every
// cost saved and recorded once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pty_session.h"
#include "store/cost_history.h"
#include "store/records.h"
#include "tests/support/data_folder.h"

namespace e2e {
namespace {

using testing_support::DataFolder;

constexpr int ingredients = 998;

// Starts `kostra ARGS...` in the folder, its output in files there.
pid_t start_kostra(const DataFolder& folder, const std::vector<std::string>& args, const std::string& log) {
  const std::string program = program_path("kostra");
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(folder.file(log).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

int wait_status(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string read_text(const DataFolder& folder, const std::string& name) {
  std::ifstream in(folder.file(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<float> costs_held(const DataFolder& folder) {
  const auto bytes = folder.bytes_of("INV.DTA");
  std::vector<float> out(ingredients + 1, 0.0f);
  for (int n = 1; n <= ingredients; ++n) {
    store::Ingredient r;
    std::memcpy(r.bytes.data(), bytes.data() + static_cast<std::size_t>(n - 1) * r.length, r.length);
    out[static_cast<std::size_t>(n)] = r.cost();
  }
  return out;
}

std::vector<store::CostChange> history_held(const DataFolder& folder) {
  const auto bytes = folder.bytes_of(store::cost_history_file_name);
  std::vector<store::CostChange> out(bytes.size() / store::CostChange::length);
  for (std::size_t k = 0; k < out.size(); ++k)
    std::memcpy(out[k].bytes.data(), bytes.data() + k * store::CostChange::length, store::CostChange::length);
  return out;
}

void put_inventory(const DataFolder& folder) {
  std::vector<unsigned char> bytes;
  for (int n = 1; n <= ingredients; ++n) {
    store::Ingredient r = testing_support::make_ingredient(n, "ITEM " + std::to_string(n), 10.0f, 6, 24);
    bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  }
  folder.write_bytes("INV.DTA", bytes);
}

// A price list giving every ingredient a cost other than the one it holds.
void write_price_list(const DataFolder& folder, const std::vector<float>& held, std::mt19937& rnd) {
  std::string csv = "ingredient number,cost\n";
  for (int n = 1; n <= ingredients; ++n) {
    int cents = 0;
    do {
      cents = std::uniform_int_distribution<int>(100, 99999)(rnd);
    } while (static_cast<float>(cents) / 100.0f == held[static_cast<std::size_t>(n)]);
    char line[32];
    std::snprintf(line, sizeof line, "%d,%d.%02d\n", n, cents / 100, cents % 100);
    csv += line;
  }
  std::ofstream(folder.file("prices.csv")) << csv;
}

std::vector<std::string> import_args(const DataFolder& folder) {
  return {"import-costs", "prices.csv", "--apply", "--accept-jumps", "--data", folder.path() + "/"};
}

// The faults a round left: changed costs without their record, records of
// changes INV.DTA does not hold, changes recorded twice.
std::vector<std::string> round_faults(const std::vector<float>& start, const std::vector<float>& now,
                                      const std::vector<store::CostChange>& round_records) {
  std::vector<std::string> faults;
  std::map<int, std::vector<store::CostChange>> by_item;
  for (const store::CostChange& c : round_records) by_item[c.item_no()].push_back(c);
  for (int n = 1; n <= ingredients; ++n) {
    const auto i = static_cast<std::size_t>(n);
    auto found = by_item.find(n);
    const std::size_t records = found == by_item.end() ? 0 : found->second.size();
    if (now[i] != start[i] && records == 0)
      faults.push_back("ingredient " + std::to_string(n) + " holds a new cost without a history record");
    if (records > 1)
      faults.push_back("ingredient " + std::to_string(n) + " has " + std::to_string(records) + " records");
    if (records == 1) {
      const store::CostChange& c = found->second.front();
      if (c.old_cost() != start[i] || c.new_cost() != now[i])
        faults.push_back("ingredient " + std::to_string(n) + ": a record of " + std::to_string(c.old_cost()) + " to " +
                         std::to_string(c.new_cost()) + " while INV.DTA went from " + std::to_string(start[i]) +
                         " to " + std::to_string(now[i]));
    }
  }
  return faults;
}

std::uint32_t base_seed() {
  if (const char* seed = std::getenv("IMPORT_KILL_SEED"))
    return static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
  return std::random_device{}();
}

TEST(ImportKill, AKilledImportLeavesEveryChangedCostWithItsHistory) {
  const std::uint32_t seed = base_seed();
  std::printf("import kill: seed %u (IMPORT_KILL_SEED=%u repeats this run)\n", seed, seed);
  std::mt19937 rnd(seed);
  DataFolder folder;
  put_inventory(folder);

  // One whole run, timed: the cuts fall anywhere in a run as long.
  std::vector<float> start = costs_held(folder);
  write_price_list(folder, start, rnd);
  const auto began = std::chrono::steady_clock::now();
  const int whole = wait_status(start_kostra(folder, import_args(folder), "import.log"));
  const auto run_time = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
  ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << read_text(folder, "import.log");
  ASSERT_TRUE(round_faults(start, costs_held(folder), history_held(folder)).empty());

  constexpr int rounds = 40;
  int faulty = 0, unfinished = 0;
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    start = costs_held(folder);
    const std::size_t history_before = history_held(folder).size();
    write_price_list(folder, start, rnd);
    const auto delay =
        std::chrono::microseconds(std::uniform_int_distribution<long>(0, static_cast<long>(run_time.count()))(rnd));
    const pid_t pid = start_kostra(folder, import_args(folder), "import.log");
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    (void)wait_status(pid);

    // What the cut left before anything settles it: a batch unfinished
    // (its journal still there, or changed costs not all recorded yet).
    {
      const std::vector<float> cut = costs_held(folder);
      const std::size_t recorded = history_held(folder).size() - history_before;
      std::size_t changed_at_cut = 0;
      for (int n = 1; n <= ingredients; ++n)
        changed_at_cut += cut[static_cast<std::size_t>(n)] != start[static_cast<std::size_t>(n)];
      if (folder.size_of(store::cost_journal_file_name) > 0 || (changed_at_cut > 0 && recorded < changed_at_cut) ||
          (changed_at_cut > 0 && changed_at_cut < ingredients))
        ++unfinished;
    }

    // The next command that reads the history.
    const int listed = wait_status(start_kostra(folder, {"cost-history", "--data", folder.path() + "/"}, "list.log"));
    EXPECT_TRUE(WIFEXITED(listed) && WEXITSTATUS(listed) == 0) << read_text(folder, "list.log");

    const std::vector<float> now = costs_held(folder);
    std::vector<store::CostChange> all = history_held(folder);
    std::vector<store::CostChange> round_records(all.begin() + static_cast<long>(std::min(history_before, all.size())),
                                                 all.end());
    int changed = 0;
    for (int n = 1; n <= ingredients; ++n)
      changed += now[static_cast<std::size_t>(n)] != start[static_cast<std::size_t>(n)];
    const std::vector<std::string> faults = round_faults(start, now, round_records);
    if (!faults.empty()) {
      ++faulty;
      ADD_FAILURE() << faults.size() << " faults after a cut with " << changed
                    << " costs changed, the first: " << faults.front();
    }
  }
  std::printf(
      "import kill: %d rounds (a whole run takes %ld us), %d cut with the batch unfinished, "
      "%d rounds left faults\n",
      rounds, static_cast<long>(run_time.count()), unfinished, faulty);
  EXPECT_EQ(faulty, 0);
}

TEST(ImportKill, TwoImportsOfTheSameListAtOnceBothSucceed) {
  std::mt19937 rnd(7);
  DataFolder folder;
  put_inventory(folder);
  const std::vector<float> start = costs_held(folder);
  write_price_list(folder, start, rnd);
  const pid_t first = start_kostra(folder, import_args(folder), "first.log");
  const pid_t second = start_kostra(folder, import_args(folder), "second.log");
  const int first_status = wait_status(first), second_status = wait_status(second);
  EXPECT_TRUE(WIFEXITED(first_status) && WEXITSTATUS(first_status) == 0) << read_text(folder, "first.log");
  EXPECT_TRUE(WIFEXITED(second_status) && WEXITSTATUS(second_status) == 0) << read_text(folder, "second.log");
  const std::vector<float> now = costs_held(folder);
  int unchanged = 0;
  for (int n = 1; n <= ingredients; ++n)
    unchanged += now[static_cast<std::size_t>(n)] == start[static_cast<std::size_t>(n)];
  EXPECT_EQ(unchanged, 0);
  const std::vector<std::string> faults = round_faults(start, now, history_held(folder));
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

}  // namespace
}  // namespace e2e
