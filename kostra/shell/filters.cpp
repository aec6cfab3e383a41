/*
 * Cycles the inventory browser's department filter through the six departments and then ALL, and
 * tests an ingredient's department against it.
 */
#include "kostra/shell/filters.h"

namespace kostra {

void advance_inventory_filter(KostraState& s) {
  store::InventoryDepartments depts = s.files.inventory_departments();
  // Index 7 picks ALL and the increment leaves 8, so the next call starts again at department 1.
  if (s.inv_scroll_index > 7 || s.inv_scroll_index < 1) s.inv_scroll_index = 1;
  s.inv_scroll_dept = s.inv_scroll_index <= 6 ? depts.name(s.inv_scroll_index) : std::string("ALL");
  ++s.inv_scroll_index;
  s.scroll_anchor = s.current_ingredient;
}

void reset_inventory_filter(KostraState& s) {
  s.inv_scroll_dept = "ALL";
  s.inv_scroll_index = 1;
}

bool inventory_filter_passes(const KostraState& s, const std::string& dept) {
  return s.inv_scroll_dept == "ALL" || s.inv_scroll_dept == store::fit(dept, store::Ingredient::dept_width);
}

}  // namespace kostra
