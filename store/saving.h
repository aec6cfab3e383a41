#pragma once
// Saving records when another run (a second terminal, the sales-mix program)
// may be writing the same file. Both saves happen under the file's lock and
// check again, under it, what the disk holds, so no run's save is lost
// without a word.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/numbering.h"
#include "store/record_file.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

// Writes a new item record at slot `number` when that slot is still not
// live, else at the lowest slot that is not live; the record's self-number is
// set to the slot it goes to, and `number` goes out as that slot. Fails with
// ENOSPC, writing nothing, when every slot up to the highest number is live.
Status save_new_item(RecordFile& file, ItemKind kind, std::uint8_t* record, long& number);

// Writes record n when the disk still holds the bytes `read_before` (what
// this run read when it began to edit the record). When another run has
// changed it meanwhile, nothing is written and `changed_elsewhere` is set.
// `on_disk`, when given, receives the record as the disk held it under the
// lock (record_length bytes): what the write replaced, or the other run's
// change.
Status save_over(RecordFile& file, long n, const std::uint8_t* read_before, const std::uint8_t* data,
                 bool& changed_elsewhere, std::uint8_t* on_disk = nullptr);

// The fields of a record as the forms change them, each named as the
// question about another terminal's change names it. A field may take
// several byte ranges: a cost and its cost date are one field (the date
// tells when that cost was set), and so are a recipe's or a menu item's
// lines with their quantities.
struct ByteRange {
  std::size_t offset, length;
};
struct RecordField {
  std::string_view name;
  std::vector<ByteRange> ranges;
};
struct RecordFields {
  ByteRange self_number;            // a record deleted meanwhile holds another number here
  std::vector<RecordField> fields;  // every byte of the record but the self-number
};
const RecordFields& fields_of(const Ingredient&);
const RecordFields& fields_of(const Recipe&);
const RecordFields& fields_of(const MenuItem&);

// How the record `to` differs from `from`, field by field.
struct ChangedFields {
  bool deleted = false;                 // `to` no longer holds `from`'s self-number
  std::vector<std::string_view> names;  // the fields that differ, in the order of RecordFields
  std::size_t of = 0;                   // the record's fields
  bool any() const { return deleted || !names.empty(); }
};
ChangedFields changed_fields(const RecordFields& fields, const std::uint8_t* from, const std::uint8_t* to);

// `mine` (a form's record, read as `read_before`) merged over `now` (the
// record as the disk holds it): the fields the form changed from mine, every
// other field from now. A record deleted meanwhile (another self-number) is
// `mine` whole: writing it brings the record back as the form shows it.
std::vector<std::uint8_t> merge_mine_over(const RecordFields& fields, std::size_t length,
                                          const std::uint8_t* read_before, const std::uint8_t* mine,
                                          const std::uint8_t* now);

// "Write mine" after another run changed record n: under the file's lock,
// when the disk still holds `seen` (the record whose change the user was
// shown), writes merge_mine_over(...) of it; `written` receives what was
// written. When the record changed again since, nothing is written,
// `changed_again` is set and `seen` becomes the record as it is now, to ask
// the user again.
Status save_mine_over(RecordFile& file, long n, const RecordFields& fields, const std::uint8_t* read_before,
                      const std::uint8_t* mine, std::vector<std::uint8_t>& seen, bool& changed_again,
                      std::vector<std::uint8_t>& written);

// Writes record n whatever the disk holds now, under the file's lock.
Status save_regardless(RecordFile& file, long n, const std::uint8_t* data);

// Marks menu item n deleted as it stands on the disk now, under the lock.
Status delete_menu_item(RecordFile& menu, long n);

// Gives department k (1-6) of a department file (record 1) a new name: the
// record is read and written under the file's lock, so two terminals
// renaming departments at once keep both names.
template <class Departments>
Status rename_department(RecordFile& file, int k, std::string_view name) {
  FileLock lock(file);
  if (!lock.held()) return lock.status();
  Departments departments;
  if (Status s = file.read(1, departments.bytes.data()); !s.ok()) return s;
  departments.set_name(k, name);
  return file.write_record(1, departments);
}

template <class Record>
Status save_new_item(RecordFile& file, ItemKind kind, Record& record, long& number) {
  return save_new_item(file, kind, record.bytes.data(), number);
}
template <class Record>
Status save_over(RecordFile& file, long n, const Record& read_before, const Record& record, bool& changed_elsewhere) {
  return save_over(file, n, read_before.bytes.data(), record.bytes.data(), changed_elsewhere);
}

}  // namespace store
