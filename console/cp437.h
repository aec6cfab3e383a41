#pragma once
// Code page 437, the character set of the records and the screen, and its
// meeting points with this platform's UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Unicode character a code page 437 byte shows (0 as a blank, 1-31 and
// 127 as their glyphs: smileys, arrows, ...).
char32_t cp437_to_unicode(std::uint8_t byte);
// The code page 437 byte of a Unicode character, nullopt when it has none.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);
// A code page 437 text as UTF-8, every byte as its glyph.
std::string cp437_to_utf8(std::string_view text);
// Appends the UTF-8 form of a Unicode character.
void append_utf8(std::string& out, char32_t ch);
// An ASCII stand-in for a byte when the terminal cannot show the glyph.
char cp437_ascii_fallback(std::uint8_t byte);

}  // namespace console
