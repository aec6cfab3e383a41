// The ingredient browser: one ingredient at a time, stepped through with the
// arrow keys under the shared department filter, and its record menu.
#include <optional>

#include "kostra/core/filters.h"
#include "kostra/core/screens.h"
#include "kostra/inventory/actions.h"
#include "kostra/inventory/inventory.h"
#include "kostra/inventory/screen_parts.h"
#include "store/numbering.h"

namespace kostra {
namespace {

using inventory::blank;

// Row 24 from column 17 carries the deletion messages; every key that leaves
// the record takes them away first.
void blank_message_line(console::Console& con) { blank(con, 24, 17, 55); }

Next record_menu(KostraState& s, store::Ingredient& shown) {
  console::Console& con = s.services.con;
  using inventory::RecordKey;
  for (;;) {
    const std::optional<RecordKey> k = console::menu_action<RecordKey>(con.wait_key(), inventory::record_menu);
    if (k == RecordKey::Forward) {
      blank_message_line(con);
      ++s.cursors.current_ingredient;
      return {browse_forward};
    }
    if (k == RecordKey::Backward) {
      blank_message_line(con);
      --s.cursors.current_ingredient;
      return {browse_backward};
    }
    if (k == RecordKey::Delete) {
      blank_message_line(con);
      if (inventory::delete_ingredient(s, shown)) return {browse_forward};
      continue;
    }
    if (k == RecordKey::Edit) {
      blank_message_line(con);
      inventory::edit_ingredient(s, shown);
      return {show_ingredient};
    }
    if (k == RecordKey::ListUses) {
      inventory::list_uses(s, shown);
      return {show_ingredient};
    }
    if (k == RecordKey::New) return {new_ingredient};
    if (k == RecordKey::Find) return {find_ingredient};
    if (k == RecordKey::Return) return {main_menu};
    if (k == RecordKey::Scroll) {
      blank_message_line(con);
      advance_inventory_filter(s);
      blank(con, 22, 70, 9);
      con.print_at(22, 70, s.cursors.inv_scroll_dept);
      continue;
    }
    con.error_beep();
  }
}

// The scans draw over the previous record: its values go, the labels stay.
// `number_width` is how much of the old item number is blanked.
Next show_scanned(KostraState& s, int number_width) {
  store::Ingredient shown = s.files.ingredient(s.cursors.current_ingredient);
  inventory::blank_rows(s.services.con, 33, 4, 14, 20);
  blank(s.services.con, 2, 54, number_width);
  inventory::draw_ingredient(s, shown);
  return record_menu(s, shown);
}

}  // namespace

namespace inventory {

void reset_filter_on_screen(KostraState& s) {
  reset_inventory_filter(s);
  blank(s.services.con, 22, 70, 9);
}

}  // namespace inventory

Next browse_forward(KostraState& s) {
  store::ItemFile items = store::ingredients_of(s.files.inv);
  for (;;) {
    int wraps = 0, anchor_passes = 0;
    bool restart = false;
    while (!restart) {
      store::SlotState state = items.state(s.cursors.current_ingredient);
      // No ingredient at all in the file.
      if (s.cursors.current_ingredient == 1 && state == store::SlotState::PastEnd) return {new_ingredient};
      if (state == store::SlotState::Deleted) {
        ++s.cursors.current_ingredient;
        continue;
      }
      // Gone round the file twice without finding one. Under a filter whose
      // anchor is no longer live the circle is never noticed by the anchor:
      // fall back to "ALL" as a fruitless filtered scroll does, rather than
      // sending the user to the new-ingredient form again and again.
      if (wraps == 3) {
        if (s.cursors.inv_scroll_dept == "ALL") return {new_ingredient};
        s.services.con.error_beep();
        inventory::reset_filter_on_screen(s);
        restart = true;
        continue;
      }
      if (state == store::SlotState::PastEnd) {
        s.cursors.current_ingredient = 1;
        ++wraps;
        continue;
      }
      if (s.kept.scroll_anchor == s.cursors.current_ingredient) ++anchor_passes;
      if (anchor_passes == 2) {
        // A full circle found nothing in the filter's department.
        s.services.con.error_beep();
        inventory::reset_filter_on_screen(s);
        restart = true;
        continue;
      }
      if (!inventory_filter_passes(s, s.files.ingredient(s.cursors.current_ingredient).dept())) {
        ++s.cursors.current_ingredient;
        continue;
      }
      return show_scanned(s, 4);
    }
  }
}

Next browse_backward(KostraState& s) {
  store::ItemFile items = store::ingredients_of(s.files.inv);
  int anchor_passes = 0;
  // Jumps from below record 1 to the end. Like the forward scan, the third
  // means the scan has been round the whole file twice and nothing qualifies
  // (every record deleted, or a filter whose anchor is no longer live).
  int wraps = 0;
  for (;;) {
    if (s.cursors.current_ingredient <= 0) {
      long end = items.end_of_data();
      if (end == 1) return {new_ingredient};
      if (++wraps == 3) {
        if (s.cursors.inv_scroll_dept == "ALL") return {new_ingredient};
        s.services.con.error_beep();
        inventory::reset_filter_on_screen(s);
        return {browse_forward};
      }
      if (items.state(end - 1) == store::SlotState::Deleted) {
        s.cursors.current_ingredient = static_cast<int>(end - 2);
        continue;
      }
      s.cursors.current_ingredient = static_cast<int>(end - 1);
    } else if (items.state(s.cursors.current_ingredient) == store::SlotState::Deleted) {
      --s.cursors.current_ingredient;
      continue;
    }
    if (s.kept.scroll_anchor == s.cursors.current_ingredient) ++anchor_passes;
    if (anchor_passes == 2) {
      s.services.con.error_beep();
      inventory::reset_filter_on_screen(s);
      return {browse_forward};
    }
    if (!inventory_filter_passes(s, s.files.ingredient(s.cursors.current_ingredient).dept())) {
      --s.cursors.current_ingredient;
      continue;
    }
    return show_scanned(s, 5);
  }
}

Next show_ingredient(KostraState& s) {
  s.services.con.clear_screen();
  store::Ingredient shown = s.files.ingredient(s.cursors.current_ingredient);
  inventory::draw_ingredient(s, shown);
  return record_menu(s, shown);
}

}  // namespace kostra
