#include "platform/Video.h"

unsigned char VideoMemory[ScreenBytes];
int VideoCursorColumn = 1;
int VideoCursorRow = 1;
std::uint16_t VideoCursorShape = 0x0607;
std::uint8_t VideoMode = 3;

bool CursorShapeVisible(std::uint16_t shape) {
  const int start = shape >> 8, end = shape & 0xFF;
  // Bit 5 of the start line switches the cursor off on the PC as well.
  return (start & 0x20) == 0 && start <= end;
}

unsigned char CellChar(int column, int row) {
  return CellOnScreen(column, row) ? VideoMemory[CellOffset(column, row)] : 0;
}

unsigned char CellAttr(int column, int row) {
  return CellOnScreen(column, row) ? VideoMemory[CellOffset(column, row) + 1] : 0;
}

void PutCell(int column, int row, unsigned char ch, unsigned char attr) {
  if (!CellOnScreen(column, row)) return;
  VideoMemory[CellOffset(column, row)] = ch;
  VideoMemory[CellOffset(column, row) + 1] = attr;
}

void FillCells(int column, int row, int count, unsigned char ch, unsigned char attr) {
  if (row < 1 || row > ScreenRows) return;
  const int first = column < 1 ? 1 : column;
  const int last = column + count - 1 > ScreenColumns ? ScreenColumns : column + count - 1;
  for (int c = first; c <= last; ++c) {
    VideoMemory[CellOffset(c, row)] = ch;
    VideoMemory[CellOffset(c, row) + 1] = attr;
  }
}

std::string RowText(int row) {
  std::string s;
  for (int c = 1; c <= ScreenColumns; ++c) s.push_back(static_cast<char>(CellChar(c, row)));
  return s;
}

std::string RowAttrs(int row) {
  std::string s;
  for (int c = 1; c <= ScreenColumns; ++c) s.push_back(static_cast<char>(CellAttr(c, row)));
  return s;
}

void ResetVideoMemory() {
  for (int i = 0; i < ScreenBytes; i += 2) {
    VideoMemory[i] = ' ';
    VideoMemory[i + 1] = 7;
  }
  VideoCursorColumn = 1;
  VideoCursorRow = 1;
}
