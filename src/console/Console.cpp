#include "console/Console.h"

#include <cassert>
#include <string>

#include "console/ConsoleMode.h"
#include "platform/AsciiText.h"
#include "platform/StdIo.h"
#include "platform/Terminal.h"
#include "platform/Video.h"
#include "settings/Settings.h"

std::uint8_t CurrentAttr = 7;
WindowRect OutputWindow;

namespace {

// The cursor lives in the video memory's hardware cursor, in screen
// coordinates; the console modes keep the same position without cells, so
// that CursorColumn means the same in every mode.
int& X = VideoCursorColumn;
int& Y = VideoCursorRow;

// The window lies on the screen the right way up; SetOutputWindow keeps it
// so, and callers that change its fields directly must too.
[[maybe_unused]] bool WindowOnScreen() {
  const WindowRect& w = OutputWindow;
  return w.Left >= 1 && w.Top >= 1 && w.Right <= ScreenColumns && w.Bottom <= ScreenRows && w.Left <= w.Right &&
         w.Top <= w.Bottom;
}

void ScrollUp() {
  assert(WindowOnScreen());
  const WindowRect& w = OutputWindow;
  for (int row = w.Top; row < w.Bottom; ++row)
    for (int column = w.Left; column <= w.Right; ++column)
      PutCell(column, row, CellChar(column, row + 1), CellAttr(column, row + 1));
  for (int column = w.Left; column <= w.Right; ++column) PutCell(column, w.Bottom, ' ', CurrentAttr);
}

void LineFeed() {
  if (Y < OutputWindow.Bottom) {
    ++Y;
  } else {
    if (DirectScreen) ScrollUp();
    Y = OutputWindow.Bottom;
  }
}

// Moves the cursor as the character does; in direct-screen mode the cell
// is written and the beeper sounds.
void Advance(unsigned char c) {
  assert(WindowOnScreen());
  switch (c) {
    case '\r': X = OutputWindow.Left; break;
    case '\n': LineFeed(); break;
    case '\a':
      if (DirectScreen) TerminalBell();
      break;
    case '\b':
      if (X > OutputWindow.Left) --X;
      break;
    default:
      if (DirectScreen) PutCell(X, Y, c, CurrentAttr);
      if (++X > OutputWindow.Right) {
        X = OutputWindow.Left;
        LineFeed();
      }
  }
}

}  // namespace

void WriteText(std::string_view text) {
  if (DirectScreen) {
    for (char c : text) Advance(static_cast<unsigned char>(c));
    return;
  }
  // No control byte but CR, LF, BS and BEL goes out in the line modes: a
  // catalogue's escape sequences reach the caller as text, not as commands.
  const std::string visible = VisibleText(text);
  for (char c : visible) Advance(static_cast<unsigned char>(c));
  PutStdout(visible);
}

void WriteChar(char c) { WriteText(std::string_view(&c, 1)); }

void WriteLine() { WriteText("\r\n"); }

void WriteLine(std::string_view text) {
  WriteText(text);
  WriteLine();
}

void SetOutputWindow(int left, int top, int right, int bottom) {
  // Like the PC's window call, a rectangle off the screen or upside down is
  // not taken.
  if (left < 1 || top < 1 || right > ScreenColumns || bottom > ScreenRows || left > right || top > bottom)
    return;
  OutputWindow = {static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
                  static_cast<std::uint8_t>(right), static_cast<std::uint8_t>(bottom)};
  X = left;
  Y = top;
}

void ClearWindow() {
  assert(WindowOnScreen());
  for (int row = OutputWindow.Top; row <= OutputWindow.Bottom; ++row)
    FillCells(OutputWindow.Left, row, OutputWindow.Right - OutputWindow.Left + 1, ' ', CurrentAttr);
  X = OutputWindow.Left;
  Y = OutputWindow.Top;
}

void MoveCursor(int column, int row) {
  assert(WindowOnScreen());
  // A position outside the window is not taken, as on the PC.
  const int x = OutputWindow.Left + column - 1, y = OutputWindow.Top + row - 1;
  if (column < 1 || row < 1 || x > OutputWindow.Right || y > OutputWindow.Bottom) return;
  X = x;
  Y = y;
}

std::uint8_t CursorColumn() { return static_cast<std::uint8_t>(X - OutputWindow.Left + 1); }

std::uint8_t CursorRow() { return static_cast<std::uint8_t>(Y - OutputWindow.Top + 1); }

void SetBackground(int color) {
  CurrentAttr = static_cast<std::uint8_t>((CurrentAttr & 0x8F) | ((color & 7) << 4));
}

void FullScreenWindow() { OutputWindow = {1, 1, ScreenColumns, ScreenRows}; }

std::uint8_t WindowWidth() {
  assert(WindowOnScreen());
  return static_cast<std::uint8_t>(OutputWindow.Right - OutputWindow.Left + 1);
}

std::uint8_t AttrAtCursor() { return CellAttr(X, Y); }

void WriteCellAtCursor(unsigned char ch, std::uint8_t attr) { PutCell(X, Y, ch, attr); }

void WriteBlankLines(int n) {
  for (int i = 0; i < n; ++i) WriteLine();
}

void WriteSeparator() {
  WriteChar('\r');
  if (!PcMachine) return;
  if (Settings.Width > 1) WriteText(std::string(Settings.Width - 1, '_'));
  WriteLine();
}

void EraseLine() {
  std::string line = "\r";
  if (Settings.Width > 1) line.append(Settings.Width - 1, ' ');
  line += "\r";
  WriteText(line);
  WriteLine();
}

void EchoChar(unsigned char c) {
  if (c < 32) {
    const char caret[2] = {'^', CaretLetter(c)};
    WriteText(std::string_view(caret, 2));
  } else {
    WriteChar(static_cast<char>(c));
  }
}

void ResetConsoleOutput() {
  CurrentAttr = 7;
  FullScreenWindow();
  X = 1;
  Y = 1;
}

void WriteCentred(std::string_view s, std::int16_t w) {
  const int lead = (w - static_cast<int>(s.size())) / 2;  // truncates towards zero
  for (int i = 0; i < lead; ++i) WriteChar(' ');
  WriteText(s);
}
