// The sheet's forward and backward scans over MENU2.DTA: which item they
// stop at, and that they end whatever the file holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records.h"
#include "tests/support/data_folder.h"
#include "vendix/menu_scan.h"

namespace {

using testing_support::DataFolder;
using vendix::ScanEnd;

// MENU2.DTA from a plan: one letter a record, "L" live in GRILL, "D" live in
// DRINKS, "x" deleted.
struct MenuFile {
  DataFolder folder;
  store::RecordFile menu{store::MenuItem::length};

  explicit MenuFile(const std::string& plan) {
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      store::MenuItem m = testing_support::make_menu_item(n, "ITEM", {}, 1, 0, 0, plan[i] == 'D' ? "DRINKS" : "GRILL");
      if (plan[i] == 'x') m.set_number(999);
      folder.put("MENU2.DTA", n, m);
    }
    EXPECT_TRUE(menu.open(folder.file("MENU2.DTA")).ok());
  }
};

struct Case {
  const char* plan;
  bool forward;
  int from;
  const char* filter;
  int start_record;
  ScanEnd end;
  int record;
};

TEST(MenuScan, StopsWrapsAndEnds) {
  const Case cases[] = {
      {"LLL", true, 2, "ALL", 0, ScanEnd::Found, 2},
      {"LLL", true, 4, "ALL", 0, ScanEnd::Found, 1},             // past the end: wraps to 1
      {"LxL", true, 2, "ALL", 0, ScanEnd::Found, 3},             // deleted records are stepped over
      {"LLL", false, 0, "ALL", 0, ScanEnd::Found, 3},            // below 1: the last live item
      {"LLx", false, 0, "ALL", 0, ScanEnd::Found, 2},            // ... stepping back over deleted ones
      {"", true, 2, "ALL", 0, ScanEnd::DataUnavailable, 0},      // empty file
      {"", false, 0, "ALL", 0, ScanEnd::DataUnavailable, 0},
      {"xxx", true, 2, "ALL", 0, ScanEnd::DataUnavailable, 0},   // every item deleted
      {"xxx", false, 0, "ALL", 0, ScanEnd::DataUnavailable, 0},  // ends as the forward scan ends
      {"xxx", false, 2, "ALL", 0, ScanEnd::DataUnavailable, 0},
      {"LDL", true, 2, "GRILL     ", 1, ScanEnd::Found, 3},
      {"LDL", false, 2, "GRILL     ", 3, ScanEnd::Found, 1},
      {"DLL", true, 2, "DRINKS    ", 1, ScanEnd::Found, 1},      // the start record itself, once round
      {"LLL", true, 2, "SALADS    ", 1, ScanEnd::NoneInDepartment, 1},
      {"LLL", false, 0, "SALADS    ", 1, ScanEnd::NoneInDepartment, 1},
      // A start record the scans never stop at (deleted) and a filter nothing matches.
      {"xLL", true, 2, "SALADS    ", 1, ScanEnd::DataUnavailable, 0},
      {"xLL", false, 0, "SALADS    ", 1, ScanEnd::DataUnavailable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "file " << c.plan << (c.forward ? " forward" : " backward") << " from " << c.from << ", filter " << c.filter);
    MenuFile file(c.plan);
    const vendix::ScanResult r = c.forward ? vendix::scan_forward(file.menu, c.from, c.filter, c.start_record)
                                           : vendix::scan_backward(file.menu, c.from, c.filter, c.start_record);
    const std::string label = std::string(c.plan) + (c.forward ? " up from " : " down from ") +
                              std::to_string(c.from) + " " + c.filter;
    EXPECT_EQ(r.end, c.end) << label;
    if (c.end == ScanEnd::Found) {
      EXPECT_EQ(r.record, c.record) << label;
    }
  }
}

}  // namespace
