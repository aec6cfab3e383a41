#pragma once
// The printed layout of the menu item reports and the figures they print.
#include <string>

#include "console/picture.h"
#include "kostra/reports/print_job.h"
#include "store/costing.h"

namespace kostra::reports {

// The figures of menu items for one report run, as the menu item browser
// works them out. A report run reads files nobody writes meanwhile, so each
// batch recipe is costed once, however many items name it.
class MenuItemCosting {
 public:
  explicit MenuItemCosting(const store::DataFiles& files) : files_(files) {}
  store::MenuFigures figures(const store::MenuItem& m);

 private:
  const store::DataFiles& files_;
  store::RecipeCostCache recipes_;
};

// The complete item: 14 + n lines, or 16 + n with the closing empty line and
// row of asterisks of the department printing.
void print_complete_item(Out& out, long n, const store::MenuItem& m, const store::MenuFigures& f,
                         const console::Pictures& pics, bool with_closing_rule);

// The ten heading lines of the summary and the price change listing; `title`
// is line 5 after its five leading blanks.
void print_listing_heading(Out& out, const std::string& title);
// Three lines per item.
void print_listing_entry(Out& out, long n, const store::MenuItem& m, const store::MenuFigures& f,
                         const console::Pictures& pics);

// True when a required selling price lies more than half a cent from the
// price, which puts the item on the price change listing.
bool price_needs_change(const store::MenuItem& m, const store::MenuFigures& f);

}  // namespace kostra::reports
