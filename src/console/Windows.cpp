#include "console/Windows.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "platform/Video.h"

ScreenImage ScreenSave{};

namespace {

// The one level of saved screen state.
struct SavedState {
  std::uint8_t Column = 1, Row = 1;
  std::uint8_t Attr = 7;
  WindowRect Window;
};
SavedState Saved;

// Black on the background of the cell: the colour of a shadow over it.
std::uint8_t ShadowAttr(int column, int row) {
  return static_cast<std::uint8_t>(CellAttr(column, row) & 0x70);
}

void DrawShadow(const WindowDef& w) {
  // The whole right side takes the background found under its top cell.
  const std::uint8_t side = ShadowAttr(w.X2, w.Y1 + 1);
  PutCell(w.X2, w.Y1 + 1, 0xDC, side);
  for (int y = w.Y1 + 2; y <= w.Y2 - 1; ++y) PutCell(w.X2, y, 0xDB, side);
  for (int x = w.X1 + 1; x <= w.X2 - 1; ++x) PutCell(x, w.Y2, x == w.X1 + 1 ? ' ' : 0xDF, ShadowAttr(x, w.Y2));
  PutCell(w.X2, w.Y2, 0xDF, ShadowAttr(w.X2, w.Y2));
}

void DrawFrame(const WindowDef& w, std::uint8_t attr) {
  const bool dbl = w.Style == 2;
  const unsigned char tl = dbl ? 0xC9 : 0xDA, tr = dbl ? 0xBB : 0xBF, h = dbl ? 0xCD : 0xC4,
                      v = dbl ? 0xBA : 0xB3, bl = dbl ? 0xC8 : 0xC0, br = dbl ? 0xBC : 0xD9;
  PutCell(w.X1, w.Y1, tl, attr);
  for (int x = w.X1 + 1; x <= w.X2 - 1; ++x) PutCell(x, w.Y1, h, attr);
  PutCell(w.X2, w.Y1, tr, attr);
  for (int y = w.Y1 + 1; y <= w.Y2 - 1; ++y) {
    PutCell(w.X1, y, v, attr);
    PutCell(w.X2, y, v, attr);
  }
  PutCell(w.X1, w.Y2, bl, attr);
  for (int x = w.X1 + 1; x <= w.X2 - 1; ++x) PutCell(x, w.Y2, h, attr);
  PutCell(w.X2, w.Y2, br, attr);
  if (!w.Title.Empty()) {
    // A blank, the title and a blank, running on to the next row as the
    // screen's text does, and never past the last cell.
    std::string text(1, ' ');
    text += w.Title.View();
    text += ' ';
    int x = w.X1 + 2, y = w.Y1;
    for (char c : text) {
      if (x > ScreenColumns) {
        x = 1;
        ++y;
      }
      if (y > ScreenRows) break;
      PutCell(x++, y, static_cast<unsigned char>(c), attr);
    }
  }
}

}  // namespace

void DrawWindow(const WindowDef& w, bool clear) {
  const std::uint8_t attr = CurrentAttr, column = CursorColumn(), row = CursorRow();
  const std::uint16_t shape = GetCursorShape();
  FullScreenWindow();
  SetCursorVisible(false);
  // The shadow and the frame are written cell by cell, so that nothing
  // scrolls when a window reaches the bottom-right corner of the screen.
  if (w.Style == 3) DrawShadow(w);
  else if (w.Style == 1 || w.Style == 2) DrawFrame(w, w.FrameAttr);
  const int inset = w.Style > 0 ? 1 : 0;
  const int left = w.X1 + inset, top = w.Y1 + inset, right = w.X2 - inset, bottom = w.Y2 - inset;
  // A window without an inside on the screen clears nothing, rather than
  // the whole screen.
  if (clear && left >= 1 && top >= 1 && right <= ScreenColumns && bottom <= ScreenRows && left <= right &&
      top <= bottom) {
    SetOutputWindow(left, top, right, bottom);
    CurrentAttr = w.TextAttr;
    ClearWindow();
  }
  SetCursorShape(shape);
  FullScreenWindow();
  // The position was relative to the old window; it is put back counted on
  // the full screen.
  MoveCursor(column, row);
  CurrentAttr = attr;
}

void UseWindow(const WindowDef& w) {
  int m = w.Margin + 1;
  int left = w.X1 + m, right = w.X2 - m;
  while (right - left < 2 && m > 0) {
    --m;
    left = w.X1 + m;
    right = w.X2 - m;
  }
  int n = w.Margin + 1;
  int top = w.Y1 + n, bottom = w.Y2 - n + 1;
  while (bottom - top < 2 && n > 0) {
    --n;
    top = w.Y1 + n;
    bottom = w.Y2 - n + 1;
  }
  SetOutputWindow(left, top, right, bottom);
  CurrentAttr = w.TextAttr;
}

void ClearStatusWindow() {
  if (!DirectScreen) return;
  UseWindow(StatusWindow);
  ClearWindow();
}

namespace {

// The part of a copy that lies on the screen: whole words only.
int CopyLength(int offset, int count) {
  if (offset < 0 || offset >= ScreenBytes || count <= 0) return 0;
  return (std::min(count, ScreenBytes - offset) / 2) * 2;
}

}  // namespace

void CopyFromScreen(int offset, unsigned char* dest, int count) {
  const int n = CopyLength(offset, count);
  if (n > 0) std::memmove(dest, VideoMemory + offset, static_cast<std::size_t>(n));
}

void CopyToScreen(const unsigned char* source, int offset, int count) {
  const int n = CopyLength(offset, count);
  if (n > 0) std::memmove(VideoMemory + offset, source, static_cast<std::size_t>(n));
}

void SaveScreen(ScreenImage& image) {
  Saved = {CursorColumn(), CursorRow(), CurrentAttr, OutputWindow};
  CopyFromScreen(0, image.data(), ScreenBytes);
}

void RestoreScreen(ScreenImage image) {
  CopyToScreen(image.data(), 0, ScreenBytes);
  OutputWindow = Saved.Window;
  MoveCursor(Saved.Column, Saved.Row);
  CurrentAttr = Saved.Attr;
}

void SetBorderColor(int) {}

std::uint8_t GetVideoMode() { return VideoMode; }

std::uint16_t GetCursorShape() { return VideoCursorShape; }

void SetCursorShape(std::uint16_t shape) { VideoCursorShape = shape; }

void SetCursorVisible(bool on) {
  const std::uint8_t mode = GetVideoMode();
  if (on) SetCursorShape(mode == 7 || mode >= 13 ? 0x0B0C : 0x0607);
  else SetCursorShape(0x0E00);
}

std::uint8_t ChooserSelectionAttr() { return static_cast<std::uint8_t>(~DialogWindow.TextAttr & 0x7F); }

std::uint8_t MarkAttr() {
  if (Settings.ForceBW || MonoAdapter) return ColorTable.HighlightAttr;
  return 0x70;
}

void ApplyMonochrome() {
  for (WindowDef& w : ColorTable.Windows) {
    if (w.Style > 0) w.Style = 1;
    w.FrameAttr = 7;
    w.TextAttr = 7;
  }
  ColorTable.Reserved1 = 7;
  ColorTable.HighlightAttr = MonoAdapter ? 0x0A : 0x70;
  HeaderWindow.FrameAttr = 0;
}

void ExitReset() {
  for (int pass = 0; pass < 2; ++pass) {
    SetBorderColor(0);
    SetCursorVisible(true);
    CurrentAttr = 7;
    FullScreenWindow();
    MoveCursor(1, 25);
    WriteLine();
  }
}
