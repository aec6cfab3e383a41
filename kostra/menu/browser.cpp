// The menu item browser: one item with its costed lines and pricing block,
// scrolling (optionally within one menu department), delete, and the way to
// the entry and the edit menu.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "console/menu_table.h"
#include "kostra/core/filters.h"
#include "kostra/core/notices.h"
#include "kostra/core/screens.h"
#include "kostra/menu/item_display.h"
#include "kostra/menu/menu_screens.h"
#include "store/numbering.h"
#include "store/record_scan.h"
#include "store/saving.h"

namespace kostra {
namespace {

using console::colour_blink;
using console::colour_bright;
using console::colour_normal;

const std::string select_heading = "----------------- SELECT -----------------";

// From current_menu_item to the next live item the filter passes, wrapping
// round the file; current_menu_item follows the scan. The filter gives up
// once the scan has stood twice on menu_scroll_anchor, or after three wraps
// when the anchor is a record the scan never stands on.
store::ScanEnd scan(const store::DataFiles& files, menu::BrowserMemory& memory, store::ScanDirection direction) {
  std::function<bool(int)> passes;
  if (memory.menu_scroll_dept != "ALL") {
    passes = [&files, dept = memory.menu_scroll_dept](int n) { return files.menu_item(n).dept() == dept; };
  }
  const store::ScanResult found =
      store::scan_records(store::scan_file_of(store::menu_items_of(files.menu), std::move(passes)),
                          memory.current_menu_item, direction, memory.menu_scroll_anchor, store::menu_browser_limits);
  memory.current_menu_item = found.record;
  return found.end;
}

void show_menu_filter(console::Console& con, const std::string& filter) {
  con.blank(24, 62, 11);
  con.print_at(24, 62, filter);
}

// Next filter in the cycle departments 1 to 6, then "ALL"; the item on the
// screen becomes the anchor. It acts on the next scroll.
void advance_menu_filter(menu::BrowserMemory& memory, const store::DataFiles& files) {
  memory.menu_scroll_dept = step_department_filter(memory.menu_scroll_index, files.menu_departments());
  memory.menu_scroll_anchor = memory.current_menu_item;
}

// The browser's SELECT menu; the label of S goes on with the department the
// filter scrolls.
enum class BrowserKey { Delete, Edit, Forward, New, Backward, Return, Scroll };
constexpr console::MenuEntry<BrowserKey> select_menu[] = {
    {21, 39, "D", "D -- DELETE THIS ITEM", BrowserKey::Delete},
    {21, 62, "E", "E -- EDIT THIS ITEM", BrowserKey::Edit},
    {22, 39, console::menu_up, "\x18 -- SCROLL FORWARD", BrowserKey::Forward},
    {22, 62, "N", "N -- ENTER NEW ITEM", BrowserKey::New},
    {23, 39, console::menu_down, "\x19 -- SCROLL BACKWARD", BrowserKey::Backward},
    {23, 62, "R", "R -- RETURN TO MENU", BrowserKey::Return},
    {24, 39, "S", "S -- DEPT. TO SCROLL = ", BrowserKey::Scroll},
};

void draw_select_menu(console::Console& con, const std::string& filter) {
  con.print_at(20, 39, colour_bright, select_heading);
  console::draw_menu<BrowserKey>(con, select_menu);
  con.print_at(24, 62, filter);
}

// Clears the screen and draws item n: heading, lines, pricing block, select menu.
void display_item(console::Pen pen, const store::DataFiles& files, store::KeptRecipeCosts& recipe_costs,
                  const std::string& filter, int n) {
  console::Console& con = pen.con;
  con.clear_screen();
  con.set_colour(colour_normal);
  store::MenuItem item = files.menu_item(n);
  store::MenuFigures figures = store::cost_menu_item(item, files, recipe_costs.for_files(files));
  menu::draw_item_heading(con, item, n);
  menu::draw_line_headings(con);
  int row = menu::first_line_row;
  for (const store::CostedLine& line : figures.lines) menu::draw_costed_line(pen, row++, line);
  store::MenuPricing pricing{figures.food_cost_pct, figures.gross_profit, figures.required_by_dollars,
                             figures.required_by_pct};
  menu::PricingBlock(pen, row).draw(item, figures.total_food_cost, pricing);
  draw_select_menu(con, filter);
}

// Asks to delete the item shown. True when it was deleted.
bool delete_dialogue(console::Console& con, store::RecordFile& menu_file, menu::BrowserMemory& memory) {
  con.print_at(20, 39, colour_bright, "       Delete this menu item ?");
  con.print_at(20, 69, colour_blink, " (Y / N)    ");
  if (console::ask_yes_no(con)) {
    if (store::delete_menu_item(menu_file, memory.current_menu_item).ok()) {
      memory.menu_scroll_dept = "ALL";
      return true;
    }
    report_failed_write(con);
  }
  con.print_at(20, 39, colour_bright, select_heading);
  return false;
}

enum class Start { ScanForward, ShowCurrent };

// The browser proper. `shown` is the item drawn on the screen, if any.
Next browse(KostraState& s, Start start) {
  std::optional<int> shown;
  // Shows what a scan ended with; returns the entry when there is no item.
  auto settle = [&s, &shown](store::ScanEnd end) -> std::optional<Next> {
    if (end == store::ScanEnd::NoRecord) return Next{new_menu_item};
    if (end == store::ScanEnd::NoneInDepartment) {
      s.services.con.error_beep();
      s.menu_browser.menu_scroll_dept = "ALL";
      s.menu_browser.menu_scroll_index = 1;
      show_menu_filter(s.services.con, s.menu_browser.menu_scroll_dept);
      // The keys act on the item where the scan stopped: when another one (or
      // nothing of this browser) is on the screen, show that item.
      if (shown == s.menu_browser.current_menu_item) return std::nullopt;
    }
    display_item(s.pen(), s.files, s.recipe_costs, s.menu_browser.menu_scroll_dept, s.menu_browser.current_menu_item);
    shown = s.menu_browser.current_menu_item;
    return std::nullopt;
  };

  if (start == Start::ShowCurrent) {
    display_item(s.pen(), s.files, s.recipe_costs, s.menu_browser.menu_scroll_dept, s.menu_browser.current_menu_item);
    shown = s.menu_browser.current_menu_item;
  } else if (auto next = settle(scan(s.files, s.menu_browser, store::ScanDirection::Up))) {
    return *next;
  }
  console::Console& con = s.services.con;
  for (;;) {
    const std::optional<BrowserKey> key = console::menu_action<BrowserKey>(con.wait_key(), select_menu);
    std::optional<Next> next;
    if (key == BrowserKey::Forward) {
      ++s.menu_browser.current_menu_item;
      next = settle(scan(s.files, s.menu_browser, store::ScanDirection::Up));
    } else if (key == BrowserKey::Backward) {
      --s.menu_browser.current_menu_item;
      next = settle(scan(s.files, s.menu_browser, store::ScanDirection::Down));
    } else if (key == BrowserKey::Delete) {
      if (delete_dialogue(con, s.files.menu, s.menu_browser))
        next = settle(scan(s.files, s.menu_browser, store::ScanDirection::Up));
    } else if (key == BrowserKey::New) {
      return {new_menu_item};
    } else if (key == BrowserKey::Edit) {
      return {edit_menu_item};
    } else if (key == BrowserKey::Return) {
      return {main_menu};
    } else if (key == BrowserKey::Scroll) {
      advance_menu_filter(s.menu_browser, s.files);
      show_menu_filter(con, s.menu_browser.menu_scroll_dept);
    } else {
      con.error_beep();
    }
    if (next) return *next;
  }
}

}  // namespace

Next menu_item_browser(KostraState& s) { return browse(s, Start::ScanForward); }

Next show_menu_item(KostraState& s) { return browse(s, Start::ShowCurrent); }

Next menu_items_after_cancelled_entry(KostraState& s) {
  if (s.menu_browser.current_menu_item == 1 && !store::menu_items_of(s.files.menu).is_live(1)) return {main_menu};
  s.services.con.clear_screen();
  return browse(s, Start::ScanForward);
}

}  // namespace kostra
