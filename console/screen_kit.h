#pragma once
// The option line and the wait for one of a few keys, as the screens used
// them before every menu became a table (console/menu_table.h, which draws
// these words too); kept for code not yet moved to the tables.
#include <span>
#include <string_view>

#include "console/console.h"

namespace console {

// One word of an option line: its key in bright white at `col`, the rest of
// the word right after it ("D" "elete"), or from `rest_col` when a gap stands
// between them ("+" "Use"), in the current colour (grey where options stand).
struct Option {
  int col;
  char key;  // the character that chooses it; letters in either case
  std::string_view rest;
  int rest_col = 0;
};

// Draws the words on `row`; the current colour stays as it was.
void draw_options(Console& con, int row, std::span<const Option> options);
// The key of the option `k` chooses, in upper case; 0 when it chooses none.
char chosen_option(const Key& k, std::span<const Option> options);

// Waits for a key that is one of `keys` and returns it, letters in upper
// case (either case is taken). Every other key, the arrows included, plays
// the error beep and is waited past.
char wait_for_one_of(Console& con, std::string_view keys);

}  // namespace console
