#include "search/ScanFilter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "platform/AsciiText.h"
#include "search/IndexHooks.h"

namespace {

constexpr unsigned char Cr = 13, Lf = 10, CtrlZ = 26;
constexpr int MaxField = 255;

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

// The bytes that end a field with this terminator: it, CR, "?" and ^Z.
const bool* FieldStops(unsigned char terminator) {
  static bool stops[256][256];
  static bool made[256];
  if (!made[terminator]) {
    for (unsigned char c : {terminator, Cr, static_cast<unsigned char>('?'), CtrlZ})
      stops[terminator][c] = true;
    made[terminator] = true;
  }
  return stops[terminator];
}

// ReadField without the copy: the name's first 22 bytes are kept when asked.
void SkipField(unsigned char marker, unsigned char terminator, ShortString<22>* name) {
  if (name) name->Clear();
  if (W.PastEnd) return;
  unsigned char c;
  for (;;) {
    if (InWindow()) {
      const unsigned char* from = W.BlockBuffer + (W.CurrentPos - W.BlockStart);
      const std::size_t left = static_cast<std::size_t>(W.BlockEnd - W.CurrentPos);
      const void* at = std::memchr(from, marker, left);
      if (at) {
        W.CurrentPos += static_cast<RecordPos>(static_cast<const unsigned char*>(at) - from) + 1;
        break;
      }
      W.CurrentPos = W.BlockEnd;
    }
    if (!Fetch(c)) return;
    if (c == marker) break;
  }
  int length = 0;
  for (;;) {
    if (length < MaxField && InWindow()) {
      // The run of field bytes in the window, up to the field's limit.
      const unsigned char* from = W.BlockBuffer + (W.CurrentPos - W.BlockStart);
      const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(W.BlockEnd - W.CurrentPos),
                                                     static_cast<std::size_t>(MaxField - length));
      const bool* stops = FieldStops(terminator);
      std::size_t n = 0;
      while (n < room && !stops[from[n]]) ++n;
      if (name) name->Append(std::string_view(reinterpret_cast<const char*>(from), n));
      W.CurrentPos += static_cast<RecordPos>(n);
      length += static_cast<int>(n);
      if (n < room) {
        // On the byte that ended the field; after a ^Z.
        if (from[n] == CtrlZ) ++W.CurrentPos;
        return;
      }
    }
    if (length == MaxField) {
      --W.CurrentPos;
      return;
    }
    if (!Fetch(c)) return;
    if (c == terminator || c == Cr || c == '?') {
      --W.CurrentPos;
      return;
    }
    if (c == CtrlZ) return;
    if (name) name->Append(static_cast<char>(c));
    ++length;
  }
}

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
} F;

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


// Whether word f's text is in the bytes, letters in either case.
bool TextIn(const FilterWord& f, const unsigned char* bytes, std::size_t n) {
  const std::size_t m = static_cast<std::size_t>(f.TextLength);
  if (m == 0) return true;
  if (m > n) return false;
  const unsigned char first = f.Text[0];
  const unsigned char other = (first >= 'A' && first <= 'Z') ? first + 32 : first;
  for (unsigned char c : {first, other}) {
    const unsigned char* p = bytes;
    const unsigned char* const last = bytes + (n - m);
    while (p <= last) {
      p = static_cast<const unsigned char*>(std::memchr(p, c, static_cast<std::size_t>(last - p) + 1));
      if (!p) break;
      std::size_t k = 1;
      while (k < m && UpCase(p[k]) == f.Text[k]) ++k;
      if (k == m) return true;
      ++p;
    }
    if (other == first) break;
  }
  return false;
}

// Advances the spelling of word f's key over the bytes (state: the key
// bytes matched so far, as bits); true once the whole key is spelled.
bool KeySpelled(const FilterWord& f, std::uint32_t& state, const unsigned char* bytes,
                std::size_t n) {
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
      return true;
    }
  }
  state = s;
  return false;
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
  F = Filter();
  bool exactOnly = false;  // the kind compares its text as typed in every pass
  switch (c.Kind) {
    case SearchKind::ByKeyword:
      // A shareware record stands in for a word: no word is needed for sure.
      F.Active = !(FieldMask & FieldShareOrPage);
      F.Any = OrMode;
      F.Count = c.WordCount;
      break;
    case SearchKind::ByAuthor:
      F.Active = true;
      F.Count = c.WordCount;
      break;
    case SearchKind::ByTitle:
    case SearchKind::ByItemName:
      F.Active = true;
      F.Count = 1;
      break;
    case SearchKind::ByDiskNumber:
    case SearchKind::ByIssue:
    case SearchKind::ByDate:
      F.Active = true;
      F.Count = 1;
      exactOnly = true;
      break;
    case SearchKind::ByShareware:
    case SearchKind::None:
      break;
  }
  for (int i = 1; i <= F.Count; ++i) PrepareWord(F.Words[i], c.Words[i], sound && !exactOnly);
}

bool RestMayMatch() {
  if (!F.Active || W.PastEnd) return true;
  const DataWindowRecord saved = W;
  const RecordPos size = DataFileSize();
  bool may[MaxSearchWords + 1] = {};
  std::uint32_t key[MaxSearchWords + 1] = {};
  bool decided = false, result = !F.Any;
  std::size_t fresh = 0;  // where the bytes not seen in the load before begin
  LoadBlock(W.CurrentPos);
  for (;;) {
    for (int i = 1; i <= F.Count && !decided; ++i) {
      const FilterWord& f = F.Words[i];
      // The text is looked for in the whole load, the key spelled on over
      // the new bytes only (a byte seen twice could break its spelling).
      if (!may[i])
        may[i] = TextIn(f, W.BlockBuffer, W.BytesInBuffer) ||
                 (f.BySound && KeySpelled(f, key[i], W.BlockBuffer + fresh,
                                          W.BytesInBuffer - std::min<std::size_t>(fresh, W.BytesInBuffer)));
      if (F.Any && may[i]) decided = result = true;
    }
    if (!F.Any) {
      bool all = true;
      for (int i = 1; i <= F.Count; ++i) all = all && may[i];
      if (all) decided = result = true;
    }
    if (decided || W.BlockEnd >= size) break;
    // The loads overlap by a word's length, so that a word across two is seen.
    LoadBlock(W.BlockEnd - (MaxWordLength - 1));
    fresh = MaxWordLength - 1;
  }
  if (!decided) result = false;
  W = saved;
  return result;
}

bool SkipRecord() {
  const RecordPos start = W.CurrentPos;
  const std::uint8_t fields = PartialRead ? FieldMask : 0xFF;
  ShortString<22> name;
  do SkipField('?', '%', &name);
  while (!W.PastEnd && Peek() != '%');
  if (fields & FieldDiskOrIssue) SkipField('%', Cr, nullptr);
  if (fields & FieldTitle) SkipField('^', '#', nullptr);
  if (fields & FieldVersionOrDate) SkipField('#', '$', nullptr);
  if (fields & FieldShareOrPage) SkipField('$', ' ', nullptr);
  if (fields & FieldDescription) {
    SkipField('@', '?', nullptr);
    int i = 1;
    while (!W.PastEnd && i < DescriptionLines && Peek() != '?') {
      SkipField(Lf, '?', nullptr);
      ++i;
    }
  }
  const bool valid = name.View() > std::string_view(" ");
  if (valid) W.RecordStart = start;
  return valid;
}

bool RecordMayMatch(bool& valid) {
  valid = true;
  if (!F.Active) return true;
  const RecordPos start = W.CurrentPos, blockStart = W.BlockStart, recordStart = W.RecordStart;
  const bool pastEnd = W.PastEnd, atTop = W.AtTop;
  Kept.On = true;
  Kept.Broken = !(start >= W.BlockStart && start <= W.BlockEnd);
  Kept.From = start;
  Kept.Bytes.clear();
  valid = SkipRecord();
  Kept.On = false;
  bool may = valid;
  if (valid) {
    if (W.BlockStart == blockStart && start >= W.BlockStart && W.CurrentPos <= W.BlockEnd) {
      may = MayMatchBytes(W.BlockBuffer + (start - W.BlockStart),
                          static_cast<std::size_t>(W.CurrentPos - start));
    } else if (!Kept.Broken && Kept.From >= W.BlockStart && Kept.From <= W.CurrentPos &&
               W.CurrentPos <= W.BlockEnd) {
      // A record across two loads: its bytes from both.
      Kept.Bytes.append(reinterpret_cast<const char*>(W.BlockBuffer + (Kept.From - W.BlockStart)),
                        static_cast<std::size_t>(W.CurrentPos - Kept.From));
      may = MayMatchBytes(reinterpret_cast<const unsigned char*>(Kept.Bytes.data()),
                          Kept.Bytes.size());
    }
  }
  if (may) {
    if (W.BlockStart != blockStart) LoadBlock(blockStart);
    W.CurrentPos = start;
    W.PastEnd = pastEnd;
    W.AtTop = atTop;
    W.RecordStart = recordStart;
    return true;
  }
  return false;
}
