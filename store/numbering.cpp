#include "store/numbering.h"

#include <array>

namespace store {

std::int16_t ItemFile::self_number(long n) const {
  std::array<std::uint8_t, 2> raw{};
  std::array<std::uint8_t, 152> buffer{};
  throw_if_failed(file.read(n, buffer.data()));
  const std::size_t offset = self_number_offset();
  raw[0] = buffer[offset];
  raw[1] = buffer[offset + 1];
  return static_cast<std::int16_t>(raw[0] | raw[1] << 8);
}

std::int16_t ItemFile::expected_number(long n) const {
  long value = kind == ItemKind::Recipe ? n + 1000 : n;
  return static_cast<std::int16_t>(value);
}

SlotState ItemFile::state(long n) const {
  if (n < 1) return SlotState::PastEnd;
  std::int16_t self = self_number(n);
  if (self == deletion_mark()) return SlotState::Deleted;
  long expected = kind == ItemKind::Recipe ? n + 1000 : n;
  if (expected <= 32767 && self == static_cast<std::int16_t>(expected)) return SlotState::Live;
  return SlotState::PastEnd;
}

// Walking to the end reads every record, so what the walk found is kept with
// the open file and used again while the file's version stays the same.
long ItemFile::end_of_data() const {
  const FileVersion version = file.version();
  const int memo_kind = static_cast<int>(kind);
  if (file.scan_memo && file.scan_memo->kind == memo_kind && file.scan_memo->version == version) {
    const long end = file.scan_memo->end_of_data;
    if (file.scan_memo->trusted) return end;
    // The walk was made within the time step of the file's last change, so
    // a later write in that step would not show in the version. Such a write
    // would have put a record where the data ended (both programs write new
    // items there at the latest, and shortening a file changes its size):
    // that one record tells. Once the step is over, one more walk is trusted.
    if (!version.settled() && state(end) == SlotState::PastEnd) return end;
  }
  long n = 1;
  while (state(n) != SlotState::PastEnd) ++n;
  file.scan_memo = RecordFile::ScanMemo{version, memo_kind, n, version.settled()};
  return n;
}

long ItemFile::first_free() const {
  long n = 1;
  while (state(n) == SlotState::Live) ++n;
  return n;
}

std::optional<long> ItemFile::next_live_after(long n) const {
  for (long k = n < 0 ? 1 : n + 1;; ++k) {
    SlotState s = state(k);
    if (s == SlotState::Live) return k;
    if (s == SlotState::PastEnd) return std::nullopt;
  }
}

std::optional<long> ItemFile::prev_live_before(long n) const {
  long end = end_of_data();
  for (long k = (n > end ? end : n) - 1; k >= 1; --k)
    if (state(k) == SlotState::Live) return k;
  return std::nullopt;
}

}  // namespace store
