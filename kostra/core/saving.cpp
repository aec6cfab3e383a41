/*
 * Saves a recipe, menu item or other record while other terminals may write the same files, and
 * tells the user on row 25 when the save did not go as shown. A form calls gone_at_start when it
 * reads a record and keeps the result. Before saving, named_by_recipe or named_by_menu_item turns
 * that into NamedRecords: the files to lock and a check for named records deleted since.
 * save_edited and save_new run the store's write inside with_named_records, so the check and the
 * write happen under the same locks.
 */
#include "kostra/core/saving.h"

#include <deque>

#include "kostra/core/notices.h"
#include "store/records.h"
#include "store/saving.h"

namespace kostra {
namespace {

// Runs `save` under the locks of the named files unless a named record is
// gone; the user is told of that once the locks are given back. False when
// a named record was gone and nothing was written.
bool with_named_records(console::Console& con, const NamedRecords& named, const std::function<void()>& save) {
  std::optional<std::string> gone;
  {
    // A deque never moves its elements as it grows, so each lock stays where it was built; all of
    // them are held until this block closes.
    std::deque<store::FileLock> locks;
    for (store::RecordFile* f : named.files) locks.emplace_back(*f);
    // A default NamedRecords has no check, so the save always runs.
    if (named.first_gone) gone = named.first_gone();
    if (!gone) save();
  }
  // Drawn only after the locks are released, so other terminals are not held up while this notice
  // is on the screen.
  if (gone) report_named_record_deleted(con, *gone);
  return !gone;
}

using Reference = std::pair<bool, long>;  // (names a recipe, record number)

bool live(const store::DataFiles& files, const Reference& r) {
  return r.first ? store::recipes_of(files.rcp).is_live(r.second) : store::ingredients_of(files.inv).is_live(r.second);
}

std::vector<Reference> references_of(const store::Recipe& r) {
  std::vector<Reference> out;
  // Recipe lines are numbered from 1, and each line names an ingredient.
  for (int k = 1; k <= store::recipe_line_count(r); ++k) out.emplace_back(false, r.line_item(k));
  return out;
}

std::vector<Reference> references_of(const store::MenuItem& m) {
  std::vector<Reference> out;
  for (int k = 1; k <= store::menu_line_count(m); ++k) {
    // Only ingredient and recipe lines name records; a line of any other kind adds nothing.
    const store::LineRef ref = store::decode_line_ref(m.line_item(k));
    if (ref.kind == store::LineRefKind::Ingredient) out.emplace_back(false, ref.record);
    if (ref.kind == store::LineRefKind::Recipe) out.emplace_back(true, ref.record);
  }
  return out;
}

template <class Record>
GoneAtStart gone_in(const store::DataFiles& files, const Record& as_read) {
  GoneAtStart gone;
  for (const Reference& r : references_of(as_read))
    if (!live(files, r)) gone.references.insert(r);
  return gone;
}

template <class Record>
NamedRecords named_by(store::DataFiles& files, std::vector<store::RecordFile*> locked, const Record& to_save,
                      const GoneAtStart& gone) {
  // `files` is captured by reference and must outlive the result. The lines are read from
  // `to_save` now and `gone` is copied. Example: gone holds ingredient 5 and the form names 5 and
  // 7, both dead: 5 is skipped and the check returns "INGREDIENT 7".
  return {std::move(locked), [&files, wanted = references_of(to_save), gone]() -> std::optional<std::string> {
            for (const Reference& r : wanted)
              if (!gone.references.count(r) && !live(files, r))
                return (r.first ? "RECIPE " : "INGREDIENT ") + std::to_string(r.second);
            return std::nullopt;
          }};
}

}  // namespace

GoneAtStart gone_at_start(const store::DataFiles& files, const store::Recipe& as_read) {
  return gone_in(files, as_read);
}
GoneAtStart gone_at_start(const store::DataFiles& files, const store::MenuItem& as_read) {
  return gone_in(files, as_read);
}

NamedRecords named_by_recipe(store::DataFiles& files, const store::Recipe& to_save, const GoneAtStart& gone) {
  // Recipes name only ingredients, so only the inventory file is locked.
  return named_by(files, {&files.inv}, to_save, gone);
}

NamedRecords named_by_menu_item(store::DataFiles& files, const store::MenuItem& to_save, const GoneAtStart& gone) {
  // Inventory before recipes, the order in which an ingredient deletion takes its locks.
  return named_by(files, {&files.inv, &files.rcp}, to_save, gone);
}

SaveOutcome save_edited(console::Console& con, store::RecordFile& file, long n, const store::RecordFields& fields,
                        const std::uint8_t* before, const std::uint8_t* mine, const NamedRecords& named,
                        SavedBytes* saved) {
  const std::size_t length = file.record_length();
  bool changed_elsewhere = false;
  std::vector<std::uint8_t> on_disk(length);
  store::Status status;
  // `status` is set only when the named records were all live and the save ran.
  if (!with_named_records(con, named,
                          [&] { status = store::save_over(file, n, before, mine, changed_elsewhere, on_disk.data()); }))
    return SaveOutcome::Failed;
  // Starts as the form's bytes and is passed to each retry; it is what `saved` reports as written.
  std::vector<std::uint8_t> written(mine, mine + length);
  // Another terminal's change: asked about, and asked again when it changes
  // once more while the question is on the screen.
  while (status.ok() && changed_elsewhere) {
    // The fields are compared between the form's original bytes and the record as the disk now
    // holds it.
    if (keep_other_change(con, store::changed_fields(fields, before, on_disk.data()))) return SaveOutcome::KeptOther;
    if (!with_named_records(con, named, [&] {
          status = store::save_mine_over(file, n, fields, before, mine, on_disk, changed_elsewhere, written);
        }))
      return SaveOutcome::Failed;
  }
  if (!status.ok()) {
    report_failed_write(con);
    return SaveOutcome::Failed;
  }
  // `on_disk` holds the record the write replaced, after the first write or after the last retry.
  if (saved != nullptr) *saved = {std::move(on_disk), std::move(written)};
  return SaveOutcome::Saved;
}

std::optional<long> save_new(console::Console& con, store::RecordFile& file, store::ItemKind kind, std::uint8_t* record,
                             long shown, const NamedRecords& named) {
  long number = shown;
  store::Status saved;
  // `number` is passed by reference; the store may move the record to another free number.
  if (!with_named_records(con, named, [&] { saved = store::save_new_item(file, kind, record, number); }))
    return std::nullopt;
  if (!saved.ok()) {
    report_failed_write(con);
    return std::nullopt;
  }
  // Example: the form showed 12 and another terminal took it, so the record went to 15 and the
  // user is told 15, not 12.
  if (number != shown) report_saved_under_other_number(con, number, shown);
  return number;
}

}  // namespace kostra
