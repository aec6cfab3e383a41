#include "vendix/shell.h"

#include <span>
#include <string>

#include "console/menu_table.h"

#include "vendix/file_list.h"

namespace vendix {

Next main_menu_keys(VendixState& s);
Next main_menu_saying_no_locks(VendixState& s);

namespace {

using console::colour_bright;
using console::colour_normal;

void draw_frame(console::Console& con) {
  using namespace console::glyph;
  con.locate(6, 15);
  con.print_text(std::string(1, dtl));
  con.print_repeat(52, dh_line);
  con.print_text(std::string(1, dtr));
  for (int row = 7; row <= 19; ++row) {
    con.print_at(row, 15, std::string(1, dv_line));
    con.print_at(row, 68, std::string(1, dv_line));
  }
  con.locate(20, 15);
  con.print_text(std::string(1, dbl));
  con.print_repeat(52, dh_line);
  con.print_text(std::string(1, dbr));
}

Next return_to_kostra(VendixState& s);
Next about_screen(VendixState& s);

std::span<const console::MenuEntry<Next>> main_menu_table() {
  static constexpr console::MenuEntry<Next> table[] = {
      {12, 29, "F", "F -- Select a VENDIX File", {file_list_screen}},
      {14, 29, "R", "R -- Return to KOSTRA", {return_to_kostra}},
      {16, 29, "Q", "Q -- Quit VENDIX (to DOS)", {about_screen}},
  };
  return table;
}

void draw_main_menu(console::Console& con) {
  con.set_text_window(1, 25);
  con.set_colour(colour_normal);
  con.clear_screen();
  draw_frame(con);
  con.print_at(8, 38, colour_bright, "VENDIX");
  con.print_at(10, 27, colour_bright, "********** MAIN MENU **********");
  console::draw_menu<Next>(con, main_menu_table());
  con.print_at(18, 26, colour_bright, "Press the letter for your choice");
}

// The three lines of the about screen; also under the not-found message.
void draw_about_lines(console::Console& con) {
  con.print_at(8, 31, colour_bright, "VENDIX Version 1.1");
  con.print_at(10, 15, colour_bright, "VENDIX is a part of the KOSTRA Food Costing System");
  con.print_at(12, 38, colour_bright, "KOSTRA");
  con.set_colour(colour_normal);
}

Next about_screen(VendixState& s) {
  s.close_all();
  s.services.con.clear_screen();
  draw_about_lines(s.services.con);
  return end_program;
}

// Closes everything and starts the main program in place of this one.
// Returns only when it could not be started.
Next return_to_kostra(VendixState& s) {
  console::Console& con = s.services.con;
  s.close_all();
  con.print_at(23, 21, colour_bright, "Loading KOSTRA ...... please wait ......");
  con.set_colour(colour_normal);
  con.terminal().present(con.model());
  con.terminal().release();
  s.services.launcher.replace_with("kostra");
  con.clear_screen();
  con.error_beep();
  con.print_at(4, 19, colour_bright, "KOSTRA was not found in the current directory");
  draw_about_lines(con);
  return end_program;
}

// A message on an empty screen that ends the run: VENDIX cannot change the
// data location.
Next data_location_message(VendixState& s, std::string_view text) {
  console::Console& con = s.services.con;
  con.error_beep();
  con.clear_screen();
  con.print_at(12, 10, colour_bright, text);
  con.set_colour(colour_normal);
  return end_program;
}

// The data location of LOCDTA.CFG cannot be used.
Next invalid_data_location(VendixState& s) {
  return data_location_message(s, "Invalid data drive\\path. Use KOSTRA to define data location.");
}

// VENDIX saves as it goes: data it may not write (a backup, an archive) is
// refused at once, saying why (the commands read such data).
Next read_only_data_location(VendixState& s) {
  return data_location_message(s, "Data drive\\path is read-only. Use KOSTRA to define data location.");
}

}  // namespace

Next start_up(VendixState& s) {
  // This console has no function-key line to switch off.
  s.close_all();
  s.services.con.set_text_window(1, 25);
  s.cursors = {};
  if (const store::Status opened = s.files.open_data_files(false); !opened.ok())
    return opened.code() == store::StatusCode::read_only ? read_only_data_location(s) : invalid_data_location(s);
  if (store::keeps_no_locks(s.files)) return {main_menu_saying_no_locks};
  return {main_menu};
}

Next main_menu(VendixState& s) {
  draw_main_menu(s.services.con);
  return main_menu_keys(s);
}

Next main_menu_saying_no_locks(VendixState& s) {
  console::Console& con = s.services.con;
  draw_main_menu(con);
  // Said once, as the program starts: two terminals on this data may write
  // over each other's saves.
  con.print_at(25, 13, colour_bright, "NO FILE LOCKS ON THIS DRIVE - USE ONE TERMINAL AT A TIME");
  con.set_colour(colour_normal);
  return main_menu_keys(s);
}

Next main_menu_keys(VendixState& s) {
  // Leaving for the other program and the about screen run as screens of
  // their own, straight after this one.
  return console::wait_for_menu<Next>(s.services.con, main_menu_table());
}

// A file could not be read: whatever screen met it has written nothing
// since, and the user goes back to the file list as after a failed write.
Next VendixState::recover(VendixState& s, const Failure&, bool) { return disk_failure(s); }

Next data_unavailable_screen(VendixState& s) {
  console::Console& con = s.services.con;
  con.set_text_window(1, 25);
  con.set_colour(colour_normal);
  con.clear_screen();
  con.print_at(10, 10, "Data is not available for use by VENDIX");
  con.print_at(12, 10, "All KOSTRA data files must be in the same directory as VENDIX");
  con.print_at(13, 10, "and contain KOSTRA defined MENU ITEMS and related data.");
  con.print_at(24, 29, "Press any key to continue");
  con.press_any_key();
  return {start_up};
}

}  // namespace vendix
