#include "search/ScanFilter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/RecordFormat.h"
#include "catalog/Record.h"
#include "platform/AsciiText.h"
#include "platform/Files.h"
#include "search/IndexHooks.h"
#include "search/SearchKinds.h"
#include "text/Strings.h"

namespace {

DataWindowRecord& W = DataWindow;

bool InWindow() { return W.CurrentPos >= W.BlockStart && W.CurrentPos < W.BlockEnd; }

// The bytes of a record that straddles two loads of the window, kept as the
// walk moves the window on, so that the filter sees them in one piece.
struct Capture {
  bool On = false, Broken = false;
  RecordPos From = 0;  // the first byte of the window not kept yet
  std::string Bytes;
} Kept;

constexpr std::size_t MaxKept = 1 << 16;

// Before the window moves on from its end: keeps the bytes it held.
void KeepWindow() {
  if (!Kept.On || Kept.Broken) return;
  if (W.CurrentPos != W.BlockEnd || Kept.From < W.BlockStart || Kept.From > W.BlockEnd ||
      Kept.Bytes.size() + static_cast<std::size_t>(W.BlockEnd - Kept.From) > MaxKept) {
    Kept.Broken = true;
    return;
  }
  Kept.Bytes.append(reinterpret_cast<const char*>(W.BlockBuffer + (Kept.From - W.BlockStart)),
                    static_cast<std::size_t>(W.BlockEnd - Kept.From));
  Kept.From = W.BlockEnd;
}

// The record reader's character fetch, its common case in line.
bool Fetch(unsigned char& c) {
  if (InWindow()) {
    c = W.BlockBuffer[W.CurrentPos++ - W.BlockStart];
    return true;
  }
  KeepWindow();
  return FetchChar(c);
}

int Peek() {
  if (InWindow()) return W.BlockBuffer[W.CurrentPos - W.BlockStart];
  KeepWindow();
  return CharAtPosition();
}

// The bytes a record walk reads: the data window, through the record
// reader's fetch, as the scan reads.
using WindowBytes = DataWindowSource<Fetch, Peek>;

// The words as the filter looks for them.
struct FilterWord {
  int TextLength = 0;
  unsigned char Text[MaxWordLength] = {};
  bool BySound = false;                 // the key may match too
  int KeyLength = 0;
  // The key spelled over the bytes, one state bit per key byte matched:
  // Step[b] has bit i + 1 when b may stand for key byte i; Stay[b] has bit
  // i when b may come between key bytes i - 1 and i and vanish on the way
  // to the key (a vowel, punctuation, a letter the rules drop, a repeat).
  std::uint32_t Step[256] = {}, Stay[256] = {};
};

struct Filter {
  bool Active = false;
  bool Any = false;      // OR: one word is enough; else every word is needed
  int Count = 0;
  FilterWord Words[MaxSearchWords + 1];
  // For each word, the first place from Searched on where it may be (its
  // text's first byte, or the last byte of a spelling of its key), or
  // Nowhere; known for searches from Searched up to that place.
  RecordPos Searched[MaxSearchWords + 1] = {};
  RecordPos Place[MaxSearchWords + 1] = {};
  bool Known[MaxSearchWords + 1] = {};
} F;

constexpr RecordPos Nowhere = INT32_MAX;

// The bytes of the file ahead of the data window, read for the search of
// the next place. Each pass starts with a small read, which grows, so that
// a match close by costs little and a long search reads in large pieces.
struct Ahead {
  int File = -1;
  RecordPos Start = 0, End = 0;
  std::size_t Size = 0;
  unsigned char Bytes[1 << 16];
} A;

constexpr std::size_t FirstAheadSize = 4096;

// The file's bytes from pos, at least need of them where the file holds
// that many: the rest of the data window when it holds them, else the
// look-ahead buffer, read at pos when it does not. False at the end of the
// data.
bool BytesAt(RecordPos pos, std::size_t need, const unsigned char*& bytes, std::size_t& n) {
  if (pos >= W.BlockStart && pos < W.BlockEnd && static_cast<std::size_t>(W.BlockEnd - pos) >= need) {
    bytes = W.BlockBuffer + (pos - W.BlockStart);
    n = static_cast<std::size_t>(W.BlockEnd - pos);
    return true;
  }
  if (A.File != W.DataFile || pos < A.Start || pos >= A.End || static_cast<std::size_t>(A.End - pos) < need) {
    A.File = W.DataFile;
    A.Size = std::min(sizeof A.Bytes, std::max(A.Size * 2, FirstAheadSize));
    // Never past the data's size, where a file longer than positions
    // reach ends.
    const RecordPos size = DataFileSize();
    const std::size_t most = pos < size ? std::min(A.Size, static_cast<std::size_t>(size - pos)) : 0;
    const std::size_t got = ReadFileAt(W.DataFile, pos, A.Bytes, most);
    A.Start = pos;
    A.End = pos + static_cast<RecordPos>(got);
    if (got == 0) return false;
  }
  bytes = A.Bytes + (pos - A.Start);
  n = static_cast<std::size_t>(A.End - pos);
  return true;
}

void PrepareWord(FilterWord& f, const SearchWord& w, bool sound) {
  f = FilterWord();
  f.TextLength = static_cast<int>(w.Text.Length());
  for (int i = 0; i < f.TextLength; ++i) f.Text[i] = UpCase(w.Text.At(i));
  f.BySound = sound && w.Key.Length() >= 2;
  if (!f.BySound) return;
  f.KeyLength = static_cast<int>(w.Key.Length());
  // The bytes that may stand for a key byte: itself, its lower case, and
  // the letters the sound rules turn into it.
  auto sources = [](unsigned char k, bool* may) {
    may[k] = true;
    if (k >= 'A' && k <= 'Z') may[k + 32] = true;
    auto from = [may](unsigned char letter) { may[letter] = may[letter + 32] = true; };
    switch (k) {
      case 'F': from('P'); break;
      case 'K':
      case 'S': from('C'); break;
      case 'I': from('Y'); break;
      case 'M': from('N'); break;
      default: break;
    }
  };
  bool vanishes[256] = {};
  for (int b = 0; b < 0x30; ++b) vanishes[b] = b != ' ';
  for (unsigned char letter : {'A', 'E', 'I', 'O', 'U', 'Y', 'H', 'C', 'P', 'W', 'G', 'T'})
    vanishes[letter] = vanishes[letter + 32] = true;
  for (int i = 0; i < f.KeyLength; ++i) {
    bool may[256] = {};
    sources(w.Key.At(i), may);
    for (int b = 0; b < 256; ++b) {
      if (may[b]) f.Step[b] |= 1u << (i + 1);
      // After key byte i, a repeat of it collapses as well.
      if (may[b] || vanishes[b]) f.Stay[b] |= 1u << (i + 1);
    }
  }
}


// Where word f's text first begins in the bytes, letters in either case;
// n when it is not there.
std::size_t TextAt(const FilterWord& f, const unsigned char* bytes, std::size_t n) {
  const std::size_t at = FindUpCased(std::string_view(reinterpret_cast<const char*>(f.Text), static_cast<std::size_t>(f.TextLength)),
                                     std::string_view(reinterpret_cast<const char*>(bytes), n));
  return at == std::string_view::npos ? n : at;
}

// Whether word f's text is in the bytes, letters in either case.
bool TextIn(const FilterWord& f, const unsigned char* bytes, std::size_t n) {
  return f.TextLength == 0 || TextAt(f, bytes, n) < n;
}

// Advances the spelling of word f's key over the bytes (state: the key
// bytes matched so far, as bits); true once the whole key is spelled, with
// at the byte that completed it.
bool KeySpelled(const FilterWord& f, std::uint32_t& state, const unsigned char* bytes, std::size_t n,
                std::size_t& at) {
  const std::uint32_t whole = 1u << f.KeyLength;
  std::uint32_t s = state;
  for (std::size_t i = 0; i < n; ++i) {
    // With nothing spelled yet, only a byte that may begin the key counts.
    if (s == 0)
      while (i < n && !(f.Step[bytes[i]] & 2u)) ++i;
    if (i == n) break;
    const unsigned char b = bytes[i];
    s = (((s << 1) | 2u) & f.Step[b]) | (s & f.Stay[b]);
    if (s & whole) {
      state = s;
      at = i;
      return true;
    }
  }
  state = s;
  return false;
}

bool KeySpelled(const FilterWord& f, std::uint32_t& state, const unsigned char* bytes, std::size_t n) {
  std::size_t at;
  return KeySpelled(f, state, bytes, n, at);
}

// The first place from pos where word f may be: where its text begins, or
// in a sound-alike pass where a spelling of its key that began at pos or
// later ends, whichever comes first; Nowhere when it is nowhere to the end.
// A record that may hold the word holds such a place, so no record that
// ends at or before it can.
RecordPos NextPlaceOf(const FilterWord& f, RecordPos pos) {
  RecordPos place = Nowhere;
  const std::size_t m = static_cast<std::size_t>(std::max(f.TextLength, 1));
  const unsigned char* bytes;
  std::size_t n;
  for (RecordPos at = pos; BytesAt(at, m, bytes, n) && n >= m;) {
    const std::size_t hit = TextAt(f, bytes, n);
    if (hit < n) {
      place = at + static_cast<RecordPos>(hit);
      break;
    }
    // The next piece starts at the first place not looked at in full.
    at += static_cast<RecordPos>(n - m + 1);
  }
  if (!f.BySound) return place;
  std::uint32_t state = 0;
  for (RecordPos at = pos; at < place && BytesAt(at, 1, bytes, n);) {
    const std::size_t room = std::min<std::size_t>(n, static_cast<std::size_t>(place - at));
    std::size_t end;
    if (KeySpelled(f, state, bytes, room, end)) return at + static_cast<RecordPos>(end);
    at += static_cast<RecordPos>(room);
  }
  return place;
}

// Whether word f may be in the bytes: its text, letters in either case,
// or in a sound-alike pass its key spelled in order.
bool MayHold(const FilterWord& f, const unsigned char* bytes, std::size_t n) {
  if (TextIn(f, bytes, n)) return true;
  std::uint32_t state = 0;
  return f.BySound && KeySpelled(f, state, bytes, n);
}

bool MayMatchBytes(const unsigned char* bytes, std::size_t n) {
  for (int i = 1; i <= F.Count; ++i) {
    const bool may = MayHold(F.Words[i], bytes, n);
    if (may && F.Any) return true;
    if (!may && !F.Any) return false;
  }
  return !F.Any;
}

}  // namespace

void PrepareScanFilter(const SearchCriteriaType& c, bool sound) {
  // Each pass looks at the file afresh: the catalogue may have changed.
  A.File = -1;
  A.Size = 0;
  for (bool& known : F.Known) known = false;
  // A search that goes on pass after pass (every Next) keeps its tables.
  static struct {
    bool Made = false, Sound = false, Or = false;
    std::uint8_t Mask = 0;
    SearchKind Kind = SearchKind::None;
    int Count = 0;
    ShortString<MaxWordLength> Text[MaxSearchWords + 1], Key[MaxSearchWords + 1];
  } made;
  bool same = made.Made && made.Sound == sound && made.Or == OrMode && made.Mask == FieldMask &&
              made.Kind == c.Kind && made.Count == c.WordCount;
  for (int i = 1; same && i <= c.WordCount; ++i)
    same = made.Text[i].View() == c.Words[i].Text.View() && made.Key[i].View() == c.Words[i].Key.View();
  if (same) return;
  made.Made = true;
  made.Sound = sound;
  made.Or = OrMode;
  made.Mask = FieldMask;
  made.Kind = c.Kind;
  made.Count = c.WordCount;
  for (int i = 1; i <= c.WordCount; ++i) {
    made.Text[i] = c.Words[i].Text;
    made.Key[i] = c.Words[i].Key;
  }
  F = Filter();
  // A record counted by its shareware mark (the shareware kind, or a
  // shareware word standing in for a word) can match whatever its bytes:
  // then no word is needed for sure. The others need their words, one or
  // every one by OR or AND, the first alone unless the kind takes words.
  const SearchKindRow& row = KindRow(c.Kind);
  F.Active = !((row.Fields | FieldMask) & FieldShareOrPage);
  F.Any = OrMode;
  F.Count = F.Active ? (row.Words ? c.WordCount : 1) : 0;
  for (int i = 1; i <= F.Count; ++i)
    PrepareWord(F.Words[i], c.Words[i], sound && !row.IgnoresSoundAlike);
}

bool RecordBytesMayMatch(const unsigned char* bytes, std::size_t n) { return !F.Active || MayMatchBytes(bytes, n); }

bool SkipRecord() {
  const RecordPos start = W.CurrentPos;
  WindowBytes in;
  recordformat::RecordPositions record;
  const bool valid = WalkRecord(in, record, FieldsToRead());
  if (valid) W.RecordStart = start;
  return valid;
}

namespace {

// The first place from pos where a record may match: the farthest of the
// words' next places with AND, the nearest with OR; Nowhere when no record
// from pos to the end can match.
RecordPos NextPlace(RecordPos pos) {
  RecordPos place = F.Any ? Nowhere : pos;
  for (int i = 1; i <= F.Count; ++i) {
    if (!F.Known[i] || F.Searched[i] > pos || F.Place[i] < pos) {
      F.Place[i] = NextPlaceOf(F.Words[i], pos);
      F.Searched[i] = pos;
      F.Known[i] = true;
    }
    place = F.Any ? std::min(place, F.Place[i]) : std::max(place, F.Place[i]);
  }
  return place;
}

// What the walk of one record found.
enum class Walked { NoRecord, PassedOver, MayMatch };

// Walks the next record from CurrentPos as ReadRecord would. A record that
// ends at or before place cannot hold it and is passed over unseen; one
// that reaches past it may match when its bytes may. PassedOver and
// NoRecord leave the position, PastEnd, RecordStart and the window as
// ReadRecord leaves them; MayMatch puts them back where they were, for
// ReadRecord to read the record.
Walked WalkNext(RecordPos place) {
  const ReadingPlace before = SavePlace();
  const RecordPos start = before.CurrentPos, blockStart = before.BlockStart;
  Kept.On = true;
  Kept.Broken = !(start >= W.BlockStart && start <= W.BlockEnd);
  Kept.From = start;
  Kept.Bytes.clear();
  const bool valid = SkipRecord();
  Kept.On = false;
  if (!valid) return Walked::NoRecord;
  if (W.CurrentPos <= place && !W.PastEnd) return Walked::PassedOver;
  // A record whose bytes cannot all be seen at once (longer than the
  // filter keeps) is read.
  bool may = true;
  if (W.BlockStart == blockStart && start >= W.BlockStart && W.CurrentPos <= W.BlockEnd) {
    may = MayMatchBytes(W.BlockBuffer + (start - W.BlockStart), static_cast<std::size_t>(W.CurrentPos - start));
  } else if (!Kept.Broken && Kept.From >= W.BlockStart && Kept.From <= W.CurrentPos &&
             W.CurrentPos <= W.BlockEnd) {
    // A record across two loads: its bytes from both.
    Kept.Bytes.append(reinterpret_cast<const char*>(W.BlockBuffer + (Kept.From - W.BlockStart)),
                      static_cast<std::size_t>(W.CurrentPos - Kept.From));
    may = MayMatchBytes(reinterpret_cast<const unsigned char*>(Kept.Bytes.data()), Kept.Bytes.size());
  }
  if (!may) return Walked::PassedOver;
  RestorePlace(before);
  return Walked::MayMatch;
}

// How many records one call passes over at most, so that the scan looks
// at the keyboard now and then.
constexpr int MaxPassedOver = 4096;

}  // namespace

bool SkipToPossibleMatch() {
  if (!F.Active || W.PastEnd) return true;
  RecordPos place = NextPlace(W.CurrentPos);
  for (int passed = 0; passed < MaxPassedOver; ++passed) {
    if (place == Nowhere) {
      // No record up to the end can match: the scan ends there at once.
      LoadBlock(DataFileSize());
      return false;
    }
    // The records that end at or before the place cannot hold it; only the
    // one that holds it is looked at.
    switch (WalkNext(place)) {
      case Walked::NoRecord: return false;
      case Walked::MayMatch: return true;
      case Walked::PassedOver: break;
    }
    if (W.CurrentPos > place) place = NextPlace(W.CurrentPos);
  }
  return true;
}
