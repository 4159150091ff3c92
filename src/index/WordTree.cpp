#include "index/WordTree.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cassert>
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

constexpr std::int32_t None = -1;

struct Posting {
  std::uint16_t RecordNo;
  std::int32_t Next;  // the next posting of the same bucket, None at the end
};

struct BucketHead {
  std::int32_t First = None;
  std::int32_t Last = None;
};

std::vector<BucketHead> Buckets;  // 65536 heads while a tree exists
std::vector<Posting> Postings;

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
  std::vector<BucketHead>().swap(Buckets);
  std::vector<Posting>().swap(Postings);
}

bool AddWord(std::string_view key, std::uint16_t recordNo) { return AddWordHash(WordHash(key), recordNo); }

bool AddWordHash(std::uint16_t h, std::uint16_t recordNo) {
  if (h == 0) return true;
  if (Buckets.empty()) Buckets.resize(65536);
  BucketHead& b = Buckets[h];
  if (b.Last != None && Postings[b.Last].RecordNo == recordNo) return true;
  if (Postings.size() >= MaxPostings) return false;
  // Records are added in file order, so a bucket's list stays ascending.
  assert(b.Last == None || Postings[b.Last].RecordNo < recordNo);
  const auto at = static_cast<std::int32_t>(Postings.size());
  Postings.push_back({recordNo, None});
  if (b.Last == None) {
    b.First = at;
  } else {
    Postings[b.Last].Next = at;
  }
  b.Last = at;
  return true;
}

std::uint32_t TreePostingCount() { return static_cast<std::uint32_t>(Postings.size()); }

bool WalkWordTree(bool (*visit)(std::uint16_t hash, std::uint16_t recordNo, void* context),
                  void* context) {
  if (Buckets.empty()) return true;
  for (std::uint32_t h = 1; h < 65536; ++h)
    for (std::int32_t p = Buckets[h].First; p != None; p = Postings[p].Next)
      if (!visit(static_cast<std::uint16_t>(h), Postings[p].RecordNo, context)) return false;
  return true;
}
