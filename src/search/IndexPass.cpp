#include "search/IndexPass.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/Keyboard.h"
#include "console/ProgressWidget.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "platform/AsciiText.h"
#include "search/MatchList.h"
#include "search/Matching.h"
#include "search/ScanFilter.h"
#include "search/SearchDriver.h"
#include "search/SearchKinds.h"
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
  if (!IndexOK || !KindRow(c.Kind).IndexServes || c.WordCount < 1) return false;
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

namespace {

// True when the bytes hold text (upper case), letters a to z of the bytes
// taken as upper case.
bool BytesHold(std::string_view bytes, std::string_view text) {
  if (text.size() > bytes.size()) return false;
  // The first byte in either case: A to Z and a to z differ in bit 0x20
  // only, and no other byte has the same bits but for it.
  const char first = text[0];
  const bool letter = first >= 'A' && first <= 'Z';
  const char fold = letter ? static_cast<char>(first | 0x20) : first;
  const char mask = letter ? 0x20 : 0;
  const std::size_t last = bytes.size() - text.size();
  const auto heldAt = [&](std::size_t i) {
    std::size_t k = 1;
    while (k < text.size() && UpCase(bytes[i + k]) == text[k]) ++k;
    return k == text.size();
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen places at a time for the first byte.
  const __m128i maskBits = _mm_set1_epi8(mask), foldBits = _mm_set1_epi8(fold);
  for (; i + 16 <= last + 1; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    for (unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(v, maskBits), foldBits)));
         hits != 0; hits &= hits - 1)
      if (heldAt(i + static_cast<std::size_t>(std::countr_zero(hits)))) return true;
  }
#endif
  for (; i <= last; ++i)
    if (static_cast<char>(bytes[i] | mask) == fold && heldAt(i)) return true;
  return false;
}

// Whether a record whose bytes these are can pass the exact keyword test:
// every field it tests is a run of them, upper-cased, so a word it finds is
// in them too.
bool WordsMayBeIn(std::string_view bytes, const SearchCriteriaType& c) {
  for (int i = 1; i <= c.WordCount; ++i) {
    const bool held = BytesHold(bytes, c.Words[i].Text.View());
    if (held && OrMode) return true;
    if (!held && !OrMode) return false;
  }
  return !OrMode;
}

// With the window on a candidate record, as ReadRecord would read it: true
// when the record cannot pass the exact keyword test, found by walking it
// as the reader does (positions only) and looking for the words in its
// bytes; the window then stands after it, as ReadRecord leaves it. False:
// the window is back where it was, and the record is to be read and
// tested. Only the kinds the index serves are judged; a shareware record
// counts as a word, and a sound-alike pass compares keys, so those searches
// are always read.
bool CannotMatch(const SearchCriteriaType& c) {
  if (!KindRow(c.Kind).IndexServes || ApproxNow || (FieldMask & FieldShareOrPage)) return false;
  for (int i = 1; i <= c.WordCount; ++i)
    if (c.Words[i].Text.Empty()) return false;
  DataWindowRecord& w = DataWindow;
  const RecordPos start = w.CurrentPos, block = w.BlockStart, recordStart = w.RecordStart;
  const bool pastEnd = w.PastEnd, atTop = w.AtTop;
  if (start < w.BlockStart || start >= w.BlockEnd) return false;
  if (SkipRecord() && w.BlockStart == block && w.CurrentPos >= start) {
    // A field cut at 255 bytes leaves the position on its last byte.
    const RecordPos end = std::min(w.CurrentPos + 1, w.BlockEnd);
    const std::string_view bytes(reinterpret_cast<const char*>(w.BlockBuffer) + (start - block),
                                 static_cast<std::size_t>(end - start));
    if (!WordsMayBeIn(bytes, c)) return true;
  }
  if (w.BlockStart != block) LoadBlock(block);
  w.CurrentPos = start;
  w.PastEnd = pastEnd;
  w.AtTop = atTop;
  w.RecordStart = recordStart;
  return false;
}

// How a candidate was reached: read, passed over as one that cannot match,
// or not found where the index says (the index does not match).
enum class Reached : std::uint8_t { Read, PassedOver, Failed };

// GoToRecordNo, and with criteria, passing over a record that cannot match.
Reached ReachRecord(std::uint16_t n, const SearchCriteriaType* c) {
  DataWindowRecord& w = DataWindow;
  const RecordPos saved = w.CurrentPos;
  // A position the catalogue does not hold is never loaded: the data
  // window would halt the program. One well inside the window, which the
  // window will not load again, was in the file when its bytes were read.
  bool ok = IndexOK && n >= 1 && n <= RecordCount;
  if (ok) {
    const RecordPos pos = RecordPositions[n];
    ok = (pos >= w.BlockStart && pos < w.BlockEnd - ReloadMargin) || pos < DataFileSize();
  }
  if (ok) {
    w.CurrentPos = RecordPositions[n];
    SyncWindow();
    Spinner();
    w.PastEnd = false;
    // Record 1 is read from the start of the file; every other record from
    // its "?" or the CR that ends the nine lines of the record before.
    const int at = CharAtPosition();
    ok = n == 1 || at == '?' || at == '\r';
    if (ok && c && CannotMatch(*c)) return Reached::PassedOver;
    ok = ok && ReadRecord();
  }
  if (ok) return Reached::Read;
  MismatchFound = true;
  w.CurrentPos = saved;
  SyncWindow();
  ReadRecord();
  return Reached::Failed;
}

}  // namespace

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
  const bool accept = c.FromTop || recNo >= c.StartRecordNo;
  return accept && ReachRecord(recNo, &c) == Reached::Read && RecordMatches(c);
}

bool GoToRecordNo(std::uint16_t n) { return ReachRecord(n, nullptr) == Reached::Read; }

PassOutcome IndexPass(SearchCriteriaType& c) {
  PassOutcome out;
  if (!IndexOK) return GoOnWithoutIndex(c);
  ShowBusy(KindRow(c.Kind).QuietIndexBusy ? "" : "Searching Index. ");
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
