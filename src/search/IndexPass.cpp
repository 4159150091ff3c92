#include "search/IndexPass.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/RecordFormat.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/Keyboard.h"
#include "console/ProgressWidget.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "platform/Files.h"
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

// The catalogue's bytes from its start, up to HeldLimit of them, held for
// the index pass while the file stays as it was when they were first held
// (by its stamp, platform/Files): its candidates are walked and looked at
// there, the data window left where it is; one beyond them is read through
// the window. The bytes are read as the candidates need them: each read
// takes at least HeldPiece more, and reaches RecordReach past the
// candidate's position (a record that runs on further is read through the
// window). Each record's walk is kept (where it ended, for the position and
// the fields it was walked from), so that a record that is a candidate of
// many searches is walked once.
constexpr std::size_t HeldLimit = std::size_t{2} << 20, HeldPiece = 65536, RecordReach = 16384;
struct KeptWalk {
  RecordPos From = -1, End = -1;
  std::uint8_t Fields = 0;
};
struct HeldCatalogue {
  int File = -1;
  FileStamp Stamp;
  bool Settled = false;  // the file had not changed lately when it was stamped
  std::unique_ptr<unsigned char[]> Bytes;
  std::size_t Room = 0;  // what Bytes has room for
  std::size_t Size = 0;  // the bytes held: the file's, up to HeldLimit
  std::size_t Read = 0;  // of them, those read so far, from the start
  std::vector<KeptWalk> Walks;  // by record number
} Held;

// Holds the open catalogue's bytes, unless those held are its bytes still:
// the same file, not changed since it was stamped, and stamped when it had
// not changed lately (else they are held afresh at each pass).
void HoldCatalogue() {
  const int file = DataWindow.DataFile;
  FileStamp now;
  if (file < 0 || !StampOf(file, now)) {
    Held.File = -1;
    return;
  }
  if (Held.Walks.size() <= RecordCount) Held.Walks.resize(RecordCount + 1u);
  if (Held.File == file && Held.Stamp == now && Held.Settled) return;
  std::fill(Held.Walks.begin(), Held.Walks.end(), KeptWalk{});
  Held.Size = static_cast<std::size_t>(std::clamp<std::int64_t>(now.Size, 0, HeldLimit));
  if (Held.Room < Held.Size) {
    Held.Bytes = std::make_unique_for_overwrite<unsigned char[]>(Held.Size);
    Held.Room = Held.Size;
  }
  Held.Read = 0;
  Held.File = file;
  Held.Stamp = now;
  Held.Settled = !StampIsRecent(now);
}

// Reads the bytes held on to end at least, as far as they go.
void ReadHeldTo(std::size_t end) {
  if (end <= Held.Read || Held.Read >= Held.Size) return;
  const std::size_t want = std::min(Held.Size, std::max(end, Held.Read + HeldPiece)) - Held.Read;
  const std::size_t got = ReadFileAt(Held.File, static_cast<std::int64_t>(Held.Read), Held.Bytes.get() + Held.Read, want);
  // A file that ends sooner has shrunk: what it holds is all there is.
  if (got < want) Held.Size = Held.Read + got;
  Held.Read += got;
}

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
  HoldCatalogue();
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

// With the window on a candidate record, as ReadRecord would read it: true
// when the record cannot pass the search's test, found by walking it as the
// reader does (positions only) and looking at its bytes with the scan's
// filter; the window then stands after it, as ReadRecord leaves it. False:
// the window is back where it was, and the record is to be read and
// tested. Only the kinds the index serves are judged.
bool CannotMatch(const SearchCriteriaType& c) {
  if (!KindRow(c.Kind).IndexServes) return false;
  const DataWindowRecord& w = DataWindow;
  const ReadingPlace before = SavePlace();
  const RecordPos start = before.CurrentPos, block = before.BlockStart;
  if (start < w.BlockStart || start >= w.BlockEnd) return false;
  if (SkipRecord() && w.BlockStart == block && w.CurrentPos >= start) {
    // A field cut at 255 bytes leaves the position on its last byte.
    const RecordPos end = std::min(w.CurrentPos + 1, w.BlockEnd);
    if (!RecordBytesMayMatch(w.BlockBuffer + (start - block), static_cast<std::size_t>(end - start))) return true;
  }
  RestorePlace(before);
  return false;
}

// The bytes held, from the start of the file, as a source for the record
// walk: the walk over them goes as the reader's walk over the file goes,
// as long as it needs no byte beyond them. Once it does, the walk ends
// there and RanOut says that it has not seen the record whole.
struct HeldBytes {
  const unsigned char* Bytes = nullptr;
  RecordPos To = 0;  // just past the last byte
  RecordPos At = 0;
  bool End = false, RanOut = false;

  RecordPos& Pos() { return At; }
  bool& Ended() { return End; }
  bool Within() const { return At >= 0 && At < To; }
  bool Span(const unsigned char*& bytes, std::size_t& n) {
    if (!Within()) return false;
    bytes = Bytes + At;
    n = static_cast<std::size_t>(To - At);
    return true;
  }
  bool Next(unsigned char& c) {
    if (!Within()) return Beyond();
    c = Bytes[At++];
    return true;
  }
  int Look() {
    if (!Within()) {
      Beyond();
      return -1;
    }
    return Bytes[At];
  }
  bool Beyond() {
    RanOut = End = true;
    return false;
  }
};

// True when the byte at record n's position (-1: none) can begin the
// record: record 1 is read from the start of the file, every other record
// from its "?" or the CR that ends the nine lines of the record before.
bool StartsRecord(std::uint16_t n, int at) { return n == 1 || at == RecordMark || at == Cr; }

// What a look at a candidate's bytes found.
enum class Verdict : std::uint8_t { CannotMatch, MayMatch, NotSeen };

// Looks at candidate n in the bytes held, without moving the window: walks
// it as the reader walks it (positions only), or takes the walk kept, and
// looks at its bytes with the scan's filter. CannotMatch: end is where the
// reader leaves the position after it. NotSeen when the bytes held do not
// hold the record whole, or its position holds no record's start: the
// window's own read settles it then.
Verdict LookAtCandidate(std::uint16_t n, RecordPos& end) {
  const RecordPos from = RecordPositions[n];
  if (Held.File != DataWindow.DataFile || n >= Held.Walks.size() || from < 0 ||
      static_cast<std::size_t>(from) >= Held.Size)
    return Verdict::NotSeen;
  ReadHeldTo(static_cast<std::size_t>(from) + RecordReach);
  const RecordPos held = static_cast<RecordPos>(Held.Read);
  if (from >= held) return Verdict::NotSeen;
  KeptWalk& walk = Held.Walks[n];
  const std::uint8_t fields = FieldsToRead();
  if (walk.From != from || walk.Fields != fields) {
    HeldBytes in{Held.Bytes.get(), held, from};
    if (!StartsRecord(n, in.Look())) return Verdict::NotSeen;
    recordformat::RecordPositions record;
    if (!WalkRecord(in, record, fields) || in.RanOut) return Verdict::NotSeen;
    walk = KeptWalk{from, in.At, fields};
  }
  end = walk.End;
  // A field cut at 255 bytes leaves the position on its last byte.
  const RecordPos last = std::min(end + 1, held);
  return RecordBytesMayMatch(Held.Bytes.get() + from, static_cast<std::size_t>(last - from)) ? Verdict::MayMatch
                                                                                              : Verdict::CannotMatch;
}

// How a candidate was reached: read, passed over as one that cannot match,
// or not found where the index says (the index does not match).
enum class Reached : std::uint8_t { Read, PassedOver, Failed };

// GoToRecordNo, and with criteria, passing over a record that cannot match.
Reached ReachRecord(std::uint16_t n, const SearchCriteriaType* c) {
  const DataWindowRecord& w = DataWindow;
  bool inFile = false;
  if (c && IndexOK && n >= 1 && n <= RecordCount && KindRow(c->Kind).IndexServes) {
    // Most candidates are settled where their bytes lie, the window left
    // where it is: one that cannot match is passed over, the position, the
    // end of data and the record's start left as the reader leaves them.
    RecordPos end = 0;
    const Verdict look = LookAtCandidate(n, end);
    if (look == Verdict::CannotMatch) {
      Spinner();
      ReadingPlace after = SavePlace();
      after.CurrentPos = end;
      after.RecordStart = RecordPositions[n];
      after.PastEnd = false;
      RestorePlace(after);
      return Reached::PassedOver;
    }
    // One that may match is read below, and its walk would find the same;
    // its bytes were read, so the file holds its position.
    if (look == Verdict::MayMatch) {
      c = nullptr;
      inFile = true;
    }
  }
  const RecordPos saved = w.CurrentPos;
  // A position the catalogue does not hold is never loaded: the data
  // window would halt the program. One well inside the window, which the
  // window will not load again, was in the file when its bytes were read.
  bool ok = IndexOK && n >= 1 && n <= RecordCount;
  if (ok) {
    const RecordPos pos = RecordPositions[n];
    ok = inFile || (pos >= w.BlockStart && pos < w.BlockEnd - ReloadMargin) || pos < DataFileSize();
  }
  if (ok) {
    GoToPosition(RecordPositions[n]);
    Spinner();
    ok = StartsRecord(n, CharAtPosition());
    if (ok && c && CannotMatch(*c)) return Reached::PassedOver;
    ok = ok && ReadRecord();
  }
  if (ok) return Reached::Read;
  MismatchFound = true;
  ReadRecordAt(saved);
  return Reached::Failed;
}

}  // namespace

std::uint16_t TakeLowestHit() {
  int chosen = -1;
  for (int i = 0; i < IndexLookupCount; ++i)
    if (IndexLookups[i].Hit > 0 && (chosen < 0 || IndexLookups[i].HitRecNo < IndexLookups[chosen].HitRecNo))
      chosen = i;
  if (chosen < 0) return 0;
  const std::uint16_t recNo = IndexLookups[chosen].HitRecNo;
  // A record listed under several lookups is tested once.
  for (int i = 0; i < IndexLookupCount; ++i)
    if (IndexLookups[i].Hit > 0 && IndexLookups[i].HitRecNo == recNo) IndexLookups[i].Hit = 0;
  return recNo;
}

bool TakeIndexHit(SearchCriteriaType& c) {
  const std::uint16_t recNo = TakeLowestHit();
  if (recNo == 0) return false;
  if (!c.FromTop && recNo < c.StartRecordNo) return false;
  // The candidates are looked at with the scan's filter, made for this search.
  PrepareScanFilter(c, ApproxNow);
  return ReachRecord(recNo, &c) == Reached::Read && RecordMatches(c);
}

bool GoToRecordNo(std::uint16_t n) { return ReachRecord(n, nullptr) == Reached::Read; }

PassOutcome IndexPass(SearchCriteriaType& c) {
  PassOutcome out;
  if (!IndexOK) return GoOnWithoutIndex(c);
  ShowBusy(KindRow(c.Kind).QuietIndexBusy ? "" : "Searching Index. ");
  MismatchFound = false;
  bool first = c.StartOver;
  if (first) StartIndexLookups(c);
  else HoldCatalogue();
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
