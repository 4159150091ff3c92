// The console output model through which every screen writes: text at the
// cursor in CurrentAttr, inside OutputWindow, with CR, LF, BEL and BS acting
// as on the PC. In direct-screen mode it writes the video memory
// (platform/Video: VideoMemory); in the DOS-console modes the writing
// routines go to standard output. The cursor is the video memory's hardware
// cursor (VideoCursorColumn, VideoCursorRow of platform/Video), kept in
// screen coordinates in every mode, so that CursorColumn means the same in
// all of them. Every routine that writes reads DirectScreen (console/
// ConsoleMode).
#pragma once

#include <cstdint>
#include <string_view>

// The rectangle that text goes to, in screen coordinates (inclusive).
// Callers may change the four values directly (help indents Left, the
// record panel widens Right); the window must stay on the screen, Left not
// past Right and Top not past Bottom, which the writers assert.
struct WindowRect {
  std::uint8_t Left = 1, Top = 1, Right = 80, Bottom = 25;
};

// The attribute of everything written to the screen.
extern std::uint8_t CurrentAttr;

// The output window; cursor positions are relative to its top left (1, 1).
extern WindowRect OutputWindow;

// Writes text or one character at the cursor and advances the cursor,
// wrapping after the window's last column and scrolling its inside up when
// moving down from its bottom row. BEL rings the terminal's bell on the
// direct screen. In the line modes (DirectScreen false) every control byte
// but CR, LF, BS and BEL, and DEL, is written in its caret form (ESC as ^[,
// platform/AsciiText: VisibleText), which takes two columns.
void WriteText(std::string_view text);
void WriteChar(char c);

// A line end: CR and LF.
void WriteLine();

// Text followed by a line end.
void WriteLine(std::string_view text);

// Sets OutputWindow and puts the cursor at its (1, 1). A rectangle off the
// screen or upside down is not taken, as on the PC.
void SetOutputWindow(int left, int top, int right, int bottom);

// Fills OutputWindow with blanks in CurrentAttr; cursor to (1, 1).
void ClearWindow();

// Places the cursor, relative to OutputWindow; a place outside it is not
// taken.
void MoveCursor(int column, int row);

// The cursor position relative to OutputWindow (8-bit, as on the PC).
std::uint8_t CursorColumn();
std::uint8_t CursorRow();

// Replaces the background bits 4 to 6 of CurrentAttr.
void SetBackground(int color);

// OutputWindow := the whole screen.
void FullScreenWindow();

// Right minus Left plus 1 of OutputWindow.
std::uint8_t WindowWidth();

// Attribute of the cell under the cursor.
std::uint8_t AttrAtCursor();

// Writes one cell at the cursor without moving it, so that the bottom-right
// cell can be written without scrolling.
void WriteCellAtCursor(unsigned char ch, std::uint8_t attr);

// The four line routines, for both console modes.
// N line ends; none when N is 0 or less.
void WriteBlankLines(int n);
// CR; then, when PcMachine (console/ConsoleMode), Settings.Width - 1
// underscores and a line end.
void WriteSeparator();
// CR, Settings.Width - 1 blanks, CR and a line end.
void EraseLine();
// A control character as a caret and its letter (16 shows ^P), any other
// character as itself.
void EchoChar(unsigned char c);

// Writes (w - length) / 2 blanks and then S at the cursor, without a line
// end; nothing before S when it is as wide as w or wider.
void WriteCentred(std::string_view s, std::int16_t w);

// Puts the output model in its start state: attribute 7, the full screen,
// cursor at the top left.
void ResetConsoleOutput();
