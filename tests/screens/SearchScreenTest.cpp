// The search screens on the cell array and in the teletype layout: the
// matched word marked with the text around it unchanged, the keys a search
// dialog takes, and a scan that a key typed ahead cancels.
#include <gtest/gtest.h>

#include <string>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "platform/KeyInput.h"
#include "platform/Video.h"
#include "print/StandInLp.h"
#include "print/TagList.h"
#include "screens/CommandKeys.h"
#include "screens/RecordDisplay.h"
#include "screens/Search.h"
#include "search/MatchMark.h"
#include "search/Matching.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "settings/Settings.h"

namespace {

std::string Cells(int row, int column, int count) { return RowText(row).substr(column - 1, count); }

struct SearchScreenTest : ::testing::Test {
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
    Settings.Bbs = false;
    PartialRead = false;
    FieldMask = 0xFF;
    ApproxNow = false;
  }
};

// Sets a keyword search up as the search menu does.
void Keyword(const char* typed) {
  SetUpSearch(SearchKind::ByKeyword, typed, 2026, SearchCriteria);
  ApproxNow = false;
}

const std::string Library =
    HeaderText() + RecordText("XFER.COM", "012", "Transfers", "1.0", "",
                              {"Xmodem/Ymodem transfers for MS-DOS."}) +
    "\x1A";

}  // namespace

// The search menu's line and keys as its table builds them, in each
// state, beside the text the menu has always shown: the kinds of each
// catalogue, Repeat once a last search can be repeated, Esc on the direct
// screen.
TEST(SearchMenuTable, PromptAndKeysInEachState) {
  const std::string article = "Search for <T>itle <A>uthor <D>ate <I>ssue <K>eyword or ",
                    library = "Search for <I>tem name <D>isk number <S>hareware <K>eyword or ";
  const struct {
    unsigned state;
    std::string prompt;
    KeySet keys;
  } cases[] = {
      {SearchArticleIndex, article + "<H>elp <M>ain menu", Keys({'A', 'D', 'I', 'K', 'M', 'T'})},
      {SearchArticleIndex | SearchRepeat, article + "<R>epeat <H>elp <M>ain menu",
       Keys({'A', 'D', 'I', 'K', 'M', 'T', 'R'})},
      {SearchArticleIndex | SearchDirect, article + "<H>elp <M>ain menu",
       Keys({'A', 'D', 'I', 'K', 'M', 'T', KeyEsc})},
      {SearchLibrary, library + "<H>elp <M>ain menu", Keys({'D', 'I', 'K', 'M', 'S'})},
      {SearchLibrary | SearchRepeat | SearchDirect, library + "<R>epeat <H>elp <M>ain menu",
       Keys({'D', 'I', 'K', 'M', 'S', 'R', KeyEsc})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuPrompt(SearchMenuTable(), c.state).Str(), c.prompt) << c.state;
    EXPECT_EQ(MenuKeys(SearchMenuTable(), c.state), c.keys) << c.state;
  }
}

TEST_F(SearchScreenTest, MarkedWordOnTheScreen) {
  const struct {
    const char* word;
    int field, position, from, to;  // the marked columns of row 8
  } cases[] = {
      {"ymodem", 7, 8, 41, 46},
      {"xmodem", 7, 1, 34, 46},  // the blank-delimited run from the mark
      {"dos", 7, 32, 65, 67},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenAndReadFirst(Library));
    Keyword(c.word);
    SetMatchMark(SearchCriteria);
    EXPECT_EQ(MatchMark.Field, c.field) << c.word;
    EXPECT_EQ(MatchMark.Position, c.position) << c.word;
    ShowRecord(RecordOutput::Screen);
    EXPECT_EQ(Cells(8, 34, 36), "Xmodem/Ymodem transfers for MS-DOS. ") << c.word;
    for (int column = 34; column <= 70; ++column)
      EXPECT_EQ(CellAttr(column, 8), column >= c.from && column <= c.to ? 0x70 : 0x1E)
          << c.word << " " << column;
  }
}

TEST_F(SearchScreenTest, MarkedWordInTheTeletypeLayout) {
  DirectScreen = false;
  for (const auto& [word, marked] :
       {std::pair{"ymodem", "Xmodem/*Ymodem* transfers for MS-DOS."},
        std::pair{"dos", "Xmodem/Ymodem transfers for MS-*DOS*."}}) {
    ASSERT_TRUE(OpenAndReadFirst(Library));
    Keyword(word);
    SetMatchMark(SearchCriteria);
    testing::internal::CaptureStdout();
    ShowRecord(RecordOutput::Screen);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(marked), std::string::npos) << out;
  }
}

TEST_F(SearchScreenTest, OffersTakeTheirOwnKeysOnly) {
  // T at an offer neither tags the disk shown nor answers; Y does.
  ASSERT_TRUE(OpenAndReadFirst(Library));
  Keyword("zebra");
  SearchCriteria.Passes[3] = PassScanExact;
  SearchCriteria.Passes[4] = PassScanSound;
  SearchCriteria.PassIndex = 3;
  SearchCriteria.NoMatchYet = true;
  ScriptRawKeys(std::string("T\0\x43y", 4));  // T, F9, then Y
  EXPECT_EQ(OfferHarderSearch(SearchCriteria), GoOnSearching);
  EXPECT_FALSE(IsTagged(DiskLabel()));
  EXPECT_EQ(PromptLine.Str(), "No matching word anywhere.  Search even harder? ");
  // Outside the search dialogs T tags the disk.
  ScriptRawKeys("Ty");
  EXPECT_EQ(ReadCommandKey(Keys({'Y'})), 'Y');
  EXPECT_TRUE(IsTagged(DiskLabel()));
}

TEST_F(SearchScreenTest, PrintMenuOpensAtAnOffer) {
  // Ctrl-P opens the print menu at every prompt, the offers of a harder
  // search among them; the record is printed whole though the scan reads
  // only some of its fields.
  ASSERT_TRUE(OpenAndReadFirst(Library));
  Settings.Print = true;
  Keyword("zebra");
  SearchCriteria.Passes[3] = PassScanExact;
  SearchCriteria.Passes[4] = PassScanSound;
  SearchCriteria.PassIndex = 3;
  SearchCriteria.NoMatchYet = true;
  PartialRead = true;
  StandInLp lp(LpKind::Copies);
  ScriptRawKeys("\x10Iy");
  EXPECT_EQ(OfferHarderSearch(SearchCriteria), GoOnSearching);
  ASSERT_EQ(lp.Jobs().size(), 1u);
  EXPECT_NE(lp.Jobs()[0].find("XFER.COM"), std::string::npos);
  EXPECT_NE(lp.Jobs()[0].find("Xmodem/Ymodem transfers for MS-DOS."), std::string::npos);
  EXPECT_TRUE(PartialRead);
}

TEST_F(SearchScreenTest, AKeyTypedDuringAScanCancelsIt) {
  DirectScreen = false;
  std::string records;
  for (int i = 0; i < 40; ++i) records += RecordText("F" + std::to_string(i) + ".COM", "001", "S", "", "", {"text"});
  records += RecordText("LAST.COM", "001", "S", "", "", {"zebra"});
  ASSERT_TRUE(OpenAndReadFirst(HeaderText() + records + "\x1A"));
  Keyword("zebra");
  PartialRead = true;
  // Keys typed ahead are dropped, and one more key is waited for.
  QueueRawKeys("ab");
  ScriptRawKeys("z");
  testing::internal::CaptureStdout();
  PassOutcome out = ScanPass(SearchCriteria);
  std::string text = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(out.Cancelled);
  EXPECT_FALSE(out.Found);
  EXPECT_NE(text.find("\rSearch canceled at your request. Press any key."), std::string::npos);
  EXPECT_FALSE(RawKeyWaiting());
  // In BBS mode nothing cancels a scan.
  ClearRawKeys();
  Settings.Bbs = true;
  ASSERT_TRUE(OpenAndReadFirst(HeaderText() + records + "\x1A"));
  PartialRead = true;
  testing::internal::CaptureStdout();
  out = ScanPass(SearchCriteria);
  text = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(out.Found);
  EXPECT_EQ(CatalogRecord.Name.Str(), "LAST.COM");
  EXPECT_EQ(text.find("(Press any key"), std::string::npos) << text;
}

TEST_F(SearchScreenTest, SearchDescriptionInBothForms) {
  SearchCriteria = SearchCriteriaType();
  SearchCriteria.Kind = SearchKind::ByAuthor;
  SplitWords(SearchKind::ByAuthor, "SMITH JONES", SearchCriteria, FieldMask);
  OrMode = false;
  // On the direct screen each further word has a line of its own, in the
  // left panel, after " and ".
  WriteSearchDescription(SearchCriteria, true, "Last search was for\n\r\n");
  EXPECT_EQ(Cells(8, 3, 20), "Last search was for ");
  EXPECT_EQ(Cells(10, 3, 20), "SMITH and           ");
  EXPECT_EQ(Cells(12, 3, 20), "JONES               ");
  EXPECT_EQ(Cells(14, 3, 24), " (approximate spelling) ");
  // In the console modes the words stay on one line.
  DirectScreen = false;
  testing::internal::CaptureStdout();
  WriteSearchDescription(SearchCriteria, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SMITH and JONES\r\n");
  SearchCriteria.Kind = SearchKind::ByDiskNumber;
  SplitWords(SearchKind::ByDiskNumber, "012", SearchCriteria, FieldMask);
  testing::internal::CaptureStdout();
  WriteSearchDescription(SearchCriteria, true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Disk 012\n\r\n(approximate spelling)");
}
