/*
 * Walks the menu item slots one record at a time, up or down, skipping deleted slots and wrapping
 * past either end of the file, until an item passes the department filter. A pass counter on the
 * start record and a cap on wrap-arounds make each walk end. Both scans check the counter before
 * the filter, so a start record that passes the filter is found on its first arrival.
 */
#include "vendix/menu_scan.h"

#include "store/numbering.h"
#include "store/records.h"

namespace vendix {
namespace {

constexpr int wrap_limit = 3;

// Counts the arrivals at the start record; the second means no item of the
// department exists.
struct PassCounter {
  // Counts only arrivals at this record: the && skips the increment for every other record.
  int start_record;
  int passes = 0;
  bool second_arrival(int p) { return p == start_record && ++passes == 2; }
};

}  // namespace

// "ALL" takes any department; any other filter must equal the department exactly.
bool filter_passes(std::string_view filter, std::string_view dept) { return filter == "ALL" || filter == dept; }

ScanResult scan_forward(const store::RecordFile& menu, int from, std::string_view filter, int start_record) {
  const store::ItemFile items = store::menu_items_of(menu);
  PassCounter counter{start_record};
  int wraps = 0;
  int p = from;
  for (;;) {
    const store::SlotState state = items.state(p);
    // Record 1 already past the end means the file holds no slots at all.
    if (p == 1 && state == store::SlotState::PastEnd) return {ScanEnd::DataUnavailable};
    if (state == store::SlotState::Deleted) {
      ++p;
      continue;
    }
    // Checked only on a live or past-end slot, so the forward walk wraps three times at most.
    if (wraps == wrap_limit) return {ScanEnd::DataUnavailable};
    if (state == store::SlotState::PastEnd) {
      p = 1;
      ++wraps;
      continue;
    }
    if (counter.second_arrival(p)) return {ScanEnd::NoneInDepartment, p};
    if (filter_passes(filter, menu.read_record<store::MenuItem>(p).dept())) return {ScanEnd::Found, p};
    ++p;
  }
}

ScanResult scan_backward(const store::RecordFile& menu, int from, std::string_view filter, int start_record) {
  const store::ItemFile items = store::menu_items_of(menu);
  PassCounter counter{start_record};
  int wraps = 0;
  int p = from;
  for (;;) {
    while (p >= 1 && items.state(p) == store::SlotState::Deleted) --p;
    if (p < 1) {
      // Go on from the last live item of the file.
      if (items.state(1) == store::SlotState::PastEnd) return {ScanEnd::DataUnavailable};
      // Incremented before the test, so the backward walk gives up on its third pass below record
      // 1, after two wraps.
      if (++wraps == wrap_limit) return {ScanEnd::DataUnavailable};
      // The slot just before end_of_data; if it is deleted, the loop above steps down past it.
      p = static_cast<int>(items.end_of_data()) - 1;
      continue;
    }
    if (counter.second_arrival(p)) return {ScanEnd::NoneInDepartment, p};
    if (filter_passes(filter, menu.read_record<store::MenuItem>(p).dept())) return {ScanEnd::Found, p};
    --p;
  }
}

}  // namespace vendix
