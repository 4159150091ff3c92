// Code page 437 at the terminal: the text stays CP437 inside the program
// and becomes Unicode only where it meets a UTF-8 terminal.
#pragma once

#include <string>
#include <string_view>

// The glyph of each of the 256 CP437 codes, control codes included
// (26 is a right arrow, 0xC4 a horizontal line, 0xDB a full block).
extern const char32_t Cp437Glyph[256];

// The UTF-8 bytes of a code point.
std::string Utf8Of(char32_t cp);

// Text as UTF-8: bytes below 128 unchanged, bytes 128 to 255 as their glyphs.
std::string Cp437HighToUtf8(std::string_view text);

// The CP437 code showing a code point, or -1 when none does.
int Cp437FromUnicode(char32_t cp);

// A close ASCII character for a code, for terminals without UTF-8
// (frames have their own fallback to the terminal's line characters).
char AsciiFallback(unsigned char code);
