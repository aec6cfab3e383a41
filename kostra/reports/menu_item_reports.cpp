// The menu item reports: the complete report (one item, or a department
// continuous or with page breaks), the summary by department or of all
// departments, and the price change listing.
#include <optional>
#include <string>

#include "console/menu_table.h"
#include "console/number_entry.h"
#include "kostra/reports/menu_item_layout.h"
#include "kostra/reports/print_job.h"
#include "kostra/reports/reports.h"
#include "store/numbering.h"

namespace kostra {
namespace {

using reports::Out;

// A page-break page takes items while its line count stays at 59 or below; a
// listing page is full with its heading and 16 entries.
constexpr int complete_page_limit = 59;
constexpr int listing_heading_lines = 10;
constexpr int listing_page_full_at = 56;

int positive_references(const store::MenuItem& m) {
  int count = 0;
  for (int i = 1; i <= store::MenuItem::max_lines; ++i) count += m.line_item(i) > 0 ? 1 : 0;
  return count;
}

// ------------------------------------------------------------------ printing

// The complete report of one department; false when the printer failed.
// With page breaks two empty lines start a page, and an item that would take
// the page past its limit starts the next page.
bool print_department(KostraState& s, const std::string& dept, bool page_breaks) {
  reports::PrintJob job(s.services.printers.printer());
  Out& out = job.out();
  reports::MenuItemCosting costing(s.files);
  const store::ItemFile items = store::menu_items_of(s.files.menu);
  console::Pager pager(out, page_breaks ? console::PageRules{.page_length = complete_page_limit} : console::PageRules{},
                       page_breaks ? reports::page_break_top() : console::PageHeading{});
  for (auto n = items.first_live(); n && !out.failed(); n = items.next_live_after(*n)) {
    const store::MenuItem m = s.files.menu_item(*n);
    if (m.dept() != dept) continue;
    pager.block(16 + positive_references(m),
                [&] { reports::print_complete_item(out, *n, m, costing.figures(m), s.kept.pics, true); });
  }
  pager.finish();
  if (!job.finish()) return false;
  reports::show_bright(s.services.con, 21, 16, reports::completed_text);
  return true;
}

// One pass of the summary (the items of `dept`) or of the price change
// listing (dept nullptr: every item whose price needs a change).
void print_listing_pass(const store::DataFiles& files, const console::Pictures& pics, Out& out,
                        reports::MenuItemCosting& costing, const std::string& title, const std::string* dept) {
  const store::ItemFile items = store::menu_items_of(files.menu);
  console::Pager pager(out, {.full_at = listing_page_full_at},
                       {listing_heading_lines, [&](Out& o) { reports::print_listing_heading(o, title); }});
  for (auto n = items.first_live(); n && !out.failed(); n = items.next_live_after(*n)) {
    const store::MenuItem m = files.menu_item(*n);
    if (dept && m.dept() != *dept) continue;
    const store::MenuFigures f = costing.figures(m);
    if (!dept && !reports::price_needs_change(m, f)) continue;
    pager.block(3, [&] { reports::print_listing_entry(out, *n, m, f, pics); });
  }
  pager.finish();
}

// The summary of department `key` (1 to 6), or of each department in turn (7).
bool print_summary(KostraState& s, const store::MenuDepartments& depts, int key) {
  reports::PrintJob job(s.services.printers.printer());
  reports::MenuItemCosting costing(s.files);
  const std::string date = reports::report_date(s.services.clock);
  const int first = key == 7 ? 1 : key, last = key == 7 ? 6 : key;
  for (int d = first; d <= last && !job.failed(); ++d) {
    const std::string dept = depts.name(d);
    const std::string title =
        store::trim_right(dept) + " MENU ITEM LISTING" + std::string(10, ' ') + "REPORT DATE IS " + date;
    print_listing_pass(s.files, s.kept.pics, job.out(), costing, title, &dept);
  }
  return job.finish();
}

bool print_price_changes(KostraState& s) {
  reports::PrintJob job(s.services.printers.printer());
  reports::MenuItemCosting costing(s.files);
  const std::string title =
      "PRICE CHANGE LISTING" + std::string(10, ' ') + "REPORT DATE IS " + reports::report_date(s.services.clock);
  print_listing_pass(s.files, s.kept.pics, job.out(), costing, title, nullptr);
  return job.finish();
}

// ------------------------------------------------------------------- screens

// The action of each menu here is its key. The questions name their keys in
// their own text, so their tables draw nothing; R, named nowhere, steps back.
constexpr console::MenuEntry<char> print_menu[] = {
    {10, 30, "C", "C -- COMPLETE Menu Item", 'C'},
    {12, 30, "S", "S -- Menu Item SUMMARY", 'S'},
    {14, 30, "P", "P -- Price Changes", 'P'},
    {16, 30, "R", "R -- Return to Previous Menu", 'R'},
};
constexpr console::MenuEntry<char> department_or_item_keys[] = {
    {0, 0, "D", "", 'D', console::LabelLook::unseen},
    {0, 0, "I", "", 'I', console::LabelLook::unseen},
    {0, 0, "R", "", 'R', console::LabelLook::unseen},
};
constexpr console::MenuEntry<char> continuous_or_pages_keys[] = {
    {0, 0, "C", "", 'C', console::LabelLook::unseen},
    {0, 0, "P", "", 'P', console::LabelLook::unseen},
    {0, 0, "R", "", 'R', console::LabelLook::unseen},
};
// A digit key stands beside its department's name, drawn from the file with it.
constexpr console::MenuEntry<char> department_choice[] = {
    {11, 34, "1", "", '1', console::LabelLook::unseen}, {12, 34, "2", "", '2', console::LabelLook::unseen},
    {13, 34, "3", "", '3', console::LabelLook::unseen}, {14, 34, "4", "", '4', console::LabelLook::unseen},
    {15, 34, "5", "", '5', console::LabelLook::unseen}, {16, 34, "6", "", '6', console::LabelLook::unseen},
    {19, 27, "R", "R -- Return to Previous Menu", 'R'},
};
constexpr console::MenuEntry<char> summary_choice[] = {
    {11, 34, "1", "", '1', console::LabelLook::unseen}, {12, 34, "2", "", '2', console::LabelLook::unseen},
    {13, 34, "3", "", '3', console::LabelLook::unseen}, {14, 34, "4", "", '4', console::LabelLook::unseen},
    {15, 34, "5", "", '5', console::LabelLook::unseen}, {16, 34, "6", "", '6', console::LabelLook::unseen},
    {17, 34, "7", "7 -- All Departments", '7'},         {19, 27, "R", "R -- Return to Previous Menu", 'R'},
};

void draw_print_menu(console::Console& con, bool clear) {
  if (clear) con.clear_screen();
  reports::show_bright(con, 8, 24, "********* PRINT MENU ITEMS *********");
  console::draw_menu<char>(con, print_menu);
}

// Single items by number; false when the printer failed.
bool print_single_item(KostraState& s) {
  console::Console& con = s.services.con;
  con.blank(19, 16, 62);
  con.blank(10, 18, 50);
  con.blank(16, 30, 28);
  con.print_at(10, 47, "<Enter> to cancel");
  const store::ItemFile items = store::menu_items_of(s.files.menu);
  for (;;) {
    con.locate(10, 20);
    const std::string entry = con.input_line("Print MENU ITEM number: ");
    if (entry.empty()) {
      con.blank(10, 16, 50);
      con.print_at(16, 30, "R -- Return to Previous Meun");
      return true;
    }
    const std::optional<int> number =
        console::sorts_from_letter_a(entry) ? std::nullopt : console::typed_record_number(entry);
    if (!number || !items.is_live(*number)) {
      con.error_beep();
      con.blank(10, 44, 3);
      continue;
    }
    reports::PrintJob job(s.services.printers.printer());
    Out& out = job.out();
    const store::MenuItem m = s.files.menu_item(*number);
    reports::MenuItemCosting costing(s.files);
    for (int k = 0; k < 3; ++k) out.line();
    reports::print_complete_item(out, *number, m, costing.figures(m), s.kept.pics, false);
    out.form_feed();
    if (!job.finish()) return false;
    con.blank(10, 16, 50);
    con.print_at(16, 30, "R -- Return to Previous Menu");
    reports::show_bright(con, 19, 16, reports::completed_text);
    return true;
  }
}

// The continuous / page-break question and the department screen; false when
// the printer failed.
bool department_printing(KostraState& s, const store::MenuDepartments& depts) {
  console::Console& con = s.services.con;
  for (;;) {
    con.blank(10, 18, 50);
    con.print_at(10, 21, "Continuous printing or Page breaks? (C / P)");
    bool page_breaks = false;
    const char answer = console::wait_for_menu<char>(con, continuous_or_pages_keys);
    if (answer == 'R') {
      con.blank(10, 21, 50);
      return true;
    }
    page_breaks = answer == 'P';

    con.clear_screen();
    reports::show_bright(con, 7, 25, "****** COMPLETE MENU ITEMS ******");
    con.print_at(9, 28, "SELECT DEPARTMENT TO PRINT");
    reports::draw_department_choices(con, depts, 34);
    console::draw_menu<char>(con, department_choice);
    for (char k; (k = console::wait_for_menu<char>(con, department_choice)) != 'R';) {
      con.blank(21, 16, 57);
      if (!print_department(s, depts.name(k - '0'), page_breaks)) return false;
    }
    con.clear_screen();
    reports::show_bright(con, 8, 24, "********* PRINT MENU ITEMS *********");
    con.print_at(16, 30, "R -- Return to Previous Menu");
  }
}

// The complete report's dialog; false when the printer failed.
bool complete_report(KostraState& s, const store::MenuDepartments& depts) {
  console::Console& con = s.services.con;
  con.blank(10, 30, 23);
  con.blank(12, 30, 23);
  con.blank(14, 30, 30);
  for (;;) {
    con.print_at(10, 18, "Print a Department or Individual recipe? (D / I)");
    const std::optional<char> k = console::menu_action<char>(con.wait_key(), department_or_item_keys);
    if (k == 'D') {
      con.blank(19, 16, 62);
      if (!department_printing(s, depts)) return false;
    } else if (k == 'I') {
      if (!print_single_item(s)) return false;
    } else if (k == 'R') {
      return true;
    } else {
      con.error_beep();
    }
  }
}

void summary_screen(KostraState& s) {
  console::Console& con = s.services.con;
  con.clear_screen();
  const store::MenuDepartments depts = s.files.menu_departments();
  reports::show_bright(con, 7, 25, "**** PRINT MENU ITEM SUMMARY ****");
  con.print_at(9, 28, "SELECT DEPARTMENT TO PRINT");
  reports::draw_department_choices(con, depts, 34);
  console::draw_menu<char>(con, summary_choice);
  for (;;) {
    const std::optional<char> k = console::menu_action<char>(con.wait_key(), summary_choice);
    con.blank(21, 16, 56);
    if (k == 'R') return;
    if (k) {
      if (print_summary(s, depts, *k - '0'))
        reports::show_bright(con, 21, 16, reports::completed_text);
      else
        reports::report_printer_failure(con, 21, 17);
      continue;
    }
    con.error_beep();
  }
}

}  // namespace

Next print_menu_items(KostraState& s) {
  console::Console& con = s.services.con;
  bool clear = true;
  for (;;) {
    draw_print_menu(con, clear);
    clear = true;
    for (;;) {
      const std::optional<char> k = console::menu_action<char>(con.wait_key(), print_menu);
      con.blank(19, 16, 56);
      if (k == 'C') {
        con.blank(21, 17, 51);
        if (!complete_report(s, s.files.menu_departments())) {
          // The message stays on row 21 under the menu drawn again.
          con.clear_screen();
          reports::report_printer_failure(con, 21, 17);
          clear = false;
        }
        break;
      }
      if (k == 'S') {
        summary_screen(s);
        break;
      }
      if (k == 'P') {
        if (print_price_changes(s))
          reports::show_bright(con, 21, 16, reports::completed_text);
        else
          reports::report_printer_failure(con, 19, 17);
        continue;
      }
      if (k == 'R') return {printing_menu};
      con.error_beep();
    }
  }
}

}  // namespace kostra
