// The windows on the cell array: what DrawWindow clears and draws, the text
// area UseWindow selects, the shadow, screen images and monochrome.
#include <gtest/gtest.h>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "console/Windows.h"
#include "platform/Video.h"
#include "settings/Settings.h"

namespace {

struct Rect {
  int Left, Top, Right, Bottom;
};

bool Inside(const Rect& r, int column, int row) {
  return column >= r.Left && column <= r.Right && row >= r.Top && row <= r.Bottom;
}

// Every cell a different character, attributes with varied backgrounds, so
// that anything a routine touches shows.
void FillPattern() {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      PutCell(column, row, static_cast<unsigned char>('A' + (column + row) % 26),
              static_cast<unsigned char>(((column + row) % 8) << 4 | 0x0E));
}

}  // namespace

TEST(Windows, ShippedWindowsClearAndSelectTheirAreas) {
  const struct {
    const char* name;
    const WindowDef* w;
    Rect cleared;
    Rect text;
  } cases[] = {
      {"HeaderWindow", &HeaderWindow, {2, 2, 79, 5}, {3, 3, 78, 5}},
      {"RightPanel", &RightPanel, {33, 7, 79, 21}, {34, 8, 78, 21}},
      {"LeftPanel", &LeftPanel, {2, 7, 29, 21}, {3, 8, 28, 21}},
      {"StatusWindow", &StatusWindow, {1, 22, 80, 25}, {2, 23, 79, 25}},
      {"DialogWindow", &DialogWindow, {6, 4, 75, 21}, {8, 6, 73, 20}},
      {"SharewareBadge", &SharewareBadge, {16, 19, 24, 19}, {16, 18, 24, 21}},
      {"HelpLabelWindow", &HelpLabelWindow, {4, 3, 11, 6}, {5, 4, 10, 6}},
      {"HelpWindow", &HelpWindow, {11, 2, 70, 24}, {12, 3, 69, 24}},
      {"AboutWindow", &AboutWindow, {13, 4, 68, 22}, {15, 6, 66, 21}},
  };
  for (const auto& c : cases) {
    ResetConsole();
    FillPattern();
    const std::string before(reinterpret_cast<const char*>(VideoMemory), ScreenBytes);
    DrawWindow(*c.w, true);
    const Rect outer{c.w->X1, c.w->Y1, c.w->X2, c.w->Y2};
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
        if (Inside(c.cleared, column, row)) {
          ASSERT_EQ(CellChar(column, row), ' ') << c.name << " " << column << "," << row;
          ASSERT_EQ(CellAttr(column, row), c.w->TextAttr) << c.name << " " << column << "," << row;
        } else if (!Inside(outer, column, row)) {
          ASSERT_EQ(CellChar(column, row), static_cast<unsigned char>(before[at]))
              << c.name << " touched " << column << "," << row;
        }
      }
    UseWindow(*c.w);
    EXPECT_EQ(OutputWindow.Left, c.text.Left) << c.name;
    EXPECT_EQ(OutputWindow.Top, c.text.Top) << c.name;
    EXPECT_EQ(OutputWindow.Right, c.text.Right) << c.name;
    EXPECT_EQ(OutputWindow.Bottom, c.text.Bottom) << c.name;
    EXPECT_EQ(CurrentAttr, c.w->TextAttr) << c.name;
    EXPECT_EQ(CursorColumn(), 1) << c.name;
    EXPECT_EQ(CursorRow(), 1) << c.name;
  }
}

TEST(Windows, StatusWindowClearsFourRowsAndDrawsNothingElse) {
  ResetConsole();
  FillPattern();
  const std::string above = RowText(21);
  DrawWindow(StatusWindow, true);
  for (int row = 22; row <= 25; ++row) {
    EXPECT_EQ(RowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(RowAttrs(row), std::string(80, '\x4F')) << row;
  }
  EXPECT_EQ(RowText(21), above);
}

TEST(Windows, DrawWindowLeavesAttributeCursorAndWindowAsTheyWere) {
  ResetConsole();
  SetOutputWindow(10, 5, 40, 12);
  CurrentAttr = 0x1B;
  MoveCursor(4, 3);
  SetCursorVisible(true);
  const std::uint16_t shape = GetCursorShape();
  DrawWindow(DialogWindow, true);
  EXPECT_EQ(CurrentAttr, 0x1B);
  EXPECT_EQ(GetCursorShape(), shape);
  // The window is the full screen, the position now counted on it.
  EXPECT_EQ(OutputWindow.Left, 1);
  EXPECT_EQ(OutputWindow.Top, 1);
  EXPECT_EQ(OutputWindow.Right, 80);
  EXPECT_EQ(OutputWindow.Bottom, 25);
  EXPECT_EQ(CursorColumn(), 4);
  EXPECT_EQ(CursorRow(), 3);
}

TEST(Windows, ShadowIsBlackOnTheBackgroundUnderIt) {
  ResetConsole();
  FillPattern();
  std::string under(80 * 25, '\0');
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) under[(row - 1) * 80 + column - 1] = static_cast<char>(CellAttr(column, row));
  const WindowDef& w = LeftPanel;  // 1,6 to 30,22
  DrawWindow(w, true);
  auto bgUnder = [&](int column, int row) {
    return static_cast<unsigned char>(under[(row - 1) * 80 + column - 1] & 0x70);
  };
  EXPECT_EQ(CellChar(30, 7), 0xDC);
  EXPECT_EQ(CellAttr(30, 7), bgUnder(30, 7));
  for (int row = 8; row <= 21; ++row) {
    EXPECT_EQ(CellChar(30, row), 0xDB) << row;
    EXPECT_EQ(CellAttr(30, row), bgUnder(30, 7)) << row;  // the side takes its top cell's colour
  }
  EXPECT_EQ(CellChar(2, 22), ' ');
  for (int column = 2; column <= 30; ++column) {
    if (column > 2) {
      EXPECT_EQ(CellChar(column, 22), 0xDF) << column;
    }
    EXPECT_EQ(CellAttr(column, 22), bgUnder(column, 22)) << column;
  }
  // Row Y1 and column X1 are not touched.
  for (int column = 1; column <= 30; ++column) EXPECT_EQ(CellAttr(column, 6), under[5 * 80 + column - 1]) << column;
  for (int row = 6; row <= 22; ++row) EXPECT_EQ(CellAttr(1, row), under[(row - 1) * 80]) << row;
}

TEST(Windows, ShadowInTheBottomRightCornerDoesNotScroll) {
  ResetConsole();
  FillPattern();
  const std::string top = RowText(1);
  WindowDef w = HelpWindow;
  w.X1 = 41;
  w.Y1 = 1;
  w.X2 = 80;
  w.Y2 = 25;
  DrawWindow(w, true);
  EXPECT_EQ(RowText(1), top);
  EXPECT_EQ(CellChar(80, 25), 0xDF);
  EXPECT_EQ(CellChar(80, 2), 0xDC);
}

TEST(Windows, FramesOfBothLineStyles) {
  const struct { int style; const char* top; const char* side; const char* bottom; } cases[] = {
      {1, "\xDA\xC4\xC4\xC4\xBF", "\xB3   \xB3", "\xC0\xC4\xC4\xC4\xD9"},
      {2, "\xC9\xCD\xCD\xCD\xBB", "\xBA   \xBA", "\xC8\xCD\xCD\xCD\xBC"},
  };
  for (const auto& c : cases) {
    ResetConsole();
    WindowDef w;
    w.X1 = 76;
    w.Y1 = 21;
    w.X2 = 80;
    w.Y2 = 25;
    w.Style = static_cast<std::uint8_t>(c.style);
    w.FrameAttr = 0x2F;
    w.TextAttr = 0x17;
    DrawWindow(w, true);
    EXPECT_EQ(RowText(21).substr(75), c.top) << c.style;
    for (int row = 22; row <= 24; ++row) EXPECT_EQ(RowText(row).substr(75), c.side) << c.style << " " << row;
    EXPECT_EQ(RowText(25).substr(75), c.bottom) << c.style;
    EXPECT_EQ(CellAttr(80, 25), 0x2F);
    EXPECT_EQ(CellAttr(77, 22), 0x17);
    EXPECT_EQ(RowText(1), std::string(80, ' ')) << "no scroll";
  }
}

TEST(Windows, TitleIsSetIntoTheTopLine) {
  ResetConsole();
  WindowDef w = AboutWindow;
  w.Title = "Tags";
  DrawWindow(w, true);
  EXPECT_EQ(RowText(3).substr(11, 10), "\xC9\xCD Tags \xCD\xCD");
}

TEST(Windows, WindowWithoutAnInsideClearsNothing) {
  ResetConsole();
  FillPattern();
  const std::string row5 = RowText(5);
  WindowDef w;
  w.X1 = 10;
  w.Y1 = 10;
  w.X2 = 11;
  w.Y2 = 11;
  w.Style = 1;
  w.TextAttr = 0x70;
  DrawWindow(w, true);
  EXPECT_EQ(RowText(5), row5);
  EXPECT_EQ(RowText(10).substr(9, 2), "\xDA\xBF");
  EXPECT_EQ(RowText(11).substr(9, 2), "\xC0\xD9");
}

TEST(Windows, MarginLoopsKeepThreeByThree) {
  ResetConsole();
  WindowDef w;
  w.X1 = 10;
  w.Y1 = 10;
  w.X2 = 14;
  w.Y2 = 13;
  w.Margin = 3;
  UseWindow(w);
  EXPECT_EQ(OutputWindow.Left, 11);
  EXPECT_EQ(OutputWindow.Right, 13);
  EXPECT_EQ(OutputWindow.Top, 11);
  EXPECT_EQ(OutputWindow.Bottom, 13);
}

TEST(Windows, ApplyMonochromeTwiceEqualsOnce) {
  for (bool mono : {false, true}) {
    ResetConsole();
    MonoAdapter = mono;
    ApplyMonochrome();
    const ColorTableRecord once = ColorTable;
    ApplyMonochrome();
    for (std::size_t i = 0; i < SettingsLayout::WindowCount; ++i) {
      EXPECT_EQ(ColorTable.Windows[i].Style, once.Windows[i].Style) << i;
      EXPECT_EQ(ColorTable.Windows[i].FrameAttr, once.Windows[i].FrameAttr) << i;
      EXPECT_EQ(ColorTable.Windows[i].TextAttr, once.Windows[i].TextAttr) << i;
      EXPECT_EQ(ColorTable.Windows[i].Style, i == 3 ? 0 : 1) << i;
      EXPECT_EQ(ColorTable.Windows[i].TextAttr, 7) << i;
    }
    EXPECT_EQ(HeaderWindow.FrameAttr, 0);
    EXPECT_EQ(LeftPanel.FrameAttr, 7);
    EXPECT_EQ(ColorTable.Reserved1, 7);
    EXPECT_EQ(ColorTable.HighlightAttr, mono ? 0x0A : 0x70);
  }
  LoadSettings();
}

TEST(Windows, ScreenImagesPutBackScreenAndState) {
  ResetConsole();
  FillPattern();
  UseWindow(RightPanel);
  MoveCursor(5, 2);
  ScreenImage image{};
  SaveScreen(image);
  const std::string saved(reinterpret_cast<const char*>(VideoMemory), ScreenBytes);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()), ScreenBytes), saved);
  DrawWindow(HelpWindow, true);
  UseWindow(HelpWindow);
  WriteText("over");
  RestoreScreen(image);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(VideoMemory), ScreenBytes), saved);
  EXPECT_EQ(OutputWindow.Left, 34);
  EXPECT_EQ(OutputWindow.Top, 8);
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CurrentAttr, RightPanel.TextAttr);
}

TEST(Windows, CursorShapes) {
  ResetConsole();
  SetCursorVisible(false);
  EXPECT_EQ(GetCursorShape(), 0x0E00);
  EXPECT_FALSE(CursorShapeVisible(GetCursorShape()));
  SetCursorVisible(true);
  EXPECT_EQ(GetCursorShape(), 0x0607);
  EXPECT_TRUE(CursorShapeVisible(GetCursorShape()));
  VideoMode = 7;
  SetCursorVisible(true);
  EXPECT_EQ(GetCursorShape(), 0x0B0C);
  VideoMode = 3;
}

TEST(Windows, CopiesOfCellsInAndOutOfVideoMemory) {
  ResetConsole();
  FillPattern();
  // The 31 cells of a box line, as the printer's wait box saves them.
  unsigned char saved[62];
  const int at = ((12 - 1) * 80 + 25 - 1) * 2;
  CopyFromScreen(at, saved, 62);
  const std::string row = RowText(12), attrs = RowAttrs(12);
  for (int i = 0; i < 31; ++i) PutCell(25 + i, 12, '#', 0x4F);
  CopyToScreen(saved, at, 62);
  EXPECT_EQ(RowText(12), row);
  EXPECT_EQ(RowAttrs(12), attrs);
  // Nothing is copied beyond the last cell.
  unsigned char tail[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  CopyToScreen(tail, ScreenBytes - 4, 8);
  EXPECT_EQ(CellChar(80, 25), 3);
  EXPECT_EQ(CellAttr(80, 25), 4);
}
