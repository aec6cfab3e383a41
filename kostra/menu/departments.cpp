/*
 * Offers the six menu departments in two places: the new-item entry (rows 6 to 11) and the edit
 * menu (rows 20 to 24). Both loops read the department names again from the file on each pass and
 * print "k -- name" beside each digit key. A digit key gives that department's number, and R or C
 * leaves. S runs a set-up that asks for a department number (1 to 6) and a new name and writes the
 * file at once. The loop then comes round and shows the choice again with the new name.
 */
#include "kostra/menu/departments.h"

#include <string>

#include "console/menu_table.h"
#include "kostra/core/notices.h"
#include "kostra/menu/item_display.h"
#include "store/saving.h"

namespace kostra::menu {
namespace {

using console::colour_bright;
using console::colour_normal;

// The department choices: a digit key stands beside its department's name,
// drawn from the file with it; the action is the department number, or one of
// these.
constexpr int set_up_key = 7, leave_key = 0;
// The digit entries have empty labels: the choose functions print each department's name at the
// entry's own row and column before the table is drawn.
constexpr auto name_from_file = console::LabelLook::unseen;

constexpr console::MenuEntry<int> entry_choice[] = {
    {6, 24, "1", "", 1, name_from_file},
    {7, 24, "2", "", 2, name_from_file},
    {8, 24, "3", "", 3, name_from_file},
    {6, 41, "4", "", 4, name_from_file},
    {7, 41, "5", "", 5, name_from_file},
    {8, 41, "6", "", 6, name_from_file},
    {10, 26, "S", "S -- SET-UP DEPARTMENT NAMES", set_up_key},
    {11, 26, "C", "C -- CANCEL NEW RECORD", leave_key},
};

constexpr console::MenuEntry<int> edit_choice[] = {
    {21, 39, "1", "", 1, name_from_file},
    {22, 39, "2", "", 2, name_from_file},
    {23, 39, "3", "", 3, name_from_file},
    {21, 55, "4", "", 4, name_from_file},
    {22, 55, "5", "", 5, name_from_file},
    {23, 55, "6", "", 6, name_from_file},
    {24, 39, "R", "R - RETURN", leave_key, console::LabelLook::bright},
    {24, 55, "S", "S - SET-UP DEPARTMENTS", set_up_key, console::LabelLook::bright},
};

// Gives department k a new name (cut or padded to 10) and rewrites DEPART.DTA.
void rename_department(console::Console& con, store::RecordFile& mdept, int k, const std::string& name) {
  // A failed write is only reported; each caller still clears its prompt rows and the choice is
  // drawn again with the names the file holds.
  if (!store::rename_department<store::MenuDepartments>(mdept, k, name).ok()) report_failed_write(con);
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
  // Anything outside 1 to 6, such as 0 or 7, beeps and clears both prompt rows without asking for
  // a name.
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
  // An empty name beeps and renames nothing; the rows are cleared in either case.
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
  // Returning here leaves the prompt on row 24, but the caller's loop blanks rows 21 to 24 and
  // redraws the whole choice.
  if (k < 1 || k > 6) {
    con.error_beep();
    return;
  }
  // The name prompt reuses row 24, so the number prompt is wiped first.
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
    // The names are read on each pass, so a department renamed by S shows up at once.
    store::MenuDepartments depts = files.menu_departments();
    for (int i = 0; i < 3; ++i) {
      con.print_at(6 + i, 24, std::to_string(i + 1) + " -- " + depts.name(i + 1));
      con.print_at(6 + i, 41, std::to_string(i + 4) + " -- " + depts.name(i + 4));
    }
    console::draw_menu<int>(con, entry_choice);
    const int k = console::wait_for_menu<int>(con, entry_choice);
    if (k == leave_key) return std::nullopt;
    // Any other action is a department number, 1 to 6.
    if (k != set_up_key) return k;
    set_up_from_entry(con, files.mdept);  // then the choice again, with any new name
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
    console::draw_menu<int>(con, edit_choice);
    const int k = console::wait_for_menu<int>(con, edit_choice);
    if (k == leave_key) return;
    if (k == set_up_key) {
      set_up_from_edit(con, files.mdept);
      continue;
    }
    // The item keeps the department's name, not its number, so a later rename does not change
    // items already filed.
    item.set_dept(depts.name(k));
    con.blank(1, 68, 10);
    con.print_at(1, 68, item.dept());
    return;
  }
}

}  // namespace kostra::menu
