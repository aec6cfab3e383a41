// Deleting an ingredient: only when no live recipe and no live menu item names
// it. The record keeps its bytes; only its self-number becomes 999.
#include <optional>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "kostra/inventory/actions.h"
#include "kostra/inventory/screen_parts.h"
#include "kostra/inventory/uses.h"
#include "store/record_file.h"

namespace kostra::inventory {
namespace {

using console::colour_bright;

bool confirmed(console::Console& con) {
  con.print_at(23, 28, colour_bright, "Delete this record ?");
  con.print_at(23, 48, console::colour_blink, " (Y / N)");
  const bool yes = console::ask_yes_no(con);
  blank(con, 23, 28, 30);
  return yes;
}

void refuse(console::Console& con, int col, std::string_view text, long user) {
  con.error_beep();
  con.locate(24, col);
  con.set_colour(colour_bright);
  con.print_text(text);
  con.print_int(user);
  con.print_text(".");
  con.set_colour(console::colour_normal);
}

}  // namespace

bool delete_ingredient(console::Console& con, store::DataFiles& files, BrowserMemory& memory,
                       store::Ingredient& shown) {
  if (!confirmed(con)) return false;
  std::int16_t item_no = shown.item_no();

  // The check and the mark happen under the locks a save of a recipe or a
  // menu item takes, so a recipe or item that another terminal saves with
  // this ingredient meanwhile is seen here. The user is told only once the
  // locks are given back.
  std::optional<long> recipe, menu_item;
  store::Ingredient marked;
  store::Status written;
  {
    store::FileLock inventory_lock(files.inv), recipe_lock(files.rcp), menu_lock(files.menu);
    recipe = first_recipe_using(files, item_no);
    if (!recipe) menu_item = first_menu_item_using(files, item_no);
    if (!recipe && !menu_item) {
      marked = files.ingredient(memory.current_ingredient);
      marked.set_item_no(999);
      written = files.inv.write_record(memory.current_ingredient, marked);
    }
  }
  if (recipe) {
    refuse(con, 19, "Not deleted.  Item is used in recipe number ", *recipe);
    return false;
  }
  if (menu_item) {
    refuse(con, 17, "Not deleted.  Item is used in menu item number ", *menu_item);
    return false;
  }
  if (!written.ok()) {
    report_failed_write(con);
    return false;
  }
  shown = marked;
  blank(con, 23, 28, 30);
  reset_filter_on_screen(con, memory);
  return true;
}

}  // namespace kostra::inventory
