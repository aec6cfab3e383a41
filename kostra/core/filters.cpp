/*
 * Keeps the inventory department filter in inventory::BrowserMemory: advancing steps the cycle of
 * departments 1 to 6 and then ALL and anchors the ingredient on screen, resetting goes back to
 * ALL, and the browser check and the record scan share one department test.
 */
#include "kostra/core/filters.h"

#include <functional>
#include <utility>

namespace kostra {

void advance_inventory_filter(inventory::BrowserMemory& memory, const store::DataFiles& files) {
  memory.inv_scroll_dept = step_department_filter(memory.inv_scroll_index, files.inventory_departments());
  memory.scroll_anchor = memory.current_ingredient;
}

void reset_inventory_filter(inventory::BrowserMemory& memory) {
  memory.inv_scroll_dept = "ALL";
  memory.inv_scroll_index = 1;
}

namespace {

bool takes_department(const std::string& inv_scroll_dept, const std::string& dept) {
  return inv_scroll_dept == "ALL" || inv_scroll_dept == store::fit(dept, store::Ingredient::dept_width);
}

}  // namespace

bool inventory_filter_passes(const inventory::BrowserMemory& memory, const std::string& dept) {
  return takes_department(memory.inv_scroll_dept, dept);
}

store::ScanFile inventory_scan_file(const store::DataFiles& files, const std::string& inv_scroll_dept) {
  std::function<bool(int)> passes;
  if (inv_scroll_dept != "ALL") {
    // The lambda copies the filter name but holds files by reference, so files must outlive the
    // returned ScanFile; for ALL, passes stays empty.
    passes = [&files, inv_scroll_dept](int n) { return takes_department(inv_scroll_dept, files.ingredient(n).dept()); };
  }
  return store::scan_file_of(store::ingredients_of(files.inv), std::move(passes));
}

}  // namespace kostra
