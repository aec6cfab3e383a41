// The data drive and path screen, and its variant shown when the data files
// cannot be opened. The user types a drive, a drive and folder ending in a
// backslash, or nothing for the program's own folder; the text goes to
// LOCDTA.CFG and every file is opened again from the new place.
#include "kostra/shell/shell.h"
#include "console/menu_table.h"

namespace kostra {
namespace {

using console::colour_bright;
using console::colour_normal;

constexpr int path_width = 76;

void draw_help_lines(console::Console& con) {
  con.set_colour(colour_normal);
  con.print_at(2, 4, "* Drive\\path must be a valid DOS location or an error will result.");
  con.print_at(3, 4, "* KOSTRA will not move your current data to a new location if you change");
  con.print_at(4, 6, "the drive or path.  Copy your data to the new location from DOS.");
  con.print_at(5, 4, "* If you add a path after the drive spec you must end with a BACK SLASH (\\).");
}

void draw_entry_box(console::Console& con, std::uint8_t colour) {
  using namespace console::glyph;
  con.set_colour(colour);
  con.locate(8, 2);
  con.print_text(std::string(1, tl));
  con.print_repeat(path_width, h_line);
  con.print_text(std::string(1, tr));
  con.print_at(9, 2, std::string(1, v_line));
  con.print_at(9, 79, std::string(1, v_line));
  con.locate(10, 2);
  con.print_text(std::string(1, bl));
  con.print_repeat(path_width, h_line);
  con.print_text(std::string(1, br));
  con.set_colour(colour_normal);
}

void draw_input_instruction(console::Console& con) {
  con.print_at(7, 2, colour_bright, "Input drive\\path then <Enter>, or just <Enter> for default program drive\\path.");
}

void draw_examples(console::Console& con) {
  con.print_at(12, 30, colour_bright, "Examples:");
  con.set_colour(colour_normal);
  con.print_at(14, 30, "A:");
  con.print_at(16, 30, "A:\\");
  con.print_at(18, 30, "B:");
  con.print_at(20, 30, "C:\\KOSTRA\\DATA\\");
}

// The empty line, or a line whose second character is ":". Whether the place
// exists is found out by opening the files there.
bool is_valid_data_path(const std::string& line) { return line.empty() || (line.size() >= 2 && line[1] == ':'); }

std::string read_data_path(console::Console& con) {
  con.locate(9, 3);
  return con.input_line({}, path_width);
}

Next refuse_invalid_path(KostraState& s) {
  console::Console& con = s.services.con;
  con.error_beep();
  con.clear_screen();
  con.print_at(23, 21, colour_bright, "Invalid data drive\\path specification.");
  con.set_colour(colour_normal);
  con.locate(11, 3);
  con.print_spaces(path_width);
  return {data_path_entry};
}

// Stores the new data path and opens every file from there. A setting that
// cannot be written is never taken as stored: the user is told and goes back
// to where the change started.
Next store_and_reopen(KostraState& s, const std::string& line) {
  bool files_were_open = s.files.inv.is_open();
  if (!s.files.write_data_path(line).ok()) {
    console::Console& con = s.services.con;
    con.error_beep();
    con.locate(23, 1);
    con.print_spaces(80);
    con.print_at(23, 8, colour_bright, "The data drive\\path could not be saved.  Press any key to continue.");
    con.set_colour(colour_normal);
    con.press_any_key();
    return files_were_open ? Next{main_menu} : Next{open_failure_screen};
  }
  s.files.close_all();
  return {open_and_greet};
}

// The instruction, the examples and the typed line, the same on every pass.
Next take_data_path(KostraState& s) {
  console::Console& con = s.services.con;
  draw_input_instruction(con);
  draw_examples(con);
  std::string line = read_data_path(con);
  if (!is_valid_data_path(line)) return refuse_invalid_path(s);
  return store_and_reopen(s, line);
}

// True: the path is to be changed.
constexpr console::MenuEntry<bool> change_path_menu[] = {
    {18, 22, "C", "C -- Change data drive\\path", true},
    {20, 22, "R", "R -- Return to MAIN MENU (no changes)", false},
};

}  // namespace

Next data_path_screen(KostraState& s) {
  console::Console& con = s.services.con;
  draw_help_lines(con);
  draw_entry_box(con, colour_normal);
  con.print_at(7, 15, colour_bright, "Current data drive\\path (same as program if blank).");
  store::ConfigRecord cfg = s.files.cfg.read_record<store::ConfigRecord>(1);
  con.print_at(9, 3, colour_normal, cfg.data_path());
  con.print_at(16, 22, colour_bright, "-------------- SELECT --------------");
  con.set_colour(colour_normal);
  console::draw_menu<bool>(con, change_path_menu);
  if (!console::wait_for_menu<bool>(con, change_path_menu)) return {main_menu};
  for (int row : {16, 18, 20}) {
    con.locate(row, 22);
    con.print_spaces(40);
  }
  con.locate(9, 3);
  con.print_spaces(path_width);
  return take_data_path(s);
}

Next data_path_entry(KostraState& s) {
  draw_help_lines(s.services.con);
  draw_entry_box(s.services.con, colour_normal);
  return take_data_path(s);
}

namespace {

// The data path entry after the files could not be opened, saying why.
Next ask_again(KostraState& s, int col, std::string_view why) {
  console::Console& con = s.services.con;
  con.clear_screen();
  con.error_beep();
  draw_help_lines(con);
  draw_input_instruction(con);
  draw_entry_box(con, colour_bright);
  con.print_at(23, col, colour_bright, why);
  draw_examples(con);
  std::string line = read_data_path(con);
  if (!is_valid_data_path(line)) return refuse_invalid_path(s);
  return store_and_reopen(s, line);
}

}  // namespace

Next open_failure_screen(KostraState& s) {
  return ask_again(s, 10, "Invalid data drive\\path specification or unavailable drive.");
}

// A backup or an archive: KOSTRA saves as it goes, so it needs data it may
// write (the commands read such data).
Next read_only_data_screen(KostraState& s) {
  return ask_again(s, 10, "Data drive\\path is read-only.  Give one KOSTRA may write to.");
}

}  // namespace kostra
