// The new-ingredient form: name, department (with the department set-up),
// the three units, the pack count, cost and yield, the cost per use unit, and
// the save menu. The record is built in a buffer and written only on S.
#include <optional>
#include <string>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "kostra/core/saving.h"
#include "kostra/core/screens.h"
#include "kostra/inventory/actions.h"
#include "kostra/inventory/inventory.h"
#include "kostra/inventory/screen_parts.h"
#include "kostra/inventory/unit_menus.h"
#include "store/costing.h"
#include "store/numbering.h"

namespace kostra {
namespace {

using console::colour_bright;
using inventory::blank;
using inventory::blank_rows;
using inventory::UnitField;

// How one pass of the form ends. new_ingredient maps Saved to the record display, Redo to a fresh
// form, Cancelled to cancel_new_ingredient and NoName to the main menu.
enum class FormEnd { Saved, Redo, Cancelled, NoName };

// One pass of the new-ingredient screen over a single record buffer. Nothing reaches the file
// before save_menu, so leaving early at any step writes nothing.
class NewIngredientForm {
 public:
  // current_ingredient is held by reference, so a successful save moves the browser straight to
  // the number saved under.
  NewIngredientForm(console::Pen pen, console::Clock& clock, store::DataFiles& files, int& current_ingredient,
                    int number)
      : con_(pen.con),
        pics_(pen.pics),
        clock_(clock),
        files_(files),
        current_ingredient_(current_ingredient),
        number_(number) {}

  // The order matters. ask_pack_count and ask_cost print purchase_text_, and ask_yield prints
  // use_text_ and pack_text_, so each text must be chosen before the step that shows it. A C at
  // any unit menu ends the pass at once.
  FormEnd run() {
    con_.clear_screen();
    con_.print_at(2, 31, "INVENTORY ITEM NUMBER: ");
    con_.print_int(number_);
    // The record carries its own number from the start, so each save attempt writes the number
    // shown at the top.
    record_.set_item_no(static_cast<std::int16_t>(number_));
    if (!ask_name()) return FormEnd::NoName;
    if (!choose_department()) return FormEnd::Cancelled;

    con_.print_at(7, 13, "PURCHASED BY THE  : ");
    std::optional<std::string> purchase = choose_unit(UnitField::Purchase, 7, 7, 16);
    if (!purchase) return FormEnd::Cancelled;
    purchase_text_ = *purchase;
    record_.set_purchase_unit(purchase_text_);

    // The pack count comes between the purchase and pack units because its prompt names the
    // purchase unit, for example "PACK PER CASE".
    ask_pack_count();

    con_.print_at(9, 13, "PACKED BY THE     : ");
    std::optional<std::string> pack = choose_unit(UnitField::Pack, 9, 9, 21);
    if (!pack) return FormEnd::Cancelled;
    pack_text_ = *pack;
    record_.set_pack_unit(pack_text_);

    ask_cost();

    con_.print_at(12, 8, "THIS ITEM USED BY THE  : ");
    std::optional<std::string> use = choose_unit(UnitField::Use, 12, 12, 24);
    if (!use) return FormEnd::Cancelled;
    use_text_ = *use;
    record_.set_use_unit(use_text_);

    ask_yield();
    // This comes last because it needs the pack count, the cost and the yield, all read by now.
    show_cost_per_use_unit();
    return save_menu();
  }

 private:
  // An empty name gives up the new item.
  bool ask_name() {
    con_.print_at(4, 13, "NEW ITEM NAME     : ");
    con_.print_at(9, 13, colour_bright, "PRESS <ENTER> TO CANCEL ADDING NEW ITEM AND RETURN TO MAIN MENU");
    con_.print_at(4, 53, colour_bright, "<-- TYPE NAME, PRESS <ENTER>");
    con_.locate(4, 33);
    std::string name = con_.input_line();
    // An empty name ends the pass before anything else is drawn; the caller then goes to the main
    // menu.
    if (name.empty()) return false;
    blank(con_, 9, 13, 65);
    record_.set_name(name);
    blank(con_, 4, 53, 28);
    return true;
  }

  // The action is the key. The department keys stand beside their names,
  // drawn from the file.
  static constexpr console::MenuEntry<char> department_menu[] = {
      {7, 46, "1", "", '1', console::LabelLook::unseen},  {8, 46, "2", "", '2', console::LabelLook::unseen},
      {9, 46, "3", "", '3', console::LabelLook::unseen},  {10, 46, "4", "", '4', console::LabelLook::unseen},
      {11, 46, "5", "", '5', console::LabelLook::unseen}, {12, 46, "6", "", '6', console::LabelLook::unseen},
      {14, 46, "S", "S -- SET-UP DEPARTMENT NAMES", 'S'}, {15, 46, "C", "C -- CANCEL NEW RECORD", 'C'},
  };

  // The loop lets S run the department set-up and then redraws the six names, so newly set-up
  // names can be picked at once. A digit key maps to its department: '3' - '0' gives 3, the name
  // on row 9.
  bool choose_department() {
    con_.print_at(6, 13, "THIS ITEM IS      :");
    for (;;) {
      inventory::draw_department_choices(con_, files_);
      console::draw_menu<char>(con_, department_menu);
      char key = console::wait_for_menu<char>(con_, department_menu);
      if (key == 'C') return false;
      if (key == 'S') {
        inventory::setup_inventory_departments(con_, files_.idept);
        continue;
      }
      record_.set_dept(files_.inventory_departments().name(key - '0'));
      con_.print_at(6, 33, record_.dept());
      // This takes off columns 41 to 80 of rows 6 to 15: the arrow at (6, 41), the names on rows 7
      // to 12 and the S and C lines on rows 14 and 15.
      blank_rows(con_, 41, 6, 15, 40);
      return true;
    }
  }

  // The form shows each text as chosen or typed; the record holds it cut to
  // its seven characters.
  std::optional<std::string> choose_unit(UnitField field, int row, int first_row, int last_row) {
    // For the purchase unit, for example, the arrow goes at (7, 40) and rows 7 to 16 are blanked,
    // covering the menu's rows 8 to 16.
    inventory::UnitPrompt prompt{row, "<-- SELECT BEST DESCRIPTION", first_row, last_row,
                                 inventory::new_form_menu(field)};
    std::optional<std::string> text = inventory::ask_unit(con_, prompt);
    // On a cancel the menu is left on screen, and run returns Cancelled straight away.
    if (text) inventory::take_away_unit_menu(con_, prompt, *text);
    return text;
  }

  void ask_pack_count() {
    con_.print_at(8, 13, "PACK PER          : ");
    con_.print_at(8, 22, purchase_text_);
    con_.print_at(8, 40, colour_bright, "<-- ENTER COUNT OR WEIGHT PER");
    con_.print_at(8, 70, colour_bright, purchase_text_);
    // show_figure then blanks the 8 columns from 33 and prints the count through pic_pack at 33.
    record_.set_pack_count(inventory::read_number_at(con_, 8, 33));
    inventory::show_figure(con_, 8, 33, 33, pics_.pic_pack, record_.pack_count());
    // The 41 blanked columns from 40 take off both the hint and the purchase unit printed at
    // column 70.
    blank(con_, 8, 40, 41);
  }

  void ask_cost() {
    con_.print_at(10, 13, "COST PER          : ");
    con_.print_at(10, 22, purchase_text_);
    con_.print_at(10, 40, colour_bright, "<-- ENTER COST");
    record_.set_cost(inventory::read_number_at(con_, 10, 33));
    inventory::show_figure(con_, 10, 33, 32, pics_.pic_cost, record_.cost());
    blank(con_, 10, 40, 15);
  }

  void ask_yield() {
    // For example "CUP (S) PER CAN", built from the use and pack texts as chosen or typed.
    con_.print_at(13, 8, use_text_ + " (S) PER " + pack_text_);
    con_.print_at(13, 31, ":");
    con_.print_at(13, 40, colour_bright, "<-- ENTER QUANTITY");
    con_.print_at(14, 45, colour_bright, "(find by measuring or cookbook)");
    record_.set_yield(inventory::read_number_at(con_, 13, 33));
    inventory::show_figure(con_, 13, 33, 33, pics_.pic_yield, record_.yield());
    blank(con_, 13, 40, 19);
    blank(con_, 14, 45, 35);
  }

  void show_cost_per_use_unit() {
    con_.print_at(14, 8, "COST PER               :");
    con_.print_at(14, 17, use_text_);
    con_.locate(14, 32);
    // The figure comes from store::cost_per_use_unit applied to the record built so far.
    con_.print_using(pics_.pic_unitcost, store::cost_per_use_unit(record_));
  }

  // R and C return without writing. Only S goes on to stamp and save, and a failed save lets the
  // user choose again.
  FormEnd save_menu() {
    con_.print_at(17, 33, colour_bright, "***** SELECT *****");
    static constexpr console::MenuEntry<char> save_options[] = {
        {19, 30, "S", "S -- SAVE THIS RECORD", 'S'},
        {20, 30, "R", "R -- REDO (NOT SAVED)", 'R'},
        {21, 30, "C", "C -- CANCEL NEW RECORD (NOT SAVED)", 'C'},
    };
    console::draw_menu<char>(con_, save_options);
    for (;;) {
      char key = console::wait_for_menu<char>(con_, save_options);
      if (key == 'R') return FormEnd::Redo;
      if (key == 'C') return FormEnd::Cancelled;
      // The date is stamped on each S, so a save that succeeds on a later try carries that day's
      // date.
      record_.set_cost_date(clock_.today());
      // The browser follows the number save_new returns, not number_.
      if (std::optional<long> saved = save_new(con_, files_.inv, store::ItemKind::Ingredient, record_, number_)) {
        current_ingredient_ = static_cast<int>(*saved);
        return FormEnd::Saved;
      }
      // Nothing was saved (the user was told): the form stays, so the user
      // may try again or cancel.
    }
  }

  console::Console& con_;
  const console::Pictures& pics_;
  console::Clock& clock_;
  store::DataFiles& files_;
  int& current_ingredient_;  // set to the number saved under
  // The free number from new_ingredient, shown at the top and stamped in the record.
  int number_;
  store::Ingredient record_;
  // Kept beside the record because later prompts print these texts as chosen or typed.
  std::string purchase_text_, pack_text_, use_text_;
};

// Nothing is written. With no live ingredient at all the browser has nothing
// to show, so the user goes back to the main menu.
Next cancel_new_ingredient(KostraState& s, int number) {
  // Only record 1 is checked, and only when the abandoned number was 1.
  if (number == 1 && !store::ingredients_of(s.files.inv).is_live(1)) return {main_menu};
  s.services.con.clear_screen();
  // browse_forward is handed the unused number as current_ingredient.
  s.inventory_browser.current_ingredient = number;
  return {browse_forward};
}

}  // namespace

// Takes the first free number of the ingredient file and runs the form until it is saved,
// cancelled or given up.
Next new_ingredient(KostraState& s) {
  store::ItemFile items = store::ingredients_of(s.files.inv);
  long free_number = items.first_free();
  if (free_number > items.highest_number()) {
    // 999 is the deletion mark, so the file has no room for another item.
    report_no_free_number(s.services.con, "INGREDIENTS");
    // current_ingredient has not been changed yet, so the user goes back to the record they came
    // from if it is still live.
    if (items.is_live(s.inventory_browser.current_ingredient)) return {show_ingredient};
    return {main_menu};
  }
  int number = static_cast<int>(free_number);
  // Set before the form, so a cancel or a redo starts from the new number; a save then overwrites
  // it with the number returned.
  s.inventory_browser.current_ingredient = number;
  for (;;) {
    // Each Redo builds a new form object, so the record buffer and the three unit texts start
    // empty again and the user begins at the name.
    switch (
        NewIngredientForm(s.pen(), s.services.clock, s.files, s.inventory_browser.current_ingredient, number).run()) {
      case FormEnd::Saved:
        return {show_ingredient};
      case FormEnd::Redo:
        continue;
      case FormEnd::Cancelled:
        return cancel_new_ingredient(s, number);
      case FormEnd::NoName:
        // Unlike Cancelled, an empty name goes to the main menu whatever the browser state.
        return {main_menu};
    }
  }
}

}  // namespace kostra
