#include "kostra/core/saving.h"

#include "kostra/core/notices.h"
#include "store/saving.h"

namespace kostra {

SaveOutcome save_edited(console::Console& con, store::RecordFile& file, long n, const std::uint8_t* before,
                        const std::uint8_t* mine) {
  bool changed_elsewhere = false;
  store::Status saved = store::save_over(file, n, before, mine, changed_elsewhere);
  if (saved.ok() && changed_elsewhere) {
    if (keep_other_change(con)) return SaveOutcome::KeptOther;
    saved = store::save_regardless(file, n, mine);
  }
  if (saved.ok()) return SaveOutcome::Saved;
  report_failed_write(con);
  return SaveOutcome::Failed;
}

std::optional<long> save_new(console::Console& con, store::RecordFile& file, store::ItemKind kind,
                             std::uint8_t* record, long shown) {
  long number = shown;
  if (!store::save_new_item(file, kind, record, number).ok()) {
    report_failed_write(con);
    return std::nullopt;
  }
  if (number != shown) report_saved_under_other_number(con, number, shown);
  return number;
}

}  // namespace kostra
