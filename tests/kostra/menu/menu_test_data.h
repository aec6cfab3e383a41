#pragma once
// Data shared by the menu item screen tests: the hamburger plate of the menu
// item report example (two lines costing $0.7500 and $0.6250, price $4.25,
// desired $2.50 and 70 %).
#include <string>

#include "store/record_bytes.h"

#include "kostra/menu/menu_screens.h"
#include "tests/support/kostra_run.h"

namespace menu_test {

constexpr int bright = 15, normal = 7, blink = 31;

inline std::string repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
inline std::string up_arrow() { return std::string(1, '\x18'); }
inline std::string down_arrow() { return std::string(1, '\x19'); }

// Ingredient 1 costs $0.7500 a PORTION, ingredient 2 $0.3125 a WT. OZ.
inline void put_example_inventory(testing_support::KostraRun& run, const std::string& beef_dept = "MEAT",
                                  const std::string& fries_dept = "PRODUCE") {
  run.folder().put("INV.DTA", 1,
                   testing_support::make_ingredient(1, "GROUND BEEF PATTY", 0.75f, 1, 1, "PORTION", beef_dept));
  run.folder().put("INV.DTA", 2,
                   testing_support::make_ingredient(2, "FRENCH FRIES", 5.0f, 1, 16, "WT. OZ.", fries_dept));
}

inline store::MenuItem hamburger_plate(int number, const std::string& dept = "ENTREES") {
  return testing_support::make_menu_item(number, "HAMBURGER PLATE", {{1, 1.0f}, {2, 2.0f}}, 4.25f, 2.5f, 70.0f, dept);
}

inline void put_departments(testing_support::KostraRun& run, std::initializer_list<std::string> names) {
  store::MenuDepartments d;
  int k = 1;
  for (const std::string& name : names) d.set_name(k++, name);
  for (; k <= 6; ++k) d.set_name(k, "");
  run.folder().put("DEPART.DTA", 1, d);
}

// Starts the program and leaves it at the main menu, so that a test can set
// the run-wide state (start-up sets it back) before its keys run from there.
inline void start_at_main_menu(testing_support::KostraRun& run) { run.run_keys(" "); }
inline void run_from_main_menu(testing_support::KostraRun& run, std::string_view keys) {
  run.keys().type(keys);
  run.run({kostra::main_menu});
}

inline store::MenuItem stored_item(const testing_support::KostraRun& run, int n) {
  return const_cast<testing_support::KostraRun&>(run).folder().get<store::MenuItem>("MENU2.DTA", n);
}

}  // namespace menu_test
