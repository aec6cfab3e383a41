/*
 * Saves records while another run may write the same file. Every save takes the file's lock first;
 * save_over, save_mine_over and delete_menu_item then read the record as the disk holds it under
 * that lock before deciding what to write. save_over writes only when the disk still matches what
 * the caller read. When it does not, the caller can get the disk's bytes and call save_mine_over,
 * which writes merge_mine_over's field-by-field merge only if the disk still matches the record
 * the user was shown. fields_of supplies the byte ranges that changed_fields and the merge
 * compare.
 */
#include "store/saving.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "store/records.h"

namespace store {

// The caller's `number` is only a wish: 0, a slot past highest_number() or a live slot falls back
// to first_free(). A first_free() past the highest number means the file is full.
Status save_new_item(RecordFile& file, ItemKind kind, std::uint8_t* record, long& number) {
  FileLock lock(file);
  if (!lock.held()) return lock.status();
  ItemFile items{file, kind};
  try {
    long slot = number;
    if (slot < 1 || slot > items.highest_number() || items.is_live(slot)) slot = items.first_free();
    if (slot > items.highest_number()) return Status::failure(ENOSPC, file.host_path());
    // The self-number goes in low byte first: a value of 0x0102 puts 0x02 at the offset and 0x01
    // after it.
    const std::int16_t self = items.expected_number(slot);
    const std::size_t at = items.self_number_offset();
    record[at] = static_cast<std::uint8_t>(self & 0xFF);
    record[at + 1] = static_cast<std::uint8_t>((self >> 8) & 0xFF);
    if (Status s = file.write(slot, record); !s.ok()) return s;
    // Set only after a successful write; on any failure the caller's value is unchanged.
    number = slot;
    return {};
  } catch (const ReadFailure& failure) {
    return failure.status();
  }
}

Status save_over(RecordFile& file, long n, const std::uint8_t* read_before, const std::uint8_t* data,
                 bool& changed_elsewhere, std::uint8_t* on_disk) {
  changed_elsewhere = false;
  FileLock lock(file);
  if (!lock.held()) return lock.status();
  std::vector<std::uint8_t> now(file.record_length());
  if (Status s = file.read(n, now.data()); !s.ok()) return s;
  if (on_disk != nullptr) std::memcpy(on_disk, now.data(), now.size());
  // Any differing byte counts, even in a field the form never showed. The answer is still success,
  // with nothing written and only the flag telling.
  if (std::memcmp(now.data(), read_before, now.size()) != 0) {
    changed_elsewhere = true;
    return {};
  }
  return file.write(n, data);
}

namespace {

bool same(const ByteRange& r, const std::uint8_t* a, const std::uint8_t* b) {
  return std::memcmp(a + r.offset, b + r.offset, r.length) == 0;
}

bool same(const RecordField& f, const std::uint8_t* a, const std::uint8_t* b) {
  for (const ByteRange& r : f.ranges)
    if (!same(r, a, b)) return false;
  return true;
}

}  // namespace

// Built once, on the first call. The ranges tile bytes 0 to 72 except the self-number at 33 and
// 34. COST's two ranges, 18+4 and 63+10, count as one field.
const RecordFields& fields_of(const Ingredient&) {
  static const RecordFields fields{{33, 2},
                                   {{"NAME", {{35, 20}}},
                                    {"DEPT", {{55, 8}}},
                                    {"PURCH UNIT", {{0, 7}}},
                                    {"PACK COUNT", {{7, 4}}},
                                    {"PACK UNIT", {{11, 7}}},
                                    {"COST", {{18, 4}, {63, 10}}},
                                    {"USE UNIT", {{22, 7}}},
                                    {"YIELD", {{29, 4}}}}};
  return fields;
}

const RecordFields& fields_of(const Recipe&) {
  static const RecordFields fields{{0, 2},
                                   {{"NAME", {{2, 25}}},
                                    {"LINES", {{27, 28}, {55, 56}, {122, 10}, {132, 20}}},
                                    {"USE UNIT", {{111, 7}}},
                                    {"YIELD", {{118, 4}}}}};
  return fields;
}

const RecordFields& fields_of(const MenuItem&) {
  static const RecordFields fields{{0, 2},
                                   {{"NAME", {{2, 25}}},
                                    {"LINES", {{27, 24}, {51, 48}}},
                                    {"PRICE", {{99, 4}, {117, 10}}},
                                    {"DESIRED GP$", {{103, 4}}},
                                    {"DESIRED GP%", {{127, 4}}},
                                    {"DEPT", {{107, 10}}}}};
  return fields;
}

// Example for an ingredient: if only bytes 63 to 72 differ, names holds COST alone and of is 8. If
// byte 33 or 34 differs too, deleted is also set.
ChangedFields changed_fields(const RecordFields& fields, const std::uint8_t* from, const std::uint8_t* to) {
  ChangedFields changed;
  changed.deleted = !same(fields.self_number, from, to);
  changed.of = fields.fields.size();
  for (const RecordField& f : fields.fields)
    if (!same(f, from, to)) changed.names.push_back(f.name);
  return changed;
}

std::vector<std::uint8_t> merge_mine_over(const RecordFields& fields, std::size_t length,
                                          const std::uint8_t* read_before, const std::uint8_t* mine,
                                          const std::uint8_t* now) {
  if (!same(fields.self_number, read_before, now)) return {mine, mine + length};
  // Starts from the disk's bytes, so the self-number and every field the form left as read keep
  // the other run's values. A field the form changed is copied whole, all its ranges. Example: the
  // form changed NAME and another run changed COST, so the result has the form's NAME and the
  // disk's COST. `length` must reach past every range, since the copies write into a buffer of
  // that size.
  std::vector<std::uint8_t> merged(now, now + length);
  for (const RecordField& f : fields.fields) {
    if (same(f, read_before, mine)) continue;
    for (const ByteRange& r : f.ranges) std::memcpy(merged.data() + r.offset, mine + r.offset, r.length);
  }
  return merged;
}

Status save_mine_over(RecordFile& file, long n, const RecordFields& fields, const std::uint8_t* read_before,
                      const std::uint8_t* mine, std::vector<std::uint8_t>& seen, bool& changed_again,
                      std::vector<std::uint8_t>& written) {
  changed_again = false;
  FileLock lock(file);
  if (!lock.held()) return lock.status();
  std::vector<std::uint8_t> now(file.record_length());
  if (Status s = file.read(n, now.data()); !s.ok()) return s;
  // An empty or otherwise different `seen` never matches, so the merge is written only over the
  // exact bytes the user decided on.
  if (seen.size() != now.size() || now != seen) {
    changed_again = true;
    seen = std::move(now);
    return {};
  }
  written = merge_mine_over(fields, now.size(), read_before, mine, now.data());
  return file.write(n, written.data());
}

Status delete_menu_item(RecordFile& menu, long n) {
  FileLock lock(menu);
  if (!lock.held()) return lock.status();
  MenuItem item;
  // Reads the record under the lock instead of taking a caller's copy, so a change another run
  // wrote before the lock stays in the marked record.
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
