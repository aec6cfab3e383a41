// The batch recipe reports: the complete report (all recipes, continuous or
// with page breaks, or single recipes by number) and the recipe summary, each
// recipe costed from the current inventory.
#include <optional>
#include <string>

#include "console/menu_table.h"
#include "console/number_entry.h"
#include "console/picture.h"
#include "kostra/reports/print_job.h"
#include "kostra/reports/reports.h"
#include "store/costing.h"
#include "store/numbering.h"

namespace kostra {
namespace {

using reports::Out;
using reports::print_costed_lines;
using reports::using_at;

enum class AllRecipes { Continuous, PageBreaks, Summary };

// A page-break page takes recipes while its line count stays at 59 or below;
// a summary page is full with its heading and 47 recipe lines.
constexpr int complete_page_limit = 59;
constexpr int summary_heading_lines = 9;
constexpr int summary_page_full_at = 56;

// ------------------------------------------------------------ printed layout

void print_recipe_block(Out& out, long n, const store::Recipe& r, const store::RecipeCosting& costing,
                        const console::Pictures& pics) {
  out.at(15, "RECIPE NUMBER: ");
  out.print_int(n);
  out.at(38, "NAME: " + r.name());
  out.line_end();
  out.line();
  out.at(13, "QTY");
  out.at(20, "MEASURE");
  out.at(29, "PER MEAS.");
  out.at(43, "COST");
  out.at(59, "ITEM");
  out.line_end();
  out.at(12, "------");
  out.at(20, "-------");
  out.at(29, "---------");
  out.at(41, "--------");
  out.at(51, std::string(20, '-'));
  out.line_end();
  print_costed_lines(out, costing.lines, pics, 12);
  out.at(12, std::string(59, '-'));
  out.line_end();
  out.at(22, "TOTAL BATCH COST");
  using_at(out, 38, pics.pic_money_wide, costing.batch_cost);
  out.line_end();
  out.line();
  // The use unit is printed with all its seven characters, padding included.
  out.at(15, "RECIPE IS USED BY THE   :  " + r.use_unit());
  out.line_end();
  out.at(15, r.use_unit() + "(S)" + " PER BATCH");
  out.at(39, ":");
  using_at(out, 41, pics.pic_num2, r.yield());
  out.line_end();
  out.at(23, r.use_unit() + " COST");
  out.at(39, ":");
  using_at(out, 41, pics.pic_unitcost, costing.cost_per_measure);
  out.line_end();
}

void print_summary_heading(Out& out, const std::string& date) {
  reports::print_heading(out, 4,
                         {{{10, "BATCH RECIPE SUMMARY"}, {46, "REPORT DATE IS " + date}},
                          {},
                          {{40, "BATCH"}, {50, "USED"}, {59, "BATCH"}},
                          {{7, "#"}, {17, "BATCH RECIPE"}, {40, "COST"}, {49, "BY THE"}, {59, "YIELD"}, {72, "COST"}},
                          {{5, std::string(72, '=')}}});
}

void print_summary_line(Out& out, long n, const store::Recipe& r, const store::RecipeCosting& costing,
                        bool first_on_page, const console::Pictures& pics) {
  // The number's trailing blank would fall on the name column from recipe
  // 1000 on, and the tab to the name would then start a new printer line; the
  // blank is left out there so the line stays whole.
  std::string number = console::format_int(n);
  if (5 + static_cast<int>(number.size()) > 10) number.pop_back();
  out.at(5, number);
  out.at(10, r.name());
  if (first_on_page)
    using_at(out, 35, pics.pic_money_wide, costing.batch_cost);
  else
    using_at(out, 38, pics.pic_num4, costing.batch_cost);
  out.at(47, r.use_unit());
  using_at(out, 59, pics.pic_num2, r.yield());
  out.at(67, "@");
  if (first_on_page)
    using_at(out, 68, pics.pic_unitcost, costing.cost_per_measure);
  else
    using_at(out, 69, pics.pic_unitcost_plain, costing.cost_per_measure);
  out.line_end();
}

// The page-break count of a recipe looks at all 19 item numbers.
int positive_items(const store::Recipe& r) {
  int count = 0;
  for (int k = 1; k <= store::Recipe::max_lines; ++k) count += r.line_item(k) > 0 ? 1 : 0;
  return count;
}

// ------------------------------------------------------------------ printing

// Every live recipe from record 1, with current_recipe as the record pointer:
// it stands past the last record afterwards. The end of the file ejects the
// page, an empty one when no live recipe was found, unless a full summary
// page was ejected just before.
void print_all_recipes(const store::DataFiles& files, const console::Clock& clock, const console::Pictures& pics,
                       int& current_recipe, Out& out, AllRecipes kind) {
  const store::ItemFile recipes = store::recipes_of(files.rcp);
  const std::string date = reports::report_date(clock);
  console::PageRules rules{.at_end = console::EndOfJob::EjectUnlessJustEjected};
  console::PageHeading heading;  // the continuous report has none
  if (kind == AllRecipes::PageBreaks) {
    rules.page_length = complete_page_limit;
    heading = reports::page_break_top();
  } else if (kind == AllRecipes::Summary) {
    rules.full_at = summary_page_full_at;
    heading = {summary_heading_lines, [&date](Out& o) { print_summary_heading(o, date); }};
  }
  console::Pager pager(out, rules, heading);
  store::IngredientsOfOnePass ingredients(files.inv);
  current_recipe = 1;
  while (!out.failed()) {
    store::SlotState state;
    while ((state = recipes.state(current_recipe)) == store::SlotState::Deleted) ++current_recipe;
    if (state == store::SlotState::PastEnd) break;
    const auto n = current_recipe;
    const store::Recipe r = files.recipe(n);
    const store::RecipeCosting costing = store::cost_recipe(r, ingredients.source());
    if (kind == AllRecipes::Summary) {
      pager.block(1, [&] { print_summary_line(out, n, r, costing, pager.first_block_on_page(), pics); });
    } else {
      pager.block(13 + positive_items(r), [&] {
        out.line();
        print_recipe_block(out, n, r, costing, pics);
        out.line();
        out.line(std::string(78, '*'));
      });
    }
    ++current_recipe;
  }
  pager.finish();
}

// One printed job of all recipes; false when the printer failed.
bool print_all_recipes_job(KostraState& s, AllRecipes kind) {
  reports::PrintJob job(s.services.printers.printer());
  print_all_recipes(s.files, s.services.clock, s.kept.pics, s.recipe_browser.current_recipe, job.out(), kind);
  if (!job.finish()) return false;
  s.services.con.blank(12, 14, 60);
  reports::show_bright(s.services.con, 19, 16, reports::completed_text);
  s.services.con.blank(12, 21, 43);
  return true;
}

// Single recipes by number until an empty answer; false when the printer failed.
bool print_individual_recipes(KostraState& s) {
  console::Console& con = s.services.con;
  con.blank(12, 20, 45);
  con.blank(16, 30, 34);
  con.print_at(12, 44, "<Enter> to cancel");
  const store::ItemFile recipes = store::recipes_of(s.files.rcp);
  for (;;) {
    con.locate(12, 20);
    const std::string entry = con.input_line("Print recipe number: ");
    if (entry.empty()) {
      con.blank(12, 20, 43);
      return true;
    }
    const std::optional<int> number =
        console::sorts_from_letter_a(entry) ? std::nullopt : console::typed_record_number(entry);
    // Any number typed moves the recipe pointer, also one that names no live
    // recipe: the recipe browser then opens at or after it. A value that does
    // not fit a 16-bit number leaves the pointer where it was.
    if (number) s.recipe_browser.current_recipe = *number;
    if (!number || !recipes.is_live(*number)) {
      con.error_beep();
      con.blank(12, 41, 3);
      continue;
    }
    reports::PrintJob job(s.services.printers.printer());
    Out& out = job.out();
    const store::Recipe r = s.files.recipe(*number);
    for (int k = 0; k < 4; ++k) out.line();
    print_recipe_block(out, *number, r, store::cost_recipe(r, s.files.inv), s.kept.pics);
    out.form_feed();
    if (!job.finish()) return false;
    con.blank(12, 41, 3);
  }
}

// The questions of the complete report name their keys in their own text, so
// their tables draw nothing; R, named nowhere, steps back. The action is the key.
constexpr console::MenuEntry<char> all_or_one_keys[] = {
    {0, 0, "A", "", 'A', console::LabelLook::unseen},
    {0, 0, "I", "", 'I', console::LabelLook::unseen},
    {0, 0, "R", "", 'R', console::LabelLook::unseen},
};
constexpr console::MenuEntry<char> continuous_or_pages_keys[] = {
    {0, 0, "C", "", 'C', console::LabelLook::unseen},
    {0, 0, "P", "", 'P', console::LabelLook::unseen},
    {0, 0, "R", "", 'R', console::LabelLook::unseen},
};

// The complete report's questions; false when the printer failed.
bool complete_report(KostraState& s) {
  console::Console& con = s.services.con;
  con.blank(12, 30, 21);
  con.blank(14, 30, 21);
  for (;;) {
    con.print_at(12, 21, "All recipes or Individual recipe? (A / I)");
    const char all_or_one = console::wait_for_menu<char>(con, all_or_one_keys);
    if (all_or_one == 'I') return print_individual_recipes(s);
    if (all_or_one == 'R') {
      con.blank(12, 20, 43);
      return true;
    }
    con.blank(12, 21, 44);
    con.print_at(12, 20, "Continuous printing or Page breaks? (C / P)");
    switch (console::wait_for_menu<char>(con, continuous_or_pages_keys)) {
      case 'C':
        return print_all_recipes_job(s, AllRecipes::Continuous);
      case 'P':
        return print_all_recipes_job(s, AllRecipes::PageBreaks);
      default:
        break;  // R: the first question again
    }
    con.blank(12, 14, 60);
  }
}

void draw_title(console::Console& con) { reports::show_bright(con, 10, 23, "******** PRINT BATCH RECIPES ********"); }

// The action is the key.
constexpr console::MenuEntry<char> recipe_print_choices[] = {
    {12, 30, "C", "C -- COMPLETE Recipe", 'C'},
    {14, 30, "S", "S -- Recipe SUMMARY", 'S'},
    {16, 30, "R", "R -- Return to previous MENU", 'R'},
};

void draw_choices(console::Console& con) {
  con.set_colour(console::colour_normal);
  console::draw_menu<char>(con, recipe_print_choices);
}

}  // namespace

Next print_recipes_menu(KostraState& s) {
  console::Console& con = s.services.con;
  con.clear_screen();
  draw_title(con);
  for (;;) {
    draw_choices(con);
    bool printer_ok = true;
    for (;;) {
      const std::optional<char> k = console::menu_action<char>(con.wait_key(), recipe_print_choices);
      con.blank(19, 16, 56);
      if (k == 'C') {
        printer_ok = complete_report(s);
        break;
      }
      if (k == 'S') {
        printer_ok = print_all_recipes_job(s, AllRecipes::Summary);
        break;
      }
      if (k == 'R') return {printing_menu};
      con.error_beep();
    }
    if (!printer_ok) {
      con.error_beep();
      con.clear_screen();
      reports::show_bright(con, 19, 17, reports::check_printer_text);
      draw_title(con);
    }
  }
}

}  // namespace kostra
