// Code page 437 at the terminal: the glyph table, UTF-8, and the look-alikes
// for terminals without UTF-8.
#include <gtest/gtest.h>

#include "platform/Cp437.h"

TEST(Cp437, GlyphsOfControlAndBoxCodes) {
  const struct { unsigned char code; const char* utf8; } cases[] = {
      {26, "\u2192"},   {27, "\u2190"},   {17, "\u25C4"},   {16, "\u25BA"},   {1, "\u263A"},
      {0x7F, "\u2302"}, {0xC4, "\u2500"}, {0xB3, "\u2502"}, {0xC9, "\u2554"}, {0xDB, "\u2588"},
      {0xDC, "\u2584"}, {0xDF, "\u2580"}, {0x82, "\u00E9"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"},
      {'A', "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Of(Cp437Glyph[c.code]), c.utf8) << static_cast<int>(c.code);
}

TEST(Cp437, EveryCodeHasItsOwnGlyph) {
  // Only NUL shows as a blank; every other code has a glyph of its own.
  for (int a = 1; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b) {
      ASSERT_NE(Cp437Glyph[a], Cp437Glyph[b]) << a << " " << b;
    }
  // A character typed on the terminal reads back as the code it shows.
  for (int code = 0x20; code < 256; ++code) {
    if (code == 0x7F) continue;
    EXPECT_EQ(Cp437FromUnicode(Cp437Glyph[code]), code) << code;
  }
  EXPECT_EQ(Cp437FromUnicode(U'\u4E00'), -1);
}

TEST(Cp437, HighBytesBecomeUtf8AndLowBytesStay) {
  EXPECT_EQ(Cp437HighToUtf8("a\r\n\a\x1a\xC4\x82"), "a\r\n\a\x1a\u2500\u00E9");
}

TEST(Cp437, AsciiLookAlikes) {
  const struct { unsigned char code; char shown; } cases[] = {
      {0x82, 'e'}, {0x8E, 'A'}, {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='}, {0xDA, '+'},
      {0xDB, '#'}, {0xDF, '#'}, {0x1A, '>'}, {0x1B, '<'}, {0, ' '},    {'x', 'x'},  {0xFF, ' '},
  };
  for (const auto& c : cases) EXPECT_EQ(AsciiFallback(c.code), c.shown) << static_cast<int>(c.code);
  for (int code = 0; code < 256; ++code) {
    const char shown = AsciiFallback(static_cast<unsigned char>(code));
    EXPECT_TRUE(shown >= 32 && shown < 127) << code;
  }
}
