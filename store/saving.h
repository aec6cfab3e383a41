#pragma once
// Saving records when another run (a second terminal, the sales-mix program)
// may be writing the same file. Both saves happen under the file's lock and
// check again, under it, what the disk holds, so no run's save is lost
// without a word.
#include <cstdint>
#include <string_view>

#include "store/numbering.h"
#include "store/record_file.h"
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
Status save_over(RecordFile& file, long n, const std::uint8_t* read_before, const std::uint8_t* data,
                 bool& changed_elsewhere);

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
