#include "store/saving.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "store/records.h"

namespace store {

Status save_new_item(RecordFile& file, ItemKind kind, std::uint8_t* record, long& number) {
  FileLock lock(file);
  if (!lock.held()) return lock.status();
  ItemFile items{file, kind};
  try {
    long slot = number;
    if (slot < 1 || slot > items.highest_number() || items.is_live(slot)) slot = items.first_free();
    if (slot > items.highest_number()) return Status::failure(ENOSPC, file.host_path());
    const std::int16_t self = items.expected_number(slot);
    const std::size_t at = items.self_number_offset();
    record[at] = static_cast<std::uint8_t>(self & 0xFF);
    record[at + 1] = static_cast<std::uint8_t>((self >> 8) & 0xFF);
    if (Status s = file.write(slot, record); !s.ok()) return s;
    number = slot;
    return {};
  } catch (const ReadFailure& failure) {
    return failure.status();
  }
}

Status save_over(RecordFile& file, long n, const std::uint8_t* read_before, const std::uint8_t* data,
                 bool& changed_elsewhere) {
  changed_elsewhere = false;
  FileLock lock(file);
  if (!lock.held()) return lock.status();
  std::vector<std::uint8_t> now(file.record_length());
  if (Status s = file.read(n, now.data()); !s.ok()) return s;
  if (std::memcmp(now.data(), read_before, now.size()) != 0) {
    changed_elsewhere = true;
    return {};
  }
  return file.write(n, data);
}

Status delete_menu_item(RecordFile& menu, long n) {
  FileLock lock(menu);
  if (!lock.held()) return lock.status();
  MenuItem item;
  if (Status s = menu.read(n, item.bytes.data()); !s.ok()) return s;
  mark_menu_item_deleted(item);
  return menu.write_record(n, item);
}

Status save_regardless(RecordFile& file, long n, const std::uint8_t* data) {
  FileLock lock(file);
  if (!lock.held()) return lock.status();
  return file.write(n, data);
}

}  // namespace store
