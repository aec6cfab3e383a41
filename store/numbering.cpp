#include "store/numbering.h"

#include <array>

namespace store {

std::int16_t ItemFile::self_number(long n) const {
  std::array<std::uint8_t, 2> raw{};
  std::array<std::uint8_t, 152> buffer{};
  file.read(n, buffer.data());
  std::size_t offset = kind == ItemKind::Ingredient ? 33 : 0;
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

long ItemFile::end_of_data() const {
  long n = 1;
  while (state(n) != SlotState::PastEnd) ++n;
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
