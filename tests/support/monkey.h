#pragma once
// The random-key test ("monkey"): a random data folder, a long random key
// stream weighted toward the keys the screens accept, and checks after every
// key (sane screen model) and after the run (files whole, every live record
// decodes and costs). A watchdog ends the process when no key is read for a
// while, so a hang fails instead of blocking CI.
//
// The monkey drives a program through MonkeySubject, so the same driver serves
// both programs: KostraMonkeySubject wraps KostraRun; the sales-mix program
// gets its own adapter in tests/vendix/.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/script_terminal.h"
#include "tests/support/data_folder.h"

namespace testing_support {

// Control bytes in a printout other than the stream's own line ends and form
// feeds: their offsets (a data field's control byte must print as a blank).
std::vector<std::size_t> stray_control_bytes(std::string_view printed);

// A seeded source of choices; the same seed gives the same folder and keys
// with any standard library.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }
  // 0 .. n-1 (n >= 1).
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  // lo .. hi inclusive.
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool one_in(int n) { return below(n) == 0; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
  }

 private:
  std::mt19937 engine_;
};

// Reals that break arithmetic and pictures, and 16-bit numbers at the edges.
float awkward_real(Random& rnd);
std::int16_t awkward_int(Random& rnd);
// Text of random code page 437 bytes, zero and control bytes included.
std::string awkward_text(Random& rnd, std::size_t width);

// Fills the folder (or sub-folder) with random INV.DTA, RECIPE2.DTA,
// MENU2.DTA, IDEPT.DTA, DEPART.DTA and a few NAME.MIX files: live, deleted and
// past-the-end records, references to records that exist and that do not,
// reference 1000, negative references, NaN and infinite reals, and now and
// then a file cut to a length that is not a whole number of records.
void make_random_data_folder(const DataFolder& folder, Random& rnd, const std::string& sub_folder = "");

// A key stream: menu letters in both cases, digits, arrows, Enter, typed
// numbers and names, and junk (control bytes, Escape, extended keys such as
// "\0K"). Keys that end or restart the run (Q, S) and the data-path change are
// rare, so most keys reach the screens.
std::vector<console::Key> random_keys(Random& rnd, std::size_t count);

// What the monkey needs from a program under test.
class MonkeySubject {
 public:
  virtual ~MonkeySubject() = default;
  virtual console::ScriptTerminal& terminal() = 0;
  virtual const DataFolder& folder() const = 0;
  // Runs the program from its start-up until the keys run out or the program
  // ends or hands over. Exceptions other than the end of the keys escape.
  virtual void run_from_start_up() = 0;
  // Record files the program reads and writes, with their record lengths
  // (DOS names as they stand in the data folder), besides the *.MIX files.
  virtual std::map<std::string, std::size_t> record_files() const = 0;
};

struct MonkeyReport {
  std::size_t keys_read = 0;
  int runs = 0;                       // starts from start-up
  std::vector<std::string> failures;  // empty when all checks passed
};

// Returns "" when the model is sane: every cell in colour 7, 15 or 31, the
// current colour one of them, the cursor on the screen, the text window on it.
std::string screen_model_fault(const console::ScreenModel& model);

// Sizes and contents of every file in a folder tree (to tell which files the
// run wrote).
using FolderSnapshot = std::map<std::string, std::vector<unsigned char>>;
FolderSnapshot snapshot(const DataFolder& folder);

// Reads every live record of INV.DTA, RECIPE2.DTA and MENU2.DTA in one folder
// (not its sub-folders) and the lines of its mix files, and costs them; a scan
// of live records that does not end within its file is added to `faults`.
void cost_everything_in(const std::filesystem::path& dir, std::vector<std::string>& faults);

// After a run: a file that changed never shrank (a mix file the run deleted
// is left out of `before`) and holds whole records; every live record of the
// data folder (and its sub-folders) decodes and costs.
std::vector<std::string> file_faults(const DataFolder& folder, const FolderSnapshot& before,
                                     const std::map<std::string, std::size_t>& record_lengths);

// Watches the mix files (*.MIX) of a folder tree while a program runs. A mix
// file only grows, line by line; it gets smaller only when the program
// deletes it (VENDIX's discard), and what is made under its name afterwards
// is a new file. check() after every key reports a mix file that got smaller
// without being deleted; deleted() names those that were deleted, whose size
// before the run no longer bounds them.
class MixFileWatch {
 public:
  explicit MixFileWatch(const std::string& root);
  ~MixFileWatch();
  MixFileWatch(const MixFileWatch&) = delete;
  MixFileWatch& operator=(const MixFileWatch&) = delete;

  // "" when every mix file is at least as long as when last seen.
  std::string check();
  const std::set<std::string>& deleted() const { return deleted_; }

 private:
  void read_events();

  std::string root_;
  int fd_ = -1;                                  // inotify
  std::map<int, std::string> folders_;           // watch -> folder relative to the root ("" for the root)
  std::map<std::string, std::uintmax_t> sizes_;  // relative name -> size last seen
  std::set<std::string> changed_;                // written to since the last look
  std::set<std::string> deleted_;
};

// Feeds the keys to the subject, starting it again whenever it ends, checks
// the screen and the mix files after every key and all files at the end. A key loop that reads
// no key for `hang_limit` ends the process with a message (a hang).
MonkeyReport run_monkey(MonkeySubject& subject, const std::vector<console::Key>& keys,
                        std::chrono::seconds hang_limit = std::chrono::seconds(10));

// Keys and seeds of the monkey tests: MONKEY_KEYS (keys per seed) and
// MONKEY_SEEDS (a count, or a comma-separated list) override the defaults.
std::size_t monkey_keys_per_seed(std::size_t default_keys);
std::vector<std::uint32_t> monkey_seeds(const std::vector<std::uint32_t>& default_seeds);

// Readable form of a key for failure messages ("\0K" -> "<0,75>").
std::string describe_key(std::string_view key);

}  // namespace testing_support
