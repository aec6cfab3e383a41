#pragma once
// Drawing helpers shared by the inventory screens: the record display, the
// derived cost per use unit and blanking runs of columns.
#include <string>
#include <string_view>

#include "console/menu_table.h"
#include "console/pen.h"
#include "store/data_files.h"
#include "store/records.h"

namespace kostra::inventory {

// The console's blank in colour 7, which stays the current colour: the
// inventory forms write on in grey after taking a field off.
void blank(console::Console& con, int row, int col, int width);
// The same run of spaces on each of the rows first to last: how the forms
// take a menu off the screen.
void blank_rows(console::Console& con, int col, int first, int last, int width);

// The ingredient browser's SELECT menu. The label of L goes on with the
// ingredient's name, that of S with the department the filter scrolls.
enum class RecordKey { ListUses, Delete, Forward, Edit, Backward, New, Find, Return, Scroll };
inline constexpr console::MenuEntry<RecordKey> record_menu[] = {
    {18, 19, "L", "L -- LIST ALL USES OF ", RecordKey::ListUses},
    {19, 19, "D", "D -- DELETE THIS RECORD", RecordKey::Delete},
    {19, 47, console::menu_up, "\x18 -- SCROLL FORWARD", RecordKey::Forward},
    {20, 19, "E", "E -- EDIT THIS RECORD", RecordKey::Edit},
    {20, 47, console::menu_down, "\x19 -- SCROLL BACKWARD", RecordKey::Backward},
    {21, 19, "N", "N -- ENTER NEW ITEM", RecordKey::New},
    {21, 47, "F", "F -- FIND BY NUMBER", RecordKey::Find},
    {22, 19, "R", "R -- RETURN TO MENU", RecordKey::Return},
    {22, 47, "S", "S -- DEPT. TO SCROLL = ", RecordKey::Scroll},
};

// The record display of the browser (labels, values of ingredient `number`
// and its SELECT menu naming the department filter), drawn over whatever is on
// screen.
void draw_ingredient(console::Pen pen, int number, const store::Ingredient& inv, const std::string& filter);
// Row 13: the use unit without its trailing blanks, " (S) PER ", the pack
// unit, after blanking the 23 columns from column 8.
void draw_unit_line(console::Console& con, std::string_view use_unit, std::string_view pack_unit);

// A number typed at (row, col), with the console's "Redo from start".
float read_number_at(console::Console& con, int row, int col);
// A typed figure replaced by its picture: 8 columns blanked at (row, blank_col),
// then the value through the picture at (row, col).
void show_figure(console::Console& con, int row, int blank_col, int col, std::string_view picture, double value);

// The six department names of IDEPT.DTA as "1 -- " to "6 -- " at column 46,
// rows 7 to 12, under the arrow at (6, 41). The names are read once the
// arrow is drawn.
void draw_department_choices(console::Console& con, const store::DataFiles& files);

}  // namespace kostra::inventory
