// The direct screen's record windows, menu bar and file chooser, checked on
// the 80x25 cell array.
#include <gtest/gtest.h>

#include <string>

#include "catalog/CatalogFixture.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Windows.h"
#include "platform/KeyInput.h"
#include "platform/PcKeys.h"
#include "platform/Video.h"
#include "print/TagList.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/RecordDisplay.h"
#include "search/MatchMark.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"

namespace {

// count cells of a row from a column, as text.
std::string Cells(int row, int column, int count) { return RowText(row).substr(column - 1, count); }

struct DirectScreenTest : ::testing::Test {
  void SetUp() override {
    LoadSettings();
    DirectScreen = true;
    ResetVideoMemory();
    ResetConsoleOutput();
    ClearRawKeys();
    ClearMatchMark();
    TagListInit();
    ForgetDrawnPrompt();
  }
  void TearDown() override {
    TagListDone();
    ClearRawKeys();
    DirectScreen = false;
  }
};

const std::string Library =
    HeaderText() +
    RecordText("TESTPROG.EXE", "012", "A Rather Long Series Title For Wrapping", "1.5", "Y",
               {"Alpha", "Beta", "See modem, printer and more"}) +
    RecordText("DISK DOC", "013", "The Thirteenth Disk", "", "", {"Disk text."}) + "\x1A";

}  // namespace

TEST_F(DirectScreenTest, LibraryRecordInThePanels) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  ShowRecord('S');
  EXPECT_EQ(Cells(8, 3, 20), "   Disk: ZUVTEST.012");
  EXPECT_EQ(Cells(10, 3, 21), "   File: TESTPROG.EXE");
  // The series wraps in its own column; column 30 is the panel's shadow.
  EXPECT_EQ(Cells(12, 3, 27), " Series: A Rather Long     ");
  EXPECT_EQ(Cells(13, 3, 27), "         Series Title      ");
  EXPECT_EQ(Cells(14, 3, 27), "         For Wrapping      ");
  EXPECT_EQ(Cells(16, 3, 12), "Version: 1.5");
  EXPECT_EQ(CellAttr(3, 8), 0x1F);
  // The badge, one row into its text area.
  EXPECT_EQ(Cells(19, 16, 9), "ShareWare");
  EXPECT_EQ(CellAttr(16, 19), 0x2F);
  // The description flows as one paragraph from the second row of the panel.
  EXPECT_EQ(Cells(7, 34, 45), std::string(45, ' '));
  EXPECT_EQ(Cells(8, 34, 40), "Alpha Beta See modem, printer and more  ");
  EXPECT_EQ(CellAttr(34, 8), 0x1E);
}

TEST_F(DirectScreenTest, MatchedWordAndFieldAreHighlighted) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  MatchMark.Field = 9;  // description line 3, at "modem,"
  MatchMark.Position = 5;
  ShowRecord('S');
  EXPECT_EQ(Cells(8, 34, 40), "Alpha Beta See modem, printer and more  ");
  for (int column = 48; column <= 55; ++column)
    EXPECT_EQ(CellAttr(column, 8), column >= 49 && column <= 53 ? 0x70 : 0x1E) << column;
  MatchMark.Field = 2;  // the disk label, marked whole
  ShowRecord('S');
  EXPECT_EQ(CellAttr(11, 8), 0x1F);
  for (int column = 12; column <= 22; ++column) EXPECT_EQ(CellAttr(column, 8), 0x70) << column;
  EXPECT_EQ(CellAttr(23, 8), 0x1F);
}

TEST_F(DirectScreenTest, DiskRecordHasNoFileOrSeriesLine) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  ASSERT_TRUE(ReadRecord());
  ShowRecord('S');
  EXPECT_EQ(Cells(8, 3, 20), "   Disk: ZUVTEST.013");
  EXPECT_EQ(Cells(10, 3, 27), std::string(27, ' '));
  EXPECT_EQ(Cells(12, 3, 27), std::string(27, ' '));
  EXPECT_EQ(Cells(19, 16, 9), std::string(9, ' '));  // no badge
  EXPECT_EQ(Cells(8, 34, 12), "Disk text.  ");
}

TEST_F(DirectScreenTest, ArticleRecordInThePanels) {
  ASSERT_TRUE(OpenAndReadFirst(HeaderText("Zuvnews INDEX") +
                               RecordText("Hartley, Joan", "VII N7", "Getting Started with Modems",
                                          "Sep 1988", "3", {"What a modem does."}) +
                               "\x1A"));
  ShowRecord('S');
  EXPECT_EQ(Cells(8, 3, 21), "Author: Hartley, Joan");
  EXPECT_EQ(Cells(10, 3, 27), " Title: Getting Started    ");
  EXPECT_EQ(Cells(11, 3, 27), "        with Modems        ");
  EXPECT_EQ(Cells(13, 3, 14), " Issue: VII N7");
  EXPECT_EQ(Cells(15, 3, 16), "  Date: Sep 1988");
  EXPECT_EQ(Cells(17, 3, 9), "  Page: 3");
  EXPECT_EQ(Cells(8, 34, 18), "What a modem does.");
}

TEST_F(DirectScreenTest, MenuBarsAsDrawn) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  const struct { const char* prompt; const char* drawn; } cases[] = {
      {"<N>ext <L>ast item <S>earch <H>elp <M>ain menu", "  Tag \x1A Next End Search Help Main menu "},
      {"<1>st item <P>revious <N>ext <L>ast item <S>earch <H>elp <M>ain menu",
       "  Tag Home \x1B Previous \x1A Next End Search Help Main menu "},
      {"<1>st item <P>revious <S>earch <H>elp <M>ain menu", "  Tag Home \x1B Previous Search Help Main menu "},
      {"<A>bout Tarnlex <B>rowse <S>earch <C>hange file <H>elp <Q>uit ",
       "  About Tarnlex Browse Search Change file Help Quit "},
  };
  for (const auto& c : cases) {
    PromptLine = c.prompt;
    ShowPrompt();
    const std::string drawn = c.drawn;
    EXPECT_EQ(Cells(23, 1, 80), drawn + std::string(80 - drawn.size(), ' ')) << c.prompt;
    EXPECT_EQ(Cells(24, 1, 80), std::string(80, ' ')) << c.prompt;
  }
  // Key letters in HighlightAttr, the rest and the arrows in the window's colour.
  PromptLine = cases[1].prompt;
  ShowPrompt();
  const struct { int column; int attr; } attrs[] = {
      {3, 0x1F}, {4, 0x4F}, {7, 0x1F}, {10, 0x1F}, {11, 0x4F}, {12, 0x4F}, {14, 0x1F}, {15, 0x4F},
  };
  for (const auto& a : attrs) EXPECT_EQ(CellAttr(a.column, 23), a.attr) << a.column;
}

TEST_F(DirectScreenTest, TagAndUntagRewriteTheMarkAndTheMenu) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  ShowRecord('S');
  PromptLine = "<N>ext <L>ast item <S>earch <H>elp <M>ain menu";
  ScriptRawKeys("tm");
  EXPECT_EQ(ReadCommandKey(Keys({'M'})), 'M');
  EXPECT_EQ(CellChar(3, 8), '*');
  EXPECT_TRUE(IsTagged("ZUVTEST.012"));
  EXPECT_EQ(Cells(23, 1, 10), "  Untag \x1A ");
  ShowRecord('S');
  EXPECT_EQ(CellChar(3, 8), '*');  // the record shows its tag
  ScriptRawKeys(ExtendedKey(ScanF10) + "m");  // F10 untags
  EXPECT_EQ(ReadCommandKey(Keys({'M'})), 'M');
  EXPECT_EQ(CellChar(3, 8), ' ');
  EXPECT_FALSE(IsTagged("ZUVTEST.012"));
  EXPECT_EQ(Cells(23, 1, 10), "  Tag \x1A Ne");
}

TEST_F(DirectScreenTest, ArrowChooserWrapsAndScrollsThroughTwenty) {
  const std::string dir = MakeTempDir();
  for (int i = 1; i <= 20; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    WriteFile(dir + "/ZUVF" + n + ".DTA", HeaderText("Catalogue " + n) +
                                              RecordText("A.COM", "001", "A", "", "", {"x"}) + "\x1A");
  }
  Settings.Path = dir + "/";
  const std::string up = ExtendedKey(ScanUp), down = ExtendedKey(ScanDown);
  const struct { std::string keys; int chosen; int topRow; } cases[] = {
      {down + down + up + "\r", 2, 1},  // the list starts at its first entry
      {up + "\r", 20, 6},              // Up on the first goes to the last, scrolled into view
      {up + down + " ", 1, 1},         // and Down on the last comes back to the first
  };
  for (const auto& c : cases) {
    CatalogFileList list;
    FindCatalogFiles(list);
    ASSERT_EQ(list.Count, 20);
    ScriptRawKeys(c.keys);
    EXPECT_EQ(ChooseCatalogFile(list), c.chosen) << c.chosen;
    const std::string n = (c.chosen < 10 ? "0" : "") + std::to_string(c.chosen);
    EXPECT_EQ(CatalogName.Str(), "ZUVF" + n + ".DTA");
    // The chosen entry is drawn in the selection colour; the window shows
    // fifteen of the titles, the first of them topRow.
    const int row = 6 + c.chosen - c.topRow;
    EXPECT_EQ(Cells(row, 8, 12), "Catalogue " + n) << c.chosen;
    EXPECT_EQ(CellAttr(8, row), 0x1F) << c.chosen;
    const std::string top = (c.topRow < 10 ? "0" : "") + std::to_string(c.topRow);
    EXPECT_EQ(Cells(6, 8, 12), "Catalogue " + top) << c.chosen;
  }
  // The Enter glyph keeps its triangle (17), though items are trimmed of
  // the bytes 0 to 32 around them.
  EXPECT_EQ(Cells(23, 1, 48), " Use arrow keys to select file, then press  \x11\xC4\xD9,");
}
