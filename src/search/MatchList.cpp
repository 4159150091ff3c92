#include "search/MatchList.h"

#include "catalog/DataWindow.h"

RecordPos MatchList[MaxMatches + 1] = {};
int MatchCount = 0;

namespace {
constexpr unsigned char Cr = 13, CtrlZ = 26;
constexpr int MaxFieldLength = 255;
}  // namespace

namespace {

// The name field read from the "?" just fetched: true when it ends at "%";
// otherwise the position is where the reader looks for the next "?".
bool NameEndsAtPercent(bool& ended) {
  DataWindowRecord& w = DataWindow;
  unsigned char c;
  for (int length = 0;; ++length) {
    if (length == MaxFieldLength) {
      --w.CurrentPos;
      return false;
    }
    if (!FetchChar(c)) {
      ended = true;
      return false;
    }
    if (c == '%') return true;
    if (c == Cr || c == '?') {
      --w.CurrentPos;
      return false;
    }
    if (c == CtrlZ) return false;
  }
}

}  // namespace

RecordPos RecordMarkOf(RecordPos start) {
  DataWindowRecord& w = DataWindow;
  const DataWindowRecord saved = w;
  w.CurrentPos = start;
  SyncWindow();
  w.PastEnd = false;
  RecordPos mark = start;
  bool found = false, ended = false;
  // The name field is read from each "?" in turn until one ends at "%":
  // at a CR, another "?", a ^Z or after 255 bytes the reader tries the
  // next "?".
  while (!found && !ended) {
    unsigned char c;
    do {
      if (!FetchChar(c)) ended = true;
    } while (!ended && c != '?');
    if (ended) break;
    mark = w.CurrentPos - 1;
    found = NameEndsAtPercent(ended);
  }
  w = saved;
  return found ? mark : start;
}

bool MatchAlreadyListed(RecordPos pos) {
  for (int i = 1; i <= MatchCount && i <= MaxMatches; ++i)
    if (MatchList[i] == pos) return true;
  return false;
}
