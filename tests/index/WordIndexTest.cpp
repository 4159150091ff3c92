// The word index: hashes, the words a field gives, the two files byte by
// byte, and every way a load can refuse a damaged or foreign index.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "index/IndexFixture.h"
#include "index/WordTree.h"
#include "search/MatchList.h"
#include "text/SoundAlike.h"
#include "text/Strings.h"
#include "support/RunProgram.h"

namespace {

std::set<std::uint16_t> TreeHashes() {
  std::set<std::uint16_t> hashes;
  WalkWordTree(
      [](std::uint16_t h, std::uint16_t, void* out) {
        static_cast<std::set<std::uint16_t>*>(out)->insert(h);
        return true;
      },
      &hashes);
  return hashes;
}

std::set<std::uint16_t> HashesOf(std::initializer_list<const char*> keys) {
  std::set<std::uint16_t> hashes;
  for (const char* k : keys) hashes.insert(WordHash(k));
  return hashes;
}

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

}  // namespace

TEST(WordHash, WorkedExamplesAndWrapping) {
  const struct { std::string key; unsigned hash; } cases[] = {
      {"A", 33}, {"FN", 1072}, {"KTLG", 7380}, {"SHRWR", 12700}, {" ", 0}, {"", 0},
      // Long keys: the weighted byte wraps at 16 bits (M x 100), the sum is
      // halved while above 65535, and bytes below the blank make it negative.
      {"ZZZZZZZZZZZZZZZZZZZZ", 51923}, {"PRNTRMNTNNSPRGRMLBRR", 58722},
      {std::string(100, 'M'), 53014}, {"\x01\x01", 64668},
  };
  for (const auto& c : cases) EXPECT_EQ(WordHash(c.key), c.hash) << c.key;
}

TEST(IndexText, WordsOfAFieldByFilter) {
  const struct {
    const char* label;
    const char* text;
    bool filter;
    std::set<std::uint16_t> hashes;
    std::uint32_t words;  // handed to AddWord
  } cases[] = {
      // Keys of single words: three bytes or fewer keep their vowels.
      {"a title drops its stop word", "THE QUICK BROWN FOX", true, HashesOf({"QK", "BRWN", "FOX"}), 3},
      {"the name keeps it", "THE QUICK BROWN FOX", false, HashesOf({"TE", "QK", "BRWN", "FOX"}), 4},
      {"a description line: parts, the stripped whole MS-DO, no whole text", "MS-DOS 3.3", true,
       HashesOf({"MS", "DOS", "3", "MSD"}), 6},
      {"the name: MS-DOS unstripped", "MS-DOS 3.3", false, HashesOf({"MS", "DOS", "3", "MSDS"}), 6},
      {"an inner full stop: parts only", "README.DOC", true, HashesOf({"RDM", "DOC"}), 2},
      {"a lone hyphen and two hyphens are no words", "- --", true, {}, 0},
      {"an empty key is counted, not added", "AEIOU", false, {}, 1},
      {"lower case is upper-cased first", "phone", false, HashesOf({"FN"}), 1},
      {"a leading slash stops the splitting", "/usr/share", false, HashesOf({"SRSHR"}), 1},
  };
  for (const auto& c : cases) {
    ClearWordTree();
    StartRecordWords();
    BuildWordCount = 0;
    EXPECT_TRUE(IndexText(c.text, c.filter, 1)) << c.label;
    EXPECT_EQ(TreeHashes(), c.hashes) << c.label;
    EXPECT_EQ(BuildWordCount, c.words) << c.label;
  }
  ClearWordTree();
}

namespace {

// The splitting followed literally, every part as often as it comes: the
// model the once-only splitting must agree with.
void LiteralSplit(const std::string& s, bool filter, std::set<std::string>& keys) {
  const std::size_t l = s.size();
  for (char sep : {'/', '-', '.'}) {
    const std::size_t at = s.find(sep);
    if (at != std::string::npos && at > 0 && at + 1 < l) {
      LiteralSplit(s.substr(0, at), filter, keys);
      LiteralSplit(s.substr(at + 1), filter, keys);
      if (sep == '.') return;
    }
  }
  std::uint8_t p = 1;
  while (p > 0) {
    String255 w = TrimNonAlnum(NextWord(p, s));
    if (w.Empty() || (filter && IsStopWord(w.View()))) continue;
    if (filter) w = StripSuffix(w.View());
    keys.insert(SoundAlikeKey(w.View()).Str());
  }
}

std::string CraftedLine(int groups) {
  std::string line;
  for (int i = 0; i < groups; ++i) line += "1." + std::to_string(i % 10) + "-" + std::to_string((i + 1) % 10) + "/";
  return line;
}

}  // namespace

TEST(IndexText, LinesThatSplitManyWaysAreIndexedOnceAndCanBeStopped) {
  for (const std::string& text : {CraftedLine(3), CraftedLine(4), std::string("A-B/C.D-E/F G.H/I-J.K"),
                                  std::string("MS-DOS 3.3/UNIX-LIKE.SYS"), std::string("-A-.B./C/")}) {
    for (bool filter : {false, true}) {
      std::set<std::string> keys;
      LiteralSplit(text, filter, keys);
      std::set<std::uint16_t> hashes;
      for (const auto& k : keys)
        if (WordHash(k) != 0) hashes.insert(WordHash(k));
      ClearWordTree();
      StartRecordWords();
      EXPECT_TRUE(IndexText(text, filter, 1)) << text;
      EXPECT_EQ(TreeHashes(), hashes) << text << filter;
    }
  }
  // Followed literally, a line of 60 characters in ten groups makes
  // hundreds of millions of calls; indexed once per part it is quick.
  ClearWordTree();
  StartRecordWords();
  EXPECT_TRUE(IndexText(CraftedLine(10), true, 1));
  EXPECT_GT(TreePostingCount(), 10u);

  // The stop key is asked every few hundred parts, so a stop asked while a
  // record's fields are indexed ends the record there.
  static int polls;
  polls = 0;
  BuildStopPoll = [] { return ++polls >= 2; };
  ClearWordTree();
  StartRecordWords();
  int fields = 0;
  while (fields < 20 && IndexText(CraftedLine(40) + std::to_string(fields), true, 2)) ++fields;
  EXPECT_LT(fields, 20);
  EXPECT_EQ(polls, 2);
  BuildStopPoll = nullptr;
  ClearWordTree();
}

TEST(StopWords, AllNinetyFourAndNothingElse) {
  for (const std::string_view w : StopWords) EXPECT_TRUE(IsStopWord(w)) << w;
  for (const char* w : {"", "THEREFORE", "ABOUTS", "Z", "YOURS", "THE ", "the", "A1", "MUC", "\x80"})
    EXPECT_FALSE(IsStopWord(w)) << w;
}

TEST(WordTree, OnePostingPerRecordAndHashInRecordOrder) {
  ClearWordTree();
  EXPECT_TRUE(AddWord("FN", 1));
  EXPECT_TRUE(AddWord("FN", 1));  // the same word again
  EXPECT_TRUE(AddWord("KTLG", 1));
  EXPECT_TRUE(AddWord("FN", 3));
  EXPECT_TRUE(AddWord("A", 3));
  EXPECT_TRUE(AddWord("", 3));  // hash 0: not indexed
  std::vector<std::pair<int, int>> walked;
  WalkWordTree(
      [](std::uint16_t h, std::uint16_t r, void* out) {
        static_cast<std::vector<std::pair<int, int>>*>(out)->push_back({h, r});
        return true;
      },
      &walked);
  EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{{33, 3}, {1072, 1}, {1072, 3}, {7380, 1}}));
  EXPECT_EQ(TreePostingCount(), 4u);
  ClearWordTree();
}

namespace {

// Three records worked out by hand (version "00": no Version line):
//  1 PHONE, disk A, shareware, CATALOG: A 33, FN 1072, KTLG 7380, SHRWR 12700
//  2 FONE, disk A, title THE (a stop word), KATALOG and eight lines of THE:
//    A, FN, KTLG; it has nine description lines, so record 3 is read from
//    the CR that ends its last one
//  3 A, disk A, PHONES (stripped to PHONE): A, FN
std::string HandFixture() {
  return "Title: Hand made\r\n\r\n" + RecordText("PHONE", "A", "", "", "Y", {"CATALOG"}) +
         RecordText("FONE", "A", "THE", "", "", {"KATALOG", "THE", "THE", "THE", "THE", "THE", "THE", "THE", "THE"}) +
         RecordText("A", "A", "", "", "", {"PHONES"}) + "\x1A";
}

}  // namespace

TEST(IndexFiles, BytesOfAHandMadeIndex) {
  QuietProgress quiet;
  const std::string bytes = HandFixture();
  IndexedCatalogue c = OpenFixture(bytes);
  ASSERT_EQ(BuildFixtureIndex(c), BuildResult::Done);
  EXPECT_EQ(c.Files.Positions, c.Dir + "ZUVFIX01.IXP");
  EXPECT_EQ(c.Files.Words, c.Dir + "ZUVFIX01.NDX");
  const std::size_t second = bytes.find("?FONE");
  const std::size_t ninthEnd = bytes.find("\r\n?A%");  // the CR after the ninth line
  EXPECT_EQ(ReadFile(c.Files.Positions), "0007" + Le32(0) + Le32(second) + Le32(ninthEnd));
  EXPECT_EQ(ReadFile(c.Files.Words), "00" + Le16(9) +
                                         Le16(33) + Le16(1) + Le16(33) + Le16(2) + Le16(33) + Le16(3) +
                                         Le16(1072) + Le16(1) + Le16(1072) + Le16(2) + Le16(1072) + Le16(3) +
                                         Le16(7380) + Le16(1) + Le16(7380) + Le16(2) + Le16(12700) + Le16(1));
  // No temporary file is left beside them.
  EXPECT_EQ(FilesIn(c.Dir), (std::set<std::string>{"ZUVFIX01.DTA", "ZUVFIX01.IXP", "ZUVFIX01.NDX"}));

  ASSERT_TRUE(LoadFixtureIndex(c));
  EXPECT_EQ(RecordCount, 3);
  EXPECT_EQ(PostingCount, 9);
  // Each record's number from its entry and from its "?"; before the first
  // entry 1, past the last entry the last record.
  const struct { RecordPos pos; int number; } cases[] = {
      {0, 1}, {static_cast<RecordPos>(bytes.find("?PHONE")), 1}, {static_cast<RecordPos>(second), 2},
      {static_cast<RecordPos>(second + 7), 2}, {static_cast<RecordPos>(ninthEnd), 3},
      {static_cast<RecordPos>(ninthEnd + 2), 3}, {static_cast<RecordPos>(bytes.size() + 100), 3}, {-5, 1},
  };
  for (const auto& k : cases) EXPECT_EQ(RecordNumberOf(k.pos), k.number) << k.pos;
}

TEST(IndexFiles, NamesFollowTheCatalogueAndFindExistingFilesInAnyCase) {
  const std::string longDir = std::string(120, 'd') + "/";
  EXPECT_EQ(IndexBaseName(longDir, "ZUVLIB89.DTA"), longDir + "ZUVLIB89");
  const std::string dir = MakeTempDir() + "/";
  EXPECT_EQ(FindIndexFiles(dir, "zuvlib89.dta").Positions, dir + "zuvlib89.ixp");
  EXPECT_EQ(FindIndexFiles(dir, "ZuvLib89.Dta").Words, dir + "ZuvLib89.NDX");
  WriteFile(dir + "ZUVLIB89.ixp", "x");
  EXPECT_EQ(FindIndexFiles(dir, "zuvlib89.dta").Positions, dir + "ZUVLIB89.ixp");
  EXPECT_EQ(FindIndexFiles(dir, "zuvlib89.dta").Words, dir + "zuvlib89.ndx");
}

TEST(IndexFiles, DamagedAndForeignFilesAreRefused) {
  QuietProgress quiet;
  const std::string bytes = HandFixture();
  IndexedCatalogue c = OpenFixture(bytes);
  ASSERT_EQ(BuildFixtureIndex(c), BuildResult::Done);
  const std::string ixp = ReadFile(c.Files.Positions), ndx = ReadFile(c.Files.Words);
  auto with = [](std::string s, std::size_t at, const std::string& part) { return s.replace(at, part.size(), part); };
  std::string many = "0007" + Le32(0);
  for (int i = 1; i <= MaxIndexRecords; ++i) many += Le32(i);
  const struct {
    const char* label;
    std::string ixp, ndx;
    bool loads;
  } cases[] = {
      {"the files as built", ixp, ndx, true},
      {"the fourth byte may be anything", with(ixp, 3, "x"), ndx, true},
      {"another version in the .IXP", with(ixp, 0, "07"), ndx, false},
      {"another version in the .NDX", ixp, with(ndx, 0, "07"), false},
      {"third .IXP byte not 0", with(ixp, 2, "1"), ndx, false},
      {".IXP length not whole entries", ixp + "x", ndx, false},
      {".IXP with a header only", ixp.substr(0, 4), ndx, false},
      {"empty .IXP", "", ndx, false},
      {"entry 1 not 0", with(ixp, 4, Le32(1)), ndx, false},
      {"entries out of order", with(with(ixp, 8, ixp.substr(12, 4)), 12, ixp.substr(8, 4)), ndx, false},
      {"an entry repeated", with(ixp, 12, ixp.substr(8, 4)), ndx, false},
      {"a negative entry", with(ixp, 12, Le32(0xFFFFFFF0u)), ndx, false},
      {"an entry at the catalogue's end", with(ixp, 12, Le32(bytes.size())), ndx, false},
      {"more entries than the table holds", many, ndx, false},
      {"empty .NDX", ixp, "", false},
      {"short .NDX", ixp, "00", false},
      {"P = 0", ixp, "00" + Le16(0), false},
      {"truncated .NDX", ixp, ndx.substr(0, ndx.size() - 4), false},
      {".NDX longer than P says", ixp, ndx + Le16(40000) + Le16(1), false},
      {"postings out of order", ixp, with(ndx, 4, Le16(1072)), false},
      {"a posting twice", ixp, with(ndx, 8, ndx.substr(4, 4)), false},
      {"record number 0", ixp, with(ndx, 6, Le16(0)), false},
      {"record number past the last record", ixp, with(ndx, ndx.size() - 2, Le16(4)), false},
  };
  for (const auto& k : cases) {
    WriteFile(c.Files.Positions, k.ixp);
    WriteFile(c.Files.Words, k.ndx);
    EXPECT_EQ(LoadFixtureIndex(c), k.loads) << k.label;
    EXPECT_EQ(IndexOK, k.loads) << k.label;
    EXPECT_EQ(IndexFile >= 0, k.loads) << k.label;
  }
  // Missing files, a directory and a FIFO in their place: refused at once.
  WriteFile(c.Files.Positions, ixp);
  unlink(c.Files.Words.c_str());
  EXPECT_FALSE(LoadFixtureIndex(c));
  ASSERT_EQ(mkfifo(c.Files.Words.c_str(), 0600), 0);
  EXPECT_FALSE(LoadFixtureIndex(c));
  unlink(c.Files.Words.c_str());
  mkdir(c.Files.Words.c_str(), 0700);
  EXPECT_FALSE(LoadFixtureIndex(c));
  rmdir(c.Files.Words.c_str());
  WriteFile(c.Files.Words, ndx);
  EXPECT_TRUE(LoadFixtureIndex(c));
  // Another catalogue version: both files mismatch.
  CatalogVersion = "07";
  EXPECT_FALSE(LoadFixtureIndex(c));
  CatalogVersion = "00";
  EXPECT_TRUE(LoadFixtureIndex(c));
  SwitchIndexOff();
}

TEST(IndexFiles, RecordNumbersOfTheSampleLibrary) {
  QuietProgress quiet;
  IndexedCatalogue c = OpenFixture(ReadFile(DataDir() + "/ZUVLIB01.DTA"), "ZUVLIB01.DTA");
  ASSERT_EQ(BuildFixtureIndex(c), BuildResult::Done);
  ASSERT_TRUE(LoadFixtureIndex(c));
  EXPECT_EQ(RecordCount, 53);
  // Every record by its entry, by its "?", and as start-up reads the first.
  GoTop();
  int n = 1;
  do {
    EXPECT_EQ(RecordPositions[n], DataWindow.RecordStart) << n;
    EXPECT_EQ(RecordNumberOf(DataWindow.RecordStart), n) << n;
    EXPECT_EQ(RecordNumberOf(RecordMarkOf(DataWindow.RecordStart)), n) << n;
    ++n;
  } while (ReadRecord());
  EXPECT_EQ(n - 1, RecordCount);
  ReadFirstRecord();
  EXPECT_EQ(RecordNumberOf(DataWindow.RecordStart), 1);
  SwitchIndexOff();
}
