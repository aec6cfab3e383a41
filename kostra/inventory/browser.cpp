// The ingredient browser: one ingredient at a time, stepped through with the
// arrow keys under the shared department filter, and its record menu.
#include <optional>

#include "kostra/core/filters.h"
#include "kostra/core/screens.h"
#include "kostra/inventory/actions.h"
#include "kostra/inventory/inventory.h"
#include "kostra/inventory/screen_parts.h"
#include "store/record_scan.h"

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
    // Keys that stay on this record (a refused delete, Scroll) `continue` and wait for the next
    // key; every other key hands over to another screen.
    const std::optional<RecordKey> k = console::menu_action<RecordKey>(con.wait_key(), inventory::record_menu);
    if (k == RecordKey::Forward) {
      blank_message_line(con);
      // The scan starts from the next number, so the record shown now is not found again.
      ++s.inventory_browser.current_ingredient;
      return {browse_forward};
    }
    if (k == RecordKey::Backward) {
      blank_message_line(con);
      --s.inventory_browser.current_ingredient;
      return {browse_backward};
    }
    if (k == RecordKey::Delete) {
      blank_message_line(con);
      // After a delete the scan starts from the same number.
      if (inventory::delete_ingredient(con, s.files, s.inventory_browser, shown)) return {browse_forward};
      continue;
    }
    if (k == RecordKey::Edit) {
      blank_message_line(con);
      inventory::edit_ingredient(s.pen(), s.services.clock, s.files, s.inventory_browser.current_ingredient, shown);
      // The editor leaves its own prompts on the screen, so the whole record is drawn again from
      // scratch.
      return {show_ingredient};
    }
    if (k == RecordKey::ListUses) {
      inventory::list_uses(con, s.files, s.inventory_browser.current_ingredient, shown);
      return {show_ingredient};
    }
    if (k == RecordKey::New) return {new_ingredient};
    if (k == RecordKey::Find) return {find_ingredient};
    if (k == RecordKey::Return) return {main_menu};
    if (k == RecordKey::Scroll) {
      blank_message_line(con);
      // The new department is shown in place at once; the record stays on the screen until an
      // arrow key steps to the next one.
      advance_inventory_filter(s.inventory_browser, s.files);
      blank(con, 22, 70, 9);
      con.print_at(22, 70, s.inventory_browser.inv_scroll_dept);
      continue;
    }
    // Any key that is not in the record menu only beeps.
    con.error_beep();
  }
}

// The scans draw over the previous record: its values go, the labels stay.
// `number_width` is how much of the old item number is blanked.
Next show_scanned(KostraState& s, int number_width) {
  store::Ingredient shown = s.files.ingredient(s.inventory_browser.current_ingredient);
  inventory::blank_rows(s.services.con, 33, 4, 14, 20);
  // The old number is blanked 4 columns wide after a forward step and 5 wide after a backward one.
  blank(s.services.con, 2, 54, number_width);
  inventory::draw_ingredient(s.pen(), s.inventory_browser.current_ingredient, shown,
                             s.inventory_browser.inv_scroll_dept);
  return record_menu(s, shown);
}

}  // namespace

namespace inventory {

void reset_filter_on_screen(console::Console& con, BrowserMemory& memory) {
  reset_inventory_filter(memory);
  blank(con, 22, 70, 9);
}

}  // namespace inventory

Next browse_forward(KostraState& s) {
  // The department is read on each call, so a repeated scan after the filter reset searches "ALL".
  auto scan = [&s] {
    return store::scan_records(inventory_scan_file(s.files, s.inventory_browser.inv_scroll_dept),
                               s.inventory_browser.current_ingredient, store::ScanDirection::Up,
                               s.inventory_browser.scroll_anchor, store::browser_limits);
  };
  store::ScanResult found = scan();
  s.inventory_browser.current_ingredient = found.record;
  // A full circle found nothing in the filter's department.
  if (found.end == store::ScanEnd::NoneInDepartment) {
    // A full circle found nothing in the filter's department: the scan
    // starts again from there with "ALL".
    s.services.con.error_beep();
    inventory::reset_filter_on_screen(s.services.con, s.inventory_browser);
    found = scan();
    s.inventory_browser.current_ingredient = found.record;
  }
  // Any other end of the scan, such as no records at all, leads to the new-ingredient form.
  if (found.end != store::ScanEnd::Found) return {new_ingredient};
  return show_scanned(s, 4);
}

Next browse_backward(KostraState& s) {
  const store::ScanResult found = store::scan_records(
      inventory_scan_file(s.files, s.inventory_browser.inv_scroll_dept), s.inventory_browser.current_ingredient,
      store::ScanDirection::Down, s.inventory_browser.scroll_anchor, store::browser_limits);
  s.inventory_browser.current_ingredient = found.record;
  // No record at all: the new-ingredient form.
  if (found.end == store::ScanEnd::NoRecord) return {new_ingredient};
  if (found.end == store::ScanEnd::NoneInDepartment) {
    s.services.con.error_beep();
    inventory::reset_filter_on_screen(s.services.con, s.inventory_browser);
    // The backward scan is not repeated: with "ALL" the browser steps forward from the record the
    // scan stopped at.
    return {browse_forward};
  }
  return show_scanned(s, 5);
}

Next show_ingredient(KostraState& s) {
  // Unlike the scans, this draws the screen from clear, so the labels are drawn again as well.
  s.services.con.clear_screen();
  store::Ingredient shown = s.files.ingredient(s.inventory_browser.current_ingredient);
  inventory::draw_ingredient(s.pen(), s.inventory_browser.current_ingredient, shown,
                             s.inventory_browser.inv_scroll_dept);
  return record_menu(s, shown);
}

}  // namespace kostra
