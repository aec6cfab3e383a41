// A restart after a failed start of the sales-mix program sets every screen
// folder's memory back to its start; only the two scroll anchors stay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/kostra_run.h"

namespace {

using testing_support::KostraRun;

// Each row pairs a change made before the run with a check of the value the field must hold once
// the restart is over; the name labels a failing check through SCOPED_TRACE.
struct MemoryField {
  const char* name;
  std::function<void(kostra::KostraState&)> change;
  std::function<bool(const kostra::KostraState&)> as_after_restart;
};

TEST(Restart, EveryScreenMemoryGoesBackButTheScrollAnchors) {
  // Every change moves a field away from its start value. Most checks expect that start back: 1
  // for the positions, "ALL" for the departments and inventory for the picker source. The two
  // scroll anchors instead expect their changed values, 4 and 2, to stand.
  const MemoryField fields[] = {
      {"current_ingredient", [](auto& s) { s.inventory_browser.current_ingredient = 7; },
       [](const auto& s) { return s.inventory_browser.current_ingredient == 1; }},
      {"inv_scroll_index", [](auto& s) { s.inventory_browser.inv_scroll_index = 4; },
       [](const auto& s) { return s.inventory_browser.inv_scroll_index == 1; }},
      {"inv_scroll_dept", [](auto& s) { s.inventory_browser.inv_scroll_dept = "DAIRY   "; },
       [](const auto& s) { return s.inventory_browser.inv_scroll_dept == "ALL"; }},
      {"scroll_anchor", [](auto& s) { s.inventory_browser.scroll_anchor = 4; },
       [](const auto& s) { return s.inventory_browser.scroll_anchor == 4; }},
      {"current_recipe", [](auto& s) { s.recipe_browser.current_recipe = 3; },
       [](const auto& s) { return s.recipe_browser.current_recipe == 1; }},
      {"current_menu_item", [](auto& s) { s.menu_browser.current_menu_item = 5; },
       [](const auto& s) { return s.menu_browser.current_menu_item == 1; }},
      {"menu_scroll_index", [](auto& s) { s.menu_browser.menu_scroll_index = 3; },
       [](const auto& s) { return s.menu_browser.menu_scroll_index == 1; }},
      {"menu_scroll_dept", [](auto& s) { s.menu_browser.menu_scroll_dept = "DESSERTS  "; },
       [](const auto& s) { return s.menu_browser.menu_scroll_dept == "ALL"; }},
      {"menu_scroll_anchor", [](auto& s) { s.menu_browser.menu_scroll_anchor = 2; },
       [](const auto& s) { return s.menu_browser.menu_scroll_anchor == 2; }},
      {"picker_source", [](auto& s) { s.menu_picker.picker_source = kostra::PickerSource::batch_recipes; },
       [](const auto& s) { return s.menu_picker.picker_source == kostra::PickerSource::inventory; }},
  };
  KostraRun run;
  // All fields are changed before any key is read, so a single restart has to put all of them back
  // at once.
  for (const MemoryField& field : fields) field.change(run.state());
  // The launcher is not told to succeed here, so the start fails and the message screen waits for
  // the third key.
  run.run_keys(" S ");  // title, S, a key on the message screen
  // skip_title held in the kept part shows that the restart ran through start-up without the title
  // screen.
  EXPECT_TRUE(run.state().kept.skip_title);
  for (const MemoryField& field : fields) {
    SCOPED_TRACE(field.name);
    EXPECT_TRUE(field.as_after_restart(run.state()));
  }
}

}  // namespace
