#include "support/ScreenText.h"

#include <cassert>

#include "platform/Cp437.h"
#include "platform/Video.h"

namespace {

void CheckRegion(int top, int left, int bottom, int right) {
  assert(top >= 1 && bottom <= ScreenRows && top <= bottom);
  assert(left >= 1 && right <= ScreenColumns && left <= right);
  (void)top, (void)left, (void)bottom, (void)right;
}

}  // namespace

std::string RowGlyphs(int row, int left, int right) {
  CheckRegion(row, left, row, right);
  std::string out;
  for (int column = left; column <= right; ++column) out += Utf8Of(Cp437Glyph[CellChar(column, row)]);
  return out;
}

std::string ScreenText(int top, int left, int bottom, int right) {
  CheckRegion(top, left, bottom, right);
  std::string out;
  for (int row = top; row <= bottom; ++row) out += "\n" + RowGlyphs(row, left, right);
  return out;
}

std::string AttrText(int top, int left, int bottom, int right, AttrLegend legend) {
  CheckRegion(top, left, bottom, right);
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    out += '\n';
    for (int column = left; column <= right; ++column) {
      char shown = '?';
      for (const auto& [attr, letter] : legend)
        if (attr == CellAttr(column, row)) shown = letter;
      out += shown;
    }
  }
  return out;
}

std::string PadRows(std::string_view text, int width) {
  std::string out;
  int glyphs = 0;
  auto pad = [&]() {
    for (; glyphs < width; ++glyphs) out += ' ';
  };
  bool first = true;
  for (char c : text) {
    if (c == '\n') {
      if (!first) pad();
      first = false;
      out += c;
      glyphs = 0;
      continue;
    }
    out += c;
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++glyphs;
  }
  if (!first) pad();
  return out;
}
