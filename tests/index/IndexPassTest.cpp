// The index pass on a small library: what it finds, in which order, what it
// tests once, and which searches it serves at all.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "platform/Files.h"
#include "platform/KeyInput.h"
#include "index/IndexFixture.h"
#include "index/WordTree.h"
#include "search/IndexPass.h"
#include "search/MatchList.h"
#include "search/Matching.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"

namespace {

// The pass writes its busy message to the cell array of the screen, and
// no key is ever waiting, for the length of a test.
struct QuietPass {
  bool bbs = Settings.Bbs, direct = DirectScreen;
  QuietProgress quiet;
  QuietPass() {
    InstallIndexSearch();
    Settings.Bbs = true;
    DirectScreen = true;
  }
  ~QuietPass() {
    Settings.Bbs = bbs;
    DirectScreen = direct;
  }
};

std::string Library() {
  return "Title: Pass library\r\nVersion: 42\r\n\r\n" +
         RecordText("MODEM.DOC", "001", "Modem guide", "1.0", "Y", {"Printer and modem setup"}) +
         RecordText("RKHUNTER", "001", "Rootkit checks", "", "", {"scans for rootkits"}) +
         RecordText("PRINTERS.TXT", "002", "Printer list", "", "", {"Printers by maker and setup"}) +
         RecordText("ZEBRA.ARC", "002", "Stripes", "", "", {"Setup of many modem lines"}) +
         RecordText("LAST.TXT", "003", "The last one", "", "", {"only here: ZXZXVMN"}) + "\x1A";
}

// Sets a keyword search up as the search menu does.
SearchCriteriaType& Keyword(const std::string& typed, bool fromTop = true) {
  SearchCriteriaType& c = SearchCriteria;
  SetUpSearch(SearchKind::ByKeyword, typed, 2026, c);
  InstallIndexSearch();
  BeginSearch(c, SearchKind::ByKeyword, fromTop, true);
  return c;
}

// Runs one index pass to its end: the names of its matches in order.
std::vector<std::string> PassMatches(SearchCriteriaType& c, bool soundAlike) {
  std::vector<std::string> names;
  ApproxNow = soundAlike;
  PartialRead = true;
  for (int guard = 0; guard < 20; ++guard) {
    const PassOutcome out = IndexPass(c);
    if (!out.Found) break;
    names.push_back(CatalogRecord.Name.Str());
    MatchList[++MatchCount] = RecordMarkOf(DataWindow.RecordStart);
    c.StartOver = false;
  }
  PartialRead = false;
  return names;
}

// The record numbers the pass reads, in order, matching or not.
std::vector<int> CandidatesRead(SearchCriteriaType& c) {
  std::vector<int> read;
  StartIndexLookups(c);
  PartialRead = true;
  bool more = FirstIndexHits();
  while (more) {
    TakeIndexHit(c);
    read.push_back(RecordNumberOf(DataWindow.RecordStart));
    more = NextIndexHits();
  }
  PartialRead = false;
  return read;
}

using Names = std::vector<std::string>;

// A catalogue of 200 records alike but for record 150, far past the first
// window, which holds the word.
std::string WordInRecord150(const std::string& word) {
  std::string bytes = "Title: Series library\r\nVersion: 42\r\n\r\n";
  for (int r = 1; r <= 200; ++r)
    bytes += RecordText("F" + std::to_string(r) + ".ARC", "001", "Series of files", "1.0", "",
                        {r == 150 ? "the only " + word : "plain words and more plain words"});
  return bytes + "\x1A";
}

}  // namespace

TEST(IndexPass, FindsThroughTheIndex) {
  QuietPass quiet;
  IndexedCatalogue lib = OpenFixture(Library());
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  // The fixture's last word has the highest hash: its one posting is the
  // last entry of the .NDX file.
  std::uint16_t hash = 0, rec = 0;
  ASSERT_TRUE(ReadPosting(PostingCount, hash, rec));
  const std::uint16_t soup = WordHash("ZXZXVMN");
  ASSERT_EQ(hash, soup);
  ASSERT_EQ(rec, 5);
  const struct { const char* label; const char* typed; bool sound; Names found; } cases[] = {
      {"a single posting at the end of the file", "zxzxvmn", false, {"LAST.TXT"}},
      {"AND through the first word's postings", "modem and setup", false, {"MODEM.DOC", "ZEBRA.ARC"}},
      {"AND the other way round", "setup and printer", false, {"MODEM.DOC", "PRINTERS.TXT"}},
      {"OR in record order, each record once", "stripes or modem or setup", false,
       {"MODEM.DOC", "PRINTERS.TXT", "ZEBRA.ARC"}},
      {"exact: the spelling typed", "printers", false, {"PRINTERS.TXT"}},
      {"exact: PRINTER is in two records", "printer", false, {"MODEM.DOC", "PRINTERS.TXT"}},
      {"sound-alike: PRINTERS meets Printer", "printers", true, {"MODEM.DOC", "PRINTERS.TXT"}},
      {"a whole name, indexed unstripped", "rkhunter", false, {"RKHUNTER"}},
      {"a word in no record", "walrus", false, {}},
  };
  for (const auto& k : cases) {
    SearchCriteriaType& c = Keyword(k.typed);
    ASSERT_EQ(c.Passes[c.PassIndex], PassIndexExact) << k.label;
    EXPECT_EQ(PassMatches(c, k.sound), k.found) << k.label;
  }
  SwitchIndexOff();
}

TEST(IndexPass, CandidatesInRecordOrderEachOnce) {
  QuietPass quiet;
  IndexedCatalogue lib = OpenFixture(Library());
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  // MODEM and SETUP share records 1 and 4 without being neighbours.
  EXPECT_EQ(CandidatesRead(Keyword("modem or stripes or setup")), (std::vector<int>{1, 3, 4}));
  // With AND only the first word's postings are read.
  EXPECT_EQ(CandidatesRead(Keyword("stripes and modem")), (std::vector<int>{4}));

  // From the current record: record 3 itself is the first match, records
  // before it are skipped.
  GoTop();
  ReadRecord();
  ReadRecord();
  ASSERT_EQ(CatalogRecord.Name, "PRINTERS.TXT");
  SearchCriteriaType& c = Keyword("setup", false);
  EXPECT_EQ(c.StartRecordNo, 3);
  EXPECT_EQ(PassMatches(c, false), (Names{"PRINTERS.TXT", "ZEBRA.ARC"}));
  SwitchIndexOff();
}

TEST(IndexPass, SearchesTheIndexServes) {
  QuietPass quiet;
  IndexedCatalogue lib = OpenFixture(Library());
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  const struct { const char* typed; bool served; } cases[] = {
      {"modem", true},           {"modem and the", true},  {"the and modem", false},
      {"modem or the", false},   {"readme.doc", false},    {"ms-dos", true},
      {"abcdefghijklmnopqrstuvwxyz", false},               {"aeiou", false},
      {"shareware games", true},
  };
  for (const auto& k : cases) EXPECT_EQ(IndexServes(Keyword(k.typed)), k.served) << k.typed;
  SearchCriteriaType& title = Keyword("modem");
  title.Kind = SearchKind::ByTitle;
  EXPECT_FALSE(IndexServes(title));
  SwitchIndexOff();
  EXPECT_FALSE(IndexServes(Keyword("modem")));
}

namespace {

// Keys as the terminal screen delivers them, for the length of a test.
struct KeysTyped {
  bool bbs = Settings.Bbs;
  KeysTyped() { Settings.Bbs = false; }
  ~KeysTyped() {
    ClearRawKeys();
    Settings.Bbs = bbs;
  }
};

}  // namespace

TEST(IndexPass, AKeyCancelsThePass) {
  QuietPass quiet;
  KeysTyped keys;
  IndexedCatalogue lib = OpenFixture(Library());
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  SearchCriteriaType& c = Keyword("setup");
  QueueRawKeys("xyz");    // typed during the pass: all dropped
  ScriptRawKeys("k");     // the key that ends the message's wait
  PartialRead = true;
  const PassOutcome out = IndexPass(c);
  PartialRead = false;
  EXPECT_TRUE(out.Cancelled);
  EXPECT_FALSE(out.Found);
  EXPECT_FALSE(KeyWaiting());
  SwitchIndexOff();
}

TEST(IndexPass, AStaleIndexIsSwitchedOffAndTheScanGoesOn) {
  QuietPass quiet;
  KeysTyped keys;
  IndexedCatalogue lib = OpenFixture(Library());
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  static int headings;
  headings = 0;
  IndexSwitchedOffHook = [] { ++headings; };
  SearchCriteriaType& c = Keyword("setup");
  ApproxNow = false;
  PartialRead = true;
  PassOutcome out = IndexPass(c);
  ASSERT_TRUE(out.Found);
  EXPECT_EQ(CatalogRecord.Name, "MODEM.DOC");
  MatchList[++MatchCount] = RecordMarkOf(DataWindow.RecordStart);
  c.StartOver = false;
  // Record 3's position no longer holds a record's start.
  RecordPositions[3] += 1;
  ScriptRawKeys("k");  // read after the mismatch message
  out = IndexPass(c);
  PartialRead = false;
  ASSERT_TRUE(out.Found);
  EXPECT_EQ(CatalogRecord.Name, "PRINTERS.TXT");  // found by the scan from the start
  EXPECT_FALSE(IndexOK);
  EXPECT_LT(IndexFile, 0);
  EXPECT_EQ(headings, 1);
  EXPECT_EQ(c.Passes[c.PassIndex], PassScanExact);
  EXPECT_EQ(c.Passes[c.PassIndex + 1], PassScanSound);
  EXPECT_EQ(c.Passes[c.PassIndex + 2], PassNone);
  IndexSwitchedOffHook = nullptr;
}

TEST(IndexPass, ACandidatePassedOverUnreadIsOneTheTestRejects) {
  QuietPass quiet;
  // Words in either case, lines longer than a description line holds (the
  // test never sees their ends), records across the window's ends, and
  // words that share their keys' hashes with others.
  std::string bytes = "Title: Mixed library\r\nVersion: 42\r\n\r\n";
  const char* const words[] = {"modem", "Modems", "PRINTER", "printing", "Setup", "disk", "DISKS",
                               "zebra", "Zebras", "phone", "fone", "cell", "sell", "utility"};
  std::uint32_t seed = 7;
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int r = 0; r < 120; ++r) {
    std::vector<std::string> lines;
    for (std::uint32_t l = 1 + next(5); l > 0; --l) {
      std::string line;
      while (line.size() < 40 + next(50)) line += std::string(words[next(14)]) + " ";
      lines.push_back(line);
    }
    bytes += RecordText("F" + std::to_string(r) + (next(3) ? ".ARC" : "." + std::string(words[next(14)])),
                        "00" + std::to_string(r % 10), words[next(14)], "", next(4) ? "" : "Y", lines);
  }
  IndexedCatalogue lib = OpenFixture(bytes + "\x1A");
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  for (const char* typed : {"modem", "MODEMS", "printer", "printing", "setup", "disks", "zebra", "phone",
                            "fone", "sell", "utility", "modem and zebra", "phone or utility",
                            "cell and sell and disk", "zebras or printing"}) {
    // Every candidate read and tested, as the pass did before it passed any
    // over: the names of those that match, in order.
    Names expected;
    {
      SearchCriteriaType& c = Keyword(typed);
      StartIndexLookups(c);
      PartialRead = true;
      for (bool more = FirstIndexHits(); more; more = NextIndexHits()) {
        const std::uint16_t n = TakeLowestHit();
        if (GoToRecordNo(n) && RecordMatches(c) && expected.size() < 20)
          expected.push_back(CatalogRecord.Name.Str());
      }
      PartialRead = false;
    }
    SearchCriteriaType& c = Keyword(typed);
    ClearMatchList();
    EXPECT_EQ(PassMatches(c, false), expected) << typed;
  }
  SwitchIndexOff();
}

TEST(IndexPass, ACatalogueOpenedAfreshIsLookedAtAfresh) {
  QuietPass quiet;
  // Two catalogues alike up to a word of a record far past the first
  // window: what the pass read of the first is nothing of the second's.
  for (const char* word : {"zebra", "quagga"}) {
    IndexedCatalogue lib = OpenFixture(WordInRecord150(word));
    ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
    ASSERT_TRUE(LoadFixtureIndex(lib));
    SearchCriteriaType& c = Keyword(word);
    ClearMatchList();
    EXPECT_EQ(PassMatches(c, false), Names{"F150.ARC"}) << word;
    SwitchIndexOff();
  }
}

TEST(IndexPass, ACatalogueChangedInPlaceIsLookedAtAfresh) {
  QuietPass quiet;
  // One catalogue rewritten in place while open, a word of a record far
  // past the first window changed and changed back, the index built for
  // it with the word: each pass finds what the file holds at the time,
  // though the pass before held bytes without the word.
  const std::string with = WordInRecord150("zebra"), without = WordInRecord150("zebrb");
  IndexedCatalogue lib = OpenFixture(with);
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  const std::string path = lib.Dir + lib.Name;
  const auto rewrite = [&path](const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  const auto search = [] {
    SearchCriteriaType& c = Keyword("zebra");
    ClearMatchList();
    return PassMatches(c, false);
  };
  // Changed twice within a tick of the file times: the stamp may not tell.
  rewrite(without);
  EXPECT_EQ(search(), Names{});
  rewrite(with);
  EXPECT_EQ(search(), Names{"F150.ARC"});
  // Bytes read once the file has not changed for a while are kept from
  // pass to pass, until its stamp changes.
  rewrite(without);
  FileStamp stamp;
  for (int wait = 0; wait < 100 && StampOf(DataWindow.DataFile, stamp) && StampIsRecent(stamp); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_FALSE(StampIsRecent(stamp));
  EXPECT_EQ(search(), Names{});
  EXPECT_EQ(search(), Names{});
  rewrite(with);
  EXPECT_EQ(search(), Names{"F150.ARC"});
  SwitchIndexOff();
}

TEST(IndexPass, FindsRecordsFarIntoALargeCatalogue) {
  QuietPass quiet;
  // The pass reads the catalogue's bytes as its candidates need them, a
  // piece at a time: candidates in the first piece, in a later one and near
  // the end of a catalogue of several pieces, the first of them no match
  // when both words are sought, and a record read on across the end of the
  // first piece. Every record is 256 bytes long, so that bytes read to the
  // wrong place would still show records, and be judged, not merely fail
  // to show one.
  const std::string header = "Title: Even library\r\nVersion: 42\r\n\r\n";
  std::string bytes = header;
  for (int r = 1; r <= 1000; ++r) {
    const std::string name = "F" + std::to_string(10000 + r) + ".ARC";
    const std::string title = r == 311 ? "Series of quagga" : "Series of files";
    std::string line = r == 10 ? "the only zebra" : r == 500 || r == 990 ? "zebra and quagga" : "plain words";
    line.append(256 - RecordText(name, "001", title, "1.0", "", {line}).size(), '.');
    std::string record = RecordText(name, "001", title, "1.0", "", {line});
    // Records 235 to 310 lack their title's mark: the record read from 235
    // takes its title from record 311, some 19 KB on, and its lines too.
    if (r >= 235 && r <= 310) record[record.find("\r\n^") + 2] = ' ';
    bytes += record;
  }
  ASSERT_EQ(bytes.size(), header.size() + 1000 * 256);
  IndexedCatalogue lib = OpenFixture(bytes + "\x1A");
  ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(lib));
  for (const auto& [typed, found] : {std::pair{"zebra", Names{"F10010.ARC", "F10500.ARC", "F10990.ARC"}},
                                     std::pair{"zebra and quagga", Names{"F10500.ARC", "F10990.ARC"}},
                                     std::pair{"quagga", Names{"F10235.ARC", "F10500.ARC", "F10990.ARC"}}}) {
    SearchCriteriaType& c = Keyword(typed);
    ClearMatchList();
    EXPECT_EQ(PassMatches(c, false), found) << typed;
  }
  SwitchIndexOff();
}
