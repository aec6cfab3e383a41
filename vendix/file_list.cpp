#include "vendix/file_list.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "console/picture.h"
#include "console/menu_table.h"
#include "store/mix_files.h"
#include "store/record_bytes.h"
#include "vendix/sheet.h"
#include "vendix/shell.h"

namespace vendix {
namespace {

using console::colour_bright;
using console::colour_normal;

constexpr int names_per_line = 4;
// The listing stops above the entry texts of rows 21 and 22: name lines run
// from row 2 to row 19 at most, with the free bytes on the row after them.
constexpr int last_name_row = 19;

std::string listed_name(const store::DosFileName& name) {
  std::string entry = name.base;
  entry.resize(8, ' ');
  std::string extension = "." + name.extension;
  extension.resize(4, ' ');
  return entry + extension + std::string(6, ' ');
}

// The mix files four to a line under the banner, then the free bytes. False
// when there is no mix file to list.
bool draw_listing(VendixState& s) {
  console::Console& con = s.services.con;
  store::FileListing listing = store::list_dos_files(s.files.data_path() + "*.MIX", s.files.drives());
  if (!listing.ok || listing.names.empty()) return false;
  // The first line names the folder listed; the banner is written over it.
  con.print_at(1, 1, s.files.data_path().substr(0, 78));
  int row = 2;
  std::size_t shown = 0;
  for (; shown < listing.names.size() && row <= last_name_row; ++row) {
    con.locate(row, 1);
    for (int k = 0; k < names_per_line && shown < listing.names.size(); ++k)
      con.print_text(listed_name(listing.names[shown++]));
  }
  con.locate(row, 1);
  con.print_text(console::format_int(static_cast<long>(listing.free_bytes)) + "Bytes free");
  con.print_at(1, 1, "---------------------------- CURRENT VENDIX FILES ----------------------------");
  return true;
}

store::HostPath mix_host_path(const VendixState& s) {
  // The file on disk is the name in capitals, as DOS stores it; the name is
  // shown as typed.
  return s.files.host_path(store::dos_upper(s.cursors.mix_name) + ".MIX");
}

// Opens the mix file and shows its sheet; a name that is not a DOS file name
// never reaches the file system. A name that could be opened but whose file
// the disk refused is a disk failure, not a wrong name.
Next open_mix_then(VendixState& s, Next sheet) {
  (void)s.mix.close();
  if (!store::is_dos_base_name(s.cursors.mix_name)) return {incorrect_file_name};
  store::HostPath where = mix_host_path(s);
  if (where.error != 0) return {incorrect_file_name};
  const store::Status opened = s.mix.open(where.path);
  if (opened.ok()) return sheet;
  switch (opened.code()) {
    case store::StatusCode::failed:
    case store::StatusCode::no_space:
    case store::StatusCode::read_only:
      return {disk_failure};
    default:
      return {incorrect_file_name};
  }
}

// Closes and removes the open mix file, under its lock: an import writing
// it anew finishes first.
bool delete_mix(VendixState& s) {
  (void)s.mix.close();
  store::HostPath where = mix_host_path(s);
  return where.error == 0 && store::delete_mix_file(where.path, *s.files.env()).ok();
}

// Leaves the mix file with a message on row 24 at `col`.
Next leave_mix_file(VendixState& s, int col, std::string_view text) {
  console::Console& con = s.services.con;
  con.set_text_window(1, 25);
  con.error_beep();
  (void)s.mix.close();
  // A way out of the mix file like any other: the next file starts at its
  // first line, not where this one failed.
  s.cursors.line_number = 1;
  con.print_at(24, col, colour_bright, text);
  con.set_colour(colour_normal);
  con.press_any_key();
  return {file_list_screen};
}

}  // namespace

Next file_list_screen(VendixState& s) {
  console::Console& con = s.services.con;
  con.set_text_window(1, 25);
  con.set_colour(colour_normal);
  con.clear_screen();
  if (!draw_listing(s)) {
    con.locate(1, 1);
    con.print_spaces(75);
    con.print_at(3, 23, "There are no VENDIX files defined");
  }
  con.print_at(21, 1, "Enter a file name to create, edit, or display (press ENTER for MAIN MENU).  The");
  con.print_at(22, 1, "file name must not exceed eight characters (VENDIX adds the extention .MIX).");
  con.print_at(24, 44, colour_bright, "<--");
  con.set_colour(colour_bright);
  con.locate(24, 33);
  std::string name = con.input_line("-->");
  con.set_colour(colour_normal);

  if (name.empty()) return {main_menu};
  if (name.size() > 8) {
    con.error_beep();
    con.print_at(24, 3, colour_bright, "The file name must not exceed eight characters.  Press any key to continue.");
    con.press_any_key();
    return {file_list_screen};
  }
  s.cursors.mix_name = name;
  return {open_mix_file};
}

Next open_mix_file(VendixState& s) { return open_mix_then(s, {show_sheet}); }

Next reopen_mix_file_after_done(VendixState& s) { return open_mix_then(s, {show_sheet_after_done}); }

Next incorrect_file_name(VendixState& s) {
  return leave_mix_file(s, 18, "Incorrect file name.  Press any key to continue.");
}

Next disk_failure(VendixState& s) {
  return leave_mix_file(s, 4, "The disk could not be read or written.  Nothing was saved.  Press any key.");
}

std::optional<Next> delete_confirmation(VendixState& s) {
  console::Console& con = s.services.con;
  con.locate(24, 1);
  con.print_spaces(80);
  con.print_at(24, 27, colour_bright, "DELETE THE " + store::trim_right(s.cursors.mix_name) + " FILE (Y / N)?");
  if (!console::ask_yes_no(con)) {
    con.blank(24, 1, 80);
    return std::nullopt;
  }
  if (!delete_mix(s)) return Next{disk_failure};
  s.cursors.line_number = 1;
  return Next{main_menu};
}

Next discard_mix_file(VendixState& s) {
  if (!delete_mix(s)) return {disk_failure};
  return {start_up};
}

}  // namespace vendix
