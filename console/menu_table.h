#pragma once
// A single-key menu as one table: each entry says where its label stands, the
// key that chooses it, how the label is drawn and what the screen does for
// it. The same table draws the options and answers a key, so what a menu
// shows and what it accepts never part.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/console.h"

namespace console {

// How the table draws an entry's label at (row, col).
enum class LabelLook : std::uint8_t {
  plain,       // the whole label in the current colour: "I -- INVENTORY INGREDIENT"
  bright,      // the whole label in bright white; the current colour stays
  bright_key,  // the key in bright white at col, the label (the rest of the word)
               // after it in the current colour: "D" "elete"
  unseen,      // the screen shows the option in a text of its own (a question
               // ending "(Y/N)", the arrows' "Scroll"): the table only answers keys
};

// The arrow keys as a menu entry names them.
inline constexpr std::string_view menu_up{"\0H", 2};
inline constexpr std::string_view menu_down{"\0P", 2};

template <typename Action>
struct MenuEntry {
  int row;
  int col;
  std::string_view key;  // one character (a letter in upper case), or an arrow
  std::string_view label;
  Action action;
  LabelLook look = LabelLook::plain;
  int rest_col = 0;  // bright_key: where the label starts when a gap stands after the key
};

// Draws one label; the table's draw_menu calls it for each entry.
void draw_menu_label(Console& con, int row, int col, std::string_view key, std::string_view label, LabelLook look,
                     int rest_col);
// True when the key pressed is the entry's key; letters in either case.
bool menu_key_matches(const Key& k, std::string_view key);

// Draws every entry of the table that the table draws, in table order.
template <typename Action>
void draw_menu(Console& con, std::span<const MenuEntry<Action>> table) {
  for (const MenuEntry<Action>& e : table) draw_menu_label(con, e.row, e.col, e.key, e.label, e.look, e.rest_col);
}

// The entry the key chooses; nothing when the menu has no use for it.
template <typename Action>
std::optional<Action> menu_action(const Key& k, std::span<const MenuEntry<Action>> table) {
  for (const MenuEntry<Action>& e : table)
    if (menu_key_matches(k, e.key)) return e.action;
  return std::nullopt;
}

// Waits for a key of the table and returns its action. Every other key plays
// the error beep and is waited past.
template <typename Action>
Action wait_for_menu(Console& con, std::span<const MenuEntry<Action>> table) {
  for (;;) {
    if (std::optional<Action> action = menu_action(con.wait_key(), table)) return *action;
    con.error_beep();
  }
}

// The Y/N questions: each has its own text with the keys in it, so the
// table draws nothing.
inline constexpr MenuEntry<bool> yes_no_menu[] = {
    {0, 0, "Y", "", true, LabelLook::unseen},
    {0, 0, "N", "", false, LabelLook::unseen},
};
inline bool ask_yes_no(Console& con) { return wait_for_menu<bool>(con, yes_no_menu); }

}  // namespace console
