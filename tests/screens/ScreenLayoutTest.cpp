// The direct screen's record windows, menu bar, global keys, file chooser
// and tag review, checked on the 80x25 cell array as pictures: the cells as
// their glyphs, and where colours matter their attributes as letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "console/Windows.h"
#include "platform/KeyInput.h"
#include "platform/PcKeys.h"
#include "platform/Video.h"
#include "print/TagList.h"
#include "screens/About.h"
#include "screens/Browse.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/RecordDisplay.h"
#include "search/MatchMark.h"
#include "search/SearchCriteria.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"
#include "support/ScreenText.h"

namespace {

// The attributes of the record screen: l LeftPanel's text 0x1F, r
// RightPanel's 0x1E, m a marked word 0x70, b the badge 0x2F, s the status
// window 0x4F, _ a shadow on the status window's red, . a shadow on black,
// x a shadow on LeftPanel's blue, a blank the untouched 0x07.
const AttrLegend RecordColours = {{0x1F, 'l'}, {0x1E, 'r'}, {0x70, 'm'}, {0x2F, 'b'},
                                  {0x4F, 's'}, {0x40, '_'}, {0x00, '.'}, {0x10, 'x'},
                                  {0x07, ' '}};

const std::string F8 = ExtendedKey(ScanF8), F9 = ExtendedKey(ScanF9),
                  F10 = ExtendedKey(ScanF10), Up = ExtendedKey(ScanUp), Down = ExtendedKey(ScanDown);

struct DirectScreenTest : ::testing::Test {
  void SetUp() override {
    ResetProgramState();
    // The record screen as the program builds it after opening a file: the
    // status window first, the panels and their shadows over it.
    DrawWindow(StatusWindow, true);
  }
  void TearDown() override {
    TagListDone();
    ClearRawKeys();
    CloseCatalogFile();
    LoadSettings();
    DirectScreen = false;
  }
};

const std::string Library =
    HeaderText() +
    RecordText("TESTPROG.EXE", "012", "A Rather Long Series Title For Wrapping", "1.5", "Y",
               {"Alpha", "Beta", "See modem, printer and more"}) +
    RecordText("DISK DOC", "013", "The Thirteenth Disk", "", "", {"Disk text."}) + "\x1A";

const std::string Articles =
    HeaderText("Zuvnews INDEX") +
    RecordText("Hartley, Joan", "VII N7", "Getting Started with Modems", "Sep 1988", "3",
               {"What a modem does."}) +
    RecordText("Featherstonehaugh, Ann", "VII N8", "Modems", "Oct 1988", "4", {"More."}) + "\x1A";

// A series of forced line ends, longer than the panel.
const std::string LongTitle =
    HeaderText() +
    RecordText("A.COM", "001", "a \\n b \\n c \\n d \\n e \\n f \\n g \\n h \\n i \\n j \\n k \\n l",
               "1.0", "Y", {"x"}) +
    "\x1A";

// A name as long as the record format allows, without a blank to wrap at.
const std::string LongName =
    HeaderText() + RecordText("ABCDEFGHIJKLMNOPQRSTUV", "014", "Series", "2.0", "", {"x"}) + "\x1A";

// The rows of an expected picture, each opened by a line feed.
int Rows(std::string_view picture) {
  return static_cast<int>(std::count(picture.begin(), picture.end(), '\n'));
}

}  // namespace

TEST_F(DirectScreenTest, RecordScreenAsAWhole) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  ShowHeading();
  ShowRecord(RecordOutput::Screen);
  PromptLine = "<N>ext <L>ast item <S>earch <H>elp <M>ain menu";
  ShowPrompt();
  EXPECT_EQ(ScreenText(1, 1, 25, 80), PadRows(R"(

                                                                               ▄
  ZUV Test Library                                                             █
  Sep 1989                                                                     █
                                                                               █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
                             ▄                                                 ▄
     Disk: ZUVTEST.012       █   Alpha Beta See modem, printer and more        █
                             █                                                 █
     File: TESTPROG.EXE      █                                                 █
                             █                                                 █
   Series: A Rather Long     █                                                 █
           Series Title      █                                                 █
           For Wrapping      █                                                 █
                             █                                                 █
  Version: 1.5               █                                                 █
                             █                                                 █
                             █                                                 █
               ShareWare▄    █                                                 █
                ▀▀▀▀▀▀▀▀▀    █                                                 █
                             █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
  Tag → Next End Search Help Main menu

)"));
}

TEST_F(DirectScreenTest, RecordsInThePanels) {
  const struct {
    const char* label;
    const std::string& catalogue;
    int skip;            // records read after the first
    MatchMarkRecord mark;  // what a search matched
    const char* panels;   // rows 7 on, as many as given
    const char* colours;  // their attributes, when they are the point
  } cases[] = {
      {"a shareware library record; the series wraps in its own column", Library, 0, {}, R"(
                             ▄                                                 ▄
     Disk: ZUVTEST.012       █   Alpha Beta See modem, printer and more        █
                             █                                                 █
     File: TESTPROG.EXE      █                                                 █
                             █                                                 █
   Series: A Rather Long     █                                                 █
           Series Title      █                                                 █
           For Wrapping      █                                                 █
                             █                                                 █
  Version: 1.5               █                                                 █
                             █                                                 █
                             █                                                 █
               ShareWare▄    █                                                 █
                ▀▀▀▀▀▀▀▀▀    █                                                 █
                             █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)",
       R"(
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllbbbbbbbbbxllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllxxxxxxxxxxllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
s_____________________________ss________________________________________________)"},
      {"a word matched in description line 3: only the word is marked, not its comma",
       Library, 0, {9, 5}, R"(
                             ▄                                                 ▄
     Disk: ZUVTEST.012       █   Alpha Beta See modem, printer and more        █)", R"(
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrmmmmmrrrrrrrrrrrrrrrrrrrrrrrrrr.)"},
      {"the disk label matched: marked whole", Library, 0, {2, 0}, nullptr, R"(
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllmmmmmmmmmmmlllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.)"},
      {"a disk record: no file or series line, no badge", Library, 1, {}, R"(
                             ▄                                                 ▄
     Disk: ZUVTEST.013       █   Disk text.                                    █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)",
       nullptr},
      {"an article record", Articles, 0, {}, R"(
                             ▄                                                 ▄
  Author: Hartley, Joan      █   What a modem does.                            █
                             █                                                 █
   Title: Getting Started    █                                                 █
          with Modems        █                                                 █
                             █                                                 █
   Issue: VII N7             █                                                 █
                             █                                                 █
    Date: Sep 1988           █                                                 █
                             █                                                 █
    Page: 3                  █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)",
       nullptr},
      {"a long author wraps under its label, clear of the shadow", Articles, 1, {}, R"(
                             ▄                                                 ▄
  Author: Featherstonehaugh, █   More.                                         █
          Ann                █                                                 █
                             █                                                 █
   Title: Modems             █                                                 █
                             █                                                 █
   Issue: VII N8             █                                                 █
                             █                                                 █
    Date: Oct 1988           █                                                 █
                             █                                                 █
    Page: 4                  █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)",
       nullptr},
      {"a 22-character name wraps under its label, clear of the shadow", LongName, 0, {}, R"(
                             ▄                                                 ▄
     Disk: ZUVTEST.014       █   x                                             █
                             █                                                 █
     File: ABCDEFGHIJKLMNOPQR█                                                 █
           STUV              █                                                 █
                             █                                                 █
   Series: Series            █                                                 █
                             █                                                 █
  Version: 2.0               █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)",
       nullptr},
      {"a title of forced line ends is cut at the panel's last row, its shadow whole, the cut marked",
       LongTitle, 0, {}, R"(
                             ▄                                                 ▄
     Disk: ZUVTEST.001       █   x                                             █
                             █                                                 █
     File: A.COM             █                                                 █
                             █                                                 █
   Series: a                 █                                                 █
           b                 █                                                 █
           c                 █                                                 █
           d                 █                                                 █
           e                 █                                                 █
           f                 █                                                 █
           g                 █                                                 █
           h   ShareWare▄    █                                                 █
           i    ▀▀▀▀▀▀▀▀▀    █                                                 █
           j...              █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)",
       nullptr},
      {"the long name matched: marked whole on both of its rows", LongName, 0, {1, 1}, nullptr,
       R"(
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllllllllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllmmmmmmmmmmmmmmmmmm.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.
 llllllllllmmmmllllllllllllll.  rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenAndReadFirst(c.catalogue)) << c.label;
    for (int i = 0; i < c.skip; ++i) ASSERT_TRUE(ReadRecord()) << c.label;
    MatchMark = c.mark;
    ShowRecord(RecordOutput::Screen);
    if (c.panels) {
      EXPECT_EQ(ScreenText(7, 1, 6 + Rows(c.panels), 80), c.panels) << c.label;
    }
    if (c.colours) {
      EXPECT_EQ(AttrText(7, 1, 6 + Rows(c.colours), 80, RecordColours), c.colours) << c.label;
    }
  }
}

TEST_F(DirectScreenTest, LongFileNamesUnderTheirLabel) {
  // The name has 18 columns right of "File:": a longer one breaks after its
  // last "-", "." or "_" there when the rest then fits a row, else at the
  // 18th character; Series follows on the next row but one either way. A
  // break that would need a third row is not taken.
  const struct { const char* name; const char* rows; } cases[] = {
      {"ABCDEFGHIJKLMNOP", R"(
     File: ABCDEFGHIJKLMNOP  █
                             █
   Series: Series            █)"},
      {"libc6-dev-amd64-cr", R"(
     File: libc6-dev-amd64-cr█
                             █
   Series: Series            █)"},
      {"libgo19-amd64-cross", R"(
     File: libgo19-amd64-    █
           cross             █
                             █
   Series: Series            █)"},
      {"python3.11-venv.deb", R"(
     File: python3.11-venv.  █
           deb               █
                             █
   Series: Series            █)"},
      {"x_libgcc-s1-amd64-cr", R"(
     File: x_libgcc-s1-amd64-█
           cr                █
                             █
   Series: Series            █)"},
      {"lib-abcdefghijklmnopq", R"(
     File: lib-              █
           abcdefghijklmnopq █
                             █
   Series: Series            █)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenAndReadFirst(HeaderText() + RecordText(c.name, "014", "Series", "2.0", "", {"x"}) + "\x1A"))
        << c.name;
    ShowRecord(RecordOutput::Screen);
    EXPECT_EQ(ScreenText(10, 1, 9 + Rows(c.rows), 30), c.rows) << c.name;
    // Marked by an item search, it breaks in the same place.
    MatchMark = {1, 1};
    ShowRecord(RecordOutput::Screen);
    EXPECT_EQ(ScreenText(10, 1, 9 + Rows(c.rows), 30), c.rows) << c.name;
    MatchMark = {};
  }
}

TEST_F(DirectScreenTest, SearchDescriptionClearsWhatTheRecordDrew) {
  // A wrapped name reaches column 29, right of the panel's text area; the
  // search word is cut to 20 letters.
  ASSERT_TRUE(OpenAndReadFirst(LongName));
  ShowRecord(RecordOutput::Screen);
  ASSERT_EQ(CellChar(29, 10), 'R');
  SearchCriteria = SearchCriteriaType();
  SearchCriteria.Kind = SearchKind::ByItemName;
  SplitWords(SearchKind::ByItemName, "ABCDEFGHIJKLMNOPQRSTUV", SearchCriteria, FieldMask);
  WriteSearchDescription(SearchCriteria, false);
  EXPECT_EQ(ScreenText(7, 1, 12, 31), R"(
                             ▄ 
  Item                       █ 
  ABCDEFGHIJKLMNOPQRST       █ 
                             █ 
                             █ 
                             █ )");
  SearchCriteria = SearchCriteriaType();
}

TEST_F(DirectScreenTest, LongDescriptionIsCutAtThePanelsLastRow) {
  // Line ends forced inside the description take it past the panel's 14
  // rows: a little, and past the bottom of the screen.
  std::vector<std::string> longer, longest;
  for (int i = 1; i <= 8; ++i) longer.push_back("Line " + std::to_string(i) + " \\n \\n");
  longer.push_back("The end.");
  for (int i = 1; i <= 9; ++i) longest.push_back("Line " + std::to_string(i) + " \\n \\n \\n \\n");
  // Forced line ends to the panel's row before the last, then a word
  // longer than the panel is wide: its first 45 letters fill the last row.
  const std::vector<std::string> fullLastRow = {"1 \\n 2 \\n 3 \\n 4 \\n 5 \\n 6 \\n 7 \\n 8 \\n 9 \\n",
                                                "10 \\n 11 \\n 12 \\n 13 \\n", std::string(52, 'x') + "123456789",
                                                "More."};
  const struct { const char* label; std::vector<std::string> description; const char* screen; } cases[] = {
      {"into the status window", longer, R"(

                             ▄                                                 ▄
     Disk: ZUVTEST.020       █   Line 1                                        █
                             █                                                 █
     File: LONG.TXT          █   Line 2                                        █
                             █                                                 █
   Series: Long              █   Line 3                                        █
                             █                                                 █
                             █   Line 4                                        █
                             █                                                 █
                             █   Line 5                                        █
                             █                                                 █
                             █   Line 6                                        █
                             █                                                 █
                             █   Line 7                                        █
                             █   ...                                           █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
  Tag → Next End Search Help Main menu

)"},
      {"past the bottom of the screen, which does not scroll", longest, R"(

                             ▄                                                 ▄
     Disk: ZUVTEST.020       █   Line 1                                        █
                             █                                                 █
     File: LONG.TXT          █                                                 █
                             █                                                 █
   Series: Long              █   Line 2                                        █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █   Line 3                                        █
                             █                                                 █
                             █                                                 █
                             █                                                 █
                             █   Line 4                                        █
                             █   ...                                           █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
  Tag → Next End Search Help Main menu

)"},
      {"the last row full: the mark takes its last three columns", fullLastRow, R"(

                             ▄                                                 ▄
     Disk: ZUVTEST.020       █   1                                             █
                             █   2                                             █
     File: LONG.TXT          █   3                                             █
                             █   4                                             █
   Series: Long              █   5                                             █
                             █   6                                             █
                             █   7                                             █
                             █   8                                             █
                             █   9                                             █
                             █   10                                            █
                             █   11                                            █
                             █   12                                            █
                             █   13                                            █
                             █   xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
  Tag → Next End Search Help Main menu

)"},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    DrawWindow(StatusWindow, true);
    ASSERT_TRUE(OpenAndReadFirst(HeaderText() + RecordText("LONG.TXT", "020", "Long", "", "", c.description) +
                                 RecordText("SHORT.TXT", "021", "Short", "", "", {"Short."}) + "\x1A"));
    PromptLine = "<N>ext <L>ast item <S>earch <H>elp <M>ain menu";
    ShowRecord(RecordOutput::Screen);
    ShowPrompt();
    EXPECT_EQ(ScreenText(6, 1, 25, 80), PadRows(c.screen)) << c.label;
    // The printed record keeps the whole text, line by line as stored.
    const std::string printed = PrintedRecordText();
    for (const std::string& line : c.description)
      EXPECT_NE(printed.find(std::string(8, ' ') + line + "\r\n"), std::string::npos) << c.label << ": " << line;
    // Nothing of it stays under the next record, whose prompt is the same:
    // the shadow below the panels keeps the status window's red.
    ASSERT_TRUE(ReadRecord());
    ShowRecord(RecordOutput::Screen);
    ShowPrompt();
    EXPECT_EQ(ScreenText(21, 1, 25, 80), PadRows(R"(
                             █                                                 █
  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
  Tag → Next End Search Help Main menu

)")) << c.label;
    EXPECT_EQ(AttrText(22, 1, 22, 80, RecordColours),
              "\ns_____________________________ss________________________________________________")
        << c.label;
  }
}

TEST_F(DirectScreenTest, MenuBarsAsDrawn) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  const struct { const char* prompt; const char* drawn; } cases[] = {
      {"<N>ext <L>ast item <S>earch <H>elp <M>ain menu", R"(
  Tag → Next End Search Help Main menu
)"},
      {"<1>st item <P>revious <N>ext <L>ast item <S>earch <H>elp <M>ain menu", R"(
  Tag Home ← Previous → Next End Search Help Main menu
)"},
      {"<1>st item <P>revious <S>earch <H>elp <M>ain menu", R"(
  Tag Home ← Previous Search Help Main menu
)"},
      {"<A>bout Tarnlex <B>rowse <S>earch <C>hange file <H>elp <Q>uit ", R"(
  About Tarnlex Browse Search Change file Help Quit
)"},
      // An item that would reach past the line's end starts the next line whole.
      {"<P>rint a disk order/membership application form, or <C>ancel the quit command, or <H>elp, or "
       "<E>xit Tarnlex  ",
       R"(
  Print a disk order/membership application form, or
 Cancel the quit command, or Help, or Exit Tarnlex)"},
  };
  for (const auto& c : cases) {
    PromptLine = c.prompt;
    ShowPrompt();
    EXPECT_EQ(ScreenText(23, 1, 24, 80), PadRows(c.drawn)) << c.prompt;
  }
  // An article index has nothing to tag, so its record screens offer no Tag.
  ASSERT_TRUE(OpenAndReadFirst(Articles));
  PromptLine = cases[1].prompt;
  ShowPrompt();
  EXPECT_EQ(ScreenText(23, 1, 24, 80), PadRows(R"(
  Home ← Previous → Next End Search Help Main menu
)"));
  ASSERT_TRUE(OpenAndReadFirst(Library));
  // Key letters, and the arrow marks with the blank after them, in
  // HighlightAttr (k); the rest in the window's colour (-).
  PromptLine = cases[1].prompt;
  ShowPrompt();
  EXPECT_EQ(AttrText(23, 1, 23, 33, {{0x1F, 'k'}, {0x4F, '-'}}), "\n--k---kkkk-kkk--------kkk----kkk-");
}

TEST_F(DirectScreenTest, TagAndUntagRewriteTheMarkAndTheMenu) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  ShowRecord(RecordOutput::Screen);
  PromptLine = "<N>ext <L>ast item <S>earch <H>elp <M>ain menu";
  const struct {
    const char* label;
    std::string keys;  // ending in M, which the caller takes
    bool redraw;       // the record is shown again first
    bool tagged;
    const char* screen;  // rows 8 and 23, columns 1 to 30
  } steps[] = {
      {"T tags the disk and marks the record", "tm", false, true, R"(
  *  Disk: ZUVTEST.012       █
  Untag → Next End Search Help)"},
      {"the record shown again keeps its mark", "m", true, true, R"(
  *  Disk: ZUVTEST.012       █
  Untag → Next End Search Help)"},
      {"F10 untags", F10 + "m", false, false, R"(
     Disk: ZUVTEST.012       █
  Tag → Next End Search Help M)"},
      {"F9 tags", F9 + "m", false, true, R"(
  *  Disk: ZUVTEST.012       █
  Untag → Next End Search Help)"},
      {"U untags", "um", false, false, R"(
     Disk: ZUVTEST.012       █
  Tag → Next End Search Help M)"},
  };
  for (const auto& s : steps) {
    if (s.redraw) ShowRecord(RecordOutput::Screen);
    ScriptRawKeys(s.keys);
    EXPECT_EQ(ReadCommandKey(Keys({'M'})), 'M') << s.label;
    EXPECT_EQ(IsTagged("ZUVTEST.012"), s.tagged) << s.label;
    EXPECT_EQ(ScreenText(8, 1, 8, 30) + ScreenText(23, 1, 23, 30), s.screen) << s.label;
  }
}

TEST_F(DirectScreenTest, TagKeysDoNothingWithoutALibraryRecord) {
  // A record without a name between two named ones: N from the first finds
  // no record, and the first stays on the screen.
  const std::string gap = HeaderText() + RecordText("ONE.COM", "001", "One", "", "", {"a"}) +
                          RecordText("", "002", "Gap", "", "", {"b"}) +
                          RecordText("TWO.COM", "003", "Two", "", "", {"c"}) + "\x1A";
  const struct {
    const char* label;
    const std::string& catalogue;
    std::string keys;  // for Browse, ending in M
    const char* screen;  // rows 8 and 10, columns 1 to 30, afterwards
  } cases[] = {
      {"T, F9, U and F10 in an article index", Articles, "t" + F9 + "u" + F10 + "m", R"(
  Author: Hartley, Joan      █
   Title: Getting Started    █)"},
      {"T after a move that found no record", gap, "ntm", R"(
     Disk: ZUVTEST.001       █
     File: ONE.COM           █)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenAndReadFirst(c.catalogue)) << c.label;
    ScriptRawKeys(c.keys);
    EXPECT_EQ(Browse(0), 0) << c.label;
    EXPECT_EQ(TagList, nullptr) << c.label;
    EXPECT_EQ(ScreenText(8, 1, 8, 30) + ScreenText(10, 1, 10, 30), c.screen) << c.label;
  }
}

TEST_F(DirectScreenTest, LastItemIsShownAfterAFailedMove) {
  const std::string gap = HeaderText() + RecordText("ONE.COM", "001", "One", "", "", {"a"}) +
                          RecordText("", "002", "Gap", "", "", {"b"}) +
                          RecordText("TWO.COM", "003", "Two", "", "", {"c"}) + "\x1A";
  ASSERT_TRUE(OpenAndReadFirst(gap));
  // N finds the record without a name and fails; L goes to the last record
  // and shows it, so that T tags the disk on the screen.
  ScriptRawKeys("nltm");
  EXPECT_EQ(Browse(0), 0);
  EXPECT_EQ(CatalogRecord.Name.Str(), "TWO.COM");
  EXPECT_EQ(ScreenText(8, 1, 10, 30), R"(
  *  Disk: ZUVTEST.003       █
                             █
     File: TWO.COM           █)");
  EXPECT_TRUE(IsTagged("ZUVTEST.003"));
}

TEST_F(DirectScreenTest, ArrowChooserWrapsAndScrollsThroughTwenty) {
  const std::string dir = MakeTempDir();
  for (int i = 1; i <= 20; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    WriteFile(dir + "/ZUVF" + n + ".DTA", HeaderText("Catalogue " + n) +
                                              RecordText("A.COM", "001", "A", "", "", {"x"}) + "\x1A");
  }
  Settings.Path = dir + "/";
  // The dialog's rows hold fifteen entries: the first fifteen.
  const char* const FirstFifteen = R"(

  ZUVF01.DTA  Catalogue 01
  ZUVF02.DTA  Catalogue 02
  ZUVF03.DTA  Catalogue 03
  ZUVF04.DTA  Catalogue 04
  ZUVF05.DTA  Catalogue 05
  ZUVF06.DTA  Catalogue 06
  ZUVF07.DTA  Catalogue 07
  ZUVF08.DTA  Catalogue 08
  ZUVF09.DTA  Catalogue 09
  ZUVF10.DTA  Catalogue 10
  ZUVF11.DTA  Catalogue 11
  ZUVF12.DTA  Catalogue 12
  ZUVF13.DTA  Catalogue 13
  ZUVF14.DTA  Catalogue 14
  ZUVF15.DTA  Catalogue 15
)";
  const struct {
    std::string keys;
    int chosen;
    const char* titles;     // rows 5 to 21, columns 6 to 31 of the dialog
    const char* selection;  // column 8 of rows 6 to 20: s the selection colour
  } cases[] = {
      {Down + Down + Up + "\r", 2, FirstFifteen,
       "\nn\ns\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn"},
      // Up on the first entry goes to the last, scrolled into view.
      {Up + "\r", 20, R"(

  ZUVF06.DTA  Catalogue 06
  ZUVF07.DTA  Catalogue 07
  ZUVF08.DTA  Catalogue 08
  ZUVF09.DTA  Catalogue 09
  ZUVF10.DTA  Catalogue 10
  ZUVF11.DTA  Catalogue 11
  ZUVF12.DTA  Catalogue 12
  ZUVF13.DTA  Catalogue 13
  ZUVF14.DTA  Catalogue 14
  ZUVF15.DTA  Catalogue 15
  ZUVF16.DTA  Catalogue 16
  ZUVF17.DTA  Catalogue 17
  ZUVF18.DTA  Catalogue 18
  ZUVF19.DTA  Catalogue 19
  ZUVF20.DTA  Catalogue 20
)",
       "\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\ns"},
      // And Down on the last comes back to the first.
      {Up + Down + " ", 1, FirstFifteen,
       "\ns\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn\nn"},
  };
  for (const auto& c : cases) {
    CatalogFileList list;
    FindCatalogFiles(list);
    ASSERT_EQ(list.Count, 20);
    ScriptRawKeys(c.keys);
    EXPECT_EQ(ChooseCatalogFile(list), c.chosen) << c.chosen;
    const std::string n = (c.chosen < 10 ? "0" : "") + std::to_string(c.chosen);
    EXPECT_EQ(CatalogName.Str(), "ZUVF" + n + ".DTA");
    EXPECT_EQ(ScreenText(5, 6, 21, 31), PadRows(c.titles, 26)) << c.chosen;
    // The normal colour is the dialog's, the selection its complement.
    EXPECT_EQ(AttrText(6, 8, 20, 8, {{0x60, 'n'}, {0x1F, 's'}}), c.selection) << c.chosen;
  }
  // The frame around the titles, and the prompt: the Enter glyph keeps its
  // triangle (17), though items are trimmed of the bytes 0 to 32 around them.
  EXPECT_EQ(ScreenText(21, 1, 25, 80), PadRows(R"(
                                                                           █
      ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
 Use arrow keys to select file, then press  ◄─┘, or Esc to cancel F1 for Help.

)"));
}

TEST_F(DirectScreenTest, ArrowChooserShowsNameAndTitle) {
  // Catalogues of one kind share their title: the names tell them apart. A
  // row holds 65 characters, so a title beside a name of 11 is cut at 52.
  const std::string dir = MakeTempDir();
  const std::string title = "ZUV Library - Debian packages, the whole of the main archive for amd64";
  for (const char* name : {"ZUVLONG.DTA", "ZUVLIB1.DTA", "ZUVL2.DTA"})
    WriteFile(dir + "/" + name, HeaderText(title) + RecordText("A.COM", "001", "A", "", "", {"x"}) + "\x1A");
  Settings.Path = dir + "/";
  CatalogFileList list;
  FindCatalogFiles(list);
  ScriptRawKeys("\r");
  EXPECT_EQ(ChooseCatalogFile(list), 1);
  EXPECT_EQ(ScreenText(6, 7, 8, 74), R"(
 ZUVL2.DTA    ZUV Library - Debian packages, the whole of the main  
 ZUVLIB1.DTA  ZUV Library - Debian packages, the whole of the main  
 ZUVLONG.DTA  ZUV Library - Debian packages, the whole of the main  )");
}

TEST_F(DirectScreenTest, ChooserLeavesTheGlobalKeysAlone) {
  // The chooser runs with no catalogue open: tagging would tag a disk of
  // no record, the review would overwrite the screen the chooser goes back
  // to, and the print menu would print a record of the closed file.
  const std::string dir = MakeTempDir();
  for (const char* name : {"ZUVA.DTA", "ZUVB.DTA"})
    WriteFile(dir + "/" + name, HeaderText(name) + RecordText("A.COM", "001", "A", "", "", {"x"}) + "\x1A");
  Settings.Path = dir + "/";
  Settings.Print = true;
  const struct { const char* label; std::string keys; int chosen; } cases[] = {
      {"T and F9", "t" + F9 + "\r", 1},
      {"F8, then a key the review would have taken", F8 + "x\r", 1},
      {"Ctrl-P, then a move and a key that ends the print menu", std::string(1, CharCtrlP) + Down + "n\r", 2},
  };
  for (const auto& c : cases) {
    ScreenSave.fill(0x5A);
    const ScreenImage saved = ScreenSave;
    CatalogFileList list;
    FindCatalogFiles(list);
    ScriptRawKeys(c.keys);
    EXPECT_EQ(ChooseCatalogFile(list), c.chosen) << c.label;
    EXPECT_EQ(TagList, nullptr) << c.label;
    EXPECT_EQ(CellChar(3, 8), ' ') << c.label;  // no tag mark beside the dialog
    EXPECT_TRUE(ScreenSave == saved) << c.label;
  }
}

TEST_F(DirectScreenTest, TagReviewInTheHelpFrame) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  for (const char* label : {"ZUVLIB0.003", "ZUVLIB0.001", "ZUVLIB0.004", "ZUVLIB0.002"}) TagDisk(label);
  DrawTagReview();
  EXPECT_EQ(ScreenText(1, 1, 25, 80), PadRows(R"(

                                                                      ▄
           ▄ ZUVLIB0.001   ZUVLIB0.002   ZUVLIB0.003                  █
           █ ZUVLIB0.004                                              █
     Tags  █                                                          █
           █ Total: 4 tagged disks.                                   █
    ▀▀▀▀▀▀▀▀                   = Press any key =                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
                                                                      █
           ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀)"));
  // The list in the help colour (g), the label in its own (p).
  EXPECT_EQ(AttrText(4, 3, 6, 14, {{0x2F, 'g'}, {0x5F, 'p'}, {0x4F, 's'}, {0x20, 'd'}, {0x07, ' '}}),
            "\n ppppppppdgg\n ppppppppdgg\n ppppppppdgg");
  // Sixty fill twenty lines of three: after nineteen the list waits for a
  // key with "More - Press any key ", then goes on in a cleared window.
  for (int i = 5; i <= 60; ++i) TagDisk("ZUVLIB0.0" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  ScriptRawKeys("x");
  DrawTagReview();
  EXPECT_EQ(ScreenText(2, 1, 7, 71), PadRows(R"(
                                                                      ▄
           ▄ ZUVLIB0.058   ZUVLIB0.059   ZUVLIB0.060                  █
           █                                                          █
     Tags  █                                                          █
           █ Total: 60 tagged disks.                                  █
    ▀▀▀▀▀▀▀▀                   = Press any key =                      █)", 71));
}

TEST_F(DirectScreenTest, TagReviewKeepsAScreenImageOfItsOwn) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  ShowRecord(RecordOutput::Screen);
  PromptLine = "<N>ext <L>ast item <S>earch <H>elp <M>ain menu";
  ShowPrompt();
  ScreenSave.fill(0x5A);
  const ScreenImage saved = ScreenSave;
  const std::string before = ScreenText(1, 1, 25, 80);
  ScriptRawKeys(F8 + "xm");
  EXPECT_EQ(ReadCommandKey(Keys({'M'})), 'M');
  EXPECT_EQ(ScreenText(1, 1, 25, 80), before);
  EXPECT_TRUE(ScreenSave == saved);
}

TEST_F(DirectScreenTest, HeadingComesBackAfterMonochromeFromTheAboutEntry) {
  ASSERT_TRUE(OpenAndReadFirst(Library));
  ShowHeading();
  ShowRecord(RecordOutput::Screen);
  ScriptRawKeys("m");
  ShowAbout();
  // The about box gives back a black screen after M; the heading is drawn
  // again in the monochrome scheme, its frame black on black.
  EXPECT_EQ(ScreenText(1, 1, 6, 80), R"(
┌──────────────────────────────────────────────────────────────────────────────┐
│                                                                              │
│ ZUV Test Library                                                             │
│ Sep 1989                                                                     │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘)");
  EXPECT_EQ(AttrText(1, 1, 3, 80, {{0x07, 'w'}, {0x00, '.'}}),
            "\n" + std::string(80, '.') + "\n." + std::string(78, 'w') + ".\n." + std::string(78, 'w') + ".");
}
