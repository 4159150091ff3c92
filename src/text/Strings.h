// String primitives on length-limited byte strings. They decide what counts
// as a word for the index, the search and the record display, and work on
// raw code page 437 bytes: nothing depends on a locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/ShortString.h"

// A copy with a to z upper-cased; every other byte, accented letters
// included, unchanged.
String255 UpStr(std::string_view s);

// Where part (upper case) first stands in text, its letters a to z taken
// as A to Z; npos when nowhere. An empty part stands at 0.
std::size_t FindUpCased(std::string_view part, std::string_view text);

// A copy without leading and trailing blanks (bytes 0 to 32).
String255 TrimBlanks(std::string_view s);

// N copies of C.
String255 FillStr(char c, std::uint8_t n);

// True for a byte of the alphanumeric class: digits, 0x40 to 0x7A and the
// accented letters 0x80 to 0xA7.
inline bool IsAlnumByte(unsigned char c) {
  return (c >= 0x30 && c <= 0x39) || (c >= 0x40 && c <= 0x7A) || (c >= 0x80 && c <= 0xA7);
}

// The next blank-delimited word at or after the 1-based position p; p moves
// to the byte after the word, or to 0 when no word is left. The position is
// 8 bits wide, so a word ending a 255-byte string leaves p at 0.
String255 NextWord(std::uint8_t& p, std::string_view s);

// Like NextWord, with words of the alphanumeric class; 0xA8 continues a word
// but never begins one.
String255 NextAlnumWord(std::uint8_t& p, std::string_view s);

// S without leading and trailing bytes outside the alphanumeric class.
String255 TrimNonAlnum(std::string_view s);
