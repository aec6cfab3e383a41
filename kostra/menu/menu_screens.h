#pragma once
// The menu item screens of the main program: the browser, the new-item entry
// with its pricing, and the edit menu. Each is a screen of the run loop;
// menu_item_browser, which the main menu leads to, is declared with the other
// hand-over points.
#include "kostra/core/screens.h"

namespace kostra {

// The browser on the item at current_menu_item, drawn afresh.
Next show_menu_item(KostraState& s);
// The browser after a new item was cancelled: the main menu when there is
// still no item at all, else the browser from current_menu_item.
Next menu_items_after_cancelled_entry(KostraState& s);
// A new menu item: name, department, lines, pricing.
Next new_menu_item(KostraState& s);
// The edit menu over the item the browser shows (current_menu_item). After an
// edit is saved or abandoned, and after a delete, menu_item_browser follows.
Next edit_menu_item(KostraState& s);

}  // namespace kostra
