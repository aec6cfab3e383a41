/*
 * Finds and lists the menu items that use a recipe, and guards a recipe's deletion against them.
 * next_menu_user is the shared scan: it walks menu item slots from the caller's current_menu_item,
 * skips deleted ones, and stops at the first live item with a line equal to the recipe's
 * self-number or at the end of the file. delete_recipe runs that scan once from item 1 while
 * holding both file locks, and writes the deletion mark only when it finds nothing.
 * list_recipe_uses runs the scan again and again, stepping past each hit, to fill two-column
 * pages.
 */
#include "kostra/recipes/recipe_uses.h"

#include <optional>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "store/numbering.h"

namespace kostra::recipes {
namespace {

using console::colour_blink;
using console::colour_bright;
using console::colour_normal;

// Checks every line slot from 1 to max_lines; a match in any one of them counts.
bool names_recipe(const store::MenuItem& m, std::int16_t recipe_reference) {
  for (int i = 1; i <= store::MenuItem::max_lines; ++i)
    if (m.line_item(i) == recipe_reference) return true;
  return false;
}

// The menu scan both actions share: from current_menu_item on, over deleted
// items, to the next live item that names the recipe. current_menu_item is
// left on that item, or on the first record past the menu items (nullopt).
std::optional<store::MenuItem> next_menu_user(const store::DataFiles& files, int& current_menu_item,
                                              std::int16_t recipe_reference) {
  store::ItemFile items = store::menu_items_of(files.menu);
  // A value below 1 is raised to the first slot.
  if (current_menu_item < 1) current_menu_item = 1;
  // current_menu_item is advanced in place, so the caller sees where the scan stopped.
  for (;; ++current_menu_item) {
    store::SlotState state = items.state(current_menu_item);
    if (state == store::SlotState::PastEnd) return std::nullopt;
    if (state == store::SlotState::Deleted) continue;
    store::MenuItem m = files.menu_item(current_menu_item);
    if (names_recipe(m, recipe_reference)) return m;
  }
}

void draw_listing_head(console::Console& con, int number, const store::Recipe& recipe) {
  con.clear_screen();
  con.set_colour(colour_normal);
  con.print_at(1, 10, "LISTING ALL USES OF ");
  con.print_text(recipe.name());
  con.print_text("   RECIPE NUMBER ");
  con.print_int(number);
  con.print_at(3, 13, colour_bright, "MENU ITEM NAME");
  con.print_at(3, 34, colour_bright, "NUMBER");
  con.print_at(3, 50, colour_bright, "MENU ITEM NAME");
  con.print_at(3, 71, colour_bright, "NUMBER");
  con.print_at(4, 8, colour_bright, "-------------------------");
  con.print_at(4, 34, colour_bright, "------");
  con.print_at(4, 45, colour_bright, "------------------------");
  con.print_at(4, 71, colour_bright, "------");
  con.set_colour(colour_normal);
}

}  // namespace

DeletionOutcome delete_recipe(console::Console& con, store::DataFiles& files, int number, int& current_menu_item) {
  con.print_at(24, 1, colour_bright, "                      Delete this batch recipe ? ");
  con.print_at(24, 49, colour_blink, " (Y / N)                      ");
  con.set_colour(colour_normal);
  if (!console::ask_yes_no(con)) {
    con.blank(24, 1, 56);
    return DeletionOutcome::Kept;
  }

  // The check and the mark happen under the locks a menu item's save takes,
  // so an item another terminal saves with this recipe meanwhile is seen.
  // The user is told only once the locks are given back.
  std::optional<store::MenuItem> user;
  store::Status written;
  {
    store::FileLock recipe_lock(files.rcp), menu_lock(files.menu);
    // Read under the locks, so the self-number scanned for and the record written back are the
    // file's current ones.
    store::Recipe recipe = files.recipe(number);
    // The scan always restarts from item 1, whatever the browser last left here.
    current_menu_item = 1;
    user = next_menu_user(files, current_menu_item, recipe.number());
    if (!user) {
      store::mark_recipe_deleted(recipe);
      written = files.rcp.write_record(number, recipe);
    }
  }
  if (user) {
    con.error_beep();
    con.print_at(24, 8, colour_bright, "Not deleted.  Used in menu item ");
    con.set_colour(colour_bright);
    con.print_int(user->number());
    con.print_text(".  ");
    con.print_text("   Press any key to continue.");
    con.set_colour(colour_normal);
    con.press_any_key();
    return DeletionOutcome::Refused;
  }
  // written was set on the only path that reaches here, the one where no user was found.
  if (!written.ok()) {
    report_failed_write(con);
    return DeletionOutcome::WriteFailed;
  }
  return DeletionOutcome::Deleted;
}

void list_recipe_uses(console::Console& con, const store::DataFiles& files, int number, int& current_menu_item) {
  const store::Recipe recipe = files.recipe(number);
  current_menu_item = 1;
  for (;;) {
    draw_listing_head(con, number, recipe);
    // Two entries per screen row, at columns 8 and 45; every second entry moves down a row.
    int row = 5, col = 8;
    bool page_full = false;
    while (std::optional<store::MenuItem> user = next_menu_user(files, current_menu_item, recipe.number())) {
      con.print_at(row, col, user->name());
      con.print_text("  ");
      con.print_int(user->number());
      // Steps past the hit so that the next scan does not find the same item again.
      ++current_menu_item;
      if (col == 8) {
        col = 45;
      } else {
        col = 8;
        ++row;
      }
      // Rows 5 to 21 hold 17 rows of two, 34 entries; the 34th moves row to 22 and ends the page.
      if (row > 21) {
        page_full = true;
        break;
      }
    }
    // A page that did not fill means the scan reached the end of the menu items.
    if (!page_full) {
      con.print_at(23, 20, colour_bright, "LISTING COMPLETE.  PRESS ANY KEY TO CONTINUE.");
      con.set_colour(colour_normal);
      con.press_any_key();
      return;
    }
    con.print_at(23, 28, colour_bright, "PRESS ANY KEY TO CONTINUE");
    con.set_colour(colour_normal);
    // After the key the loop redraws the head, and the scan carries on from current_menu_item.
    con.press_any_key();
  }
}

}  // namespace kostra::recipes
