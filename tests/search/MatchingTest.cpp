// The record test and the mark of the matched word, on small records set
// straight into CatalogRecord.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "platform/AsciiText.h"
#include "search/MatchList.h"
#include "search/MatchMark.h"
#include "search/Matching.h"
#include "search/SearchEntry.h"
#include "text/Strings.h"

namespace {

struct Rec {
  const char* Name = "FILE.COM";
  const char* Disk = "001";
  const char* Title = "";
  const char* Version = "";
  bool Shareware = false;
  std::vector<const char*> Lines = {};
};

void SetRecord(const Rec& r) {
  CatalogRecord = CatalogRecordType();
  CatalogRecord.Name = r.Name;
  CatalogRecord.DiskOrIssue = r.Disk;
  CatalogRecord.Title = *r.Title ? r.Title : r.Name;
  CatalogRecord.VersionOrDate = r.Version;
  CatalogRecord.IsShareware = r.Shareware;
  CatalogRecord.ShareOrPage = r.Shareware ? "Y" : "";
  for (std::size_t i = 0; i < r.Lines.size(); ++i) CatalogRecord.Description[i] = r.Lines[i];
}

// Sets the search up as the search menu does for a typed entry.
void SetSearch(SearchKind kind, const char* typed, bool sound) {
  const EntryResult e = SetUpSearch(kind, typed, 2026, SearchCriteria);
  ASSERT_TRUE(e.Valid) << typed;
  ApproxNow = sound;
}

}  // namespace

TEST(RecordMatches, Kinds) {
  using K = SearchKind;
  const Rec xmodem{.Name = "XM.COM", .Title = "XMODEM PROTOCOL"};
  const Rec modem{.Name = "M.COM", .Title = "Modem"};
  const Rec smith{.Name = "JOHN SMITH", .Title = "On words"};
  const Rec line7{.Name = "A.COM",
                  .Title = "Modem tools",
                  .Lines = {"one", "two", "three", "four", "five", "six", "a printer driver"}};
  const Rec games{.Name = "G.ARC", .Title = "Fun", .Shareware = true, .Lines = {"Three games"}};
  const Rec sharedOnly{.Name = "S.ARC", .Title = "Fun", .Shareware = true, .Lines = {"Tools"}};
  const Rec plainGames{.Name = "P.ARC", .Title = "Fun", .Lines = {"Three games"}};
  const Rec issue12{.Name = "AUTHOR", .Disk = "VII N12"};
  const Rec msdos{.Name = "MS-DOS", .Title = "DOS Utilities Disk One"};
  const Rec tool{.Name = "T.COM", .Title = "A tool set"};
  const Rec noTitle{.Name = "N.COM", .Title = "N.COM"};
  const Rec empty{.Name = "E.COM", .Disk = ""};
  const Rec wordsRec{.Name = "W.COM", .Title = "Many things here"};
  const struct {
    const char* label;
    K kind;
    const char* typed;
    bool sound;
    const Rec& rec;
    bool matches;
  } cases[] = {
      {"MODEM inside XMODEM", K::ByTitle, "modem", false, xmodem, true},
      {"MODEMS is not in MODEM", K::ByTitle, "modems", false, modem, false},
      {"SMYTHE sounds like SMITH", K::ByAuthor, "smythe", true, smith, true},
      {"SMYTHE is not SMITH exactly", K::ByAuthor, "smythe", false, smith, false},
      {"author words all required", K::ByAuthor, "john or jones", false, smith, false},
      {"MODEM AND PRINTER over title and line 7", K::ByKeyword, "modem printer", false, line7, true},
      {"AND misses a word", K::ByKeyword, "modem printer", false, xmodem, false},
      {"OR finds one", K::ByKeyword, "modem or printer", false, xmodem, true},
      {"OR finds the line", K::ByKeyword, "scanner or printer", false, line7, true},
      {"the shareware mark stands in", K::ByKeyword, "games shareware", false, games, true},
      {"the mark is no word of its own", K::ByKeyword, "games shareware", false, sharedOnly, false},
      {"without the mark SHAREWARE is missing", K::ByKeyword, "games shareware", false, plainGames,
       false},
      {"shareware kind", K::ByShareware, "x", false, games, true},
      {"shareware kind, plain record", K::ByShareware, "x", false, plainGames, false},
      {"VII N1 in VII N12", K::ByIssue, "VII N1", false, issue12, true},
      {"issue as typed in a sound pass", K::ByIssue, "VII N1", true, issue12, true},
      {"disk number inside a longer one", K::ByDiskNumber, "0012", false,
       Rec{.Name = "D", .Disk = "10123"}, true},
      {"the empty word and an empty field", K::ByKeyword, "or", false, empty, true},
      {"DOS exactly in a sound pass too", K::ByKeyword, "dos", true, msdos, true},
      {"TOOL in a sound pass", K::ByKeyword, "tool", true, tool, true},
      {"THINGS (key T) exactly only in a sound pass", K::ByKeyword, "things", true, tool, false},
      {"THINGS itself in a sound pass", K::ByKeyword, "things", true, wordsRec, true},
      {"item name searches the series", K::ByItemName, "tool", false, tool, true},
      {"item name searches the name", K::ByItemName, "N.C", false, noTitle, true},
      {"date as typed", K::ByDate, "Sep 88", false, Rec{.Name = "A", .Version = "Sep 1988"}, true},
  };
  for (const auto& c : cases) {
    SetSearch(c.kind, c.typed, c.sound);
    SetRecord(c.rec);
    EXPECT_EQ(RecordMatches(SearchCriteria), c.matches) << c.label;
  }
}

TEST(RecordMatches, EmptyWordNeedsAField) {
  SetSearch(SearchKind::ByTitle, "x", false);
  SearchCriteria.Words[1].Text.Clear();
  SetRecord(Rec{.Name = "A", .Title = "Something"});
  EXPECT_TRUE(RecordMatches(SearchCriteria));
  EXPECT_FALSE(Contains("", ""));
  EXPECT_TRUE(Contains("", "a"));
  EXPECT_FALSE(Contains("ab", "a"));
}

TEST(ContainsUpCased, AsContainsInTheUpperCasedText) {
  // Short random texts and parts of letters in both cases, digits and the
  // bytes next to the letters, empty ones among them.
  static const std::string bytes = "aAbBzZ@[`{1 ";
  unsigned seed = 5;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int n = 0; n < 20000; ++n) {
    std::string text, part;
    for (unsigned k = next() % 9; k > 0; --k) text += bytes[next() % bytes.size()];
    for (unsigned k = next() % 4; k > 0; --k) part += UpCase(bytes[next() % bytes.size()]);
    ASSERT_EQ(ContainsUpCased(part, text), Contains(part, UpStr(text))) << part << " in " << text;
  }
}

TEST(SetMatchMark, WholeBeatsStartBeatsInside) {
  using K = SearchKind;
  const struct {
    const char* label;
    K kind;
    const char* typed;
    bool sound;
    Rec rec;
    int field, position;
  } cases[] = {
      {"DOS in MS-DOS: the name, at D", K::ByKeyword, "dos", false,
       Rec{.Name = "MS-DOS", .Title = "DOS Utilities"}, 1, 4},
      {"a whole word in a later field beats a prefix", K::ByKeyword, "modem", false,
       Rec{.Name = "MODEMS.ARC", .Title = "A modem tool"}, 3, 3},
      {"a prefix beats an inner match", K::ByKeyword, "modem", false,
       Rec{.Name = "XMODEM.COM", .Title = "Modems"}, 3, 1},
      {"inside a word: the whole word is marked", K::ByKeyword, "modem", false,
       Rec{.Name = "XMODEM.COM"}, 1, 1},
      {"a description line", K::ByKeyword, "printer", false,
       Rec{.Name = "A.COM", .Title = "Tools", .Lines = {"one", "", "for a printer, fast"}}, 9, 7},
      {"the second word of the entry", K::ByKeyword, "scanner or printer", false,
       Rec{.Name = "A.COM", .Title = "printer"}, 3, 1},
      {"author: only the name, never the title copy", K::ByAuthor, "smith", false,
       Rec{.Name = "J SMITH", .Title = "J SMITH"}, 1, 3},
      {"by sound", K::ByAuthor, "smythe", true, Rec{.Name = "JOHN SMITH"}, 1, 6},
      {"item name: the series", K::ByItemName, "edit", false,
       Rec{.Name = "PW.ARC", .Title = "Penwright Editor"}, 3, 11},
      {"disk number: the disk field", K::ByDiskNumber, "12", false,
       Rec{.Name = "DISK DOC", .Disk = "012"}, 2, 1},
      {"shareware marks nothing", K::ByShareware, "x", false,
       Rec{.Name = "A", .Shareware = true}, 0, 0},
  };
  for (const auto& c : cases) {
    SetSearch(c.kind, c.typed, c.sound);
    SetRecord(c.rec);
    SetMatchMark(SearchCriteria);
    EXPECT_EQ(MatchMark.Field, c.field) << c.label;
    EXPECT_EQ(MatchMark.Position, c.position) << c.label;
  }
}

TEST(RecordMarkOf, TheQuestionMarkOfTheRecordRead) {
  const std::string bytes = HeaderText() + "?\r\n" +
                            RecordText("ONE.COM", "001", "One", "", "", {"a"}) +
                            "?no name line\r\n" + RecordText("TWO.COM", "001", "Two", "", "", {"b"});
  OpenCatalogBytes(bytes);
  const RecordPos one = static_cast<RecordPos>(bytes.find("?ONE"));
  const RecordPos two = static_cast<RecordPos>(bytes.find("?TWO"));
  EXPECT_EQ(RecordMarkOf(0), one);
  EXPECT_EQ(RecordMarkOf(FirstRecordOffset), one);
  EXPECT_EQ(RecordMarkOf(one + 1), two);  // inside the first record: the next one
  EXPECT_EQ(RecordMarkOf(two), two);
  // The window is left as it was.
  DataWindow.CurrentPos = one + 3;
  const RecordPos blockStart = DataWindow.BlockStart;
  RecordMarkOf(two);
  EXPECT_EQ(DataWindow.CurrentPos, one + 3);
  EXPECT_EQ(DataWindow.BlockStart, blockStart);
}
