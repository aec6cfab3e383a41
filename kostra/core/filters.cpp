#include "kostra/core/filters.h"

namespace kostra {

void advance_inventory_filter(KostraState& s) {
  s.inventory_browser.inv_scroll_dept = step_department_filter(s.inventory_browser.inv_scroll_index, s.files.inventory_departments());
  s.inventory_browser.scroll_anchor = s.inventory_browser.current_ingredient;
}

void reset_inventory_filter(KostraState& s) {
  s.inventory_browser.inv_scroll_dept = "ALL";
  s.inventory_browser.inv_scroll_index = 1;
}

bool inventory_filter_passes(const KostraState& s, const std::string& dept) {
  return s.inventory_browser.inv_scroll_dept == "ALL" || s.inventory_browser.inv_scroll_dept == store::fit(dept, store::Ingredient::dept_width);
}

}  // namespace kostra
