#include "kostra/core/filters.h"

namespace kostra {

void advance_inventory_filter(inventory::BrowserMemory& memory, const store::DataFiles& files) {
  memory.inv_scroll_dept = step_department_filter(memory.inv_scroll_index, files.inventory_departments());
  memory.scroll_anchor = memory.current_ingredient;
}

void reset_inventory_filter(inventory::BrowserMemory& memory) {
  memory.inv_scroll_dept = "ALL";
  memory.inv_scroll_index = 1;
}

bool inventory_filter_passes(const inventory::BrowserMemory& memory, const std::string& dept) {
  return memory.inv_scroll_dept == "ALL" || memory.inv_scroll_dept == store::fit(dept, store::Ingredient::dept_width);
}

}  // namespace kostra
