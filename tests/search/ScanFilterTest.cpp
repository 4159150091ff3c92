// The scan's way past records that cannot match, held against the record
// reader and the record test on random and damaged catalogues: it must find
// the same records and leave the data window as the reader leaves it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "platform/AsciiText.h"
#include "search/Matching.h"
#include "search/ScanFilter.h"
#include "search/SearchEntry.h"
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
