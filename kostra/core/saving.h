#pragma once
// Saving a record from a screen while another terminal may be saving into the
// same file: the store checks under the file's lock, and the user is told
// what happened on row 25 whenever the save did not go exactly as the screen
// showed it.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "store/data_files.h"
#include "store/numbering.h"
#include "store/record_file.h"
#include "store/saving.h"

namespace kostra {

enum class SaveOutcome {
  Saved,      // the user's record is on the disk
  KeptOther,  // another terminal had changed the record; the user kept that change
  Failed,     // nothing was written; the user was told
};

// The records a recipe or menu item names in other files. Another terminal
// may delete one of them while the form is open; the save then writes
// nothing. The check runs under the locks of those files, taken before the
// lock of the file saved into and in the order of DataFiles, the locks a
// deletion takes for its where-used check: so either the deletion sees this
// save, or this save sees the deletion.
struct NamedRecords {
  std::vector<store::RecordFile*> files;
  // The first named record that is no longer live ("INGREDIENT 5"), if any.
  std::function<std::optional<std::string>()> first_gone;
};

// The records a form's record named that were not live when the form read
// it (damaged data): a save does not ask about them again. Empty for a new
// record.
struct GoneAtStart {
  std::set<std::pair<bool, long>> references;  // (names a recipe, record number)
};
GoneAtStart gone_at_start(const store::DataFiles& files, const store::Recipe& as_read);
GoneAtStart gone_at_start(const store::DataFiles& files, const store::MenuItem& as_read);

// What a recipe names: its ingredients.
NamedRecords named_by_recipe(store::DataFiles& files, const store::Recipe& to_save, const GoneAtStart& gone);
// What a menu item names: ingredients and recipes.
NamedRecords named_by_menu_item(store::DataFiles& files, const store::MenuItem& to_save, const GoneAtStart& gone);

// What a save of an edited record did on the disk.
struct SavedBytes {
  std::vector<std::uint8_t> replaced;  // the record as the disk held it just before the write
  std::vector<std::uint8_t> written;   // the record written
};

// Saves `mine` over record n, which held `before` when the form read it.
// When another terminal changed the record meanwhile the user is told which
// fields it changed and chooses: keep that change (nothing is written) or
// write this one: the fields this form changed go over the record as the
// disk holds it now, the other terminal's fields stay. `saved`, when given,
// receives what a save replaced and wrote.
SaveOutcome save_edited(console::Console& con, store::RecordFile& file, long n, const store::RecordFields& fields,
                        const std::uint8_t* before, const std::uint8_t* mine, const NamedRecords& named = {},
                        SavedBytes* saved = nullptr);
template <class Record>
SaveOutcome save_edited(console::Console& con, store::RecordFile& file, long n, const Record& before,
                        const Record& mine, const NamedRecords& named = {}, SavedBytes* saved = nullptr) {
  return save_edited(con, file, n, store::fields_of(mine), before.bytes.data(), mine.bytes.data(), named, saved);
}

// Saves a new item the form showed as number `shown`. When another terminal
// took that number meanwhile, the record goes to the lowest free number and
// the user is told which. The number saved under, or nothing when the write
// failed (the user was told).
std::optional<long> save_new(console::Console& con, store::RecordFile& file, store::ItemKind kind, std::uint8_t* record,
                             long shown, const NamedRecords& named = {});
template <class Record>
std::optional<long> save_new(console::Console& con, store::RecordFile& file, store::ItemKind kind, Record& record,
                             long shown, const NamedRecords& named = {}) {
  return save_new(con, file, kind, record.bytes.data(), shown, named);
}

}  // namespace kostra
