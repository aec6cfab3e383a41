// The inventory listing: the ingredients of one inventory department, of each
// department in turn, or every incomplete ingredient, three printed lines each.
#include <optional>
#include <string>

#include "console/menu_table.h"
#include "console/pager.h"
#include "kostra/reports/print_job.h"
#include "kostra/reports/reports.h"
#include "store/costing.h"
#include "store/numbering.h"

namespace kostra {
namespace {

using reports::Out;
using reports::using_at;

// A page holds the six heading lines and 17 ingredients of three lines.
constexpr int heading_lines = 6;
constexpr int page_full_at = 56;

void print_page_heading(Out& out, const std::string& dept, bool incomplete, const std::string& date) {
  // The incomplete mode's department is a single blank, so its title starts
  // one column further right.
  reports::print_heading(out, 0,
                         {{{6, store::trim_right(dept) + " INVENTORY INGREDIENT LISTING" + std::string(10, ' ') +
                                   "REPORT DATE IS " + date}},
                          {{1, incomplete ? "        (INCOMPLETE ITEMS ONLY)" : ""}},
                          {},
                          {{6, "---- ITEM NAME -----"},
                           {27, "PURCH"},
                           {34, "PURCH"},
                           {42, "PACK"},
                           {50, "PACK"},
                           {58, "USED"},
                           {66, "PACK"},
                           {73, "PORTION"}},
                          {{2, "#"},
                           {11, "COST DATE"},
                           {27, "COST"},
                           {34, "UNIT"},
                           {40, "PER UNIT"},
                           {49, "DESCRIP"},
                           {57, "BY THE"},
                           {66, "YIELD"},
                           {75, "COST"}},
                          {{1, std::string(79, '=')}}});
}

void print_ingredient(Out& out, long n, const store::Ingredient& inv, const console::Pictures& pics) {
  out.print_int(n);
  out.at(6, inv.name());
  out.line_end();
  out.at(11, store::short_date(inv.cost_date()));
  using_at(out, 24, pics.pic_cost, inv.cost());
  out.at(34, inv.purchase_unit());
  using_at(out, 41, pics.pic_pack, inv.pack_count());
  out.at(49, inv.pack_unit());
  out.at(57, inv.use_unit());
  using_at(out, 66, pics.pic_yield, inv.yield());
  using_at(out, 72, pics.pic_unitcost, store::cost_per_use_unit(inv));
  // The cost per use unit ends in column 80, which has ended the printer
  // line: this line end gives the item's empty third line.
  out.line_end();
}

// One section: the ingredients of department `dept` (all 8 characters), or in
// the incomplete mode those whose cost per use unit is 0. A section that finds
// nothing prints nothing.
void print_section(const store::DataFiles& files, const console::Clock& clock, const console::Pictures& pics, Out& out,
                   const std::string& dept, bool incomplete) {
  const store::ItemFile items = store::ingredients_of(files.inv);
  const std::string date = reports::report_date(clock);
  console::Pager pager(out, {.full_at = page_full_at},
                       {heading_lines, [&](Out& o) { print_page_heading(o, dept, incomplete, date); }});
  for (auto n = items.first_live(); n && !out.failed(); n = items.next_live_after(*n)) {
    const store::Ingredient inv = files.ingredient(*n);
    if (incomplete ? !store::is_incomplete(inv) : inv.dept() != dept) continue;
    pager.block(3, [&] { print_ingredient(out, *n, inv, pics); });
  }
  pager.finish();
}

// A digit key stands beside its department's name, drawn from the file with
// it; the action is the department number, or one of these.
constexpr int all_departments = 7, incomplete_records = 8, return_key = 0;
constexpr console::MenuEntry<int> department_choice[] = {
    {11, 31, "1", "", 1, console::LabelLook::unseen},
    {12, 31, "2", "", 2, console::LabelLook::unseen},
    {13, 31, "3", "", 3, console::LabelLook::unseen},
    {14, 31, "4", "", 4, console::LabelLook::unseen},
    {15, 31, "5", "", 5, console::LabelLook::unseen},
    {16, 31, "6", "", 6, console::LabelLook::unseen},
    {17, 31, "7", "7 -- All Departments", all_departments},
    {19, 25, "I", "I -- Print All Incomplete Records", incomplete_records},
    {20, 25, "R", "R -- Return to Previous Menu", return_key},
};

void draw_department_choice(console::Console& con, const store::InventoryDepartments& depts) {
  con.print_at(7, 21, console::colour_bright, "****** PRINT INVENTORY INGREDIENTS ******");
  con.set_colour(console::colour_normal);
  con.print_at(9, 28, "SELECT DEPARTMENT TO PRINT");
  reports::draw_department_choices(con, depts, 31);
  console::draw_menu<int>(con, department_choice);
}

}  // namespace

Next print_inventory(KostraState& s) {
  console::Console& con = s.services.con;
  con.clear_screen();
  for (;;) {
    const store::InventoryDepartments depts = s.files.inventory_departments();
    draw_department_choice(con, depts);
    int dept = 0;  // 1 to 6 one department, 7 all of them
    bool incomplete = false;
    for (;;) {
      const std::optional<int> choice = console::menu_action<int>(con.wait_key(), department_choice);
      con.blank(22, 15, 56);
      if (choice == return_key) return {printing_menu};
      if (choice) {
        incomplete = *choice == incomplete_records;
        dept = incomplete ? 0 : *choice;
        break;
      }
      con.error_beep();
    }

    reports::PrintJob job(s.services.printers.printer());
    if (incomplete) {
      print_section(s.files, s.services.clock, s.kept.pics, job.out(), " ", true);
    } else if (dept == 7) {
      for (int d = 1; d <= 6 && !job.failed(); ++d)
        print_section(s.files, s.services.clock, s.kept.pics, job.out(), depts.name(d), false);
    } else {
      print_section(s.files, s.services.clock, s.kept.pics, job.out(), depts.name(dept), false);
    }
    if (job.finish()) {
      reports::show_bright(con, 22, 15, reports::completed_text);
    } else {
      reports::report_printer_failure(con, 22, 17);
    }
  }
}

}  // namespace kostra
