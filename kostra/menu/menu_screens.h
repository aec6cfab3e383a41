#pragma once
// The menu item screens of the main program: the browser, the new-item entry
// with its pricing, and the edit menu. Each is a screen of the run loop.
#include "kostra/shell/state.h"

namespace kostra {

// The browser from current_menu_item upward (main menu key M, and after an
// edit is saved or abandoned, after a delete).
Next menu_item_browser(KostraState& s);
// The browser on the item at current_menu_item, drawn afresh.
Next show_menu_item(KostraState& s);
// The browser after a new item was cancelled: the main menu when there is
// still no item at all, else the browser from current_menu_item.
Next menu_items_after_cancelled_entry(KostraState& s);
// A new menu item: name, department, lines, pricing.
Next new_menu_item(KostraState& s);
// The edit menu over the item the browser shows (current_menu_item).
Next edit_menu_item(KostraState& s);

}  // namespace kostra
