// Code page 437 <-> Unicode, and the ASCII shapes used where a terminal
// cannot show the glyphs.
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace console {
namespace {

// What each byte shows on an IBM PC screen. Byte 0 shows as a blank; the
// control range 1-31 and 127 show their glyphs, never act as controls.
constexpr std::array<char32_t, 256> glyph_of_byte = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //   0:  ☺☻♥♦♣♠•
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //   8: ◘○◙♂♀♪♫☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //  16: ►◄↕‼¶§▬↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //  24: ↑↓→←∟↔▲▼
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  //  32:
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  //  40:
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  //  48:
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  //  56:
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  //  64:
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  //  72:
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  //  80:
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  //  88:
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  //  96:
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104:
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112:
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120: x..~ ⌂
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128: Çüéâäàåç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136: êëèïîìÄÅ
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144: ÉæÆôöòûù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152: ÿÖÜ¢£¥₧ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160: áíóúñÑªº
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168: ¿⌐¬½¼¡«»
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176: ░▒▓│┤╡╢╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184: ╕╣║╗╝╜╛┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192: └┴┬├─┼╞╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200: ╚╔╩╦╠═╬╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208: ╨╤╥╙╘╒╓╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216: ╪┘┌█▄▌▐▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224: αßΓπΣσµτ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232: ΦΘΩδ∞φε∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240: ≡±≥≤⌠⌡÷≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248: °∙·√ⁿ²■ (nbsp)
};

struct ReverseEntry {
  char32_t ch;
  std::uint8_t byte;
};

// Characters that look the same as a table glyph and that keyboards and
// other code pages produce for it.
constexpr std::array<ReverseEntry, 3> look_alikes = {{
    {U'\u03B2', 225},  // Greek beta: the PC's sharp s doubles as beta
    {U'\u03BC', 230},  // Greek mu: the PC's micro sign
    {U'\u2126', 234},  // ohm sign: Greek capital omega
}};

// The table sorted by character for binary search. Byte 0 is left out: its
// blank belongs to byte 32.
constexpr auto make_reverse() {
  std::array<ReverseEntry, 255 + look_alikes.size()> entries{};
  std::size_t n = 0;
  for (int b = 1; b < 256; ++b)
    entries[n++] = {glyph_of_byte[static_cast<std::size_t>(b)], static_cast<std::uint8_t>(b)};
  for (const auto& e : look_alikes) entries[n++] = e;
  std::sort(entries.begin(), entries.end(), [](const ReverseEntry& a, const ReverseEntry& b) { return a.ch < b.ch; });
  return entries;
}
constexpr auto reverse_table = make_reverse();

// ASCII shapes of bytes 128-255: accented letters as their base letter, box
// lines as - | +, shades and blocks as #.
constexpr std::array<char, 128> fallback_high = {
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'i', 'i', 'i', 'A', 'A',  // 128
    'E', 'a', 'A', 'o', 'o', 'o', 'u', 'u', 'y', 'O', 'U', 'c', '?', '?', '?', 'f',  // 144
    'a', 'i', 'o', 'u', 'n', 'N', 'a', 'o', '?', '?', '?', '?', '?', '!', '<', '>',  // 160
    '#', '#', '#', '|', '+', '+', '+', '+', '+', '+', '|', '+', '+', '+', '+', '+',  // 176
    '+', '+', '+', '+', '-', '+', '+', '+', '+', '+', '+', '+', '+', '-', '+', '+',  // 192
    '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '#', '#', '#', '#', '#',  // 208
    '?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?', '?',  // 224
    '=', '?', '>', '<', '?', '?', '/', '~', '?', '.', '.', '?', '?', '?', '#', ' ',  // 240
};

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) { return glyph_of_byte[byte]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t ch) {
  const auto it = std::lower_bound(reverse_table.begin(), reverse_table.end(), ch,
                                   [](const ReverseEntry& e, char32_t c) { return e.ch < c; });
  if (it == reverse_table.end() || it->ch != ch) return std::nullopt;
  return it->byte;
}

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

char cp437_ascii_fallback(std::uint8_t byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  if (byte >= 128) return fallback_high[byte - 128u];
  switch (byte) {
    case 0:
      return ' ';
    case 7:
      return '*';  // bullet
    case 16:
    case 26:
      return '>';  // right-pointing triangle, right arrow
    case 17:
    case 27:
      return '<';  // left-pointing triangle, left arrow
    case 24:
    case 30:
      return '^';  // up arrow, up triangle
    case 25:
    case 31:
      return 'v';  // down arrow, down triangle
    case 18:
    case 23:
      return '|';  // up-down arrows
    case 29:
      return '-';  // left-right arrow
    default:
      return '?';
  }
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace console
