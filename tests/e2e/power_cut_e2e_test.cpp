// Power cuts while the programs save. The real programs run under a
// pseudo-terminal through long streams of saves, and are killed (SIGKILL: no
// clean-up, as when the power goes) at random moments, many times over in one
// data folder. After every cut:
//  - every data file holds whole records, or a short last record that the
//    next write makes whole;
//  - every live record decodes and costs;
//  - every save the screen had shown as done is on the disk: ingredients live
//    with their name and cost, deletions deleted, department names set, mix
//    lines in their file with their quantity;
//  - the program starts again normally in the same folder.
// Only the save in flight at the moment of the cut may be missing. A save
// whose screen reached the terminal before the cut counts as shown.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/picture.h"
#include "pty_session.h"
#include "store/cost_history.h"
#include "store/records.h"
#include "tests/support/data_folder.h"
#include "tests/support/monkey.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::DataFolder;
using testing_support::Random;

// A shared 2-core machine can be slow to answer; a screen that never comes
// is a failure, not a reason to wait longer.
constexpr auto patience = std::chrono::seconds(10);
// How long after the last key of a save the power goes: 0 to 20 ms. Most
// saves reach the screen within a millisecond or two, so a third of the cuts
// come at once and a third within the first millisecond, while the save is
// still on its way.
std::chrono::microseconds cut_delay(Random& rnd) {
  switch (rnd.below(3)) {
    case 0:
      return std::chrono::microseconds(0);
    case 1:
      return std::chrono::microseconds(rnd.between(0, 1000));
    default:
      return std::chrono::microseconds(rnd.between(0, 20000));
  }
}

const std::string kostra_main_menu = "********** MAIN MENU **********";
const std::string browser_heading = "--------------------- SELECT ---------------------";
const std::string new_item_label = "NEW ITEM NAME     : ";

// The seeds a run cuts with: a fixed list that every run repeats, and one
// new seed each time, printed, so that any failure can be replayed with
// POWER_CUT_SEED=that seed (which then runs that seed alone).
std::vector<std::uint32_t> seeds(const char* program) {
  std::vector<std::uint32_t> list;
  if (const char* seed = std::getenv("POWER_CUT_SEED")) {
    list.push_back(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
  } else {
    list = {1u, 1991u, 20261213u};
    list.push_back(std::random_device{}());
  }
  for (const std::uint32_t seed : list)
    std::printf("power cut (%s): seed %u (POWER_CUT_SEED=%u repeats it)\n", program, seed, seed);
  return list;
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<unsigned char> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Record n as a reader sees it: bytes missing from a short last record read
// as zeros; nullopt past the end of the file.
template <class Record>
std::optional<Record> record_on_disk(const std::vector<unsigned char>& file, long n) {
  const std::size_t start = static_cast<std::size_t>(n - 1) * Record::length;
  if (start >= file.size()) return std::nullopt;
  Record r;
  r.bytes.fill(0);
  for (std::size_t i = 0; i < Record::length && start + i < file.size(); ++i) r.bytes[i] = file[start + i];
  return r;
}

// What the test counts, printed at the end of each test for the record.
struct Figures {
  int trials = 0;
  int saves_shown = 0;    // saves the screen showed as done (checked on the disk)
  int shown_at_cut = 0;   // of those, the save in flight whose screen came before the cut
  int cut_in_flight = 0;  // saves cut before their screen was shown (may be lost)
  int records_lost = 0;   // shown saves missing from the disk: must stay 0
  int short_files = 0;    // files left with a short last record by a cut
};

// Runs one program in the folder and cuts its power at a chosen save.
class CutSession {
 public:
  // cut_at_save counts the saves from 0; a number past the last save cuts
  // nothing by itself (cut_now() does).
  CutSession(const std::string& program, const fs::path& folder, int cut_at_save, std::chrono::microseconds delay,
             Figures& figures)
      : session_(program_path(program), SessionOptions{.folder = folder}),
        cut_at_(cut_at_save),
        delay_(delay),
        figures_(figures) {}

  PtySession& screen() { return session_; }
  bool cut() const { return cut_; }
  int saves_sent() const { return saves_sent_; }

  // Waits until the condition holds; a screen that does not come fails the
  // test with what is on the terminal.
  void wait_for(const std::function<bool()>& condition, const std::string& what) {
    if (!session_.wait_until(condition, patience))
      throw std::runtime_error("no " + what + " on the screen:\n" + session_.screen_dump());
  }
  void wait_for_text(int row, int col, const std::string& text) {
    wait_for([&] { return session_.text_at(row, col, static_cast<int>(text.size())) == text; },
             "\"" + text + "\" at (" + std::to_string(row) + ", " + std::to_string(col) + ")");
  }

  // Sends the key that completes a save and returns whether the screen showed
  // the save as done. When this save is the one chosen for the cut, the
  // program is killed 0-20 ms after the key and the answer is what reached the
  // terminal before the kill: false means the save was cut in flight, and
  // may or may not have reached the disk.
  bool finish_save(const std::string& key, const std::function<bool()>& shown, const std::string& what) {
    session_.type(key);
    if (saves_sent_++ == cut_at_) {
      cut_now();
      if (!shown()) {
        ++figures_.cut_in_flight;
        return false;
      }
      ++figures_.shown_at_cut;
    } else {
      wait_for(shown, what);
    }
    ++figures_.saves_shown;
    return true;
  }

  // The cut when no save was chosen for it: while the program waits.
  void cut_now() {
    std::this_thread::sleep_for(delay_);
    session_.send_signal(SIGKILL);
    if (!session_.wait_exit(patience)) throw std::runtime_error("the program outlived SIGKILL");
    cut_ = true;
  }

 private:
  PtySession session_;
  int cut_at_;
  std::chrono::microseconds delay_;
  Figures& figures_;
  int saves_sent_ = 0;
  bool cut_ = false;
};

// Every data file whole, or cut short only in its last record (which the next
// write makes whole); every live record decodes and costs.
void check_files(const fs::path& folder, Figures& figures, std::set<std::string>& short_files) {
  const std::map<std::string, std::size_t> lengths = {{"INV.DTA", store::Ingredient::length},
                                                      {"RECIPE2.DTA", store::Recipe::length},
                                                      {"MENU2.DTA", store::MenuItem::length},
                                                      {"DEPART.DTA", store::MenuDepartments::length},
                                                      {"IDEPT.DTA", store::InventoryDepartments::length},
                                                      {"LOCDTA.CFG", store::ConfigRecord::length},
                                                      {store::cost_history_file_name, store::CostChange::length}};
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    std::size_t length = 0;
    if (auto known = lengths.find(name); known != lengths.end()) length = known->second;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".MIX") length = store::MixLine::length;
    if (length == 0) continue;
    if (fs::file_size(entry.path()) % length != 0 && short_files.insert(name).second) ++figures.short_files;
  }
  std::vector<std::string> faults;
  testing_support::cost_everything_in(folder, faults);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

// A file that a cut left short must be whole again after a save to it.
void expect_mended(const fs::path& folder, const std::string& name, std::size_t length,
                   std::set<std::string>& short_files) {
  if (short_files.erase(name) == 0) return;
  EXPECT_EQ(fs::file_size(folder / name) % length, 0u) << name << " still ends in a short record after a save";
}

// ---------------------------------------------------------------- kostra

struct IngredientShown {
  std::string name;
  float cost = 0;
};

// What the screens of kostra showed as saved, record by record.
struct KostraShown {
  std::map<int, IngredientShown> live;
  std::set<int> deleted;
  std::array<std::string, 7> departments{};  // [1] to [6]; "" until one is set up
};

class KostraPowerCuts {
 public:
  KostraPowerCuts(const fs::path& folder, std::uint32_t seed) : folder_(folder), rnd_(seed) {}

  void run_trial(int trial);
  const Figures& figures() const { return figures_; }

  // The program starts as usual in the folder: title screen, then a key
  // shows the main menu.
  static void start_to_main_menu(CutSession& run) {
    run.wait_for_text(5, 72, "5.4");
    run.screen().type(" ");
    run.wait_for_text(7, 27, kostra_main_menu);
  }

 private:
  enum class Place { browser, new_form };

  static bool browser_shows(PtySession& s, int n, const std::string& name) {
    return s.text_at(17, 19, 50) == browser_heading &&
           s.text_at(2, 31, 30) == padded("INVENTORY ITEM NUMBER: " + console::format_int(n), 30) &&
           s.text_at(4, 13, 40) == "INVENTORY NAME    : " + padded(name, 20);
  }
  static int number_on_screen(PtySession& s) {
    return static_cast<int>(std::strtol(s.text_at(2, 54, 6).c_str(), nullptr, 10));
  }

  std::string new_name(int trial, int save) {
    static const std::vector<std::string> words = {"FLOUR", "SUGAR", "BUTTER", "EGGS", "MILK", "YEAST", "SALT", "OIL"};
    char text[21];
    std::snprintf(text, sizeof text, "C%02d-%d %s", trial, save, rnd_.pick(words).c_str());
    return text;
  }
  std::string new_cost() {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", rnd_.between(1, 999), rnd_.between(0, 99));
    return text;
  }

  void new_ingredient(CutSession& run, int trial);
  void edit_ingredient(CutSession& run, int trial);
  void delete_ingredient(CutSession& run);
  void find(CutSession& run, int n);
  // A record whose save was cut in flight may hold the old or the new state.
  void forget(int n) {
    shown_.live.erase(n);
    shown_.deleted.erase(n);
  }
  void expect_shown_on_disk();
  void take_disk_as_shown();

  fs::path folder_;
  Random rnd_;
  Figures figures_;
  KostraShown shown_;
  std::set<std::string> short_files_;
  Place place_ = Place::browser;
};

void KostraPowerCuts::find(CutSession& run, int n) {
  PtySession& s = run.screen();
  s.type("F");
  run.wait_for_text(10, 27, "FIND INVENTORY NUMBER: ");
  s.type(std::to_string(n) + "\n");
  const std::string number_text = padded("INVENTORY ITEM NUMBER: " + console::format_int(n), 30);
  run.wait_for([&] { return s.text_at(17, 19, 50) == browser_heading && s.text_at(2, 31, 30) == number_text; },
               "ingredient " + std::to_string(n));
  EXPECT_EQ(s.text_at(4, 33, 20), padded(shown_.live.at(n).name, 20))
      << "ingredient " << n << " as the browser reads it";
}

void KostraPowerCuts::new_ingredient(CutSession& run, int trial) {
  PtySession& s = run.screen();
  if (place_ == Place::browser) s.type("N");
  run.wait_for_text(4, 13, new_item_label);
  const std::string name = new_name(trial, run.saves_sent());
  const std::string cost = new_cost();
  s.type(name + "\n");
  run.wait_for_text(14, 46, "S -- SET-UP DEPARTMENT NAMES");

  if (rnd_.one_in(3)) {  // a department name set up on the way: a save of its own
    const int k = rnd_.between(1, 6);
    std::string department;
    do {
      department = "DEPT" + std::to_string(rnd_.between(1000, 9999));
    } while (department == shown_.departments[static_cast<std::size_t>(k)]);
    s.type("S");
    run.wait_for_text(6, 41, "Department to change (1-6)");
    s.type(std::to_string(k) + "\n");
    run.wait_for_text(6, 41, "<-- Enter new name for department");
    s.type(department);
    run.wait_for_text(6, 33, department);
    const std::string menu_line = std::to_string(k) + " -- " + department;
    if (run.finish_save(
            "\n", [&] { return s.text_at(6 + k, 46, static_cast<int>(menu_line.size())) == menu_line; },
            "department " + menu_line)) {
      shown_.departments[static_cast<std::size_t>(k)] = department;
      expect_mended(folder_, "IDEPT.DTA", store::InventoryDepartments::length, short_files_);
    } else {
      shown_.departments[static_cast<std::size_t>(k)].clear();  // old name or new: either is right
    }
    if (run.cut()) return;
  }

  // Department, CASE, 6 packs, CAN, the cost, CUP, 24 cups a can.
  s.type(std::to_string(rnd_.between(1, 6)) +
         "1"
         "6\n"
         "3" +
         cost +
         "\n"
         "2"
         "24\n");
  run.wait_for_text(19, 30, "S -- SAVE THIS RECORD");
  const int slot = number_on_screen(s);
  int number = 0;
  if (run.finish_save(
          "S",
          [&] {
            number = number_on_screen(s);
            return number > 0 && browser_shows(s, number, name);
          },
          "new ingredient " + name)) {
    shown_.live[number] = {name, std::strtof(cost.c_str(), nullptr)};
    shown_.deleted.erase(number);
    expect_mended(folder_, "INV.DTA", store::Ingredient::length, short_files_);
    place_ = Place::browser;
  } else {
    forget(slot);
  }
}

void KostraPowerCuts::edit_ingredient(CutSession& run, int trial) {
  PtySession& s = run.screen();
  auto at = shown_.live.begin();
  std::advance(at, rnd_.below(static_cast<int>(shown_.live.size())));
  const int n = at->first;
  find(run, n);
  IngredientShown now = at->second;
  now.name = new_name(trial, run.saves_sent());
  s.type("E");
  run.wait_for_text(20, 24, "S ---- SAVE, DONE EDITING");
  s.type("1");
  run.wait_for_text(4, 58, "<-- <ENTER> WHEN DONE");
  s.type(now.name + "\n");
  run.wait_for(
      [&] { return s.text_at(4, 58, 21) == std::string(21, ' ') && s.text_at(4, 33, 20) == padded(now.name, 20); },
      "the edited name");
  if (rnd_.one_in(2)) {
    const std::string cost = new_cost();
    now.cost = std::strtof(cost.c_str(), nullptr);
    s.type("6");
    run.wait_for_text(10, 40, "<-- ENTER COST");
    s.type(cost + "\n");
    const std::string shown_cost = console::format_using("$$###.##", now.cost);
    run.wait_for([&] { return s.text_at(10, 40, 14) == std::string(14, ' ') && s.text_at(10, 32, 8) == shown_cost; },
                 "the edited cost " + shown_cost);
  }
  run.wait_for_text(20, 24, "S ---- SAVE, DONE EDITING");
  if (run.finish_save(
          "S", [&] { return browser_shows(s, n, now.name); }, "edited ingredient " + now.name)) {
    shown_.live[n] = now;
    expect_mended(folder_, "INV.DTA", store::Ingredient::length, short_files_);
  } else {
    forget(n);
  }
}

void KostraPowerCuts::delete_ingredient(CutSession& run) {
  PtySession& s = run.screen();
  auto at = shown_.live.begin();
  std::advance(at, rnd_.below(static_cast<int>(shown_.live.size())));
  const int n = at->first;
  find(run, n);
  s.type("D");
  run.wait_for_text(23, 28, "Delete this record ?");
  bool to_form = false;
  // The browser goes on to the next live ingredient, or to the new-ingredient
  // form when none is left.
  auto gone = [&] {
    to_form = s.text_at(4, 13, 20) == new_item_label;
    if (to_form) return true;
    return s.text_at(17, 19, 50) == browser_heading && s.text_at(23, 28, 20) == std::string(20, ' ') &&
           number_on_screen(s) != n;
  };
  if (run.finish_save("Y", gone, "the browser after deleting " + std::to_string(n))) {
    shown_.live.erase(n);
    shown_.deleted.insert(n);
    expect_mended(folder_, "INV.DTA", store::Ingredient::length, short_files_);
    place_ = to_form ? Place::new_form : Place::browser;
  } else {
    forget(n);
  }
}

// Every save shown before the cut is on the disk.
void KostraPowerCuts::expect_shown_on_disk() {
  const auto inv = bytes_of(folder_ / "INV.DTA");
  auto lost = [&](const std::string& what) {
    ++figures_.records_lost;
    ADD_FAILURE() << what;
  };
  for (const auto& [n, ingredient] : shown_.live) {
    auto record = record_on_disk<store::Ingredient>(inv, n);
    if (!record || record->item_no() != n) {
      lost("ingredient " + std::to_string(n) + " " + ingredient.name + " was shown as saved and is not live");
    } else if (record->name() != padded(ingredient.name, 20) || std::fabs(record->cost() - ingredient.cost) > 0.001f) {
      lost("ingredient " + std::to_string(n) + " holds \"" + record->name() + "\" at " +
           std::to_string(record->cost()) + ", shown as saved \"" + ingredient.name + "\" at " +
           std::to_string(ingredient.cost));
    }
  }
  for (int n : shown_.deleted) {
    auto record = record_on_disk<store::Ingredient>(inv, n);
    if (!record || record->item_no() != 999)
      lost("ingredient " + std::to_string(n) + " was shown as deleted and is not");
  }
  auto departments = record_on_disk<store::InventoryDepartments>(bytes_of(folder_ / "IDEPT.DTA"), 1);
  for (int k = 1; k <= 6; ++k) {
    const std::string& name = shown_.departments[static_cast<std::size_t>(k)];
    if (!name.empty() && (!departments || departments->name(k) != padded(name, 8)))
      lost("department " + std::to_string(k) + " was shown as " + name);
  }
}

// What the disk holds after the checks is what the next trial starts from:
// the save in flight at the cut may have gone either way.
void KostraPowerCuts::take_disk_as_shown() {
  const auto inv = bytes_of(folder_ / "INV.DTA");
  shown_.live.clear();
  shown_.deleted.clear();
  for (long n = 1; auto record = record_on_disk<store::Ingredient>(inv, n); ++n) {
    if (record->item_no() == n) shown_.live[static_cast<int>(n)] = {trimmed(record->name()), record->cost()};
    if (record->item_no() == 999) shown_.deleted.insert(static_cast<int>(n));
  }
  if (auto departments = record_on_disk<store::InventoryDepartments>(bytes_of(folder_ / "IDEPT.DTA"), 1))
    for (int k = 1; k <= 6; ++k) shown_.departments[static_cast<std::size_t>(k)] = trimmed(departments->name(k));
}

void KostraPowerCuts::run_trial(int trial) {
  const int saves = rnd_.between(3, 6);
  // A cut at `saves` comes while the program waits after its last save.
  const int cut_at = rnd_.between(0, saves);
  CutSession run("kostra", folder_, cut_at, cut_delay(rnd_), figures_);
  start_to_main_menu(run);
  run.screen().type("I");
  run.wait_for(
      [&] {
        return run.screen().text_at(17, 19, 50) == browser_heading || run.screen().text_at(4, 13, 20) == new_item_label;
      },
      "the ingredient browser or the new-ingredient form");
  place_ = run.screen().text_at(4, 13, 20) == new_item_label ? Place::new_form : Place::browser;

  while (!run.cut() && run.saves_sent() < saves) {
    const int choice = rnd_.below(10);
    if (place_ == Place::new_form || shown_.live.empty() || choice < 4)
      new_ingredient(run, trial);
    else if (choice < 8)
      edit_ingredient(run, trial);
    else
      delete_ingredient(run);
  }
  if (!run.cut()) run.cut_now();

  ++figures_.trials;
  check_files(folder_, figures_, short_files_);
  expect_shown_on_disk();
  take_disk_as_shown();
}

TEST(PowerCut, KostraLosesAtMostTheRecordBeingWritten) {
  for (const std::uint32_t seed : seeds("kostra")) {
    SCOPED_TRACE("POWER_CUT_SEED=" + std::to_string(seed));
    DataFolder folder;
    KostraPowerCuts cuts(folder.path(), seed);
    constexpr int trials = 20;
    try {
      for (int trial = 1; trial <= trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        cuts.run_trial(trial);
      }
      // After the last cut the program starts as usual.
      Figures unused;
      CutSession last("kostra", folder.path(), -1, {}, unused);
      KostraPowerCuts::start_to_main_menu(last);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    const Figures& f = cuts.figures();
    std::printf(
        "power cut (kostra, seed %u): %d trials, %d saves shown (%d of them in the moment of the cut), "
        "%d saves cut in flight, %d records lost, %d files cut short\n",
        seed, f.trials, f.saves_shown, f.shown_at_cut, f.cut_in_flight, f.records_lost, f.short_files);
    EXPECT_EQ(f.records_lost, 0);
    EXPECT_EQ(f.trials, trials);
  }
}

// ---------------------------------------------------------------- vendix

const std::string vendix_main_menu = "********** MAIN MENU **********";

struct MixLineShown {
  float qty = 0;
  std::string menu_name;  // all 25 characters, as the sheet showed them
};

class VendixPowerCuts {
 public:
  VendixPowerCuts(const DataFolder& folder, std::uint32_t seed) : folder_(folder.path()), rnd_(seed) {
    // Six dishes, half of them made with a batch recipe, so the lines cost
    // through the whole chain.
    folder.put("INV.DTA", 1, testing_support::make_ingredient(1, "BEEF PATTY", 11.0f, 1, 8, "PORTION"));
    folder.put("INV.DTA", 2, testing_support::make_ingredient(2, "FLOUR", 24.0f, 6, 24));
    folder.put("RECIPE2.DTA", 1, testing_support::make_recipe(1, "BATTER", {{2, 3.0f}}, "CUP", 4));
    for (int n = 1; n <= 6; ++n)
      folder.put("MENU2.DTA", n,
                 testing_support::make_menu_item(n, "DISH " + std::to_string(n), {{n % 2 == 0 ? 1001 : 1, 1.5f}},
                                                 3.0f + static_cast<float>(n), 0, 0));
  }

  void run_trial(int trial);
  // VENDIX starts as usual and lists the mix file of the last trial with
  // every line the file holds.
  void start_and_list_last_file(CutSession& run);
  const Figures& figures() const { return figures_; }

 private:
  void expect_shown_on_disk();

  fs::path folder_;
  Random rnd_;
  Figures figures_;
  std::map<std::string, std::vector<MixLineShown>> shown_;  // by mix name
  std::set<std::string> short_files_;
  std::string last_file_;
};

void VendixPowerCuts::start_and_list_last_file(CutSession& run) {
  PtySession& s = run.screen();
  run.wait_for_text(10, 27, vendix_main_menu);
  if (last_file_.empty()) return;
  const auto bytes = bytes_of(folder_ / (last_file_ + ".MIX"));
  long lines = 0;
  while (auto line = record_on_disk<store::MixLine>(bytes, lines + 1)) {
    if (line->menu_no() <= 0) break;
    ++lines;
  }
  if (lines == 0) return;  // cut before its first line: a file with no line opens for entry
  s.type("F");
  run.wait_for_text(24, 33, "-->");
  s.type(last_file_ + "\n");
  run.wait_for_text(22, 14, "LINE COUNT = " + console::format_int(lines));
  run.wait_for_text(24, 19, "st page");
  s.type("R");
  run.wait_for_text(10, 27, vendix_main_menu);
}

void VendixPowerCuts::run_trial(int trial) {
  const int lines = rnd_.between(2, 6);
  // A cut at `lines` comes while the sheet waits after its last line.
  const int cut_at = rnd_.between(0, lines);
  CutSession run("vendix", folder_, cut_at, cut_delay(rnd_), figures_);
  PtySession& s = run.screen();
  start_and_list_last_file(run);

  char name[9];
  std::snprintf(name, sizeof name, "CUT%02d", trial);
  std::vector<MixLineShown>& shown = shown_[name];
  last_file_ = name;
  s.type("F");
  run.wait_for_text(24, 33, "-->");
  s.type(std::string(name) + "\n");
  run.wait_for_text(1, 22, name);
  run.wait_for_text(24, 14, "Scroll");

  for (int k = 0; k < lines && !run.cut(); ++k) {
    const int row = 5 + k;
    for (int ups = rnd_.between(1, 2); ups > 0; --ups) {
      const std::string before = s.text_at(row, 8, 25);
      s.up();
      run.wait_for([&] { return s.text_at(row, 8, 5) == "DISH " && s.text_at(row, 8, 25) != before; },
                   "a menu item on row " + std::to_string(row));
    }
    const MixLineShown line{static_cast<float>(rnd_.between(1, 999)), s.text_at(row, 8, 25)};
    const std::string qty = std::to_string(static_cast<int>(line.qty));
    s.type("+");
    run.wait_for_text(22, 3, "Enter Qty");
    s.type(qty);
    run.wait_for_text(row, 1, qty);
    const std::string count = "LINE COUNT = " + console::format_int(k + 1);
    if (run.finish_save(
            "\n",
            [&] {
              return s.text_at(22, 14, static_cast<int>(count.size())) == count && s.text_at(24, 14, 6) == "Scroll";
            },
            "the line count after line " + std::to_string(k + 1)))
      shown.push_back(line);
  }
  if (!run.cut()) run.cut_now();

  ++figures_.trials;
  check_files(folder_, figures_, short_files_);
  expect_shown_on_disk();
}

// Every mix line shown as entered, in every file so far, is in its file.
void VendixPowerCuts::expect_shown_on_disk() {
  for (const auto& [name, lines] : shown_) {
    const auto bytes = bytes_of(folder_ / (name + ".MIX"));
    for (std::size_t k = 0; k < lines.size(); ++k) {
      auto line = record_on_disk<store::MixLine>(bytes, static_cast<long>(k + 1));
      if (line && line->menu_no() > 0 && line->qty() == lines[k].qty && line->menu_name() == lines[k].menu_name)
        continue;
      ++figures_.records_lost;
      ADD_FAILURE() << name << ".MIX line " << k + 1 << " was shown as " << lines[k].qty << " of " << lines[k].menu_name
                    << (line ? " and holds " + std::to_string(line->qty()) + " of " + line->menu_name()
                             : " and is missing");
    }
  }
}

TEST(PowerCut, VendixLosesAtMostTheMixLineBeingWritten) {
  for (const std::uint32_t seed : seeds("vendix")) {
    SCOPED_TRACE("POWER_CUT_SEED=" + std::to_string(seed));
    DataFolder folder;
    VendixPowerCuts cuts(folder, seed);
    constexpr int trials = 10;
    try {
      for (int trial = 1; trial <= trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        cuts.run_trial(trial);
      }
      // After the last cut both programs start as usual in the folder.
      Figures unused;
      {
        CutSession last("vendix", folder.path(), -1, {}, unused);
        cuts.start_and_list_last_file(last);
      }
      CutSession kostra("kostra", folder.path(), -1, {}, unused);
      KostraPowerCuts::start_to_main_menu(kostra);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    const Figures& f = cuts.figures();
    std::printf(
        "power cut (vendix, seed %u): %d trials, %d mix lines shown (%d of them in the moment of the cut), "
        "%d lines cut in flight, %d lines lost, %d files cut short\n",
        seed, f.trials, f.saves_shown, f.shown_at_cut, f.cut_in_flight, f.records_lost, f.short_files);
    EXPECT_EQ(f.records_lost, 0);
    EXPECT_EQ(f.trials, trials);
  }
}

}  // namespace
}  // namespace e2e
