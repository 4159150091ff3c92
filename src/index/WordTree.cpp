#include "index/WordTree.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>
#include <vector>

const std::string_view StopWords[StopWordCount] = {
    "A",       "ABOUT",   "AFTER",  "ALL",      "ALSO",     "AMONG", "AN",      "AND",
    "ANY",     "ARE",     "AS",     "AT",       "BE",       "BECAUSE", "BEEN",  "BETWEEN",
    "BOTH",    "BUT",     "BY",     "COM",      "CONTAINS", "DO",    "EACH",    "EASY",
    "EITHER",  "ETC",     "EXE",    "FOR",      "FROM",     "HAD",   "HAS",     "HAVE",
    "IF",      "IN",      "INCLUDED", "INTO",   "IS",       "IT",    "ITS",     "JUST",
    "MADE",    "MANY",    "MAY",    "MORE",     "MUCH",     "MOST",  "MUST",    "NEED",
    "NO",      "NOT",     "OF",     "ON",       "ONCE",     "ONLY",  "OR",      "OTHER",
    "OVER",    "RUN",     "RUNS",   "SAME",     "SINCE",    "SO",    "SOME",    "SUCH",
    "THAN",    "THAT",    "THE",    "THEN",     "THESE",    "THEIR", "THEM",    "THEY",
    "THIS",    "THOSE",   "TO",     "UNDER",    "UP",       "USE",   "USES",    "USED",
    "USING",   "VERY",    "WAS",    "WHAT",     "WHEN",     "WHERE", "WHICH",   "WHILE",
    "WHO",     "WHOSE",   "WILL",   "WITH",     "YOU",      "YOUR",
};

namespace {

constexpr std::size_t HashValues = 65536;

// While a tree exists: per hash, the last record number added (0 for none:
// record numbers begin at 1) and how many postings it has; and the
// postings in the order added.
std::vector<std::uint16_t> LastRecord;
std::vector<std::uint32_t> HashPostings;
std::vector<std::uint32_t> Postings;

}  // namespace

std::uint16_t WordHash(std::string_view key) {
  const int n = static_cast<int>(key.size());
  std::int32_t h = 0;
  for (int i = 1; i <= n; ++i) {
    const int c = static_cast<unsigned char>(key[i - 1]) - 32;
    std::int16_t t = static_cast<std::int16_t>(c * (n - i));
    t = static_cast<std::int16_t>(t * 26);
    h += t + c;
    while (h > 65535) h >>= 1;
  }
  return static_cast<std::uint16_t>(h);
}

bool IsStopWord(std::string_view w) {
  if (w.empty() || w.size() > 8 || w[0] < 'A' || w[0] > 'Y') return false;
  // The stop words by first letter: the range of StopWords that begins
  // with it (the list is in alphabetical order but for MUCH and MOST, THESE
  // and THEIR, USES and USED, which share their first letter).
  static const auto ranges = [] {
    std::array<std::pair<int, int>, 26> r{};
    for (auto& x : r) x = {0, 0};
    for (int i = StopWordCount - 1; i >= 0; --i) {
      auto& x = r[StopWords[i][0] - 'A'];
      if (x.second == 0) x.second = i + 1;
      x.first = i;
    }
    return r;
  }();
  const auto [from, to] = ranges[w[0] - 'A'];
  for (int i = from; i < to; ++i)
    if (StopWords[i] == w) return true;
  return false;
}

void ClearWordTree() {
  std::vector<std::uint16_t>().swap(LastRecord);
  std::vector<std::uint32_t>().swap(HashPostings);
  std::vector<std::uint32_t>().swap(Postings);
}

bool AddWord(std::string_view key, std::uint16_t recordNo) { return AddWordHash(WordHash(key), recordNo); }

bool AddWordHash(std::uint16_t h, std::uint16_t recordNo) {
  if (h == 0) return true;
  assert(recordNo > 0);
  if (LastRecord.empty()) {
    LastRecord.resize(HashValues);
    HashPostings.resize(HashValues);
  }
  if (LastRecord[h] == recordNo) return true;
  if (Postings.size() >= MaxPostings) return false;
  // Records are added in file order, so a hash's postings stay ascending.
  assert(LastRecord[h] < recordNo);
  LastRecord[h] = recordNo;
  ++HashPostings[h];
  Postings.push_back(static_cast<std::uint32_t>(h) << 16 | recordNo);
  return true;
}

std::uint32_t TreePostingCount() { return static_cast<std::uint32_t>(Postings.size()); }

std::vector<std::uint32_t> PostingsInHashOrder() {
  std::vector<std::uint32_t> sorted(Postings.size());
  if (!Postings.empty()) {
    // Each hash's first place in the sorted postings; then every posting
    // goes to the next place of its hash, so a hash keeps the order added.
    std::vector<std::uint32_t> next(HashValues);
    std::uint32_t at = 0;
    for (std::size_t h = 0; h < HashValues; ++h) {
      next[h] = at;
      at += HashPostings[h];
    }
    for (const std::uint32_t p : Postings) sorted[next[p >> 16]++] = p;
  }
  return sorted;
}

bool WalkWordTree(bool (*visit)(std::uint16_t hash, std::uint16_t recordNo, void* context),
                  void* context) {
  for (const std::uint32_t p : PostingsInHashOrder())
    if (!visit(static_cast<std::uint16_t>(p >> 16), static_cast<std::uint16_t>(p & 0xFFFF), context)) return false;
  return true;
}
