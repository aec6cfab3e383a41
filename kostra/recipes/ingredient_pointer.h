#pragma once
// The pointer row of the recipe entry: a highlighted row ("--->" ... "<---")
// on which the user scrolls through the inventory under the shared department
// filter, or finds an ingredient by number, before using it in the line.
#include "console/pen.h"
#include "kostra/core/memory.h"
#include "store/data_files.h"
#include "store/record_scan.h"

namespace kostra::recipes {

enum class PointerChoice {
  Use,           // "+" with an ingredient shown: current_ingredient is it
  Done,          // D
  Cancel,        // C
  NoIngredient,  // a scroll found no usable inventory ingredient
};

class IngredientPointer {
 public:
  IngredientPointer(console::Pen pen, const store::DataFiles& files, inventory::BrowserMemory& memory)
      : pen_(pen), files_(files), memory_(memory) {}

  // A fresh pointer row: the marks, no ingredient shown yet, the select line.
  void start_row(int row);
  // The line being changed in the editor already shows its ingredient.
  void take_shown_line(int row) {
    row_ = row;
    shown_ = true;
  }
  // Reads the select keys until one of them ends the row; arrows, S and F are
  // handled here.
  PointerChoice read_select_keys();
  void draw_select_line();

 private:
  bool scroll(store::ScanDirection direction);  // false: no usable ingredient
  void find();
  void next_filter();
  void fall_back_to_all();
  void show_current();

  console::Pen pen_;
  const store::DataFiles& files_;
  // current_ingredient is the ingredient shown; the filter is the ingredient
  // browser's.
  inventory::BrowserMemory& memory_;
  int row_ = 5;
  bool shown_ = false;
  // The inventory number a scroll is measured from; 0 until the first scroll.
  int entry_anchor_ = 0;
};

}  // namespace kostra::recipes
