// The index files of known catalogues, pinned byte for byte: a checksum
// and the length of the .IXP and the .NDX built from the sample catalogues
// and from generated ones. Any change in what a build writes (a word
// split, stripped, keyed or hashed otherwise, a posting more or less, the
// order of the postings) fails here, however the build does its work.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "index/IndexFixture.h"
#include "support/LargeCatalogue.h"
#include "support/RunProgram.h"

namespace {

// FNV-1a, 64 bits.
std::uint64_t Checksum(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// A catalogue whose words run through every turn of the word rules: the
// pieces of the sound rules, the endings the suffix stripping cuts, the
// apostrophe, stop words, accented letters and 0xA8, digits, letter case,
// and the separators a text is split at (slash, hyphen, full stop) and the
// punctuation trimmed off a word. Fixed by its own generator, so that it
// never changes.
std::string VariedCatalogue(int records, bool articles) {
  static const char* const pieces[] = {
      "PH", "CK", "Y",  "SCI", "SCE", "CA", "CO", "CU", "CI", "CE", "NP",  "CHU",  "CH",   "TH",  "C",
      "PS", "SC", "WH", "WR",  "NGT", "OFT", "RH", "A", "E",  "I",  "O",   "U",    "B",    "D",   "L",
      "M",  "N",  "R",  "S",   "T",   "V",  "Z",  "K", "G",  "P",  "\x82", "\x84", "\xA4", "\xA8", "00",
      "1",  "7",  "@",  "_",   "W",   "F",  "Q",  "X", "H"};
  static const char* const endings[] = {"",    "",   "",    "ED", "IVE", "S",  "ING", "INGS", "OR",
                                        "ORS", "ER", "ERS", "'S", "'T",  "SS", "'",   "ES"};
  static const char* const stops[] = {"THE", "and", "Of", "using", "exe", "Com", "a", "WITH", "it's"};
  static const char* const gaps[] = {" ", " ", " ", " ", "  ", "/", "-", ".", ", ", " (", ") ", "\t", "--", " - "};
  std::uint32_t seed = 20261225;
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const auto word = [&] {
    if (next(6) == 0) return std::string(stops[next(sizeof stops / sizeof *stops)]);
    std::string w;
    for (std::uint32_t k = 1 + next(4); k > 0; --k) w += pieces[next(sizeof pieces / sizeof *pieces)];
    w += endings[next(sizeof endings / sizeof *endings)];
    const std::uint32_t letterCase = next(3);
    for (char& c : w)
      if (letterCase == 1 || (letterCase == 2 && next(2) == 0))
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return w;
  };
  const auto text = [&](std::size_t most) {
    std::string t = word();
    for (;;) {
      std::string more = gaps[next(sizeof gaps / sizeof *gaps)] + word();
      if (t.size() + more.size() > most) return t;
      t += more;
    }
  };
  std::string bytes = articles ? "Title:   Zuvmix INDEX 1989\r\nDate:    Dec 1989\r\nVersion: 12\r\n\r\n"
                               : "Title:   ZUV Mixed Library\r\nDate:    Dec 1989\r\nVersion: 12\r\n\r\n";
  for (int i = 0; i < records; ++i) {
    bytes += "?" + text(articles ? 22 : 12);
    bytes += "%" + (articles ? "VII N" + std::to_string(1 + i % 12) : std::to_string(100 + i / 10));
    bytes += "\r\n^" + text(next(5) == 0 ? 70 : 40) + "#";
    bytes += articles ? "Sep 1989" : std::to_string(next(4)) + "." + std::to_string(next(20)) + (next(3) ? "" : "a");
    bytes += "$";
    bytes += articles ? std::to_string(1 + next(40)) : (next(3) == 0 ? "Y" : next(2) ? "N" : "");
    bytes += " \r\n@";
    for (std::uint32_t l = 1 + next(9); l > 0; --l) bytes += text(next(6) == 0 ? 75 : 58) + "\r\n";
  }
  return bytes + "\x1A";
}

struct IndexChecksums {
  std::size_t PositionsLength;
  std::uint64_t Positions;
  std::size_t WordsLength;
  std::uint64_t Words;
};

IndexChecksums BuiltChecksums(const std::string& catalogue) {
  QuietProgress quiet;
  IndexedCatalogue c = OpenFixture(catalogue);
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::Done);
  const std::string ixp = ReadFile(c.Files.Positions), ndx = ReadFile(c.Files.Words);
  return {ixp.size(), Checksum(ixp), ndx.size(), Checksum(ndx)};
}

}  // namespace

TEST(IndexBytes, PinnedForKnownCatalogues) {
  const struct {
    const char* Name;
    std::string Catalogue;
    IndexChecksums Expected;
  } cases[] = {
      {"ZUVLIB01", ReadFile(DataDir() + "/ZUVLIB01.DTA"),
       {216, 0x303ab624c2951eaeull, 3844, 0x44e87bd8d233b203ull}},
      {"ZUVNEWS1", ReadFile(DataDir() + "/ZUVNEWS1.DTA"),
       {136, 0xb79fe88431671aa4ull, 2248, 0x4ec594d227a7e908ull}},
      {"generated library of 500", GeneratedLibrary(500, "quuxword"),
       {2008, 0x13220033bed877ecull, 50896, 0x9e14b9f782e554a3ull}},
      {"varied library of 600", VariedCatalogue(600, false),
       {2404, 0xca463a8acf0aed53ull, 129092, 0x20167a89c171db63ull}},
      {"varied article index of 400", VariedCatalogue(400, true),
       {1604, 0xcd6bc47539266890ull, 94052, 0xb28d980674d67ab1ull}},
  };
  for (const auto& c : cases) {
    const IndexChecksums got = BuiltChecksums(c.Catalogue);
    EXPECT_EQ(got.PositionsLength, c.Expected.PositionsLength) << c.Name;
    EXPECT_EQ(got.Positions, c.Expected.Positions) << c.Name;
    EXPECT_EQ(got.WordsLength, c.Expected.WordsLength) << c.Name;
    EXPECT_EQ(got.Words, c.Expected.Words) << c.Name;
  }
}
