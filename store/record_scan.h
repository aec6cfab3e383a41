#pragma once
// Scrolling an item file one record at a time under a department filter:
// from a start record up or down, over deleted slots, round the ends of the
// file, to the next record the filter takes. Every screen that scrolls stops
// the scan by rules of its own (its ScanLimits); the scan reads and decides,
// nothing more. The beep, the filter's fall back to "ALL", the anchor and the
// drawing are the caller's, done after the result.
#include <functional>
#include <optional>

#include "store/numbering.h"

namespace store {

// Up: towards higher record numbers, wrapping past the end to record 1.
// Down: towards record 1, wrapping below it to the end of the data.
enum class ScanDirection { Up, Down };

// What the scan reads of the file.
struct ScanFile {
  std::function<SlotState(int)> state;  // of record n (below 1: past the end)
  std::function<int()> end_of_data;     // the first record past the end, from 1 upward
  // True when the filter takes live record n; empty when there is no filter
  // ("ALL").
  std::function<bool(int)> passes;
};

// The states of an item file; `passes` as above.
ScanFile scan_file_of(const ItemFile& items, std::function<bool(int)> passes = {});

// Where a scan stops. The anchor is the record on screen when the filter was
// chosen; standing on it again and again means no record of the department
// exists, and the filter gives up.
struct ScanLimits {
  enum class AnchorCount {
    OnRecordsOffered,  // on each record the filter is asked about
    // On every record number the scan stands on, deleted and past the end
    // ones too; going down, every wrap below record 1 counts as a pass too.
    OnEveryStep,
  };
  enum class AtWrapLimit {
    NoRecord,              // the file has nothing to show
    GivesUpIfFiltered,     // the filter gives up; with no filter: nothing to show
    GivesUpIfAnyLiveLeft,  // the filter gives up while a live record is left
  };
  enum class AfterGivingUp {
    EndsScan,             // the scan ends where it stands
    GoesOnWithoutFilter,  // the scan goes on from there as if with "ALL"
  };

  AnchorCount anchor_counted = AnchorCount::OnRecordsOffered;
  // The passes of the anchor that give the filter up, going up and going
  // down (at least 2).
  int anchor_passes_up = 2;
  int anchor_passes_down = 2;
  // Wraps past an end that end the scan (at least 1). Not used going down
  // when the wraps count as passes of the anchor (OnEveryStep).
  int wraps = 3;
  AtWrapLimit at_wrap_limit = AtWrapLimit::NoRecord;
  AfterGivingUp after_giving_up = AfterGivingUp::EndsScan;
  // Going down, every record that is not live is stepped over; otherwise
  // only deleted ones (a number past the end is then offered like a record).
  bool down_steps_over_all_not_live = false;
  // Going down, numbers from the end of the data upward are left out at once.
  bool down_starts_below_end = false;
  // Going down below record 1: on to the last live record (the wrap limit is
  // then reached standing on it); otherwise to the last record of the data.
  bool wraps_to_last_live = false;
  // With wraps_to_last_live and no live record at all: the filter, if any,
  // gives up before the scan ends with nothing to show.
  bool no_live_gives_up_filter = false;
  // With no anchor, the first record the filter refuses becomes the anchor.
  bool adopts_anchor = false;
  // An anchor of 0 is taken over as none is (it still stands on number 0).
  bool zero_anchor_is_none = false;
};

// The stop rules of each screen that scrolls.
//
// The ingredient browser: the second stand on the anchor, or the third wrap,
// gives the filter up; the wrap limit with no filter means no ingredient left.
inline constexpr ScanLimits browser_limits{.at_wrap_limit = ScanLimits::AtWrapLimit::GivesUpIfFiltered};
// The menu item picker over the inventory: every step counts, the anchor
// set by the first refused ingredient; the filter gives up and the scan
// goes on through every ingredient.
inline constexpr ScanLimits picker_limits{.anchor_counted = ScanLimits::AnchorCount::OnEveryStep,
                                          .anchor_passes_up = 3,
                                          .anchor_passes_down = 4,
                                          .wraps = 4,
                                          .at_wrap_limit = ScanLimits::AtWrapLimit::GivesUpIfAnyLiveLeft,
                                          .after_giving_up = ScanLimits::AfterGivingUp::GoesOnWithoutFilter,
                                          .down_steps_over_all_not_live = true,
                                          .wraps_to_last_live = true,
                                          .no_live_gives_up_filter = true,
                                          .adopts_anchor = true};
// The menu item picker over the batch recipes (no filter).
inline constexpr ScanLimits picker_recipe_limits{
    .wraps = 4, .down_steps_over_all_not_live = true, .wraps_to_last_live = true};
// The ingredient pointer of the recipe entry: as the picker, but the wrap
// limit going up means no ingredient, and going down the wrap is to the last
// record of the inventory.
inline constexpr ScanLimits pointer_limits{.anchor_counted = ScanLimits::AnchorCount::OnEveryStep,
                                           .anchor_passes_up = 3,
                                           .anchor_passes_down = 4,
                                           .wraps = 4,
                                           .after_giving_up = ScanLimits::AfterGivingUp::GoesOnWithoutFilter,
                                           .down_steps_over_all_not_live = true,
                                           .adopts_anchor = true,
                                           .zero_anchor_is_none = true};
// The recipe browser (no filter).
inline constexpr ScanLimits recipe_browser_limits{
    .down_steps_over_all_not_live = true, .down_starts_below_end = true, .wraps_to_last_live = true};
// The menu item browser: the filter gives up on the anchor's second stand, or
// at the third wrap while a live item is left.
inline constexpr ScanLimits menu_browser_limits{.at_wrap_limit = ScanLimits::AtWrapLimit::GivesUpIfAnyLiveLeft,
                                                .down_steps_over_all_not_live = true,
                                                .wraps_to_last_live = true};
// The sales-mix sheet: the anchor's second stand gives the filter up; the
// third wrap means MENU2.DTA holds no usable item.
inline constexpr ScanLimits sheet_limits{};

enum class ScanEnd {
  Found,             // record is the one to show
  NoneInDepartment,  // the filter gave up at record: the caller falls back to "ALL"
  NoRecord,          // nothing to show: no usable record in the file
};

struct ScanResult {
  ScanEnd end = ScanEnd::NoRecord;
  int record = 0;  // the record found, or where the scan stopped
  // Times the filter gave up on the way (AfterGivingUp::GoesOnWithoutFilter):
  // the caller beeps and falls back to "ALL" as many times.
  int filter_gave_up = 0;
  // The anchor the scan took (adopts_anchor), for the caller to keep.
  std::optional<int> anchor_taken;
};

// From record `from` in `direction`; `anchor` none matches no record. It
// ends whatever the file holds, under any limits.
ScanResult scan_records(const ScanFile& file, int from, ScanDirection direction, std::optional<int> anchor,
                        const ScanLimits& limits);

}  // namespace store
