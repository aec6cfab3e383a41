// The inventory listing: the ingredients of one inventory department, of each
// department in turn, or every incomplete ingredient, three printed lines each.
#include <string>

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
  reports::print_heading(
      out, 0,
      {{{6, store::trim_right(dept) + " INVENTORY INGREDIENT LISTING" + std::string(10, ' ') + "REPORT DATE IS " + date}},
       {{1, incomplete ? "        (INCOMPLETE ITEMS ONLY)" : ""}},
       {},
       {{6, "---- ITEM NAME -----"}, {27, "PURCH"}, {34, "PURCH"}, {42, "PACK"}, {50, "PACK"}, {58, "USED"},
        {66, "PACK"}, {73, "PORTION"}},
       {{2, "#"}, {11, "COST DATE"}, {27, "COST"}, {34, "UNIT"}, {40, "PER UNIT"}, {49, "DESCRIP"}, {57, "BY THE"},
        {66, "YIELD"}, {75, "COST"}},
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
void print_section(KostraState& s, Out& out, const std::string& dept, bool incomplete) {
  const store::ItemFile items = store::ingredients_of(s.files.inv);
  const std::string date = reports::report_date(s.services.clock);
  console::Pager pager(out, {.full_at = page_full_at},
                       {heading_lines, [&](Out& o) { print_page_heading(o, dept, incomplete, date); }});
  for (auto n = items.first_live(); n && !out.failed(); n = items.next_live_after(*n)) {
    const store::Ingredient inv = s.files.ingredient(*n);
    if (incomplete ? !store::is_incomplete(inv) : inv.dept() != dept) continue;
    pager.block(3, [&] { print_ingredient(out, *n, inv, s.kept.pics); });
  }
  pager.finish();
}

void draw_department_choice(console::Console& con, const store::InventoryDepartments& depts) {
  con.print_at(7, 21, console::colour_bright, "****** PRINT INVENTORY INGREDIENTS ******");
  con.set_colour(console::colour_normal);
  con.print_at(9, 28, "SELECT DEPARTMENT TO PRINT");
  reports::draw_department_choices(con, depts, 31);
  con.print_at(17, 31, "7 -- All Departments");
  con.print_at(19, 25, "I -- Print All Incomplete Records");
  con.print_at(20, 25, "R -- Return to Previous Menu");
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
      const console::Key k = con.wait_key();
      con.blank(22, 15, 56);
      dept = reports::digit_key(k, 7);
      incomplete = console::key_is(k, 'I');
      if (dept != 0 || incomplete) break;
      if (console::key_is(k, 'R')) return {printing_menu};
      con.error_beep();
    }

    reports::PrintJob job(s.services.printers.printer());
    if (incomplete) {
      print_section(s, job.out(), " ", true);
    } else if (dept == 7) {
      for (int d = 1; d <= 6 && !job.failed(); ++d) print_section(s, job.out(), depts.name(d), false);
    } else {
      print_section(s, job.out(), depts.name(dept), false);
    }
    if (job.finish()) {
      reports::show_bright(con, 22, 15, reports::completed_text);
    } else {
      reports::report_printer_failure(con, 22, 17);
    }
  }
}

}  // namespace kostra
