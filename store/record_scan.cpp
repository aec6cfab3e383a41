#include "store/record_scan.h"

#include <algorithm>
#include <utility>

namespace store {

ScanFile scan_file_of(const ItemFile& items, std::function<bool(int)> passes) {
  return {[items](int n) { return items.state(n); }, [items] { return static_cast<int>(items.end_of_data()); },
          std::move(passes)};
}

namespace {

using Limits = ScanLimits;

// One run of the scan: the record it stands on and its counters.
class Scan {
 public:
  Scan(const ScanFile& file, int from, std::optional<int> anchor, const Limits& limits)
      : file_(file), limits_(limits), n_(from), anchor_(anchor), filtered_(static_cast<bool>(file.passes)) {}

  ScanResult up();
  ScanResult down();

 private:
  bool every_step() const { return limits_.anchor_counted == Limits::AnchorCount::OnEveryStep; }
  int wrap_limit() const { return std::max(1, limits_.wraps); }
  // At least 2: after giving up, the scan counts the record it stands on
  // again as a first pass.
  int passes_up() const { return std::max(2, limits_.anchor_passes_up); }
  int passes_down() const { return std::max(2, limits_.anchor_passes_down); }
  bool on_anchor() const { return anchor_ == n_; }

  ScanResult end(ScanEnd how) const { return {how, n_, gave_up_, taken_}; }
  // The filter gives up where the scan stands. Empty when the scan goes on.
  std::optional<ScanResult> give_up(bool wraps_too);
  std::optional<ScanResult> reach_wrap_limit();
  // The filter refuses live record n_.
  bool refused() {
    if (!filtered_ || file_.passes(n_)) return false;
    if (limits_.adopts_anchor && (!anchor_ || (limits_.zero_anchor_is_none && *anchor_ == 0))) anchor_ = taken_ = n_;
    return true;
  }
  bool any_live() const;
  std::optional<int> last_live() const;

  const ScanFile& file_;
  const Limits& limits_;
  int n_;
  std::optional<int> anchor_;
  bool filtered_;
  int wraps_ = 0;
  int anchor_passes_ = 0;
  int gave_up_ = 0;
  std::optional<int> taken_;
};

std::optional<ScanResult> Scan::give_up(bool wraps_too) {
  if (limits_.after_giving_up == Limits::AfterGivingUp::EndsScan) return end(ScanEnd::NoneInDepartment);
  ++gave_up_;
  filtered_ = false;
  anchor_passes_ = 0;
  if (wraps_too) wraps_ = 0;
  return std::nullopt;
}

std::optional<ScanResult> Scan::reach_wrap_limit() {
  switch (limits_.at_wrap_limit) {
    case Limits::AtWrapLimit::NoRecord:
      break;
    case Limits::AtWrapLimit::GivesUpIfFiltered:
      if (filtered_) return give_up(true);
      break;
    case Limits::AtWrapLimit::GivesUpIfAnyLiveLeft:
      if (any_live()) return give_up(true);
      break;
  }
  return end(ScanEnd::NoRecord);
}

bool Scan::any_live() const {
  for (int k = 1;; ++k) {
    const SlotState s = file_.state(k);
    if (s == SlotState::Live) return true;
    if (s == SlotState::PastEnd) return false;
  }
}

std::optional<int> Scan::last_live() const {
  for (int k = file_.end_of_data() - 1; k >= 1; --k)
    if (file_.state(k) == SlotState::Live) return k;
  return std::nullopt;
}

ScanResult Scan::up() {
  for (;;) {
    if (every_step() && on_anchor() && ++anchor_passes_ >= passes_up()) {
      // Even with no filter the give-up counts: the wrap limit ends the scan.
      if (std::optional<ScanResult> r = give_up(false)) return *r;
      continue;
    }
    const SlotState s = file_.state(n_);
    if (n_ == 1 && s == SlotState::PastEnd) return end(ScanEnd::NoRecord);  // the file holds nothing
    if (s == SlotState::Deleted) {
      ++n_;
      continue;
    }
    if (wraps_ == wrap_limit()) {
      if (std::optional<ScanResult> r = reach_wrap_limit()) return *r;
      continue;
    }
    if (s == SlotState::PastEnd) {
      n_ = 1;
      ++wraps_;
      continue;
    }
    if (!every_step() && on_anchor() && ++anchor_passes_ >= passes_up()) {
      if (std::optional<ScanResult> r = give_up(false)) return *r;
      continue;
    }
    if (refused()) {
      ++n_;
      continue;
    }
    return end(ScanEnd::Found);
  }
}

ScanResult Scan::down() {
  // Going down, a scan counting every step counts its wraps as passes of the
  // anchor: with no filter, reaching the limit means nothing is there to show.
  auto passes_used_up = [this]() -> std::optional<ScanResult> {
    if (!filtered_) return end(ScanEnd::NoRecord);
    return give_up(false);
  };
  auto stepped_over = [this](SlotState s) {
    return s == SlotState::Deleted || (limits_.down_steps_over_all_not_live && s == SlotState::PastEnd);
  };
  for (;;) {
    if (every_step()) {
      if (on_anchor()) ++anchor_passes_;
      if (anchor_passes_ >= passes_down()) {
        if (std::optional<ScanResult> r = passes_used_up()) return *r;
        continue;
      }
    }
    if (n_ >= 1) {
      if (limits_.down_starts_below_end && n_ >= file_.end_of_data()) {
        n_ = file_.end_of_data() - 1;
        continue;
      }
      if (stepped_over(file_.state(n_))) {
        --n_;
        continue;
      }
    } else {
      // Below record 1: on from the end of the data.
      std::optional<int> target;
      if (limits_.wraps_to_last_live) {
        target = last_live();
        if (!target) {
          if (limits_.no_live_gives_up_filter && filtered_) {
            // Only a count: nothing is left to go on to.
            if (std::optional<ScanResult> r = give_up(false)) return *r;
          }
          return end(ScanEnd::NoRecord);
        }
        n_ = *target;
      } else {
        if (file_.state(1) == SlotState::PastEnd) return end(ScanEnd::NoRecord);  // the file holds nothing
        target = file_.end_of_data() - 1;
      }
      ++wraps_;
      if (every_step()) {
        ++anchor_passes_;
      } else if (wraps_ == wrap_limit()) {
        if (std::optional<ScanResult> r = reach_wrap_limit()) return *r;
        continue;
      }
      n_ = *target;
      if (stepped_over(file_.state(n_))) {
        --n_;
        continue;
      }
      if (every_step() && anchor_passes_ >= passes_down()) {
        if (std::optional<ScanResult> r = passes_used_up()) return *r;
        continue;
      }
    }
    if (!every_step() && on_anchor() && ++anchor_passes_ >= passes_down()) {
      if (std::optional<ScanResult> r = give_up(false)) return *r;
      continue;
    }
    if (refused()) {
      --n_;
      continue;
    }
    return end(ScanEnd::Found);
  }
}

}  // namespace

ScanResult scan_records(const ScanFile& file, int from, ScanDirection direction, std::optional<int> anchor,
                        const ScanLimits& limits) {
  Scan scan(file, from, anchor, limits);
  return direction == ScanDirection::Up ? scan.up() : scan.down();
}

}  // namespace store
