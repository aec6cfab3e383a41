// The one record scan behind every screen that scrolls an item file: which
// record it stops at under each screen's limits, why it finds none, and that
// it ends whatever the file holds.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "store/record_scan.h"
#include "store/records.h"
#include "tests/support/data_folder.h"

namespace {

using store::ScanDirection;
using store::ScanEnd;
using store::ScanLimits;
using testing_support::DataFolder;

constexpr ScanDirection up = ScanDirection::Up;
constexpr ScanDirection down = ScanDirection::Down;
constexpr const char* grill = "GRILL     ";
constexpr const char* drinks = "DRINKS    ";

// MENU2.DTA from a plan, one letter a record: "L" or "G" live in GRILL, "D"
// live in DRINKS, "x" deleted, "?" a foreign self-number (past the end,
// whatever follows).
struct MenuFile {
  DataFolder folder;
  store::RecordFile menu{store::MenuItem::length};

  explicit MenuFile(const std::string& plan) {
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      store::MenuItem m = testing_support::make_menu_item(n, "ITEM", {}, 1, 0, 0, plan[i] == 'D' ? "DRINKS" : "GRILL");
      if (plan[i] == 'x') m.set_number(999);
      if (plan[i] == '?') m.set_number(500);
      folder.put("MENU2.DTA", n, m);
    }
    EXPECT_TRUE(menu.open(folder.file("MENU2.DTA")).ok());
  }

  // The file under a department filter ("ALL": none).
  store::ScanFile scanned(const std::string& filter) const {
    std::function<bool(int)> passes;
    if (filter != "ALL") {
      passes = [this, filter](int n) { return menu.read_record<store::MenuItem>(n).dept() == filter; };
    }
    return store::scan_file_of(store::menu_items_of(menu), std::move(passes));
  }
};

struct Row {
  const char* plan;
  const char* filter;
  int from;
  ScanDirection direction;
  std::optional<int> anchor;
  const char* limits_name;
  const ScanLimits& limits;
  ScanEnd end;
  int record;  // found, or where the scan stopped
  int filter_gave_up = 0;
  std::optional<int> anchor_taken = std::nullopt;
};

#define LIMITS(name) #name, store::name

const Row rows[] = {
    // The sales-mix sheet. A start record of 0 names no record.
    {"LLL", "ALL", 2, up, 0, LIMITS(sheet_limits), ScanEnd::Found, 2},
    {"LLL", "ALL", 4, up, 0, LIMITS(sheet_limits), ScanEnd::Found, 1},    // past the end: wraps to 1
    {"LxL", "ALL", 2, up, 0, LIMITS(sheet_limits), ScanEnd::Found, 3},    // deleted records are stepped over
    {"LLL", "ALL", 0, down, 0, LIMITS(sheet_limits), ScanEnd::Found, 3},  // below 1: the last live item
    {"LLx", "ALL", 0, down, 0, LIMITS(sheet_limits), ScanEnd::Found, 2},  // ... stepping back over deleted ones
    {"", "ALL", 2, up, 0, LIMITS(sheet_limits), ScanEnd::NoRecord, 1},    // empty file
    {"", "ALL", 0, down, 0, LIMITS(sheet_limits), ScanEnd::NoRecord, 0},
    {"xxx", "ALL", 2, up, 0, LIMITS(sheet_limits), ScanEnd::NoRecord, 4},  // every item deleted
    {"xxx", "ALL", 0, down, 0, LIMITS(sheet_limits), ScanEnd::NoRecord, 0},
    {"xxx", "ALL", 2, down, 0, LIMITS(sheet_limits), ScanEnd::NoRecord, 0},
    {"LDL", grill, 2, up, 1, LIMITS(sheet_limits), ScanEnd::Found, 3},
    {"LDL", grill, 2, down, 3, LIMITS(sheet_limits), ScanEnd::Found, 1},
    {"DLL", drinks, 2, up, 1, LIMITS(sheet_limits), ScanEnd::Found, 1},  // the start record itself, once round
    {"LLL", "SALADS    ", 2, up, 1, LIMITS(sheet_limits), ScanEnd::NoneInDepartment, 1},
    {"LLL", "SALADS    ", 0, down, 1, LIMITS(sheet_limits), ScanEnd::NoneInDepartment, 1},
    // A start record the scans never stop at (deleted) and a filter nothing
    // matches: the third wrap ends them.
    {"xLL", "SALADS    ", 2, up, 1, LIMITS(sheet_limits), ScanEnd::NoRecord, 2},
    {"xLL", "SALADS    ", 0, down, 1, LIMITS(sheet_limits), ScanEnd::NoRecord, 0},

    // The ingredient browser. Department 3 chosen on record 3, then up:
    // the next record of the department, wrapping past the end.
    {"DGGGG", drinks, 4, up, 3, LIMITS(browser_limits), ScanEnd::Found, 1},
    // A full circle with nothing of the department: the anchor's second stand.
    {"GGG", drinks, 3, up, 2, LIMITS(browser_limits), ScanEnd::NoneInDepartment, 2},
    // The anchor deleted since: the third wrap gives the filter up ...
    {"GxG", drinks, 2, up, 2, LIMITS(browser_limits), ScanEnd::NoneInDepartment, 1},
    // ... and with every ingredient deleted too, for the caller to fall back
    // to "ALL" and find none.
    {"xx", drinks, 1, up, 2, LIMITS(browser_limits), ScanEnd::NoneInDepartment, 3},
    {"xx", "ALL", 3, up, 2, LIMITS(browser_limits), ScanEnd::NoRecord, 3},
    {"xx", drinks, 1, down, 2, LIMITS(browser_limits), ScanEnd::NoneInDepartment, 0},
    {"xx", "ALL", 0, down, 2, LIMITS(browser_limits), ScanEnd::NoRecord, 0},
    // Record 1 deleted: below it the scan goes on from the last record.
    {"xGG", "ALL", 0, down, std::nullopt, LIMITS(browser_limits), ScanEnd::Found, 3},
    // Going down it steps over deleted records only: a foreign self-number
    // is offered like a record.
    {"G?G", "ALL", 2, down, std::nullopt, LIMITS(browser_limits), ScanEnd::Found, 2},

    // The picker. With no anchor, the first ingredient refused becomes it.
    {"GDG", drinks, 1, up, std::nullopt, LIMITS(picker_limits), ScanEnd::Found, 2, 0, 1},
    // An anchor of 0 is an anchor: nothing is taken.
    {"GDG", drinks, 1, up, 0, LIMITS(picker_limits), ScanEnd::Found, 2},
    // Nothing passes: the third stand on the anchor gives the filter up and
    // the scan goes on to the ingredient it stands on.
    {"GG", drinks, 2, up, std::nullopt, LIMITS(picker_limits), ScanEnd::Found, 2, 1, 2},
    // An anchor beyond the data: the fourth wrap gives the filter up while a
    // live ingredient is left ...
    {"GG", drinks, 1, up, 9, LIMITS(picker_limits), ScanEnd::Found, 1, 1},
    // ... and with none left the scan ends with nothing to show.
    {"xx", drinks, 1, up, std::nullopt, LIMITS(picker_limits), ScanEnd::NoRecord, 3},
    // Going down every wrap counts as a pass of the anchor: four give up.
    {"GG", drinks, 1, down, std::nullopt, LIMITS(picker_limits), ScanEnd::Found, 1, 1, 1},
    // No live ingredient at all: the filter gives up before the scan ends.
    {"xx", drinks, 1, down, std::nullopt, LIMITS(picker_limits), ScanEnd::NoRecord, 0, 1},
    {"xx", "ALL", 1, down, std::nullopt, LIMITS(picker_limits), ScanEnd::NoRecord, 0},
    {"xxx", "ALL", 1, up, std::nullopt, LIMITS(picker_recipe_limits), ScanEnd::NoRecord, 4},
    {"G?G", "ALL", 3, down, std::nullopt, LIMITS(picker_recipe_limits), ScanEnd::Found, 3},

    // The ingredient pointer: the anchor is the record shown before the
    // scroll. Three stands on it give the filter up; the scroll goes on.
    {"GGG", drinks, 3, up, 2, LIMITS(pointer_limits), ScanEnd::Found, 2, 1},
    // An anchor the scroll never stands on: the fourth wrap means no
    // ingredient, live ones or not.
    {"GG", drinks, 1, up, 9, LIMITS(pointer_limits), ScanEnd::NoRecord, 1},
    // Its anchor 0 is none: the first ingredient refused is taken.
    {"GDG", drinks, 1, up, 0, LIMITS(pointer_limits), ScanEnd::Found, 2, 0, 1},
    // Every ingredient deleted: the wraps count as passes; with no filter
    // the fourth ends the scroll, with one the filter gives up first.
    {"xx", "ALL", 1, down, 2, LIMITS(pointer_limits), ScanEnd::NoRecord, 1},
    {"xx", drinks, 1, down, 2, LIMITS(pointer_limits), ScanEnd::NoRecord, 1, 1},
    // A number past the end is never offered.
    {"G?G", "ALL", 2, down, 3, LIMITS(pointer_limits), ScanEnd::Found, 1},

    // The recipe browser: records 1, 3 and 5 live, 2 and 4 deleted. Up
    // from 3 shows 5, up from 5 wraps to 1, down from 1 wraps to 5, down
    // from 5 shows 3 (the browser steps the number before the scan).
    {"GxGxG", "ALL", 4, up, std::nullopt, LIMITS(recipe_browser_limits), ScanEnd::Found, 5},
    {"GxGxG", "ALL", 6, up, std::nullopt, LIMITS(recipe_browser_limits), ScanEnd::Found, 1},
    {"GxGxG", "ALL", 0, down, std::nullopt, LIMITS(recipe_browser_limits), ScanEnd::Found, 5},
    {"GxGxG", "ALL", 4, down, std::nullopt, LIMITS(recipe_browser_limits), ScanEnd::Found, 3},
    // Every recipe deleted: three wraps, then none.
    {"xxx", "ALL", 1, up, std::nullopt, LIMITS(recipe_browser_limits), ScanEnd::NoRecord, 4},
    {"xxx", "ALL", 2, down, std::nullopt, LIMITS(recipe_browser_limits), ScanEnd::NoRecord, 0},
    // Going down it starts below the end of the data.
    {"G?G", "ALL", 3, down, std::nullopt, LIMITS(recipe_browser_limits), ScanEnd::Found, 1},

    // The menu item browser: items 1, 2, 3 live, item 2 shown, down twice
    // shows item 1, then wraps to item 3.
    {"GGG", "ALL", 1, down, std::nullopt, LIMITS(menu_browser_limits), ScanEnd::Found, 1},
    {"GGG", "ALL", 0, down, std::nullopt, LIMITS(menu_browser_limits), ScanEnd::Found, 3},
    {"GGG", drinks, 3, up, 2, LIMITS(menu_browser_limits), ScanEnd::NoneInDepartment, 2},
    // An anchor deleted since: the third wrap gives up while an item is left,
    // going down standing on the last live item.
    {"GxG", drinks, 2, up, 2, LIMITS(menu_browser_limits), ScanEnd::NoneInDepartment, 1},
    {"GxG", drinks, 1, down, 2, LIMITS(menu_browser_limits), ScanEnd::NoneInDepartment, 3},
    // Every item deleted: nothing to show, and no filter to give up.
    {"xx", drinks, 1, up, 2, LIMITS(menu_browser_limits), ScanEnd::NoRecord, 3},
    {"xx", drinks, 1, down, 2, LIMITS(menu_browser_limits), ScanEnd::NoRecord, 0},
};

std::string describe(const Row& r) {
  return std::string("[") + r.plan + "] " + r.filter + (r.direction == up ? " up from " : " down from ") +
         std::to_string(r.from) + " anchor " + (r.anchor ? std::to_string(*r.anchor) : "none") + " " + r.limits_name;
}

TEST(RecordScan, StopsWhereEachScreenStops) {
  for (const Row& r : rows) {
    SCOPED_TRACE(describe(r));
    MenuFile file(r.plan);
    const store::ScanResult got = store::scan_records(file.scanned(r.filter), r.from, r.direction, r.anchor, r.limits);
    EXPECT_EQ(got.end, r.end);
    EXPECT_EQ(got.record, r.record);
    EXPECT_EQ(got.filter_gave_up, r.filter_gave_up);
    EXPECT_EQ(got.anchor_taken, r.anchor_taken);
  }
}

// Every small file, every screen's limits, filter, start and anchor: the scan
// ends, and a record it shows is one the file holds (live, or for the scans
// that step over deleted records only, not deleted), of the department unless
// the filter gave up.
TEST(RecordScan, EndsOnEveryLayout) {
  // Limits no screen uses, at the edges of what the scan takes.
  constexpr ScanLimits lowest_counts{.anchor_counted = ScanLimits::AnchorCount::OnEveryStep,
                                     .anchor_passes_up = 0,
                                     .anchor_passes_down = 0,
                                     .wraps = 0,
                                     .after_giving_up = ScanLimits::AfterGivingUp::GoesOnWithoutFilter};
  constexpr ScanLimits going_on_after_one_pass{.anchor_passes_up = 1,
                                               .anchor_passes_down = 1,
                                               .at_wrap_limit = ScanLimits::AtWrapLimit::GivesUpIfAnyLiveLeft,
                                               .after_giving_up = ScanLimits::AfterGivingUp::GoesOnWithoutFilter};
  const std::pair<const char*, const ScanLimits*> all_limits[] = {
      {"lowest counts", &lowest_counts},
      {"going on after one pass", &going_on_after_one_pass},
      {"browser", &store::browser_limits},
      {"picker", &store::picker_limits},
      {"picker recipes", &store::picker_recipe_limits},
      {"pointer", &store::pointer_limits},
      {"recipe browser", &store::recipe_browser_limits},
      {"menu browser", &store::menu_browser_limits},
      {"sheet", &store::sheet_limits},
  };
  const char kinds[] = {'G', 'D', 'x', '?'};
  for (int length = 0; length <= 4; ++length) {
    int layouts = 1;
    for (int i = 0; i < length; ++i) layouts *= 4;
    for (int code = 0; code < layouts; ++code) {
      std::string plan;
      for (int i = 0, c = code; i < length; ++i, c /= 4) plan += kinds[c % 4];
      long reads = 0;
      auto slot = [&plan, &reads](int n) {
        if (++reads > 100000) throw std::runtime_error("the scan does not end");
        if (n < 1 || n > static_cast<int>(plan.size())) return '\0';
        return plan[static_cast<std::size_t>(n - 1)];
      };
      auto state = [&slot](int n) {
        const char c = slot(n);
        if (c == 'x') return store::SlotState::Deleted;
        return c == 'G' || c == 'D' ? store::SlotState::Live : store::SlotState::PastEnd;
      };
      auto end_of_data = [&state] {
        int n = 1;
        while (state(n) != store::SlotState::PastEnd) ++n;
        return n;
      };
      for (const char filter : {'A', 'D', 'S'}) {  // "ALL", DRINKS, a department with no item
        store::ScanFile file{state, end_of_data, {}};
        if (filter != 'A') file.passes = [&slot, filter](int n) { return slot(n) == filter; };
        for (const auto& [name, limits] : all_limits)
          for (const ScanDirection direction : {up, down})
            for (int from = -1; from <= length + 2; ++from)
              for (int a = -2; a <= length + 2; ++a) {
                const std::optional<int> anchor = a == -2 ? std::nullopt : std::optional<int>(a);
                SCOPED_TRACE(std::string("[") + plan + "] filter " + filter + " " + name +
                             (direction == up ? " up from " : " down from ") + std::to_string(from) + " anchor " +
                             std::to_string(a));
                reads = 0;
                store::ScanResult got;
                ASSERT_NO_THROW(got = store::scan_records(file, from, direction, anchor, *limits));
                if (got.end != ScanEnd::Found) continue;
                const char shown = slot(got.record);
                if (direction == up || limits->down_steps_over_all_not_live) {
                  EXPECT_TRUE(shown == 'G' || shown == 'D');
                } else {
                  EXPECT_NE(shown, 'x');
                }
                if (filter != 'A' && got.filter_gave_up == 0) {
                  EXPECT_EQ(shown, filter);
                }
              }
      }
    }
  }
}

}  // namespace
