#include "kostra/menu/departments.h"

#include <string>

#include "kostra/core/notices.h"
#include "kostra/menu/item_display.h"
#include "store/saving.h"

namespace kostra::menu {
namespace {

using console::colour_bright;
using console::colour_normal;

std::optional<int> department_key(const console::Key& k) {
  if (k.size() == 1 && k[0] >= '1' && k[0] <= '6') return k[0] - '0';
  return std::nullopt;
}

// Gives department k a new name (cut or padded to 10) and rewrites DEPART.DTA.
void rename_department(console::Console& con, store::RecordFile& mdept, int k, const std::string& name) {
  if (!store::rename_department<store::MenuDepartments>(mdept, k, name).ok())
    report_failed_write(con);
}

// The set-up under the entry's choice: number on row 14, name on row 16.
void set_up_from_entry(console::Console& con, store::RecordFile& mdept) {
  auto clear_rows = [&con] {
    con.blank(14, 23, 57);
    con.blank(16, 16, 64);
  };
  con.set_colour(colour_bright);
  con.locate(14, 23);
  int k = con.input_whole("Department number to change (1-6)?");
  con.set_colour(colour_normal);
  if (k < 1 || k > 6) {
    con.error_beep();
    clear_rows();
    return;
  }
  con.set_colour(colour_bright);
  con.print_at(16, 76, "<--");
  con.locate(16, 16);
  std::string name = con.input_line("Enter a new department name (max. 10 characters)  ");
  con.set_colour(colour_normal);
  if (name.empty()) {
    con.error_beep();
  } else {
    rename_department(con, mdept, k, name);
  }
  clear_rows();
}

// The set-up on row 24 of the edit menu's choice.
void set_up_from_edit(console::Console& con, store::RecordFile& mdept) {
  con.blank(24, 39, 41);
  con.set_colour(colour_bright);
  con.locate(24, 39);
  int k = con.input_whole("Department number to change (1-6)?");
  con.set_colour(colour_normal);
  if (k < 1 || k > 6) {
    con.error_beep();
    return;
  }
  con.blank(24, 39, 41);
  con.set_colour(colour_bright);
  con.print_at(24, 77, "<--");
  con.locate(24, 39);
  std::string name = con.input_line("Enter new department name:  ");
  con.set_colour(colour_normal);
  if (name.empty()) {
    con.error_beep();
    return;
  }
  rename_department(con, mdept, k, name);
}

}  // namespace

std::optional<int> choose_department_for_entry(console::Console& con, store::DataFiles& files) {
  for (;;) {
    store::MenuDepartments depts = files.menu_departments();
    for (int i = 0; i < 3; ++i) {
      con.print_at(6 + i, 24, std::to_string(i + 1) + " -- " + depts.name(i + 1));
      con.print_at(6 + i, 41, std::to_string(i + 4) + " -- " + depts.name(i + 4));
    }
    con.print_at(10, 26, "S -- SET-UP DEPARTMENT NAMES");
    con.print_at(11, 26, "C -- CANCEL NEW RECORD");
    for (;;) {
      console::Key key = con.wait_key();
      if (auto k = department_key(key)) return k;
      if (console::key_is(key, 'C')) return std::nullopt;
      if (console::key_is(key, 'S')) {
        set_up_from_entry(con, files.mdept);
        break;  // show the choice again, with any new name
      }
      con.error_beep();
    }
  }
}

void choose_department_for_edit(console::Console& con, store::DataFiles& files, store::MenuItem& item) {
  for (;;) {
    store::MenuDepartments depts = files.menu_departments();
    con.blank(20, 39, 42);
    for (int row = 21; row <= 24; ++row) con.blank(row, 39, 41);
    con.print_at(20, 39, colour_bright, "------ SELECT DEPARTMENT (1-6) -------");
    for (int i = 0; i < 3; ++i) {
      con.print_at(21 + i, 39, std::to_string(i + 1) + " - " + depts.name(i + 1));
      con.print_at(21 + i, 55, std::to_string(i + 4) + " - " + depts.name(i + 4));
    }
    con.print_at(24, 39, colour_bright, "R - RETURN");
    con.print_at(24, 55, colour_bright, "S - SET-UP DEPARTMENTS");
    for (;;) {
      console::Key key = con.wait_key();
      if (auto k = department_key(key)) {
        item.set_dept(depts.name(*k));
        con.blank(1, 68, 10);
        con.print_at(1, 68, item.dept());
        return;
      }
      if (console::key_is(key, 'R')) return;
      if (console::key_is(key, 'S')) {
        set_up_from_edit(con, files.mdept);
        break;
      }
      con.error_beep();
    }
  }
}

}  // namespace kostra::menu
