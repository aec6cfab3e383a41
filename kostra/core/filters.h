#pragma once
// The inventory department filter shared by the ingredient browser, the
// ingredient pointer of the recipe entry and the menu item picker: a filter
// chosen in one is in force in the others.
#include <string>

#include "kostra/core/memory.h"
#include "store/data_files.h"
#include "store/record_scan.h"

namespace kostra {

// One step of a department filter cycle (inventory or menu departments): the
// name at `scroll_index` (1 to 6 a department, 7 "ALL"; past 7 the cycle
// starts again at 1), and the index moved on.
template <class Departments>
std::string step_department_filter(int& scroll_index, const Departments& departments) {
  if (scroll_index > 7 || scroll_index < 1) scroll_index = 1;
  std::string name = scroll_index <= 6 ? departments.name(scroll_index) : std::string("ALL");
  ++scroll_index;
  return name;
}

// Next filter in the cycle departments 1 to 6, then "ALL": the filter takes
// the name at inv_scroll_index (reading IDEPT.DTA), the index moves on, and
// the ingredient on screen becomes the scroll anchor.
void advance_inventory_filter(inventory::BrowserMemory& memory, const store::DataFiles& files);
// Back to "ALL" at the start of the cycle (the caller blanks the screen field).
void reset_inventory_filter(inventory::BrowserMemory& memory);
// True when an ingredient of department `dept` (8 characters as stored)
// passes the filter.
bool inventory_filter_passes(const inventory::BrowserMemory& memory, const std::string& dept);
// The inventory as the scans read it under the filter `inv_scroll_dept`
// (no filter test for "ALL"). It reads `files` while the scan runs.
store::ScanFile inventory_scan_file(const store::DataFiles& files, const std::string& inv_scroll_dept);

}  // namespace kostra
