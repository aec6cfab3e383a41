#pragma once
// Scrolling the sheet through the menu items, one live item at a time, under
// the department filter. Both scans wrap around the file; both end, whatever
// MENU2.DTA holds.
#include <string_view>

#include "store/record_file.h"

namespace vendix {

enum class ScanEnd {
  Found,             // record is the next menu item to show
  NoneInDepartment,  // the scan met the start record a second time
  DataUnavailable,   // MENU2.DTA holds no usable menu item
};

struct ScanResult {
  ScanEnd end;
  int record = 0;
};

// From record `from` (the current menu item plus one) upward. Record 1 that
// is neither live nor deleted, or a third wrap-around, means the file is
// unusable.
ScanResult scan_forward(const store::RecordFile& menu, int from, std::string_view filter, int start_record);
// From record `from` (the current menu item minus one) downward, going on
// from the last live item below 1. A third wrap-around ends it as the forward
// scan ends: a file whose items are all deleted, or a filter that nothing
// matches when the start record is never stopped at, cannot turn forever.
ScanResult scan_backward(const store::RecordFile& menu, int from, std::string_view filter, int start_record);

// The department filter takes this item: "ALL", or the 10 stored characters
// of its department.
bool filter_passes(std::string_view filter, std::string_view dept);

}  // namespace vendix
