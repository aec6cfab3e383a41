#include "vendix/sheet.h"

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "console/menu_table.h"
#include "store/mix_figures.h"
#include "store/mix_files.h"
#include "store/record_scan.h"
#include "store/records.h"
#include "vendix/file_list.h"
#include "vendix/mix_layout.h"
#include "vendix/report.h"
#include "vendix/shell.h"

namespace vendix {
namespace {

using console::colour_blink;
using console::colour_bright;
using console::colour_normal;

// The line window: one mix line a row. It scrolls and clears on its own; the
// rest of the screen stays.
constexpr int window_top = 5, window_bottom = 20;
constexpr int lines_per_page = 15;

void print_fields(console::Console& con, int row, const PlacedRow& fields) {
  for (const Placed& f : fields) con.print_at(row, f.col, f.text);
}

void clear_line_window(console::Console& con) {
  con.set_text_window(window_top, window_bottom);
  con.clear_screen();
  con.set_text_window(1, 25);
}

void draw_heading(VendixState& s) {
  console::Console& con = s.services.con;
  con.set_text_window(1, 25);
  con.set_colour(colour_normal);
  con.clear_screen();
  con.print_at(1, 7, "Current File =");
  con.print_at(1, 22, colour_bright, s.cursors.mix_name);
  const auto& titles = column_titles();
  print_fields(con, 1, titles[0]);
  print_fields(con, 2, titles[1]);
  print_fields(con, 3, titles[2]);
  con.set_colour(colour_bright);
  print_fields(con, 4, titles[3]);
  con.set_colour(colour_normal);
}

// Name, price and item food cost of a menu item on a row of the window.
void show_candidate(console::Console& con, int row, const store::ItemFigures& item) {
  print_fields(con, row, item_fields(item));
}

void show_totals(console::Console& con, const store::MixTotals& totals) {
  con.print_at(22, 14, line_count_label);
  con.print_int(totals.line_count);
  print_fields(con, 22, total_fields(totals));
}

// ------------------------------------------------------------ mix entry mode

struct EntrySheet {
  store::MixTotals totals;
  int row = window_top;  // the window row of the next line
  bool pick_allowed = false;
};

// The key line of the entry mode: the two arrows share one word, "Scroll",
// drawn after them; the filter's name follows "Select = ". The action is the
// key, the arrows' their glyph.
constexpr char up = console::glyph::up_arrow, down = console::glyph::down_arrow;
constexpr console::MenuEntry<char> entry_options[] = {
    {24, 11, console::menu_up, "\x18", up, console::LabelLook::bright},
    {24, 12, console::menu_down, "\x19", down, console::LabelLook::bright},
    {24, 25, "+", "Use", '+', console::LabelLook::bright_key, 27},
    {24, 36, "D", "one", 'D', console::LabelLook::bright_key},
    {24, 46, "C", "ancel", 'C', console::LabelLook::bright_key},
    {24, 58, "S", "elect = ", 'S', console::LabelLook::bright_key},
};

void draw_key_line(VendixState& s) {
  console::Console& con = s.services.con;
  const std::span<const console::MenuEntry<char>> options = entry_options;
  console::draw_menu<char>(con, options.first(2));
  con.print_at(24, 14, "Scroll");
  console::draw_menu<char>(con, options.subspan(2));
  con.print_at(24, 67, s.cursors.dept_filter);
}

void draw_entry_bottom(VendixState& s) {
  console::Console& con = s.services.con;
  con.locate(21, 1);
  con.set_colour(colour_bright);
  con.print_repeat(80, '-');
  con.print_at(22, column::totals_label, colour_normal, totals_label_text);
  con.locate(23, 1);
  con.print_repeat(80, '-');
  con.set_colour(colour_normal);
  draw_key_line(s);
}

void show_dept_filter(console::Console& con, const std::string& filter) {
  con.locate(24, 67);
  con.print_spaces(11);
  con.print_at(24, 67, filter);
}

void next_department_filter(VendixState& s) {
  store::MenuDepartments depts = s.files.menu_departments();
  if (s.cursors.dept_step > 7) s.cursors.dept_step = 1;
  s.cursors.dept_filter = s.cursors.dept_step <= 6 ? depts.name(s.cursors.dept_step) : "ALL";
  ++s.cursors.dept_step;
  s.cursors.start_record = s.cursors.current_menu_item;
  show_dept_filter(s.services.con, s.cursors.dept_filter);
}

// No menu item of the chosen department: back to "ALL" and to the start
// record; the figures on row 22 stay.
void department_search_failure(VendixState& s) {
  s.services.con.error_beep();
  show_dept_filter(s.services.con, "ALL");
  s.cursors.dept_filter = "ALL";
  s.cursors.dept_step = 1;
  draw_entry_bottom(s);
  s.cursors.current_menu_item = s.cursors.start_record;
}

// MENU2.DTA as the sheet scrolls it: under the department filter, "ALL" or
// the 10 stored characters of a department.
store::ScanFile menu_scan_file(const store::RecordFile& menu, const std::string& dept_filter) {
  std::function<bool(int)> passes;
  if (dept_filter != "ALL") {
    passes = [&menu, dept_filter](int n) { return menu.read_record<store::MenuItem>(n).dept() == dept_filter; };
  }
  return store::scan_file_of(store::menu_items_of(menu), std::move(passes));
}

// Runs a scan from the item after (or before) the current one; shows the
// item it finds on the sheet's row. False when the menu item file turned out
// to be unusable.
bool scroll(VendixState& s, EntrySheet& sheet, bool forward) {
  const store::ScanResult found = store::scan_records(
      menu_scan_file(s.files.menu, s.cursors.dept_filter), s.cursors.current_menu_item + (forward ? 1 : -1),
      forward ? store::ScanDirection::Up : store::ScanDirection::Down, s.cursors.start_record, store::sheet_limits);
  sheet.pick_allowed = true;
  switch (found.end) {
    case store::ScanEnd::NoRecord:
      return false;
    case store::ScanEnd::NoneInDepartment:
      department_search_failure(s);
      return true;
    case store::ScanEnd::Found:
      s.cursors.current_menu_item = found.record;
      show_candidate(s.services.con, sheet.row, store::item_figures(s.files.menu_item(found.record), s.files));
      return true;
  }
  return true;
}

// "+": the quantity sold of the current menu item, appended to the file at
// once. False when the line could not be written.
bool enter_quantity(VendixState& s, EntrySheet& sheet) {
  console::Console& con = s.services.con;
  sheet.pick_allowed = false;
  const store::ItemFigures item = store::item_figures(s.files.menu_item(s.cursors.current_menu_item), s.files);

  con.locate(24, 1);
  con.print_spaces(80);
  con.print_at(22, 1, colour_blink, std::string(1, console::glyph::up_arrow) + " Enter Qty");
  // The entry runs in the line window: its Enter moves down a line, and on
  // the window's last row the window scrolls, so the line being entered,
  // candidate included, goes up one row. "Redo from start" goes on the line
  // below, inside the window, scrolling it the same way.
  con.set_text_window(window_top, window_bottom);
  con.locate(sheet.row, 1);
  const float qty = con.input_number();
  sheet.row = con.model().row - 1;  // the entered line: the cursor stands below it
  con.set_text_window(1, 25);

  // The line reaches the file before it is shown as entered.
  store::MixLine line;
  line.set_qty(qty);
  line.set_menu_no(static_cast<std::int16_t>(s.cursors.current_menu_item));
  line.set_menu_name(item.menu.name());
  // Another run may be adding lines to the same mix: the line goes after
  // the last one on the disk, wherever that is by now.
  long number = s.cursors.line_number;
  if (!store::append_mix_line(s.mix, line, number).ok()) return false;
  s.cursors.line_number = static_cast<int>(number) + 1;

  ++sheet.totals.line_count;
  con.locate(sheet.row, 1);
  con.print_spaces(6);
  con.locate(22, 1);
  con.print_spaces(11);
  con.print_at(sheet.row, column::qty, qty_text(qty));
  const store::MixFigures figures = store::mix_figures(qty, item);
  print_fields(con, sheet.row, mix_fields(figures));
  sheet.totals.add(figures);
  if (sheet.totals.over_limit()) {
    con.error_beep();
    con.print_at(21, 15, colour_blink, "   ERROR, MATH OVERFLOW OF DISPLAY FIELD, PRESS C   ");
  }
  show_totals(con, sheet.totals);
  ++sheet.row;
  draw_key_line(s);
  return true;
}

Next mix_entry_mode(VendixState& s) {
  console::Console& con = s.services.con;
  EntrySheet sheet;
  draw_entry_bottom(s);
  for (;;) {
    const char k = console::menu_action<char>(con.wait_key(), entry_options).value_or('\0');
    if (k == up || k == down) {
      if (!scroll(s, sheet, k == up)) return {data_unavailable_screen};
      continue;
    }
    switch (k) {
      case '+':
        if (!sheet.pick_allowed)
          con.error_beep();
        else if (!enter_quantity(s, sheet))
          return {disk_failure};
        break;
      case 'D':
        (void)s.mix.close();
        s.cursors.line_number = 1;
        con.set_text_window(1, 25);
        return {reopen_mix_file_after_done};
      case 'C':
        return {discard_mix_file};
      case 'S':
        next_department_filter(s);
        break;
      default:
        con.error_beep();
    }
  }
}

// ---------------------------------------------------------- mix listing mode

// The option line of the listing mode.
constexpr console::MenuEntry<char> listing_options[] = {
    {24, 18, "1", "st page", '1', console::LabelLook::bright_key},
    {24, 32, "D", "elete", 'D', console::LabelLook::bright_key},
    {24, 44, "R", "eturn", 'R', console::LabelLook::bright_key},
    {24, 56, "P", "rint", 'P', console::LabelLook::bright_key},
};

void draw_option_line(console::Console& con) { console::draw_menu<char>(con, listing_options); }

void report_printer_failure(console::Console& con) {
  con.locate(24, 1);
  con.print_spaces(80);
  con.print_at(24, 10, "CHECK PRINTER FOR POWER AND PAPER - PRESS ANY KEY TO CONTINUE");
  con.error_beep();
  con.press_any_key();
  con.locate(24, 1);
  con.print_spaces(80);
}

Next summary(VendixState& s, const store::MixTotals& totals) {
  console::Console& con = s.services.con;
  con.locate(21, 1);
  con.print_repeat(80, '-');
  show_totals(con, totals);
  con.print_at(22, column::totals_label, totals_label_text);
  draw_option_line(con);
  for (;;) {
    switch (console::menu_action<char>(con.wait_key(), listing_options).value_or('\0')) {
      case '1':
        con.clear_screen();
        s.cursors.line_number = 1;
        return {show_sheet};
      case 'D':
        if (std::optional<Next> next = delete_confirmation(s)) return *next;
        draw_option_line(con);
        break;
      case 'R':
        (void)s.mix.close();
        s.cursors.line_number = 1;
        return {main_menu};
      case 'P':
        if (print_mix_report(s)) {
          s.cursors.line_number = 1;
          return {show_sheet};
        }
        report_printer_failure(con);
        draw_option_line(con);
        break;
      default:
        con.error_beep();
    }
  }
}

Next mix_listing_mode(VendixState& s) {
  console::Console& con = s.services.con;
  store::MixTotals totals;
  store::ItemFigureCache figures(s.files);
  int row = window_top;
  s.cursors.line_number = 1;
  for (;; ++s.cursors.line_number) {
    store::MixLine line;
    if (!s.mix.read(s.cursors.line_number, line.bytes.data()).ok()) return {disk_failure};
    if (line.menu_no() <= 0) break;
    const store::ItemFigures& item = figures.of(line.menu_no());
    ++totals.line_count;
    if (store::is_valued_line(line, item.menu)) {
      show_candidate(con, row, item);
      con.print_at(row, column::qty, qty_text(line.qty()));
      const store::MixFigures mix = store::mix_figures(line.qty(), item);
      print_fields(con, row, mix_fields(mix));
      totals.add(mix);
    } else {
      con.print_at(row, column::flagged, flagged_line_text);
    }
    if (++row == window_top + lines_per_page) {
      con.print_at(23, 28, colour_bright, "PRESS ANY KEY TO CONTINUE");
      con.press_any_key();
      con.locate(23, 28);
      con.print_spaces(26);
      clear_line_window(con);
      row = window_top;
    }
  }
  return summary(s, totals);
}

Next show_sheet_in(VendixState& s, bool after_done) {
  store::MixLine first;
  if (!s.mix.read(1, first.bytes.data()).ok()) return {disk_failure};
  draw_heading(s);
  if (first.menu_no() <= 0 && !after_done) return {mix_entry_mode};
  return {mix_listing_mode};
}

}  // namespace

Next show_sheet(VendixState& s) { return show_sheet_in(s, false); }
Next show_sheet_after_done(VendixState& s) { return show_sheet_in(s, true); }

}  // namespace vendix
