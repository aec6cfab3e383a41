#pragma once
// Helpers for the batch recipe screen tests.
#include <cstddef>
#include <map>
#include <string>

#include "kostra/core/screens.h"
#include "tests/support/kostra_run.h"

namespace recipe_tests {

using testing_support::KostraRun;
constexpr int bright = 15, normal = 7, blinking = 31;

// The worked costing example: ingredient 1 costs 24.00 for 6 packs of 24
// (0.1666667 per TSP), ingredient 2 costs 10.00 for 1 pack of 40 (0.25 per CUP).
inline void put_example_inventory(const testing_support::DataFolder& folder) {
  folder.put("INV.DTA", 1, testing_support::make_ingredient(1, "CHILI POWDER", 24.0f, 6.0f, 24.0f, "TSP"));
  folder.put("INV.DTA", 2, testing_support::make_ingredient(2, "TOMATO SAUCE", 10.0f, 1.0f, 40.0f, "CUP"));
}

inline store::Recipe deleted_recipe() {
  store::Recipe r = testing_support::make_recipe(1, "GONE", {}, "CUP", 1.0f);
  r.set_number(9999);
  return r;
}

inline bool shows_on(const console::ScreenModel& m, int row, int col, const std::string& text, int colour = -1) {
  if (m.text_at(row, col, static_cast<int>(text.size())) != text) return false;
  for (int k = 0; colour >= 0 && k < static_cast<int>(text.size()); ++k)
    if (m.at(row, col + k).colour != colour) return false;
  return true;
}

// The number of the key that will be read next after those already typed.
inline std::size_t next_key_number(KostraRun& run) { return run.keys().keys_read() + run.keys().keys_left() + 1; }

// Screens as they stood when the program asked for chosen keys of the script.
class Screens {
 public:
  explicit Screens(KostraRun& run) : run_(run) {
    run.keys().set_key_observer([this](const console::ScreenModel& m) {
      auto it = wanted_.find(run_.keys().keys_read());
      if (it != wanted_.end()) it->second = m;
    });
  }
  // The screen on which the next key typed will be read (filled in by the run).
  const console::ScreenModel& at_next_key() { return wanted_[next_key_number(run_)]; }

 private:
  KostraRun& run_;
  std::map<std::size_t, console::ScreenModel> wanted_;
};

// Starts the program, passes the title and opens the recipe browser.
inline void open_browser(KostraRun& run) { run.run_keys(" B"); }

// Continues in the browser on recipe n with the given keys.
inline void browse_from(KostraRun& run, int n, const std::string& keys) {
  run.state().recipe_browser.current_recipe = n;
  run.keys().type(keys);
  run.run({kostra::open_recipe_browser});
}

inline std::string recipe_number(int n) { return "RECIPE NUMBER: " + std::to_string(n) + " "; }

}  // namespace recipe_tests
