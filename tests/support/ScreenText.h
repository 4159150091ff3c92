// The 80x25 cell array as text, so that a screen test can compare a whole
// panel or screen with a raw string a reviewer can read: characters as
// their code page 437 glyphs in UTF-8, attributes as letters of a legend.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// The cells of columns left to right of rows top to bottom (counted from 1,
// inclusive), each row preceded by a line feed, every character its CP437
// glyph in UTF-8 (0 and 32 a blank, 0xC4 ─, 0xDB █, 26 →). The leading line
// feed lets the expected text open a raw string on a line of its own:
//   EXPECT_EQ(ScreenText(7, 1, 8, 5), R"(
//   ▄▄▄▄▄
//   █   █)");
std::string ScreenText(int top, int left, int bottom, int right);

// One row, columns left to right, as ScreenText gives it but without the
// line feed.
std::string RowGlyphs(int row, int left = 1, int right = 80);

// The attributes of the same cells, one character a cell: the character
// the legend gives the attribute, '?' for an attribute it does not name.
using AttrLegend = std::initializer_list<std::pair<unsigned char, char>>;
std::string AttrText(int top, int left, int bottom, int right, AttrLegend legend);

// An expected screen with every row padded with blanks to width columns
// (glyphs counted, not bytes), so that its source needs no trailing blanks:
//   EXPECT_EQ(ScreenText(23, 1, 24, 80), PadRows(R"(
//     Tag → Next End Search Help Main menu
//   )"));
std::string PadRows(std::string_view text, int width = 80);
