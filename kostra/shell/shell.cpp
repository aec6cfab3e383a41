/*
 * Runs the program's start and main menu as screens that each return the next one. start_up leads
 * to open_and_greet, which sends a failed open to the read-only or open-failure screen and
 * otherwise shows the title unless skip_title is set. main_menu turns each key into the screen it
 * leads to. Quitting and the sales-mix hand-over both close every file first, and a failed
 * hand-over comes back through start_up with the title skipped.
 */
#include "kostra/shell/shell.h"

#include <array>
#include <optional>
#include <string_view>

#include "console/menu_table.h"
#include "kostra/core/notices.h"

namespace kostra {
namespace {

using console::colour_bright;
using console::colour_normal;

// The program name in block letters: 219 full block, 220 lower half, 223
// upper half. Written here as '#', '_' and '^'.
constexpr std::array<std::string_view, 5> title_letters = {
    "#   _^  _####_  _####_  ######  #####_  _####_", "# _^    #    #  #         ##    #    #  #    #",
    "##_     #    #  ^####_    ##    #####^  ######", "#  ^_   #    #       #    ##    #  ^_   #    #",
    "#   ^_  ^####^  ^####^    ##    #    #  #    #",
};

// Copies the drawing and swaps each marker for its block glyph; every other character, spaces
// included, stays as it is.
std::string block_glyphs(std::string_view drawing) {
  std::string out(drawing);
  for (char& c : out) {
    if (c == '#')
      c = console::glyph::full_block;
    else if (c == '_')
      c = console::glyph::lower_half;
    else if (c == '^')
      c = console::glyph::upper_half;
  }
  return out;
}

enum class MainChoice { Inventory, Recipes, MenuItems, Print, SalesMix, DataPath, Quit };

// draw_menu draws this table and menu_action looks keys up in it; a new choice also needs its case
// in main_menu's switch.
constexpr console::MenuEntry<MainChoice> main_menu_table[] = {
    {9, 30, "I", "I -- INVENTORY INGREDIENT", MainChoice::Inventory},
    {11, 30, "B", "B -- BATCH RECIPE", MainChoice::Recipes},
    {13, 30, "M", "M -- MENU ITEM", MainChoice::MenuItems},
    {15, 30, "P", "P -- PRINT", MainChoice::Print},
    {17, 30, "S", "S -- VENDIX", MainChoice::SalesMix},
    {19, 30, "D", "D -- DATA DRIVE\\PATH", MainChoice::DataPath},
    {21, 30, "Q", "Q -- QUIT THE PROGRAM", MainChoice::Quit},
};

// The frame's corners sit at columns 15 and 68: the 52 double lines fill columns 16 to 67,
// matching the sides drawn at 15 and 68.
void draw_main_menu(console::Console& con) {
  using namespace console::glyph;
  con.clear_screen();
  con.set_colour(colour_normal);
  con.locate(2, 15);
  con.print_text(std::string(1, dtl));
  con.print_repeat(52, dh_line);
  con.print_text(std::string(1, dtr));
  for (int row = 3; row <= 23; ++row) {
    con.print_at(row, 15, std::string(1, dv_line));
    con.print_at(row, 68, std::string(1, dv_line));
  }
  con.locate(24, 15);
  con.print_text(std::string(1, dbl));
  con.print_repeat(52, dh_line);
  con.print_text(std::string(1, dbr));
  con.print_at(4, 39, colour_bright, "KOSTRA");
  con.print_at(5, 20, colour_normal, "Restaurant/Institutional Food Costing System");
  con.print_at(7, 27, colour_bright, "********** MAIN MENU **********");
  console::draw_menu<MainChoice>(con, main_menu_table);
  con.print_at(23, 27, colour_bright, "Press the letter for your choice");
}

// Closes everything and starts the sales-mix program in place of this one.
// Returns only when it could not be started.
Next start_sales_mix(KostraState& s) {
  // Files are closed and the terminal released before the replacement, because a successful
  // replace_with never comes back to do it.
  s.files.close_all();
  s.services.con.terminal().release();
  s.services.launcher.replace_with("vendix");
  console::Console& con = s.services.con;
  con.clear_screen();
  con.error_beep();
  con.set_colour(colour_normal);
  con.print_at(12, 21, "The VENDIX program cannot be found.");
  con.print_at(14, 8, "Be sure that the VENDIX.EXE file is in the current directory.");
  con.print_at(24, 29, "Press any key to continue");
  con.press_any_key();
  // Through start_up the files closed above are opened again, and the title is skipped on the way
  // to the menu.
  s.kept.skip_title = true;
  return {start_up};
}

// The name is left on a cleared screen; returning end_program stops the run_screens loop.
Next quit(KostraState& s) {
  s.services.con.clear_screen();
  s.services.con.print_at(10, 38, colour_bright, "KOSTRA");
  s.services.con.set_colour(colour_normal);
  s.files.close_all();
  return end_program;
}

}  // namespace

// The screen that met the failure has written nothing since; the user is
// told on row 25 over whatever it showed, and starts again from the menu.
Next KostraState::recover(KostraState& s, const Failure&, bool saved_meanwhile) {
  report_failed_read(s.services.con, saved_meanwhile);
  return {main_menu};
}

Next start_up(KostraState& s) {
  s.restart_screens();
  return {open_and_greet};
}

Next open_and_greet(KostraState& s) {
  // A read-only folder gets its own screen and any other failed open the general one; both ask for
  // another path.
  if (const store::Status opened = s.files.open_data_files(); !opened.ok())
    return opened.code() == store::StatusCode::read_only ? Next{read_only_data_screen} : Next{open_failure_screen};
  if (s.kept.skip_title) return {main_menu};
  return {title_screen};
}

Next title_screen(KostraState& s) {
  console::Console& con = s.services.con;
  con.clear_screen();
  con.set_colour(colour_bright);
  // Title line i goes on row i + 1, so the five lines fill rows 1 to 5, with the version beside
  // the last.
  for (std::size_t i = 0; i < title_letters.size(); ++i)
    con.print_at(static_cast<int>(i) + 1, 8, block_glyphs(title_letters[i]));
  con.print_at(5, 72, "5.4");
  con.locate(24, 2);
  con.print_repeat(23, console::glyph::h_line);
  con.print_text("  Press any key to continue  ");
  con.print_repeat(24, console::glyph::h_line);
  // Said once, as the program starts: two terminals on this data may write
  // over each other's saves.
  if (store::keeps_no_locks(s.files)) con.print_at(25, 13, "NO FILE LOCKS ON THIS DRIVE - USE ONE TERMINAL AT A TIME");
  con.set_colour(colour_normal);
  con.press_any_key();
  return {main_menu};
}

Next main_menu(KostraState& s) {
  console::Console& con = s.services.con;
  draw_main_menu(con);
  for (;;) {
    const std::optional<MainChoice> choice = console::menu_action<MainChoice>(con.wait_key(), main_menu_table);
    con.set_colour(colour_normal);
    if (choice) {
      switch (*choice) {
        // Inventory and the data-path screen start on a cleared screen; the other choices go on
        // from the menu as it stands.
        case MainChoice::Inventory:
          con.clear_screen();
          return {browse_forward};
        case MainChoice::Recipes:
          return {open_recipe_browser};
        case MainChoice::MenuItems:
          return {menu_item_browser};
        case MainChoice::Print:
          return {printing_menu};
        case MainChoice::DataPath:
          con.clear_screen();
          return {data_path_screen};
        case MainChoice::Quit:
          return quit(s);
        case MainChoice::SalesMix:
          return start_sales_mix(s);
      }
    }
    // A key the menu has no use for: the beep and the reminder of the keys.
    con.error_beep();
    // Written over the prompt at columns 27 to 58 of row 23: from column 25, its 42 characters,
    // trailing spaces included, cover all of it.
    con.print_at(23, 25, colour_bright, "PRESS I, B, M, P, S, D, OR Q, PLEASE      ");
    con.set_colour(colour_normal);
  }
}

}  // namespace kostra
