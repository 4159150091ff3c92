#include "search/IndexPass.h"

#include <cassert>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "index/Progress.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "search/MatchList.h"
#include "search/Matching.h"
#include "search/SearchDriver.h"
#include "text/SoundAlike.h"

IndexLookup IndexLookups[MaxIndexLookups];
int IndexLookupCount = 0;
void (*IndexSwitchedOffHook)() = nullptr;

namespace {

// Set when GoToRecordNo found the index not matching during this pass.
bool MismatchFound = false;

// Reads a posting; a failed read counts as a mismatch of the index.
bool ReadEntry(std::uint32_t entry, std::uint16_t& hash, std::uint16_t& recordNo) {
  Spinner();
  if (ReadPosting(entry, hash, recordNo)) return true;
  MismatchFound = true;
  return false;
}

void AddLookup(std::uint16_t hash) {
  if (hash == 0) return;
  for (int i = 0; i < IndexLookupCount; ++i)
    if (IndexLookups[i].Hash == hash) return;
  assert(IndexLookupCount < MaxIndexLookups);
  IndexLookups[IndexLookupCount++] = IndexLookup{hash, 0, 0, 0};
}

// The hash of a word's unstripped key: names, disk numbers and versions
// are indexed without their suffix stripped.
std::uint16_t UnstrippedHash(const SearchWord& w) {
  String255 key = SoundAlikeKey(w.Text.View());
  key.Truncate(MaxWordLength);
  return WordHash(key.View());
}

bool WordHeld(const SearchWord& w) {
  const std::string_view t = w.Text.View();
  if (t.empty() || t.size() >= MaxWordLength) return false;  // maybe cut: its key differs
  if (t.find('.') != std::string_view::npos) return false;    // indexed in parts only
  if (IsStopWord(t)) return false;                            // left out of running text
  return w.Bucket != 0 || UnstrippedHash(w) != 0;
}

// The index is off for the rest of the search: every pass still to come
// runs as the scan it stands for, each once.
void ScanInstead(SearchCriteriaType& c) {
  std::uint8_t rest[5] = {};
  int n = 0;
  for (int i = c.PassIndex; i <= 4; ++i) {
    std::uint8_t p = c.Passes[i];
    if (p == PassIndexExact) p = PassScanExact;
    if (p == PassIndexSound) p = PassScanSound;
    if (p == PassNone) continue;
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || rest[j] == p;
    if (!seen) rest[n++] = p;
  }
  for (int i = c.PassIndex, j = 0; i <= 4; ++i, ++j) c.Passes[i] = j < n ? rest[j] : PassNone;
}

// Shows the mismatch where the user sees it, switches the index off and
// goes on with the scan from the search's start.
PassOutcome GoOnWithoutIndex(SearchCriteriaType& c) {
  MismatchFound = false;
  ClearStatusWindow();
  WriteText("\r\aIndex does not match data file!\a  Press any key.");
  WaitForKey();
  ClearStatusWindow();
  SwitchIndexOff();
  if (IndexSwitchedOffHook) IndexSwitchedOffHook();
  ScanInstead(c);
  BackToSearchStart(c);
  for (;;) {
    const PassOutcome out = ScanPass(c);
    if (!out.Found || !MatchAlreadyListed(RecordMarkOf(DataWindow.RecordStart))) return out;
  }
}

PassOutcome CancelPass() {
  FlushKeyboard();
  WriteText("\rSearch canceled at your request. Press any key.");
  WaitForKey();
  ClearStatusWindow();
  PassOutcome out;
  out.Cancelled = true;
  return out;
}

}  // namespace

void InstallIndexSearch() {
  WordHashHook = WordHash;
  IndexServesHook = IndexServes;
  IndexPassHook = IndexPass;
  RecordNumberHook = RecordNumberOf;
}

bool IndexServes(const SearchCriteriaType& c) {
  if (!IndexOK || c.Kind != SearchKind::ByKeyword || c.WordCount < 1) return false;
  const int words = OrMode ? c.WordCount : 1;
  for (int i = 1; i <= words; ++i)
    if (!WordHeld(c.Words[i])) return false;
  return true;
}

void StartIndexLookups(const SearchCriteriaType& c) {
  IndexLookupCount = 0;
  const int words = OrMode ? c.WordCount : 1;
  for (int i = 1; i <= words && i <= MaxSearchWords; ++i) {
    AddLookup(c.Words[i].Bucket);
    AddLookup(UnstrippedHash(c.Words[i]));
  }
}

bool FirstIndexHits() {
  bool any = false;
  const std::uint32_t postings = PostingCount;
  for (int i = 0; i < IndexLookupCount && !MismatchFound; ++i) {
    IndexLookup& l = IndexLookups[i];
    // The first posting whose hash is not below the target; bounds wider
    // than 16 bits, since P + 1 can be 65536.
    std::uint32_t low = 0, high = postings + 1;
    std::uint16_t hash = 0, rec = 0;
    bool stopped = false;
    while (low + 1 < high) {
      if (KeyWaiting()) {
        stopped = true;
        break;
      }
      const std::uint32_t middle = (low + high) / 2;
      if (!ReadEntry(middle, hash, rec)) return false;
      if (hash < l.Hash)
        low = middle;
      else
        high = middle;
    }
    if (stopped || high > postings) continue;
    if (!ReadEntry(high, hash, rec)) return false;
    if (hash != l.Hash) continue;
    l.Hit = l.LastEntry = high;
    l.HitRecNo = rec;
    any = true;
  }
  return any;
}

bool NextIndexHits() {
  bool any = false;
  for (int i = 0; i < IndexLookupCount && !MismatchFound; ++i) {
    IndexLookup& l = IndexLookups[i];
    if (l.Hit == 0 && l.LastEntry > 0 && l.LastEntry < PostingCount) {
      ++l.LastEntry;
      std::uint16_t hash = 0, rec = 0;
      if (!ReadEntry(l.LastEntry, hash, rec)) return false;
      if (hash == l.Hash) {
        l.Hit = l.LastEntry;
        l.HitRecNo = rec;
      }
    }
    any = any || l.Hit > 0;
  }
  return any && !MismatchFound;
}

bool TakeIndexHit(SearchCriteriaType& c) {
  int chosen = -1;
  for (int i = 0; i < IndexLookupCount; ++i)
    if (IndexLookups[i].Hit > 0 && (chosen < 0 || IndexLookups[i].HitRecNo < IndexLookups[chosen].HitRecNo))
      chosen = i;
  if (chosen < 0) return false;
  const std::uint16_t recNo = IndexLookups[chosen].HitRecNo;
  // A record listed under several lookups is tested once.
  for (int i = 0; i < IndexLookupCount; ++i)
    if (IndexLookups[i].Hit > 0 && IndexLookups[i].HitRecNo == recNo) IndexLookups[i].Hit = 0;
  bool accept = c.FromTop || recNo >= c.StartRecordNo;
  if (accept) accept = GoToRecordNo(recNo);
  return accept && RecordMatches(c.Kind);
}

bool GoToRecordNo(std::uint16_t n) {
  DataWindowRecord& w = DataWindow;
  const RecordPos saved = w.CurrentPos;
  // A position the catalogue does not hold is never loaded: the data
  // window would halt the program.
  bool ok = IndexOK && n >= 1 && n <= RecordCount && RecordPositions[n] < DataFileSize();
  if (ok) {
    w.CurrentPos = RecordPositions[n];
    SyncWindow();
    Spinner();
    w.PastEnd = false;
    // Record 1 is read from the start of the file; every other record from
    // its "?" or the CR that ends the nine lines of the record before.
    const int at = CharAtPosition();
    ok = (n == 1 || at == '?' || at == '\r') && ReadRecord();
  }
  if (ok) return true;
  MismatchFound = true;
  w.CurrentPos = saved;
  SyncWindow();
  ReadRecord();
  return false;
}

PassOutcome IndexPass(SearchCriteriaType& c) {
  PassOutcome out;
  if (!IndexOK) return GoOnWithoutIndex(c);
  ShowBusy(c.Kind == SearchKind::ByDiskNumber ? "" : "Searching Index. ");
  MismatchFound = false;
  bool first = c.StartOver;
  if (first) StartIndexLookups(c);
  bool more = false;
  do {
    more = first ? FirstIndexHits() : NextIndexHits();
    first = false;
    if (more) {
      out.Found = TakeIndexHit(c);
      if (out.Found && MatchAlreadyListed(RecordMarkOf(DataWindow.RecordStart))) out.Found = false;
    }
    if (MismatchFound) return GoOnWithoutIndex(c);
    // A key typed during the pass cancels it; a match already made stands,
    // and the key stays waiting.
    if (!out.Found && KeyWaiting()) return CancelPass();
    if (!more) BackToSearchStart(c);
    Spinner();
  } while (!out.Found && more);
  return out;
}
