// The ingredient editor: the eight fields of the record on screen, changed one
// at a time in the record buffer. Only S writes the file; A reads the record
// back. A changed cost also stamps the cost date, and a saved change of the
// cost is added to the cost history.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "kostra/core/saving.h"
#include "kostra/inventory/actions.h"
#include "kostra/inventory/screen_parts.h"
#include "kostra/inventory/unit_menus.h"
#include "store/cost_history.h"
#include "store/costing.h"

namespace kostra::inventory {
namespace {

using console::colour_bright;

class IngredientEditor {
 public:
  IngredientEditor(console::Pen pen, console::Clock& clock, store::DataFiles& files, int number,
                   store::Ingredient& record)
      : con_(pen.con),
        pics_(pen.pics),
        clock_(clock),
        files_(files),
        number_(number),
        record_(record),
        before_(record) {}

  void run() {
    static constexpr struct {
      int row, col;
    } labels[] = {{4, 9}, {6, 9}, {7, 9}, {8, 9}, {9, 9}, {10, 9}, {12, 4}, {13, 4}};
    for (int k = 0; k < 8; ++k)
      con_.print_at(labels[k].row, labels[k].col, colour_bright, "[" + std::to_string(k + 1) + "]");
    blank_rows(con_, 19, 17, 22, 60);
    draw_menu();
    con_.print_at(22, 11, colour_bright, "CAUTION! All changes made (and saved) will also affect all");
    con_.print_at(23, 11, colour_bright, "MENU ITEMS and BATCH RECIPES currently using this item.");
    for (;;) {
      char key = console::wait_for_menu<char>(con_, field_menu);
      if (key == 'A') {
        record_ = files_.ingredient(number_);
        return;
      }
      if (key == 'S') {
        SavedBytes saved;
        switch (save_edited(con_, files_.inv, number_, before_, record_, {}, &saved)) {
          case SaveOutcome::Saved:
            record_cost_change(saved);
            return;
          case SaveOutcome::KeptOther:
            record_ = files_.ingredient(number_);
            return;
          case SaveOutcome::Failed:
            // The changes stay in the editor to be saved again or abandoned.
            continue;
        }
      }
      blank_rows(con_, 22, 17, 21, 36);
      edit_field(key - '0');
      draw_menu();
    }
  }

 private:
  // The action is the key. The eight field keys share the one label
  // "[1-8] -- FIELD TO CHANGE", drawn with the menu.
  static constexpr console::MenuEntry<char> field_menu[] = {
      {0, 0, "1", "", '1', console::LabelLook::unseen},         {0, 0, "2", "", '2', console::LabelLook::unseen},
      {0, 0, "3", "", '3', console::LabelLook::unseen},         {0, 0, "4", "", '4', console::LabelLook::unseen},
      {0, 0, "5", "", '5', console::LabelLook::unseen},         {0, 0, "6", "", '6', console::LabelLook::unseen},
      {0, 0, "7", "", '7', console::LabelLook::unseen},         {0, 0, "8", "", '8', console::LabelLook::unseen},
      {19, 24, "A", "A ---- ABANDON (CHANGES NOT SAVED)", 'A'}, {20, 24, "S", "S ---- SAVE, DONE EDITING", 'S'},
  };

  void draw_menu() {
    con_.print_at(17, 22, colour_bright, "-------------- SELECT --------------");
    con_.print_at(18, 22, colour_bright, "[1-8]");
    con_.print_at(18, 28, "-- FIELD TO CHANGE");
    console::draw_menu<char>(con_, field_menu);
  }

  void edit_field(int field) {
    switch (field) {
      case 1:
        edit_name();
        break;
      case 2:
        edit_department();
        break;
      case 3:
        edit_purchase_unit();
        break;
      case 4:
        edit_pack_count();
        break;
      case 5:
        edit_pack_unit();
        break;
      case 6:
        edit_cost();
        break;
      case 7:
        edit_use_unit();
        break;
      default:
        edit_yield();
        break;
    }
  }

  void edit_name() {
    con_.locate(4, 33);
    con_.set_colour(colour_bright);
    con_.print_spaces(25);
    con_.print_text("<-- <ENTER> WHEN DONE");
    con_.set_colour(console::colour_normal);
    con_.locate(4, 33);
    record_.set_name(con_.input_line());
    blank(con_, 4, 58, 22);
  }

  void edit_department() {
    blank(con_, 6, 33, 8);
    draw_department_choices(con_, files_);
    // The department keys stand beside their names, drawn from the file.
    static constexpr console::MenuEntry<char> department_menu[] = {
        {7, 46, "1", "", '1', console::LabelLook::unseen},
        {8, 46, "2", "", '2', console::LabelLook::unseen},
        {9, 46, "3", "", '3', console::LabelLook::unseen},
        {10, 46, "4", "", '4', console::LabelLook::unseen},
        {11, 46, "5", "", '5', console::LabelLook::unseen},
        {12, 46, "6", "", '6', console::LabelLook::unseen},
        {14, 46, "C", "C -- CANCEL EDIT", 'C'},
    };
    console::draw_menu<char>(con_, department_menu);
    char key = console::wait_for_menu<char>(con_, department_menu);
    if (key != 'C') record_.set_dept(files_.inventory_departments().name(key - '0'));
    con_.print_at(6, 33, record_.dept());
    blank_rows(con_, 41, 6, 14, 30);
  }

  // Asks through the editor's menu for a unit field; C keeps the current text.
  // Taking the menu away blanks column 40, the last column of the cost per
  // use unit on row 14, so each unit edit draws that figure again.
  std::string edit_unit(UnitField field, int row, std::string_view arrow, int first_row, int last_row,
                        const std::string& current) {
    blank(con_, row, 33, 8);
    UnitPrompt prompt{row, arrow, first_row, last_row, editor_menu(field)};
    std::string chosen = ask_unit(con_, prompt).value_or(current);
    std::string stored = store::fit(chosen, store::Ingredient::unit_width);
    take_away_unit_menu(con_, prompt, stored);
    return stored;
  }

  void edit_purchase_unit() {
    record_.set_purchase_unit(
        edit_unit(UnitField::Purchase, 7, "<-- SELECT BEST DESCRIPTION", 7, 16, record_.purchase_unit()));
    for (int row : {8, 10}) {
      blank(con_, row, 22, 7);
      con_.print_at(row, 22, record_.purchase_unit());
    }
    show_cost_per_use_unit();
  }

  void edit_pack_unit() {
    record_.set_pack_unit(
        edit_unit(UnitField::Pack, 9, "<---- SELECT BEST DESCRIPTION ----", 9, 17, record_.pack_unit()));
    draw_unit_line(con_, record_.use_unit(), record_.pack_unit());
    show_cost_per_use_unit();
  }

  void edit_use_unit() {
    record_.set_use_unit(
        edit_unit(UnitField::Use, 12, "<------- SELECT BEST DESCRIPTION -------", 8, 20, record_.use_unit()));
    draw_unit_line(con_, record_.use_unit(), record_.pack_unit());
    blank(con_, 14, 17, 8);
    con_.print_at(14, 17, record_.use_unit());
    show_cost_per_use_unit();
  }

  void edit_pack_count() {
    blank(con_, 8, 33, 8);
    con_.print_at(8, 40, colour_bright, "<-- ENTER COUNT OR WEIGHT PER");
    con_.print_at(8, 70, colour_bright, record_.purchase_unit());
    record_.set_pack_count(read_number_at(con_, 8, 33));
    show_figure(con_, 8, 33, 33, pics_.pic_pack, record_.pack_count());
    show_cost_per_use_unit();
    blank(con_, 8, 40, 41);
  }

  void edit_cost() {
    blank(con_, 10, 33, 8);
    con_.print_at(10, 40, colour_bright, "<-- ENTER COST");
    record_.set_cost(read_number_at(con_, 10, 33));
    record_.set_cost_date(clock_.today());
    show_figure(con_, 10, 33, 32, pics_.pic_cost, record_.cost());
    show_cost_per_use_unit();
    blank(con_, 10, 40, 15);
  }

  void edit_yield() {
    blank(con_, 13, 33, 8);
    con_.print_at(13, 40, colour_bright, "<-- ENTER QUANTITY");
    con_.print_at(14, 45, colour_bright, "(find by measuring or cookbook)");
    record_.set_yield(read_number_at(con_, 13, 33));
    show_figure(con_, 13, 33, 33, pics_.pic_yield, record_.yield());
    show_cost_per_use_unit();
    blank(con_, 13, 40, 19);
    blank(con_, 14, 45, 35);
  }

  // After a save: a cost other than the one the write replaced goes into the
  // cost history, from the cost it replaced (another terminal's, when this
  // form wrote over its change). The browser shows the record as written.
  // The cost itself is saved whatever happens here.
  void record_cost_change(const SavedBytes& saved) {
    store::Ingredient replaced, written;
    std::copy_n(saved.replaced.begin(), replaced.bytes.size(), replaced.bytes.begin());
    std::copy_n(saved.written.begin(), written.bytes.size(), written.bytes.begin());
    record_ = written;
    const float before = replaced.cost(), after = written.cost();
    if (std::memcmp(&after, &before, sizeof after) == 0) return;
    store::CostChange change =
        store::make_cost_change(static_cast<int>(number_), clock_.today(), before, after, store::CostSource::Editor);
    if (!store::append_cost_change(files_, change).ok()) report_failed_history_write(con_);
  }

  // With a zero cost, pack count or yield the figure is 0, shown without the
  // dollar sign one column further right.
  void show_cost_per_use_unit() {
    blank(con_, 14, 33, 8);
    if (record_.cost() != 0.0f && record_.pack_count() != 0.0f && record_.yield() != 0.0f) {
      con_.locate(14, 32);
      con_.print_using(pics_.pic_unitcost, store::cost_per_use_unit(record_));
    } else {
      con_.locate(14, 33);
      con_.print_using(pics_.pic_unitcost_plain, 0.0);
    }
  }

  console::Console& con_;
  const console::Pictures& pics_;
  console::Clock& clock_;
  store::DataFiles& files_;
  const int number_;  // the record number of the ingredient edited
  store::Ingredient& record_;
  const store::Ingredient before_;  // the record as this run read it, to tell another terminal's save
};

}  // namespace

void edit_ingredient(console::Pen pen, console::Clock& clock, store::DataFiles& files, int number,
                     store::Ingredient& shown) {
  IngredientEditor(pen, clock, files, number, shown).run();
}

}  // namespace kostra::inventory
