// The where-used listing of an ingredient: first the menu items that contain
// it directly, two to a row; then the recipes that contain it, each with the
// menu items that contain that recipe. It only reads.
#include <string>

#include "kostra/inventory/actions.h"
#include "kostra/inventory/screen_parts.h"
#include "kostra/inventory/uses.h"
#include "store/numbering.h"

namespace kostra::inventory {
namespace {

using console::colour_bright;

constexpr int first_list_row = 5, last_list_row = 21;

class UsesListing {
 public:
  UsesListing(console::Console& con, const store::DataFiles& files, int number, const store::Ingredient& inv)
      : con_(con), files_(files), number_(number), inv_(inv) {}

  void run() {
    list_menu_items();
    list_recipes();
  }

 private:
  void title() {
    con_.clear_screen();
    con_.print_at(1, 10, "LISTING ALL USES OF " + inv_.name() + "   INVENTORY ITEM NUMBER ");
    con_.print_int(number_);
  }

  void press_any_key(int col, std::string_view text) {
    con_.print_at(23, col, colour_bright, text);
    con_.press_any_key();
  }

  void menu_item_page() {
    title();
    con_.set_colour(colour_bright);
    con_.print_at(3, 13, "MENU ITEM NAME");
    con_.print_at(3, 34, "NUMBER");
    con_.print_at(3, 50, "MENU ITEM NAME");
    con_.print_at(3, 71, "NUMBER");
    con_.locate(4, 8);
    con_.print_repeat(25, '-');
    con_.locate(4, 34);
    con_.print_repeat(6, '-');
    con_.locate(4, 45);
    con_.print_repeat(25, '-');
    con_.locate(4, 71);
    con_.print_repeat(6, '-');
    con_.set_colour(console::colour_normal);
    row_ = first_list_row;
    col_ = 8;
  }

  // Part one: 34 menu items a page, the left column first.
  void list_menu_items() {
    menu_item_page();
    store::ItemFile items = store::menu_items_of(files_.menu);
    for (long m = 1; items.state(m) != store::SlotState::PastEnd; ++m) {
      if (items.is_live(m)) {
        store::MenuItem item = files_.menu_item(m);
        if (menu_item_uses(item, inv_.item_no())) {
          con_.print_at(row_, col_, item.name() + "  ");
          con_.print_int(m);
          col_ = col_ == 8 ? 45 : 8;
          if (col_ == 8) ++row_;
        }
      }
      if (row_ > last_list_row) {
        press_any_key(28, "PRESS ANY KEY TO CONTINUE");
        menu_item_page();
      }
    }
    press_any_key(28, "PRESS ANY KEY TO CONTINUE");
  }

  void recipe_page() {
    title();
    con_.set_colour(colour_bright);
    con_.print_at(3, 5, "BATCH RECIPE NAME");
    con_.print_at(3, 28, "NUMBER");
    con_.print_at(3, 54, "MENU ITEM NAME");
    con_.print_at(3, 75, "NUMBER");
    con_.locate(4, 2);
    con_.print_repeat(79, '-');
    con_.set_colour(console::colour_normal);
    row_ = first_list_row;
  }

  void page_break() {
    press_any_key(28, "PRESS ANY KEY TO CONTINUE");
    recipe_page();
  }

  // Part two. A recipe whose menu items run over the page is written again
  // at the top of the next page, followed by the rest of its menu items.
  void list_recipes() {
    recipe_page();
    store::ItemFile recipes = store::recipes_of(files_.rcp);
    store::ItemFile items = store::menu_items_of(files_.menu);
    long r = 1, m = 1;
    for (;;) {
      if (row_ > last_list_row) page_break();
      store::SlotState state = recipes.state(r);
      if (state == store::SlotState::PastEnd) {
        press_any_key(20, "LISTING COMPLETE.  PRESS ANY KEY TO CONTINUE.");
        return;
      }
      store::Recipe recipe = files_.recipe(r);
      if (state == store::SlotState::Deleted || !recipe_uses(recipe, inv_.item_no())) {
        ++r;
        continue;
      }
      con_.print_at(row_, 2, recipe.name());
      con_.locate(row_, 28);
      con_.print_int(recipe.number() - store::recipe_reference_offset);
      bool any_written = false, broke_page = false;
      for (; items.state(m) != store::SlotState::PastEnd; ++m) {
        if (!items.is_live(m)) continue;
        store::MenuItem item = files_.menu_item(m);
        if (!menu_item_uses(item, recipe.number())) continue;
        if (!any_written) con_.print_at(row_, 36, colour_bright, "Is used in ");
        con_.print_at(row_, 49, item.name());
        con_.locate(row_, 76);
        con_.print_int(m);
        any_written = true;
        ++row_;
        if (row_ > last_list_row) {
          ++m;
          broke_page = true;
          break;
        }
      }
      // After a page break the same recipe is taken again from menu item m.
      if (broke_page) {
        page_break();
        continue;
      }
      ++r;
      m = 1;
      if (!any_written) ++row_;
    }
  }

  console::Console& con_;
  const store::DataFiles& files_;
  const int number_;  // the ingredient's record number
  const store::Ingredient& inv_;
  int row_ = first_list_row, col_ = 8;
};

}  // namespace

void list_uses(console::Console& con, const store::DataFiles& files, int number, const store::Ingredient& shown) {
  UsesListing(con, files, number, shown).run();
}

}  // namespace kostra::inventory
