#pragma once
// Fixed-length record images and the encodings every record file shares:
// 16-bit little-endian integers, little-endian IEEE singles and space-padded
// code page 437 text. Decoding never trusts the bytes: any pattern decodes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace store {

template <std::size_t Length>
struct RecordBytes {
  static constexpr std::size_t length = Length;
  std::array<std::uint8_t, Length> bytes{};

  std::int16_t get_int(std::size_t offset) const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[offset]) |
                                     static_cast<std::uint16_t>(bytes[offset + 1]) << 8);
  }
  void set_int(std::size_t offset, std::int16_t value) {
    auto raw = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(raw & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(raw >> 8);
  }
  float get_real(std::size_t offset) const {
    std::uint32_t raw = 0;
    for (int i = 3; i >= 0; --i) raw = (raw << 8) | bytes[offset + static_cast<std::size_t>(i)];
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
  }
  void set_real(std::size_t offset, float value) {
    std::uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(raw >> (8 * i));
  }
  // The stored bytes of a text field, padding included.
  std::string get_text(std::size_t offset, std::size_t width) const {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
  }
  // Left-justified, padded with spaces or cut to the field width.
  void set_text(std::size_t offset, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i)
      bytes[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0x20;
  }
  bool operator==(const RecordBytes&) const = default;
};

// Text helpers shared by the screens and reports.
std::string trim_right(std::string_view text);              // trailing blanks (and zero bytes) removed
std::string trim(std::string_view text);                    // blanks removed at both ends
std::string fit(std::string_view text, std::size_t width);  // padded or cut to width
// "mm-dd-yyyy" shown as "mm-dd-yy": the first six characters and the last two.
std::string short_date(std::string_view stored_date);

}  // namespace store
