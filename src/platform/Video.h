// The PC's text video memory: an 80x25 array of cells, a code page 437
// character byte and an attribute byte each, row after row, exactly as the
// PC lays it out. It knows nothing of the terminal; the renderer paints it,
// and every drawing routine and screen test works on it.
#pragma once

#include <cstdint>
#include <string>

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int ScreenBytes = ScreenColumns * ScreenRows * 2;  // 4000

// Where cell (column, row), counted from 1, lies in the video memory; its
// attribute is in the byte after it.
constexpr int CellOffset(int column, int row) { return ((row - 1) * ScreenColumns + column - 1) * 2; }

// True when cell (column, row), counted from 1, is on the screen.
constexpr bool CellOnScreen(int column, int row) {
  return column >= 1 && column <= ScreenColumns && row >= 1 && row <= ScreenRows;
}

// The video memory: 80x25 cells of a character and an attribute byte each.
extern unsigned char VideoMemory[ScreenBytes];

// The hardware cursor, in screen coordinates counted from 1.
extern int VideoCursorColumn;
extern int VideoCursorRow;

// The cursor shape: high byte start scan line, low byte end scan line.
// A start line above the end line (0x0E00) hides the cursor.
extern std::uint16_t VideoCursorShape;

// The video mode: 3 on a colour terminal, 7 on one without colours.
extern std::uint8_t VideoMode;

// True when a cursor shape shows the cursor.
bool CursorShapeVisible(std::uint16_t shape);

// The character and the attribute of one cell; coordinates outside the
// screen give 0.
unsigned char CellChar(int column, int row);
unsigned char CellAttr(int column, int row);

// Sets one cell; coordinates outside the screen are ignored.
void PutCell(int column, int row, unsigned char ch, unsigned char attr);

// Sets count cells of a row from column on, as PutCell on each would.
void FillCells(int column, int row, int count, unsigned char ch, unsigned char attr);

// The 80 characters of a row, and its 80 attribute bytes.
std::string RowText(int row);
std::string RowAttrs(int row);

// All cells blank in attribute 7 and the cursor at the top left, as a
// freshly set text mode leaves the screen.
void ResetVideoMemory();
