#include "search/MatchList.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "catalog/DataWindow.h"

RecordPos MatchList[MaxMatches + 1] = {};
int MatchCount = 0;

namespace {

// The matches replaced in entry 510, one bit per two bytes of the
// catalogue: the "?" that begins a record is followed by its name or its
// "%", never by another record's "?", so two records' positions are at
// least two bytes apart. Its size is set by the catalogue (a sixteenth of
// it) whatever the number of matches, and it is made only when a search
// passes 510 matches.
std::vector<std::uint8_t> ReplacedMatches;

std::size_t ReplacedBit(RecordPos pos) { return static_cast<std::size_t>(pos) / 2; }

bool WasReplaced(RecordPos pos) {
  const std::size_t bit = ReplacedBit(pos);
  return pos >= 0 && bit / 8 < ReplacedMatches.size() && (ReplacedMatches[bit / 8] >> (bit % 8) & 1) != 0;
}

void KeepReplaced(RecordPos pos) {
  if (pos < 0) return;
  const std::size_t bit = ReplacedBit(pos);
  if (bit / 8 >= ReplacedMatches.size()) {
    const std::size_t size = ReplacedBit(DataFileSize()) / 8 + 1;
    ReplacedMatches.resize(size > bit / 8 ? size : bit / 8 + 1, 0);
  }
  ReplacedMatches[bit / 8] = static_cast<std::uint8_t>(ReplacedMatches[bit / 8] | 1u << (bit % 8));
}

}  // namespace

void ClearMatchList() {
  for (auto& entry : MatchList) entry = 0;
  MatchCount = 0;
  std::vector<std::uint8_t>().swap(ReplacedMatches);
}

bool ListMatch(RecordPos mark) {
  assert(MatchCount >= 0 && MatchCount <= MaxListedMatches);
  if (MatchCount < MaxListedMatches) {
    MatchList[++MatchCount] = mark;
    return false;
  }
  KeepReplaced(MatchList[MatchCount]);
  MatchList[MatchCount] = mark;
  return true;
}

bool MatchAlreadyListed(RecordPos pos) {
  for (int i = 1; i <= MatchCount && i <= MaxMatches; ++i)
    if (MatchList[i] == pos) return true;
  return WasReplaced(pos);
}
