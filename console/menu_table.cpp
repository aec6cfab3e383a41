/*
 * Draws a menu entry's label in its look and tests a pressed key against an entry's key: a
 * one-character key through key_is, a longer key such as an arrow by exact comparison.
 */
#include "console/menu_table.h"

namespace console {

void draw_menu_label(Console& con, int row, int col, std::string_view key, std::string_view label, LabelLook look,
                     int rest_col) {
  switch (look) {
    case LabelLook::plain:
      con.print_at(row, col, label);
      return;
    case LabelLook::bright:
      con.print_at(row, col, colour_bright, label);
      return;
    case LabelLook::bright_key:
      con.print_at(row, col, colour_bright, key);
      // With rest_col 0 the label follows the key directly: key "D" at col 10 puts "elete" at col
      // 11.
      con.print_at(row, rest_col != 0 ? rest_col : col + static_cast<int>(key.size()), label);
      return;
    case LabelLook::unseen:
      return;
  }
}

bool menu_key_matches(const Key& k, std::string_view key) {
  if (key.size() == 1) return key_is(k, key[0]);
  return k == key;
}

}  // namespace console
