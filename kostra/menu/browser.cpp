// The menu item browser: one item with its costed lines and pricing block,
// scrolling (optionally within one menu department), delete, and the way to
// the entry and the edit menu.
#include <optional>
#include <string>

#include "console/menu_table.h"
#include "console/screen_kit.h"
#include "kostra/core/filters.h"
#include "kostra/core/notices.h"
#include "kostra/core/screens.h"
#include "kostra/menu/item_display.h"
#include "kostra/menu/menu_screens.h"
#include "store/numbering.h"
#include "store/saving.h"

namespace kostra {
namespace {

using console::colour_blink;
using console::colour_bright;
using console::colour_normal;

const std::string select_heading = "----------------- SELECT -----------------";

enum class ScanEnd {
  Found,    // current_menu_item is the item to show
  GiveUp,   // no item of the filter's department: the filter falls back to "ALL"
  NoItems,  // no live item in the file
};

bool filter_passes(const KostraState& s, const store::MenuItem& item) {
  return s.cursors.menu_scroll_dept == "ALL" || item.dept() == s.cursors.menu_scroll_dept;
}

// Scan A: from current_menu_item upward to the first live item the filter
// passes, wrapping past the end to record 1. The filter gives up once the
// scan has stood twice on menu_scroll_anchor, or after three passes over the
// file when the anchor is a record the scan never stands on.
ScanEnd scan_forward(KostraState& s) {
  const store::ItemFile file = store::menu_items_of(s.files.menu);
  int& n = s.cursors.current_menu_item;
  int wraps = 0, anchor_passes = 0;
  for (;;) {
    store::SlotState state = file.state(n);
    if (n == 1 && state == store::SlotState::PastEnd) return ScanEnd::NoItems;
    if (state == store::SlotState::Deleted) {
      ++n;
      continue;
    }
    if (wraps == 3) return file.first_live() ? ScanEnd::GiveUp : ScanEnd::NoItems;
    if (state == store::SlotState::PastEnd) {
      n = 1;
      ++wraps;
      continue;
    }
    if (n == s.kept.menu_scroll_anchor) ++anchor_passes;
    if (anchor_passes == 2) return ScanEnd::GiveUp;
    if (!filter_passes(s, s.files.menu_item(n))) {
      ++n;
      continue;
    }
    return ScanEnd::Found;
  }
}

// Scan B: from current_menu_item downward, wrapping below record 1 to the
// last live item. It ends as scan A does: on the anchor's second pass, or
// after three wraps when the anchor is never stood on.
ScanEnd scan_backward(KostraState& s) {
  const store::ItemFile file = store::menu_items_of(s.files.menu);
  int& n = s.cursors.current_menu_item;
  int wraps = 0, anchor_passes = 0;
  for (;;) {
    if (n >= 1 && !file.is_live(n)) {
      --n;
      continue;
    }
    if (n < 1) {
      std::optional<long> last = file.last_live();
      if (!last) return ScanEnd::NoItems;
      if (++wraps == 3) {
        n = static_cast<int>(*last);
        return ScanEnd::GiveUp;
      }
      n = static_cast<int>(*last);
    }
    if (n == s.kept.menu_scroll_anchor) ++anchor_passes;
    if (anchor_passes == 2) return ScanEnd::GiveUp;
    if (!filter_passes(s, s.files.menu_item(n))) {
      --n;
      continue;
    }
    return ScanEnd::Found;
  }
}

void show_menu_filter(KostraState& s) {
  s.services.con.blank(24, 62, 11);
  s.services.con.print_at(24, 62, s.cursors.menu_scroll_dept);
}

// Next filter in the cycle departments 1 to 6, then "ALL"; the item on the
// screen becomes the anchor. It acts on the next scroll.
void advance_menu_filter(KostraState& s) {
  s.cursors.menu_scroll_dept = step_department_filter(s.cursors.menu_scroll_index, s.files.menu_departments());
  s.kept.menu_scroll_anchor = s.cursors.current_menu_item;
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

void draw_select_menu(KostraState& s) {
  console::Console& con = s.services.con;
  con.print_at(20, 39, colour_bright, select_heading);
  console::draw_menu<BrowserKey>(con, select_menu);
  con.print_at(24, 62, s.cursors.menu_scroll_dept);
}

// Clears the screen and draws item n: heading, lines, pricing block, select menu.
void display_item(KostraState& s, int n) {
  console::Console& con = s.services.con;
  con.clear_screen();
  con.set_colour(colour_normal);
  store::MenuItem item = s.files.menu_item(n);
  store::MenuFigures figures = store::cost_menu_item(item, s.files, s.recipe_costs.for_files(s.files));
  menu::draw_item_heading(con, item, n);
  menu::draw_line_headings(con);
  int row = menu::first_line_row;
  for (const store::CostedLine& line : figures.lines) menu::draw_costed_line(s.pen(), row++, line);
  store::MenuPricing pricing{figures.food_cost_pct, figures.gross_profit, figures.required_by_dollars,
                             figures.required_by_pct};
  menu::PricingBlock(s.pen(), row).draw(item, figures.total_food_cost, pricing);
  draw_select_menu(s);
}

// Asks to delete the item shown. True when it was deleted.
bool delete_dialogue(KostraState& s) {
  console::Console& con = s.services.con;
  con.print_at(20, 39, colour_bright, "       Delete this menu item ?");
  con.print_at(20, 69, colour_blink, " (Y / N)    ");
  if (console::ask_yes_no(con)) {
    if (store::delete_menu_item(s.files.menu, s.cursors.current_menu_item).ok()) {
      s.cursors.menu_scroll_dept = "ALL";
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
  auto settle = [&s, &shown](ScanEnd end) -> std::optional<Next> {
    if (end == ScanEnd::NoItems) return Next{new_menu_item};
    if (end == ScanEnd::GiveUp) {
      s.services.con.error_beep();
      s.cursors.menu_scroll_dept = "ALL";
      s.cursors.menu_scroll_index = 1;
      show_menu_filter(s);
      // The keys act on the item where the scan stopped: when another one (or
      // nothing of this browser) is on the screen, show that item.
      if (shown == s.cursors.current_menu_item) return std::nullopt;
    }
    display_item(s, s.cursors.current_menu_item);
    shown = s.cursors.current_menu_item;
    return std::nullopt;
  };

  if (start == Start::ShowCurrent) {
    display_item(s, s.cursors.current_menu_item);
    shown = s.cursors.current_menu_item;
  } else if (auto next = settle(scan_forward(s))) {
    return *next;
  }
  console::Console& con = s.services.con;
  for (;;) {
    const std::optional<BrowserKey> key = console::menu_action<BrowserKey>(con.wait_key(), select_menu);
    std::optional<Next> next;
    if (key == BrowserKey::Forward) {
      ++s.cursors.current_menu_item;
      next = settle(scan_forward(s));
    } else if (key == BrowserKey::Backward) {
      --s.cursors.current_menu_item;
      next = settle(scan_backward(s));
    } else if (key == BrowserKey::Delete) {
      if (delete_dialogue(s)) next = settle(scan_forward(s));
    } else if (key == BrowserKey::New) {
      return {new_menu_item};
    } else if (key == BrowserKey::Edit) {
      return {edit_menu_item};
    } else if (key == BrowserKey::Return) {
      return {main_menu};
    } else if (key == BrowserKey::Scroll) {
      advance_menu_filter(s);
      show_menu_filter(s);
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
  if (s.cursors.current_menu_item == 1 && !store::menu_items_of(s.files.menu).is_live(1)) return {main_menu};
  s.services.con.clear_screen();
  return browse(s, Start::ScanForward);
}

}  // namespace kostra
