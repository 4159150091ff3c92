// The console output model on the cell array, and the line routines on
// standard output.
#include <gtest/gtest.h>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "platform/Video.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"

TEST(ConsoleOutput, ControlCharactersMoveTheCursor) {
  const struct { const char* text; int column, row; const char* shown; } cases[] = {
      {"abc", 4, 1, "abc"},
      {"abc\rX", 2, 1, "Xbc"},
      {"abc\nX", 5, 2, "abc"},
      {"abc\b\bX", 3, 1, "aXc"},
      {"\b\bab", 3, 1, "ab"},          // not past column 1
      {"ab\aX", 4, 1, "abX"},          // the bell shows nothing
      {"\x1a\x1b", 3, 1, "\x1a\x1b"},  // every other byte is its glyph
  };
  for (const auto& c : cases) {
    ResetProgramState();
    SetOutputWindow(11, 5, 30, 8);
    WriteText(c.text);
    EXPECT_EQ(CursorColumn(), c.column) << c.text;
    EXPECT_EQ(CursorRow(), c.row) << c.text;
    EXPECT_EQ(RowText(5).substr(10, std::string(c.shown).size()), c.shown) << c.text;
  }
}

TEST(ConsoleOutput, WrapsAndScrollsInsideTheWindow) {
  ResetProgramState();
  for (int row = 1; row <= 25; ++row) PutCell(1, row, '|', 7);
  SetOutputWindow(2, 2, 5, 4);
  CurrentAttr = 0x1E;
  WriteText("abcdefghijklmn");  // 14 characters in 4 columns: the first row scrolls away
  EXPECT_EQ(RowText(2).substr(0, 6), "|efgh ");
  EXPECT_EQ(RowText(3).substr(0, 6), "|ijkl ");
  EXPECT_EQ(RowText(4).substr(0, 6), "|mn   ");
  EXPECT_EQ(CellAttr(4, 4), 0x1E);  // the new row is blank in CurrentAttr
  EXPECT_EQ(RowText(1), "|" + std::string(79, ' '));
  EXPECT_EQ(RowText(5), "|" + std::string(79, ' '));
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 3);
}

TEST(ConsoleOutput, WindowCursorAndBackground) {
  ResetProgramState();
  SetOutputWindow(20, 10, 29, 12);
  EXPECT_EQ(WindowWidth(), 10);
  CurrentAttr = 0x8F;
  ClearWindow();
  EXPECT_EQ(RowAttrs(10).substr(19, 10), std::string(10, '\x8F'));
  EXPECT_EQ(RowAttrs(10).substr(29, 1), "\x07");
  MoveCursor(10, 3);
  EXPECT_EQ(CursorColumn(), 10);
  EXPECT_EQ(CursorRow(), 3);
  MoveCursor(11, 3);  // outside the window: not taken
  EXPECT_EQ(CursorColumn(), 10);
  SetBackground(4);
  EXPECT_EQ(CurrentAttr, 0xCF);
  WriteCellAtCursor('Z', 0x21);
  EXPECT_EQ(CellChar(29, 12), 'Z');
  EXPECT_EQ(AttrAtCursor(), 0x21);
  EXPECT_EQ(CursorColumn(), 10);
  FullScreenWindow();
  EXPECT_EQ(WindowWidth(), 80);
}

TEST(ConsoleOutput, TeletypeWritesBytesAsTheyAre) {
  ResetProgramState();
  DirectScreen = false;
  const std::string bytes = "A\xC4\xDB\xFF\r\n\a\b";
  EXPECT_EQ(CaptureStdout([&] { WriteText(bytes); }), bytes);
  EXPECT_EQ(RowText(1), std::string(80, ' '));  // the cells are not written
  DirectScreen = true;
}

TEST(ConsoleOutput, TeletypeShowsOtherControlBytesInCaretForm) {
  using namespace std::string_literals;
  ResetProgramState();
  DirectScreen = false;
  const struct { std::string text, out; } cases[] = {
      {"\x1b[1;31mred\x1b[0m", "^[[1;31mred^[[0m"},
      {"\x1b[5iprinter\x1b[4i", "^[[5iprinter^[[4i"},
      {"\x1b]0;title\a", "^[]0;title\a"},
      {"a\0b\x7f\x1a\t\f\x0b\x0e\x1f"s, "a^@b^?^Z^I^L^K^N^_"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaptureStdout([&] { WriteText(c.text); }), c.out) << c.text;
  }
  // The caret form takes its two columns: the cursor has moved by them.
  ResetConsoleOutput();
  CaptureStdout([] { WriteText("\x1b["); });
  EXPECT_EQ(CursorColumn(), 4);
  DirectScreen = true;
}

TEST(ConsoleOutput, LineRoutines) {
  ResetProgramState();
  DirectScreen = false;
  const struct { const char* label; int width; bool pc; void (*run)(); std::string out; } cases[] = {
      {"separator", 79, true, WriteSeparator, "\r" + std::string(78, '_') + "\r\n"},
      {"separator, not a PC", 79, false, WriteSeparator, "\r"},
      {"separator, width 52", 52, true, WriteSeparator, "\r" + std::string(51, '_') + "\r\n"},
      {"erase", 79, true, EraseLine, "\r" + std::string(78, ' ') + "\r\r\n"},
      {"no blank lines", 79, true, [] { WriteBlankLines(0); }, ""},
      {"negative blank lines", 79, true, [] { WriteBlankLines(-3); }, ""},
      {"two blank lines", 79, true, [] { WriteBlankLines(2); }, "\r\n\r\n"},
      {"echo 0", 79, true, [] { EchoChar(0); }, "^@"},
      {"echo 16", 79, true, [] { EchoChar(16); }, "^P"},
      {"echo 31", 79, true, [] { EchoChar(31); }, "^_"},
      {"echo 32", 79, true, [] { EchoChar(32); }, " "},
      {"echo 0xC4", 79, true, [] { EchoChar(0xC4); }, "\xC4"},
  };
  for (const auto& c : cases) {
    Settings.Width = static_cast<std::uint8_t>(c.width);
    PcMachine = c.pc;
    EXPECT_EQ(CaptureStdout(c.run), c.out) << c.label;
  }
  DirectScreen = true;
  PcMachine = true;
}

TEST(ConsoleOutput, WriteCentred) {
  const struct { const char* text; int width; const char* shown; } cases[] = {
      {"abcd", 10, "   abcd"},
      {"abcd", 9, "  abcd"},     // (9 - 4) / 2 = 2
      {"abcd", 4, "abcd"},
      {"abcdef", 3, "abcdef"},   // wider than the width: nothing before it
      {"", 6, "   "},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    DirectScreen = false;
    EXPECT_EQ(CaptureStdout([&] { WriteCentred(c.text, static_cast<std::int16_t>(c.width)); }), c.shown)
        << c.text << " " << c.width;
  }
  DirectScreen = true;
}
