#pragma once
// Small helpers for the inventory screen tests: ingredients put into INV.DTA,
// the browser opened at a chosen ingredient, and what the screens show.
#include <string>
#include <vector>

#include "console/picture.h"
#include "kostra/inventory/inventory.h"
#include "tests/support/kostra_run.h"

namespace inventory_testing {

using testing_support::KostraRun;
using testing_support::make_ingredient;

inline constexpr int normal = 7, bright = 15, blinking = 31;

// Live ingredients "ITEM n" (cost 24, 6 packs, yield 24) for each number in
// `live`, and deletion marks for each number in `deleted`.
inline void put_ingredients(KostraRun& run, const std::vector<int>& live, const std::vector<int>& deleted = {}) {
  for (int n : live) run.folder().put("INV.DTA", n, make_ingredient(n, "ITEM " + std::to_string(n), 24, 6, 24));
  for (int n : deleted) {
    store::Ingredient r = make_ingredient(n, "GONE " + std::to_string(n), 24, 6, 24);
    r.set_item_no(999);
    run.folder().put("INV.DTA", n, r);
  }
}

// Starts the program and leaves it at the main menu with the files open.
inline void start_at_main_menu(KostraRun& run) { run.run_keys(" "); }

// From the main menu: I with current_ingredient at `start`, then `keys`.
inline void browse(KostraRun& run, int start, const std::string& keys) {
  run.state().inventory_browser.current_ingredient = start;
  run.keys().type("I" + keys);
  run.run({kostra::main_menu});
}

inline std::string item_number_text(int n) { return "INVENTORY ITEM NUMBER: " + console::format_int(n); }

// The browser (or the editor over it) shows ingredient n.
inline bool shows_ingredient(const KostraRun& run, int n) {
  return run.shows(2, 31, item_number_text(n)) &&
         run.shows(17, 19, "--------------------- SELECT ---------------------");
}

inline bool shows_new_ingredient_form(const KostraRun& run) { return run.shows(4, 13, "NEW ITEM NAME     : "); }

inline bool shows_main_menu(const KostraRun& run) { return run.shows(7, 27, "********** MAIN MENU **********"); }

}  // namespace inventory_testing
