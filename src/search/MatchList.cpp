#include "search/MatchList.h"

#include "catalog/DataWindow.h"

RecordPos MatchList[MaxMatches + 1] = {};
int MatchCount = 0;

namespace {
constexpr unsigned char Cr = 13, CtrlZ = 26;
constexpr int MaxFieldLength = 255;
}  // namespace

RecordPos RecordMarkOf(RecordPos start) {
  DataWindowRecord& w = DataWindow;
  const DataWindowRecord saved = w;
  w.CurrentPos = start;
  SyncWindow();
  w.PastEnd = false;
  RecordPos mark = start;
  unsigned char c;
  bool found = false;
  // The name field is read from each "?" in turn until one ends at "%":
  // at a CR, another "?", a ^Z or after 255 bytes the reader tries the
  // next "?".
  while (!found) {
    do {
      if (!FetchChar(c)) goto done;
    } while (c != '?');
    mark = w.CurrentPos - 1;
    for (int length = 0;; ++length) {
      if (length == MaxFieldLength) {
        --w.CurrentPos;
        break;
      }
      if (!FetchChar(c)) goto done;
      if (c == '%') {
        found = true;
        break;
      }
      if (c == Cr || c == '?') {
        --w.CurrentPos;
        break;
      }
      if (c == CtrlZ) break;
    }
  }
done:
  w = saved;
  return found ? mark : start;
}

bool MatchAlreadyListed(RecordPos pos) {
  for (int i = 1; i <= MatchCount && i <= MaxMatches; ++i)
    if (MatchList[i] == pos) return true;
  return false;
}
