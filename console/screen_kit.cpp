/*
 * Draws option words through the menu label drawing and turns keys into choices. Only a
 * one-character key counts, with lower-case letters raised to upper case before matching.
 * wait_for_one_of keeps reading keys and beeps at each one outside the set.
 */
#include "console/screen_kit.h"

#include "console/menu_table.h"

namespace console {
namespace {

// The key a one-character key stands for: letters in upper case.
char upper_key(const Key& k) {
  // Keys of several characters, such as the arrows, match nothing.
  if (k.size() != 1) return 0;
  char c = k[0];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void draw_options(Console& con, int row, std::span<const Option> options) {
  for (const Option& o : options)
    draw_menu_label(con, row, o.col, std::string_view(&o.key, 1), o.rest, LabelLook::bright_key, o.rest_col);
}

char chosen_option(const Key& k, std::span<const Option> options) {
  const char c = upper_key(k);
  if (c == 0) return 0;
  for (const Option& o : options)
    if (o.key == c) return c;
  return 0;
}

char wait_for_one_of(Console& con, std::string_view keys) {
  for (;;) {
    const char c = upper_key(con.wait_key());
    if (c != 0 && keys.find(c) != std::string_view::npos) return c;
    con.error_beep();
  }
}

}  // namespace console
