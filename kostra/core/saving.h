#pragma once
// Saving a record from a screen while another terminal may be saving into the
// same file: the store checks under the file's lock, and the user is told
// what happened on row 25 whenever the save did not go exactly as the screen
// showed it.
#include <optional>

#include "console/console.h"
#include "store/numbering.h"
#include "store/record_file.h"

namespace kostra {

enum class SaveOutcome {
  Saved,      // the user's record is on the disk
  KeptOther,  // another terminal had changed the record; the user kept that change
  Failed,     // nothing was written; the user was told
};

// Saves `mine` over record n, which held `before` when the form read it.
// When another terminal changed the record meanwhile the user chooses: keep
// that change (nothing is written) or write this one over it.
SaveOutcome save_edited(console::Console& con, store::RecordFile& file, long n, const std::uint8_t* before,
                        const std::uint8_t* mine);
template <class Record>
SaveOutcome save_edited(console::Console& con, store::RecordFile& file, long n, const Record& before,
                        const Record& mine) {
  return save_edited(con, file, n, before.bytes.data(), mine.bytes.data());
}

// Saves a new item the form showed as number `shown`. When another terminal
// took that number meanwhile, the record goes to the lowest free number and
// the user is told which. The number saved under, or nothing when the write
// failed (the user was told).
std::optional<long> save_new(console::Console& con, store::RecordFile& file, store::ItemKind kind,
                             std::uint8_t* record, long shown);
template <class Record>
std::optional<long> save_new(console::Console& con, store::RecordFile& file, store::ItemKind kind, Record& record,
                             long shown) {
  return save_new(con, file, kind, record.bytes.data(), shown);
}

}  // namespace kostra
