// The scan's way past records that cannot match, held against the record
// reader and the record test on random and damaged catalogues: it must find
// the same records and leave the data window as the reader leaves it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "index/IndexFixture.h"
#include "platform/AsciiText.h"
#include "platform/KeyInput.h"
#include "search/IndexPass.h"
#include "search/MatchList.h"
#include "search/Matching.h"
#include "search/ScanFilter.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "settings/Settings.h"
#include "text/SoundAlike.h"

namespace {

unsigned Next(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7FFF;
}

// Random bytes rich in the record format's markers, line ends and letters
// the sound rules know, with now and then a run longer than any field.
std::string RandomCatalogue(unsigned seed, std::size_t size) {
  static const std::string alphabet = "??%%^#$@\r\n\r\n \x1A" "ABCEHKNOPSTYabcehknpsty-.";
  std::string bytes = "Title: Random\r\n?";
  while (bytes.size() < size) {
    const unsigned r = Next(seed);
    if (r % 97 == 0) {
      bytes += std::string(200 + r % 200, 'x');
    } else if (r % 5 == 0) {
      bytes += "\r\n?NAME" + std::to_string(r % 50) + "%0" + std::to_string(r % 20) +
               "\r\n^Series cheap#1.0$Y \r\n@a phone text\r\n";
    } else {
      bytes += alphabet[r % alphabet.size()];
    }
  }
  return bytes;
}

struct WindowState {
  RecordPos CurrentPos, RecordStart, BlockStart;
  bool PastEnd;
  bool operator==(const WindowState&) const = default;
};

WindowState State() {
  return {DataWindow.CurrentPos, DataWindow.RecordStart, DataWindow.BlockStart, DataWindow.PastEnd};
}

// The straightforward key, rule by rule and position by position.
std::string PlainKey(const std::string& text) {
  static const char* const rules[22][2] = {
      {"PH", "F"}, {"CK", "K"}, {"Y", "I"}, {"SCI", "SI"}, {"SCE", "S"}, {"CA", "KA"},
      {"CO", "KO"}, {"CU", "KU"}, {"CI", "SI"}, {"CE", "SE"}, {"NP", "MP"}, {"CHU", "SHU"},
      {"CH", "K"}, {"TH", "T"}, {"C", "K"}, {"PS", "S"}, {"SC", "S"}, {"WH", "W"},
      {"WR", "R"}, {"NGT", "NT"}, {"OFT", "OF"}, {"RH", "R"}};
  std::string w;
  const auto up = [](char c) { return UpCase(c); };
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i + 1 >= text.size() || up(text[i + 1]) != up(text[i])) w += up(text[i]);
  for (const auto& rule : rules) {
    const std::string p = rule[0], r = rule[1];
    for (std::size_t i = 0; i + 1 < w.size() && i + p.size() <= w.size(); ++i)
      if (w.compare(i, p.size(), p) == 0) w.replace(i, p.size(), r);
  }
  if (w.size() >= 4) {
    std::string kept;
    for (char c : w) {
      const bool vowel = std::string("AEIOUY").find(c) != std::string::npos;
      const bool punctuation = static_cast<unsigned char>(c) < 0x30 && c != ' ';
      if (!vowel && !punctuation) kept += c;
    }
    w = kept;
  }
  return w;
}

}  // namespace

TEST(ScanFilter, SoundAlikeKeyAgainstThePlainRules) {
  unsigned seed = 7;
  static const std::string letters = "ACEHIKNOPRSTUWYGFachiknpstyg -.'1";
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int length = 1 + Next(seed) % 12;
    for (int i = 0; i < length; ++i) text += letters[Next(seed) % letters.size()];
    ASSERT_EQ(SoundAlikeKey(text).Str(), PlainKey(text)) << text;
  }
}

TEST(ScanFilter, SkipRecordWalksAsTheReaderReads) {
  const std::uint8_t masks[] = {0x01, 0x02, 0x05, 0x2F, 0x3F, 0x20, 0x10};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    OpenCatalogBytes(RandomCatalogue(seed, seed % 4 == 0 ? 30000 : 3000));
    for (std::uint8_t mask : masks) {
      PartialRead = true;
      FieldMask = mask;
      std::vector<std::pair<bool, WindowState>> read, skipped;
      LoadBlock(0);
      DataWindow.CurrentPos = FirstRecordOffset;
      for (int i = 0; i < 2000 && !DataWindow.PastEnd; ++i) read.push_back({ReadRecord(), State()});
      LoadBlock(0);
      DataWindow.CurrentPos = FirstRecordOffset;
      for (int i = 0; i < 2000 && !DataWindow.PastEnd; ++i) skipped.push_back({SkipRecord(), State()});
      ASSERT_EQ(read.size(), skipped.size()) << seed << " " << int(mask);
      for (std::size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i].first, skipped[i].first) << seed << " " << int(mask) << " record " << i;
        ASSERT_EQ(read[i].second.CurrentPos, skipped[i].second.CurrentPos) << seed << " " << i;
        ASSERT_EQ(read[i].second.PastEnd, skipped[i].second.PastEnd) << seed << " " << i;
        if (read[i].first) {
          ASSERT_EQ(read[i].second.RecordStart, skipped[i].second.RecordStart) << seed << " " << i;
        }
      }
    }
  }
  PartialRead = false;
  FieldMask = 0xFF;
}

namespace {

struct Search {
  SearchKind Kind;
  const char* Typed;
};

// Where the scan stands after a record: the next pass goes on from there.
struct Stop {
  RecordPos RecordStart, CurrentPos;
  bool PastEnd;
  bool operator==(const Stop&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stop& s) {
  return out << s.RecordStart << "/" << s.CurrentPos << (s.PastEnd ? " past the end" : "");
}

Stop StopHere() { return {DataWindow.RecordStart, DataWindow.CurrentPos, DataWindow.PastEnd}; }

// Every record that RecordMatches accepts, read one by one, and the scan
// pass from each match on, for the open catalogue: the same records, each
// left where the reader leaves it, for exact and sound-alike passes.
void ExpectScanFindsWhatTheRecordTestFinds(const Search& s, const std::string& label,
                                            RecordPos start = FirstRecordOffset) {
  for (bool sound : {false, true}) {
    ASSERT_TRUE(SetUpSearch(s.Kind, s.Typed, 2026, SearchCriteria).Valid) << s.Typed;
    ApproxNow = sound;
    PartialRead = true;
    std::vector<Stop> expected, found;
    LoadBlock(0);
    DataWindow.CurrentPos = start;
    while (ReadRecord()) {
      if (RecordMatches(SearchCriteria)) expected.push_back(StopHere());
    }
    LoadBlock(0);
    DataWindow.CurrentPos = start;
    testing::internal::CaptureStdout();  // the busy message
    for (;;) {
      const PassOutcome out = ScanPass(SearchCriteria);
      if (!out.Found) break;
      found.push_back(StopHere());
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(found, expected) << label << " " << s.Typed << (sound ? " by sound" : "");
  }
  PartialRead = false;
  FieldMask = 0xFF;
  ApproxNow = false;
}

// A catalogue of regular records, damaged here and there as real files
// are: a field marker lost, a stray "?", "%" or ^Z, a line far longer than
// a field, a lone CR, once a run longer than the filter keeps of a record
// across two loads of the window, and a file that ends inside a record.
// ZEBRA is in the last records only, PHONE and CHEAP in many.
std::string DamagedCatalogue(unsigned seed, int records) {
  static const char* const words[] = {"phone", "text", "cheap", "series", "steak", "name", "fone",
                                      "keep",  "sho",  "data",  "cheep",  "tone",  "phony"};
  std::string bytes = "Title: Damaged\r\n\r\n";
  for (int i = 0; i < records; ++i) {
    auto some = [&seed](int n) {
      std::string s;
      for (int k = 0; k < n; ++k) s += std::string(k ? " " : "") + words[Next(seed) % 13];
      return s;
    };
    std::vector<std::string> lines;
    for (int l = 1 + Next(seed) % 5; l > 0; --l) lines.push_back(some(2 + Next(seed) % 6));
    if (i >= records - 3) lines.back() += " zebra";
    std::string r = RecordText("NAME" + std::to_string(i), std::to_string(i % 30), some(2), "1.0",
                               i % 3 ? "" : "Y", lines);
    const unsigned damage = Next(seed) % 40;
    const std::size_t at = 1 + Next(seed) % (r.size() - 1);
    if (damage == 0) r.erase(r.find('^'), 1);
    else if (damage == 1) r.erase(r.find('@'), 1);
    else if (damage == 2) r.insert(at, "?");
    else if (damage == 3) r.insert(at, "%");
    else if (damage == 4) r.insert(at, "\x1A");
    else if (damage == 5) r.insert(at, std::string(300 + Next(seed) % 400, 'p'));
    else if (damage == 6) r.erase(r.find('\n'), 1);
    else if (damage == 7 && i == records / 2) r.insert(at, std::string(70000, 'e'));
    bytes += r;
  }
  return bytes.substr(0, bytes.size() - Next(seed) % 30);
}

}  // namespace

TEST(ScanFilter, ScanFindsWhatTheRecordTestFinds) {
  const Search searches[] = {
      {SearchKind::ByKeyword, "phone"},        {SearchKind::ByKeyword, "fone"},
      {SearchKind::ByKeyword, "cheep or text"}, {SearchKind::ByKeyword, "series phone"},
      {SearchKind::ByItemName, "name1"},       {SearchKind::ByKeyword, "kheap"},
      {SearchKind::ByDiskNumber, "12"},        {SearchKind::ByAuthor, "nam"},
      {SearchKind::ByTitle, "seri"},           {SearchKind::ByKeyword, "sho"},
      {SearchKind::ByKeyword, "qqzz"},         {SearchKind::ByKeyword, "phone qqzz"},
      {SearchKind::ByKeyword, "qqzz or text"}, {SearchKind::ByKeyword, "steak"},
      {SearchKind::ByKeyword, "nm1"},          {SearchKind::ByIssue, "V N"},
  };
  for (unsigned seed = 1; seed <= 12; ++seed) {
    OpenCatalogBytes(RandomCatalogue(100 + seed, seed % 3 == 0 ? 20000 : 4000));
    for (const Search& s : searches) ExpectScanFindsWhatTheRecordTestFinds(s, "random " + std::to_string(seed));
  }
}

TEST(ScanFilter, ScanFindsWhatTheRecordTestFindsInDamagedCatalogues) {
  // Rare words far on, past more records than a pass goes over at once,
  // and AND and OR of words whose next places lie apart.
  const Search searches[] = {
      {SearchKind::ByKeyword, "zebra"},         {SearchKind::ByKeyword, "zebra phone"},
      {SearchKind::ByKeyword, "zebra or steak"}, {SearchKind::ByKeyword, "cheap tone"},
      {SearchKind::ByKeyword, "phony"},          {SearchKind::ByKeyword, "keep or zebra or data"},
      {SearchKind::ByItemName, "name49"},        {SearchKind::ByTitle, "sho"},
  };
  for (unsigned seed = 1; seed <= 4; ++seed) {
    OpenCatalogBytes(DamagedCatalogue(seed, seed == 1 ? 6000 : 700));
    for (const Search& s : searches) ExpectScanFindsWhatTheRecordTestFinds(s, "damaged " + std::to_string(seed));
  }
}

// A file longer than positions reach: the scan of its last records reads
// no further than the reader reads, up to the last position.
TEST(ScanFilter, ScanEndsAtTheLastPositionOfAFileLongerThanThat) {
  const RecordPos near = OpenCatalogPastPositions(RecordText("NEAR", "1", "Series", "1.0", "", {"phone words"}),
                                                  RecordText("ACROSS", "2", "Series", "1.0", "",
                                                             {"phone across the last position"}));
  ASSERT_GE(near, 0) << "no sparse file of 2 GiB here";
  for (const Search& s : {Search{SearchKind::ByKeyword, "phone"}, Search{SearchKind::ByKeyword, "position"},
                          Search{SearchKind::ByItemName, "across"}, Search{SearchKind::ByKeyword, "qqzz"}})
    ExpectScanFindsWhatTheRecordTestFinds(s, "past positions", near);
}

namespace {

// A match of the index pass: the record found and where its read began.
struct IndexHit {
  std::string Name;
  RecordPos Start;
  bool operator==(const IndexHit&) const = default;
};

// What the index pass finds of a search, match after match: the matches in
// order up to the end of its candidates, or up to the candidate that shows
// the index not matching the catalogue.
struct IndexRun {
  std::vector<IndexHit> Hits;
  bool Mismatch = false;
  bool operator==(const IndexRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const IndexRun& run) {
  for (const IndexHit& h : run.Hits) out << h.Name << "@" << h.Start << " ";
  return out << (run.Mismatch ? "then the mismatch" : "to the end");
}

SearchCriteriaType& IndexSearch(const std::string& typed) {
  SearchCriteriaType& c = SearchCriteria;
  SetUpSearch(SearchKind::ByKeyword, typed, 2026, c);
  BeginSearch(c, SearchKind::ByKeyword, true, true);
  ClearMatchList();
  return c;
}

bool ListedHere(RecordPos mark) {
  for (int i = 1; i <= MatchCount; ++i)
    if (MatchList[i] == mark) return true;
  return false;
}

// Every candidate reached and read, none passed over, each tested with the
// record test in record order; a record already found is not found again.
IndexRun EveryCandidateRead(const std::string& typed, bool sound) {
  SearchCriteriaType& c = IndexSearch(typed);
  ApproxNow = sound;
  PartialRead = true;
  IndexRun run;
  StartIndexLookups(c);
  for (bool more = FirstIndexHits(); more; more = NextIndexHits()) {
    const std::uint16_t n = TakeLowestHit();
    if (!GoToRecordNo(n)) {
      run.Mismatch = true;
      break;
    }
    const RecordPos mark = RecordMarkOf(DataWindow.RecordStart);
    if (RecordMatches(c) && !ListedHere(mark) && MatchCount < MaxListedMatches) {
      run.Hits.push_back({CatalogRecord.Name.Str(), DataWindow.RecordStart});
      MatchList[++MatchCount] = mark;
    }
  }
  PartialRead = false;
  return run;
}

bool IndexSwitchedOff = false;

// The index pass as the search runs it, pass after pass; a mismatch ends
// the run where the pass switches the index off.
IndexRun IndexPassRun(const std::string& typed, bool sound) {
  SearchCriteriaType& c = IndexSearch(typed);
  ApproxNow = sound;
  PartialRead = true;
  IndexSwitchedOff = false;
  IndexSwitchedOffHook = [] { IndexSwitchedOff = true; };
  IndexRun run;
  while (MatchCount < MaxListedMatches) {
    ScriptRawKeys("k");  // read after the mismatch message
    const PassOutcome out = IndexPass(c);
    ClearRawKeys();
    if (IndexSwitchedOff) {
      run.Mismatch = true;
      break;
    }
    if (!out.Found) break;
    run.Hits.push_back({CatalogRecord.Name.Str(), DataWindow.RecordStart});
    MatchList[++MatchCount] = RecordMarkOf(DataWindow.RecordStart);
    c.StartOver = false;
  }
  IndexSwitchedOffHook = nullptr;
  PartialRead = false;
  ApproxNow = false;
  return run;
}

// The index of the open fixture loaded afresh; with a seed, a third of
// its positions moved to other places of the file that hold a "?" or a
// CR, as an index left from an older catalogue can hold.
void LoadIndex(const IndexedCatalogue& lib, const std::string& bytes, unsigned staleSeed) {
  ASSERT_TRUE(LoadFixtureIndex(lib));
  if (staleSeed == 0) return;
  std::vector<RecordPos> marks;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '?' || bytes[i] == '\r') marks.push_back(static_cast<RecordPos>(i));
  for (int n = 2; n <= RecordCount; ++n)
    if (Next(staleSeed) % 3 == 0) RecordPositions[n] = marks[Next(staleSeed) % marks.size()];
}

}  // namespace

// The index pass looks at a candidate where its bytes lie and passes over
// one that cannot match: it must find what reading every candidate finds,
// and see the same mismatch of a stale index, exact and by sound.
TEST(ScanFilter, IndexPassFindsWhatReadingEveryCandidateFinds) {
  QuietProgress quiet;
  const bool bbs = Settings.Bbs, direct = DirectScreen;
  Settings.Bbs = false;  // no key waiting; the mismatch message waits for a scripted one
  DirectScreen = true;   // the busy messages go to the screen's cell array
  InstallIndexSearch();
  struct Catalogue {
    std::string Label, Bytes;
    std::vector<std::string> Searches;
  };
  std::vector<Catalogue> catalogues;
  for (unsigned seed = 1; seed <= 4; ++seed)
    catalogues.push_back({"random " + std::to_string(seed), RandomCatalogue(300 + seed, seed % 2 ? 20000 : 6000),
                          {"phone", "fone", "cheep or text", "series and phone", "serys", "qqzz"}});
  for (unsigned seed = 1; seed <= 3; ++seed)
    catalogues.push_back({"damaged " + std::to_string(seed), DamagedCatalogue(seed, 400),
                          {"zebra", "phony", "steak", "keep or zebra or data", "cheap and tone", "fone",
                           "cheep", "sho", "qqzz"}});
  for (const Catalogue& cat : catalogues) {
    IndexedCatalogue lib = OpenFixture(cat.Bytes);
    ASSERT_EQ(BuildFixtureIndex(lib), BuildResult::Done) << cat.Label;
    for (unsigned stale : {0u, 17u, 29u}) {
      for (const std::string& typed : cat.Searches) {
        for (bool sound : {false, true}) {
          const std::string label = cat.Label + (stale ? " stale " + std::to_string(stale) : "") + " " + typed +
                                    (sound ? " by sound" : "");
          LoadIndex(lib, cat.Bytes, stale);
          ASSERT_TRUE(IndexServes(IndexSearch(typed))) << label;
          const IndexRun expected = EveryCandidateRead(typed, sound);
          LoadIndex(lib, cat.Bytes, stale);
          EXPECT_EQ(IndexPassRun(typed, sound), expected) << label;
        }
      }
    }
    SwitchIndexOff();
  }
  Settings.Bbs = bbs;
  DirectScreen = direct;
}
