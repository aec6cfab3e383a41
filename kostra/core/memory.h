#pragma once
// What each screen folder remembers from one visit to the next: the record it
// last showed, its department filter and where that filter was chosen. The
// run-wide state holds one of each by value. They are declared here, beside
// the run-wide state, because that state must see them whole and the bottom
// layer includes nothing above it; each keeps the namespace of the folder
// whose screens own it.
//
// A start or restart puts every memory back with restart(); the scroll
// anchors are the one thing a restart keeps.
#include <optional>
#include <string>

namespace kostra {

// Which list the ingredient and recipe picker scrolls. The picker shows it as
// "INVENTORY" or "BATCH RECIPES".
enum class PickerSource { inventory, batch_recipes };

namespace inventory {

// The ingredient browser's record and department filter. The ingredient
// pointer of the recipe entry and the menu item picker use the same ones: a
// filter chosen in one is in force in the others.
struct BrowserMemory {
  int current_ingredient = 1;
  int inv_scroll_index = 1;  // position in the cycle of inventory department filters
  std::string inv_scroll_dept = "ALL";
  // The record on screen when the filter was last changed (the menu item
  // picker also sets it when there is none yet).
  std::optional<int> scroll_anchor;

  void restart() {
    const std::optional<int> anchor = scroll_anchor;
    *this = {};
    scroll_anchor = anchor;
  }
};

}  // namespace inventory

namespace recipes {

// The recipe last shown (the browser, the recipe reports and the menu item
// editor's walk over its lines all move it).
struct BrowserMemory {
  int current_recipe = 1;

  void restart() { *this = {}; }
};

}  // namespace recipes

namespace menu {

// The menu item browser's record and department filter.
struct BrowserMemory {
  int current_menu_item = 1;
  int menu_scroll_index = 1;  // position in the cycle of menu department filters
  std::string menu_scroll_dept = "ALL";
  // The record on screen when the filter was last changed; set only there.
  std::optional<int> menu_scroll_anchor;

  void restart() {
    const std::optional<int> anchor = menu_scroll_anchor;
    *this = {};
    menu_scroll_anchor = anchor;
  }
};

// The ingredient and recipe picker of the menu item entry and editor.
struct PickerMemory {
  PickerSource picker_source = PickerSource::inventory;

  void restart() { *this = {}; }
};

}  // namespace menu

}  // namespace kostra
