/*
 * Compares two screen images cell by cell and builds the escape sequences and glyphs that turn the
 * first into the second. The pen carries the terminal's known state from one call to the next, and
 * cursor moves, colours and cursor visibility are sent only where they differ from it. The
 * returned strings must therefore reach the terminal whole and in order, or later updates start
 * from a wrong state.
 */
#include "platform/AnsiScreen.h"

#include <cassert>

#include "platform/Cp437.h"

namespace {

void Number(std::string& out, int n) { out += std::to_string(n); }

// Moves the cursor to (column, row): forwards on its own row with a
// cursor-forward, anywhere else with a cursor position.
void MoveTo(std::string& out, AnsiPen& pen, int column, int row) {
  if (pen.Row == row && pen.Column == column) return;
  // From column 10 to 14 this sends "\x1b[4C"; a step of one sends "\x1b[C", as the count defaults
  // to 1.
  if (pen.Row == row && pen.Column > 0 && pen.Column < column) {
    out += "\x1b[";
    if (column - pen.Column > 1) Number(out, column - pen.Column);
    out += 'C';
  } else {
    out += "\x1b[";
    Number(out, row);
    out += ';';
    Number(out, column);
    out += 'H';
  }
  pen.Column = column;
  pen.Row = row;
}

void ShowCursor(std::string& out, AnsiPen& pen, bool shown) {
  if (pen.CursorShown == (shown ? 1 : 0)) return;
  out += shown ? "\x1b[?25h" : "\x1b[?25l";
  pen.CursorShown = shown ? 1 : 0;
}

}  // namespace

std::string AnsiSgr(std::uint8_t attr) {
  std::string s = "\x1b[0";
  if (attr & 0x08) s += ";1";
  if (attr & 0x80) s += ";5";
  s += ";3";
  Number(s, AnsiColorOfPc[attr & 7]);
  s += ";4";
  // The mask keeps the blink bit out of the background: 0x9C gives "\x1b[0;1;5;31;44m".
  Number(s, AnsiColorOfPc[(attr >> 4) & 7]);
  s += 'm';
  return s;
}

std::string AnsiGlyph(unsigned char ch, AnsiCharset charset) {
  if (charset == AnsiCharset::Utf8) return Utf8Of(Cp437Glyph[ch]);
  if (ch < 0x20 || ch == 0x7F) return std::string(1, AsciiFallback(ch));
  return std::string(1, static_cast<char>(ch));
}

std::string AnsiScreenUpdate(const unsigned char* before, const unsigned char* after,
                             const AnsiCursor& cursor, AnsiCharset charset, AnsiPen& pen) {
  assert(after);
  std::string out;
  if (!before) {
    // Attr -1 equals no attribute byte, so the first cell drawn sends its SGR.
    pen = AnsiPen{-1, 0, 0, pen.CursorShown};
    out += "\x1b[?7l";
  }
  bool hidden = false;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) {
      const int at = CellOffset(column, row);
      if (before && before[at] == after[at] && before[at + 1] == after[at + 1]) continue;
      // The cursor stays out of sight while the cells are drawn.
      if (!hidden) {
        ShowCursor(out, pen, false);
        hidden = true;
      }
      MoveTo(out, pen, column, row);
      if (pen.Attr != after[at + 1]) {
        out += AnsiSgr(after[at + 1]);
        pen.Attr = after[at + 1];
      }
      out += AnsiGlyph(after[at], charset);
      pen.Column = column < ScreenColumns ? column + 1 : 0;
      // Row 0 matches no screen row, so the next MoveTo sends a full position.
      if (pen.Column == 0) pen.Row = 0;
    }
  if (cursor.Visible && CellOnScreen(cursor.Column, cursor.Row)) {
    MoveTo(out, pen, cursor.Column, cursor.Row);
    ShowCursor(out, pen, true);
  } else {
    ShowCursor(out, pen, false);
  }
  return out;
}
