/*
 * Checks the code page 437 table in both directions between bytes and Unicode. Bytes 1 to 255 must
 * round-trip, byte 0 shows as a blank, printable ASCII maps to itself, the listed screen glyphs
 * map exactly, and characters without a form are refused. cp437_to_utf8 must give one printable
 * code point per byte, and cp437_ascii_fallback printable ASCII for all 256 bytes.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

// Byte 0 is left out because its glyph, a blank, maps back to 32.
TEST(Cp437, EveryByteComesBackFromItsGlyph) {
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const auto back = unicode_to_cp437(cp437_to_unicode(byte));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, byte) << "byte " << b;
  }
}

TEST(Cp437, ByteZeroShowsAsTheBlankOfByte32) {
  EXPECT_EQ(cp437_to_unicode(0), U' ');
  EXPECT_EQ(unicode_to_cp437(U' '), std::uint8_t{32});
}

TEST(Cp437, AsciiMapsToItself) {
  for (char32_t c = 32; c < 127; ++c) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(c)), c);
    EXPECT_EQ(unicode_to_cp437(c), static_cast<std::uint8_t>(c));
  }
}

struct GlyphCase {
  int byte;
  char32_t glyph;
};

// The suite is parameterised so that each glyph pair reports as its own test.
class Cp437Glyph : public testing::TestWithParam<GlyphCase> {};

// Each pair is checked in both directions, so no other byte may claim these glyphs.
TEST_P(Cp437Glyph, ShowsTheIbmPcGlyph) {
  const auto [byte, glyph] = GetParam();
  EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(byte)), glyph);
  EXPECT_EQ(unicode_to_cp437(glyph), static_cast<std::uint8_t>(byte));
}

INSTANTIATE_TEST_SUITE_P(ScreenCharacters, Cp437Glyph,
                         testing::Values(
                             // single and double boxes
                             GlyphCase{196, U'─'}, GlyphCase{179, U'│'}, GlyphCase{218, U'┌'}, GlyphCase{191, U'┐'},
                             GlyphCase{192, U'└'}, GlyphCase{217, U'┘'}, GlyphCase{205, U'═'}, GlyphCase{186, U'║'},
                             GlyphCase{201, U'╔'}, GlyphCase{187, U'╗'}, GlyphCase{200, U'╚'}, GlyphCase{188, U'╝'},
                             // blocks and shades
                             GlyphCase{219, U'█'}, GlyphCase{220, U'▄'}, GlyphCase{223, U'▀'}, GlyphCase{221, U'▌'},
                             GlyphCase{222, U'▐'}, GlyphCase{176, U'░'}, GlyphCase{177, U'▒'}, GlyphCase{178, U'▓'},
                             // the glyphs of the control range, arrows among them
                             GlyphCase{1, U'☺'}, GlyphCase{2, U'☻'}, GlyphCase{3, U'♥'}, GlyphCase{15, U'☼'},
                             GlyphCase{24, U'↑'}, GlyphCase{25, U'↓'}, GlyphCase{26, U'→'}, GlyphCase{27, U'←'},
                             GlyphCase{30, U'▲'}, GlyphCase{31, U'▼'}, GlyphCase{127, U'⌂'},
                             // letters, symbols and the last byte
                             GlyphCase{128, U'Ç'}, GlyphCase{129, U'ü'}, GlyphCase{130, U'é'}, GlyphCase{156, U'£'},
                             GlyphCase{158, U'₧'}, GlyphCase{224, U'α'}, GlyphCase{225, U'ß'}, GlyphCase{227, U'π'},
                             GlyphCase{230, U'µ'}, GlyphCase{241, U'±'}, GlyphCase{248, U'°'}, GlyphCase{253, U'²'},
                             GlyphCase{254, U'■'}, GlyphCase{255, U'\u00A0'}));

TEST(Cp437, CharactersWithoutAFormAreRefused) {
  // BEL and DEL are refused like any other character the table lacks.
  for (char32_t c : {U'€', U'漢', U'ø', U'Œ', U'\u0007', U'\u007F', U'😀'}) {
    EXPECT_FALSE(unicode_to_cp437(c).has_value()) << static_cast<unsigned>(c);
  }
}

// β and μ are not the glyphs of bytes 225 and 230 (those are ß and µ above), so they map in one
// direction only.
TEST(Cp437, GreekLookAlikesOfThePcLettersAreTaken) {
  EXPECT_EQ(unicode_to_cp437(U'β'), std::uint8_t{225});
  EXPECT_EQ(unicode_to_cp437(U'μ'), std::uint8_t{230});
}

// Conversion is byte by byte: control-range bytes become their arrows and byte 0 a blank. The
// two-argument string constructors keep the embedded zero.
TEST(Cp437, TextBecomesUtf8GlyphByGlyph) {
  const std::string box = {static_cast<char>(201), static_cast<char>(205), static_cast<char>(187)};
  EXPECT_EQ(cp437_to_utf8(box), "╔═╗");
  EXPECT_EQ(cp437_to_utf8(std::string("A\x18\x19 ", 4)), "A↑↓ ");
  EXPECT_EQ(cp437_to_utf8(std::string("\0\x7f", 2)), " ⌂");
  EXPECT_EQ(cp437_to_utf8("Caf\x82"), "Café");
}

TEST(Cp437, Utf8OfEveryByteIsOneGlyph) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = cp437_to_utf8(one);
    ASSERT_FALSE(utf8.empty());
    // exactly one code point: one lead byte, the rest continuation bytes
    int leads = 0;
    // UTF-8 continuation bytes are 10xxxxxx, so counting the bytes whose top two bits differ from
    // that counts code points.
    for (char c : utf8) leads += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_EQ(leads, 1) << "byte " << b;
    // never a control character on the terminal
    EXPECT_GE(static_cast<unsigned char>(utf8[0]), 0x20) << "byte " << b;
    EXPECT_NE(static_cast<unsigned char>(utf8[0]), 0x7F) << "byte " << b;
  }
}

struct FallbackCase {
  int byte;
  char shape;
};

class Cp437Fallback : public testing::TestWithParam<FallbackCase> {};

// The cases below cover each kind of shape: box lines become "-", "|" and "+", blocks "#", arrows
// "^ v > <", accented letters their base letter, bytes 0 and 255 a blank, and glyphs without one
// "?".
TEST_P(Cp437Fallback, HasAnAsciiShape) {
  EXPECT_EQ(cp437_ascii_fallback(static_cast<std::uint8_t>(GetParam().byte)), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Cp437Fallback,
    testing::Values(FallbackCase{196, '-'}, FallbackCase{205, '-'}, FallbackCase{179, '|'}, FallbackCase{186, '|'},
                    FallbackCase{218, '+'}, FallbackCase{191, '+'}, FallbackCase{192, '+'}, FallbackCase{217, '+'},
                    FallbackCase{201, '+'}, FallbackCase{187, '+'}, FallbackCase{200, '+'}, FallbackCase{188, '+'},
                    FallbackCase{197, '+'}, FallbackCase{219, '#'}, FallbackCase{220, '#'}, FallbackCase{223, '#'},
                    FallbackCase{176, '#'}, FallbackCase{24, '^'}, FallbackCase{25, 'v'}, FallbackCase{26, '>'},
                    FallbackCase{27, '<'}, FallbackCase{128, 'C'}, FallbackCase{130, 'e'}, FallbackCase{142, 'A'},
                    FallbackCase{164, 'n'}, FallbackCase{165, 'N'}, FallbackCase{0, ' '}, FallbackCase{255, ' '},
                    FallbackCase{1, '?'}, FallbackCase{227, '?'}, FallbackCase{65, 'A'}, FallbackCase{126, '~'}));

// Every byte, including 0 and the control range, must fall back to a character from space to "~".
TEST(Cp437, FallbackIsAlwaysPrintableAscii) {
  for (int b = 0; b < 256; ++b) {
    const char c = cp437_ascii_fallback(static_cast<std::uint8_t>(b));
    EXPECT_GE(c, ' ') << "byte " << b;
    EXPECT_LT(c, 127) << "byte " << b;
  }
}

}  // namespace
}  // namespace console
