// The windows on the cell array: what DrawWindow clears and draws, the text
// area UseWindow selects, the shadow, screen images and monochrome.
#include <gtest/gtest.h>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "console/Windows.h"
#include "platform/Video.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/ScreenText.h"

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
    ResetProgramState();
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

TEST(Windows, DrawWindowLeavesAttributeCursorAndWindowAsTheyWere) {
  ResetProgramState();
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

namespace {

// A window of the given rectangle, style and attributes.
WindowDef Frame(int x1, int y1, int x2, int y2, int style, unsigned char frameAttr,
                unsigned char textAttr) {
  WindowDef w;
  w.X1 = static_cast<std::int16_t>(x1);
  w.Y1 = static_cast<std::int16_t>(y1);
  w.X2 = static_cast<std::int16_t>(x2);
  w.Y2 = static_cast<std::int16_t>(y2);
  w.Style = static_cast<std::uint8_t>(style);
  w.FrameAttr = frameAttr;
  w.TextAttr = textAttr;
  return w;
}

// AboutWindow with a title.
WindowDef AboutWindowTitled(const char* title) {
  WindowDef w = AboutWindow;
  w.Title = title;
  return w;
}

// Attributes as letters: a to h the pattern's backgrounds 0 to 7, 0 to 7 a
// shadow (black) on those backgrounds, l LeftPanel's 0x1F, s the status
// window's 0x4F, F a test frame's 0x2F and i its inside 0x17, a blank 0x07.
const AttrLegend WindowColours = {
    {0x0E, 'a'}, {0x1E, 'b'}, {0x2E, 'c'}, {0x3E, 'd'}, {0x4E, 'e'}, {0x5E, 'f'}, {0x6E, 'g'},
    {0x7E, 'h'}, {0x00, '0'}, {0x10, '1'}, {0x20, '2'}, {0x30, '3'}, {0x40, '4'}, {0x50, '5'},
    {0x60, '6'}, {0x70, '7'}, {0x1F, 'l'}, {0x4F, 's'}, {0x2F, 'F'}, {0x17, 'i'}, {0x07, ' '}};

}  // namespace

TEST(Windows, FramesAndShadowsAsDrawn) {
  // The shipped windows take their colours from the settings.
  ResetProgramState();
  const struct {
    const char* label;
    WindowDef w;
    bool pattern;  // drawn over FillPattern, else over a blank screen
    int top, left, bottom, right;
    const char* picture;  // rows padded with blanks to the width
    const char* colours;  // nullptr when they are not the point
  } cases[] = {
      {"StatusWindow, style 0: its four rows cleared across the full width, nothing drawn",
       StatusWindow, true, 20, 1, 25, 80, R"(
VWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVW
WXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX



)",
       R"(
fghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcde
ghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdef
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss)"},
      // The shadow falls one column right of and half a row below the body:
      // black on the background of the cell it covers, the side on the
      // background of its top cell; row Y1 and column X1 are not touched.
      {"LeftPanel's drop shadow", LeftPanel, true, 5, 1, 23, 32, R"(
GHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL
HIJKLMNOPQRSTUVWXYZABCDEFGHIJKLM
I                            ▄MN
J                            █NO
K                            █OP
L                            █PQ
M                            █QR
N                            █RS
O                            █ST
P                            █TU
Q                            █UV
R                            █VW
S                            █WX
T                            █XY
U                            █YZ
V                            █ZA
W                            █AB
X ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀BC
YZABCDEFGHIJKLMNOPQRSTUVWXYZABCD)",
       R"(
ghabcdefghabcdefghabcdefghabcdef
habcdefghabcdefghabcdefghabcdefg
allllllllllllllllllllllllllll5gh
bllllllllllllllllllllllllllll5ha
cllllllllllllllllllllllllllll5ab
dllllllllllllllllllllllllllll5bc
ellllllllllllllllllllllllllll5cd
fllllllllllllllllllllllllllll5de
gllllllllllllllllllllllllllll5ef
hllllllllllllllllllllllllllll5fg
allllllllllllllllllllllllllll5gh
bllllllllllllllllllllllllllll5ha
cllllllllllllllllllllllllllll5ab
dllllllllllllllllllllllllllll5bc
ellllllllllllllllllllllllllll5cd
fllllllllllllllllllllllllllll5de
gllllllllllllllllllllllllllll5ef
h01234567012345670123456701234fg
abcdefghabcdefghabcdefghabcdefgh)"},
      {"a shadow in the bottom-right corner: the last cell is written without scrolling",
       Frame(41, 1, 80, 25, 3, 0x00, 0x2F), true, 1, 38, 3, 80, R"(
NOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCD
OPQR                                      ▄
PQRS                                      █)",
       nullptr},
      {"the same, its bottom rows", Frame(41, 1, 80, 25, 3, 0x00, 0x2F), true, 23, 38, 25, 80, R"(
JKLM                                      █
KLMN                                      █
LMNO ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)",
       nullptr},
      {"a single-line frame in the bottom-right corner", Frame(76, 21, 80, 25, 1, 0x2F, 0x17),
       false, 20, 75, 25, 80, R"(

 ┌───┐
 │   │
 │   │
 │   │
 └───┘)",
       R"(

 FFFFF
 FiiiF
 FiiiF
 FiiiF
 FFFFF)"},
      {"a double-line frame in the bottom-right corner", Frame(76, 21, 80, 25, 2, 0x2F, 0x17),
       false, 20, 75, 25, 80, R"(

 ╔═══╗
 ║   ║
 ║   ║
 ║   ║
 ╚═══╝)",
       R"(

 FFFFF
 FiiiF
 FiiiF
 FiiiF
 FFFFF)"},
      {"a title set into the top line", AboutWindowTitled("Tags"), false, 3, 12, 4, 69, R"(
╔═ Tags ═════════════════════════════════════════════════╗
║                                                        ║)",
       nullptr},
      {"a window without an inside: the frame alone", Frame(10, 10, 11, 11, 1, 0x00, 0x70), true,
       9, 8, 12, 13, R"(
RSTUVW
ST┌┐WX
TU└┘XY
UVWXYZ)",
       nullptr},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    if (c.pattern) FillPattern();
    const std::string before(reinterpret_cast<const char*>(VideoMemory), ScreenBytes);
    DrawWindow(c.w, true);
    const int width = c.right - c.left + 1;
    EXPECT_EQ(ScreenText(c.top, c.left, c.bottom, c.right), PadRows(c.picture, width)) << c.label;
    if (c.colours) {
      EXPECT_EQ(AttrText(c.top, c.left, c.bottom, c.right, WindowColours), PadRows(c.colours, width))
          << c.label;
    }
    // Nothing outside the picture and the window changed: the screen did
    // not scroll.
    for (int row = 1; row <= ScreenRows; ++row)
      for (int column = 1; column <= ScreenColumns; ++column) {
        if (row >= c.top && row <= c.bottom && column >= c.left && column <= c.right) continue;
        if (row >= c.w.Y1 && row <= c.w.Y2 && column >= c.w.X1 && column <= c.w.X2) continue;
        const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
        ASSERT_EQ(CellChar(column, row), static_cast<unsigned char>(before[at]))
            << c.label << " " << column << "," << row;
        ASSERT_EQ(CellAttr(column, row), static_cast<unsigned char>(before[at + 1]))
            << c.label << " " << column << "," << row;
      }
  }
}

TEST(Windows, MarginLoopsKeepThreeByThree) {
  ResetProgramState();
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
    ResetProgramState();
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

TEST(Windows, DerivedColours) {
  const struct { const char* label; bool forceBW, monoAdapter, applied; unsigned char selection, mark; } cases[] = {
      {"colour", false, false, false, 0x1F, 0x70},
      {"monochrome forced on a colour terminal", true, false, true, 0x78, 0x70},
      {"a terminal without colours", false, true, true, 0x78, 0x0A},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    Settings.ForceBW = c.forceBW;
    MonoAdapter = c.monoAdapter;
    if (c.applied) ApplyMonochrome();
    EXPECT_EQ(ChooserSelectionAttr(), c.selection) << c.label;
    EXPECT_EQ(MarkAttr(), c.mark) << c.label;
  }
  ResetProgramState();
}

TEST(Windows, ScreenImagesPutBackScreenAndState) {
  ResetProgramState();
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
  ResetProgramState();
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
  ResetProgramState();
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
