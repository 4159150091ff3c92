// The video memory as ANSI bytes: the changed cells, their colours and
// glyphs, and the cursor at the end, as a table of small screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/AnsiScreen.h"

namespace {

struct Cell {
  int Column, Row;
  unsigned char Ch, Attr;
};

std::vector<unsigned char> Blank() {
  std::vector<unsigned char> s(ScreenBytes);
  for (int i = 0; i < ScreenBytes; i += 2) s[i] = ' ', s[i + 1] = 7;
  return s;
}

std::vector<unsigned char> With(std::vector<unsigned char> s, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    const int at = ((c.Row - 1) * ScreenColumns + c.Column - 1) * 2;
    s[at] = c.Ch;
    s[at + 1] = c.Attr;
  }
  return s;
}

}  // namespace

TEST(AnsiScreen, SgrInAnsiOrderWithBrightAsBold) {
  const struct {
    unsigned char Attr;
    const char* Sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"},   {0x1E, "\x1b[0;1;33;44m"}, {0x4F, "\x1b[0;1;37;41m"},
      {0x70, "\x1b[0;30;47m"},   {0x2F, "\x1b[0;1;37;42m"}, {0x5F, "\x1b[0;1;37;45m"},
      {0x60, "\x1b[0;30;43m"},   {0x13, "\x1b[0;36;44m"},   {0x00, "\x1b[0;30;40m"},
      {0x08, "\x1b[0;1;30;40m"}, {0x8C, "\x1b[0;1;5;31;40m"}, {0xF1, "\x1b[0;5;34;47m"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiSgr(c.Attr), c.Sgr) << int(c.Attr);
}

TEST(AnsiScreen, GlyphsInEitherCharacterSet) {
  const struct {
    unsigned char Ch;
    const char* Cp437;
    const char* Utf8;
  } cases[] = {
      {'A', "A", "A"},           {0xC4, "\xC4", "─"},       {0xDB, "\xDB", "█"},
      {0xDF, "\xDF", "▀"},       {0x82, "\x82", "é"},       {0xFF, "\xFF", "\u00A0"},
      {26, ">", "→"},            {27, "<", "←"},            {17, "<", "◄"},
      {0, " ", " "},             {7, "o", "•"},             {10, "*", "◙"},
      {13, "*", "♪"},            {0x7F, "^", "⌂"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiGlyph(c.Ch, AnsiCharset::Cp437), c.Cp437) << int(c.Ch);
    EXPECT_EQ(AnsiGlyph(c.Ch, AnsiCharset::Utf8), c.Utf8) << int(c.Ch);
  }
}

TEST(AnsiScreen, ChangedCellsBecomeMovesColoursAndGlyphs) {
  const std::vector<unsigned char> blank = Blank();
  const struct {
    const char* Name;
    std::vector<Cell> After;
    AnsiCursor Cursor;
    AnsiPen Pen;           // what the terminal is in before
    AnsiCharset Charset;
    const char* Bytes;
  } cases[] = {
      {"nothing changed, the cursor hidden as it was", {}, {1, 1, false}, {7, 1, 1, 0}, AnsiCharset::Cp437, ""},
      {"nothing changed, the cursor shown where it is", {}, {5, 3, true}, {7, 5, 3, 1}, AnsiCharset::Cp437, ""},
      {"the cursor moves and shows", {}, {5, 3, true}, {7, 1, 1, 0}, AnsiCharset::Cp437, "\x1b[3;5H\x1b[?25h"},
      {"the cursor hides", {}, {5, 3, false}, {7, 5, 3, 1}, AnsiCharset::Cp437, "\x1b[?25l"},
      {"one cell in the attribute in force", {{10, 2, 'X', 7}}, {1, 1, false}, {7, 0, 0, 0},
       AnsiCharset::Cp437, "\x1b[2;10HX"},
      {"a run on a row: one move, one colour", {{3, 4, 'a', 0x1E}, {4, 4, 'b', 0x1E}, {5, 4, 'c', 0x1E}},
       {1, 1, false}, {7, 0, 0, 0}, AnsiCharset::Cp437, "\x1b[4;3H\x1b[0;1;33;44mabc"},
      {"a gap on the row is a cursor-forward", {{3, 4, 'a', 7}, {4, 4, 'b', 7}, {8, 4, 'c', 7}},
       {1, 1, false}, {7, 0, 0, 0}, AnsiCharset::Cp437, "\x1b[4;3Hab\x1b[3Cc"},
      {"a gap of one cell", {{3, 4, 'a', 7}, {5, 4, 'b', 7}}, {1, 1, false}, {7, 0, 0, 0},
       AnsiCharset::Cp437, "\x1b[4;3Ha\x1b[Cb"},
      {"colours change between cells", {{1, 1, 'A', 0x4F}, {2, 1, 'B', 0x70}}, {1, 1, false},
       {7, 1, 1, 0}, AnsiCharset::Cp437, "\x1b[0;1;37;41mA\x1b[0;30;47mB"},
      {"the cell in column 80 leaves the cursor unknown", {{80, 1, 'E', 7}, {1, 2, 'F', 7}}, {1, 1, false},
       {7, 80, 1, 0}, AnsiCharset::Cp437, "E\x1b[2;1HF"},
      {"the bottom-right cell, then the cursor", {{80, 25, 0xDF, 0x40}}, {2, 23, true}, {7, 0, 0, 0},
       AnsiCharset::Cp437, "\x1b[25;80H\x1b[0;30;41m\xDF\x1b[23;2H\x1b[?25h"},
      {"the cursor hides while cells are drawn", {{2, 2, 'x', 7}}, {9, 9, true}, {7, 9, 9, 1},
       AnsiCharset::Cp437, "\x1b[?25l\x1b[2;2Hx\x1b[9;9H\x1b[?25h"},
      {"frames and arrows in UTF-8", {{1, 1, 0xC9, 7}, {2, 1, 0xCD, 7}, {3, 1, 26, 7}}, {1, 1, false},
       {7, 1, 1, 0}, AnsiCharset::Utf8, "╔═→"},
      {"arrows as stand-ins in CP437", {{1, 1, 0xC9, 7}, {2, 1, 0xCD, 7}, {3, 1, 26, 7}}, {1, 1, false},
       {7, 1, 1, 0}, AnsiCharset::Cp437, "\xC9\xCD>"},
      {"an escape byte in a cell is no command", {{1, 1, 27, 7}}, {1, 1, false}, {7, 1, 1, 0},
       AnsiCharset::Cp437, "<"},
      {"an unknown attribute is set", {{1, 1, 'a', 7}}, {1, 1, false}, {-1, 1, 1, 0}, AnsiCharset::Cp437,
       "\x1b[0;37;40ma"},
      {"blink", {{1, 1, 'b', 0x87}}, {1, 1, false}, {7, 1, 1, 0}, AnsiCharset::Cp437, "\x1b[0;5;37;40mb"},
  };
  for (const auto& c : cases) {
    AnsiPen pen = c.Pen;
    const std::vector<unsigned char> after = With(blank, c.After);
    EXPECT_EQ(AnsiScreenUpdate(blank.data(), after.data(), c.Cursor, c.Charset, pen), c.Bytes) << c.Name;
    // A second update of the same cells has nothing to say.
    EXPECT_EQ(AnsiScreenUpdate(after.data(), after.data(), c.Cursor, c.Charset, pen), "") << c.Name;
  }
}

TEST(AnsiScreen, UnknownScreenIsDrawnWholeWithoutAutowrap) {
  std::vector<unsigned char> after = With(Blank(), {{1, 1, 'T', 0x4F}, {80, 25, 'Z', 0x4F}});
  AnsiPen pen{0x4F, 40, 12, 1};
  const std::string bytes = AnsiScreenUpdate(nullptr, after.data(), {1, 1, false}, AnsiCharset::Cp437, pen);
  // Autowrap off first, then from the top left in the first cell's colours.
  EXPECT_EQ(bytes.rfind("\x1b[?7l\x1b[?25l\x1b[1;1H\x1b[0;1;37;41mT\x1b[0;37;40m", 0), 0u) << bytes;
  // Each row starts with one move; no line end scrolls the screen.
  EXPECT_EQ(bytes.find('\n'), std::string::npos);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[25;1H"), std::string::npos);
  const std::string last = "\x1b[0;1;37;41mZ";
  EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);
  EXPECT_EQ(pen.CursorShown, 0);
}
