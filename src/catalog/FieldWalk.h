// The record reader's walk through a record's fields, on any source of the
// file's bytes: the record reader (catalog/Record) reads CatalogRecord
// with it through the data window, and the scan's filter (search/ScanFilter)
// walks records with it, positions only, to pass over the ones that cannot
// match. Runs of field bytes are taken a window's worth at a time; the
// fetch of one byte at the window's end (which moves the window on) is the
// source's.
//
// A source gives, for its reading position:
//   RecordPos& Pos();    bool& Ended();   (DataWindow.CurrentPos, PastEnd)
//   bool Span(const unsigned char*& bytes, std::size_t& n);
//       the bytes from the position to the end of what is in memory; false
//       when the position lies outside it
//   bool Next(unsigned char& c);   the byte at the position, advancing it;
//       false when the data has ended (FetchChar)
//   int Look();    the byte at the position, -1 at the end (CharAtPosition)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "text/ShortString.h"

namespace fieldwalk {

constexpr unsigned char Cr = 13, Lf = 10, CtrlZ = 26;
constexpr int MaxField = 255;

// Where the first byte that ends a field with this terminator lies in the
// first n bytes (it, CR, "?" or ^Z); n when none does. The bytes up to
// readable may be read, so that a short run is looked at sixteen at once.
inline std::size_t FirstStop(const unsigned char* bytes, std::size_t n, std::size_t readable,
                             unsigned char terminator) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i t = _mm_set1_epi8(static_cast<char>(terminator)), cr = _mm_set1_epi8(Cr),
                mark = _mm_set1_epi8('?'), end = _mm_set1_epi8(CtrlZ);
  for (; i < n && i + 16 <= readable; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, t), _mm_cmpeq_epi8(x, cr)),
                                     _mm_or_si128(_mm_cmpeq_epi8(x, mark), _mm_cmpeq_epi8(x, end)));
    const int bits = _mm_movemask_epi8(hit);
    if (bits) return std::min(n, i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(bits))));
  }
#endif
  for (; i < n; ++i) {
    const unsigned char c = bytes[i];
    if (c == terminator || c == Cr || c == '?' || c == CtrlZ) break;
  }
  return std::min(i, n);
}

// Where the marker first lies in the bytes, or null: most markers are one
// of the next few bytes.
inline const unsigned char* FindMarker(const unsigned char* bytes, std::size_t n, unsigned char marker) {
  const std::size_t near = std::min<std::size_t>(n, 4);
  for (std::size_t i = 0; i < near; ++i)
    if (bytes[i] == marker) return bytes + i;
  return n > near ? static_cast<const unsigned char*>(std::memchr(bytes + near, marker, n - near)) : nullptr;
}

// Nowhere to keep a field's text: the walk takes positions only.
struct NoText {
  void Clear() {}
  void Append(std::string_view) {}
  void Append(char) {}
};

}  // namespace fieldwalk

// A source on the data window: its runs are the window's bytes ahead, and
// next and look are the byte fetch and look that move the window on
// (FetchChar and CharAtPosition for the record reader).
template <bool (*NextByte)(unsigned char&), int (*LookByte)()>
struct DataWindowSource {
  RecordPos& Pos() { return DataWindow.CurrentPos; }
  bool& Ended() { return DataWindow.PastEnd; }
  bool Span(const unsigned char*& bytes, std::size_t& n) {
    const std::string_view ahead = BytesAhead();
    bytes = reinterpret_cast<const unsigned char*>(ahead.data());
    n = ahead.size();
    return n > 0;
  }
  bool Next(unsigned char& c) { return NextByte(c); }
  int Look() { return LookByte(); }
};

// Reads one field: searches for the marker across line ends and records,
// then takes the bytes up to the terminator, CR, "?", ^Z or 255 bytes into
// text (as many as it holds). The position is left on the byte that ended
// the field, or after a ^Z.
template <typename Source, typename Text>
void WalkField(Source& in, unsigned char marker, unsigned char terminator, Text& text) {
  using namespace fieldwalk;
  text.Clear();
  if (in.Ended()) return;
  unsigned char c;
  for (;;) {
    const unsigned char* from;
    std::size_t left;
    if (in.Span(from, left)) {
      if (const unsigned char* at = FindMarker(from, left, marker)) {
        in.Pos() += static_cast<RecordPos>(at - from) + 1;
        break;
      }
      in.Pos() += static_cast<RecordPos>(left);
    }
    if (!in.Next(c)) return;
    if (c == marker) break;
  }
  int length = 0;
  for (;;) {
    const unsigned char* from;
    std::size_t left;
    if (length < MaxField && in.Span(from, left)) {
      // The run of field bytes in memory, up to the field's limit.
      const std::size_t room = std::min<std::size_t>(left, static_cast<std::size_t>(MaxField - length));
      const std::size_t n = FirstStop(from, room, left, terminator);
      text.Append(std::string_view(reinterpret_cast<const char*>(from), n));
      in.Pos() += static_cast<RecordPos>(n);
      length += static_cast<int>(n);
      if (n < room) {
        // On the byte that ended the field; after a ^Z.
        if (from[n] == CtrlZ) ++in.Pos();
        return;
      }
    }
    if (length == MaxField) {
      --in.Pos();
      return;
    }
    if (!in.Next(c)) return;
    if (c == terminator || c == Cr || c == '?') {
      --in.Pos();
      return;
    }
    if (c == CtrlZ) return;
    text.Append(static_cast<char>(c));
    ++length;
  }
}

// The description lines from line i on, positions only, as the walk below
// takes them, as far as the bytes in memory hold them whole: each line its
// LF marker and its bytes up to CR, "?", ^Z or 255 bytes, the lines ending
// before a "?". The line the walk has come to; it goes on from there.
template <typename Source>
int SkipLinesInMemory(Source& in, int i) {
  using namespace fieldwalk;
  const unsigned char* from;
  std::size_t left;
  if (in.Ended() || !in.Span(from, left)) return i;
  std::size_t at = 0;  // the position, from the span's start
  while (i < DescriptionLines && at < left && from[at] != '?') {
    const unsigned char* lf = FindMarker(from + at, left - at, Lf);
    if (!lf) break;
    const std::size_t k = static_cast<std::size_t>(lf - from) + 1;  // where the line's bytes begin
    const std::size_t readable = left - k, room = std::min<std::size_t>(readable, MaxField);
    const std::size_t n = FirstStop(from + k, room, readable, '?');
    if (n < room) {
      at = k + n + (from[k + n] == CtrlZ ? 1 : 0);
    } else if (room == MaxField) {
      at = k + MaxField - 1;  // on the field's last byte, as the reader leaves a full field
    } else {
      break;  // the line runs out of the window
    }
    ++i;
  }
  in.Pos() += static_cast<RecordPos>(at);
  return i;
}

// Walks one record from the position as ReadRecord reads it, with the
// field set (FieldMask under PartialRead): into record when it is given,
// else positions only. True when the record has a name.
template <typename Source>
bool WalkRecord(Source& in, CatalogRecordType* record) {
  using namespace fieldwalk;
  const std::uint8_t fields = PartialRead ? FieldMask : 0xFF;
  ShortString<22> name;
  NoText none;
  // A line that begins with "?" but holds no "%" is not a record: the name
  // is read again from the next question mark.
  do WalkField(in, '?', '%', record ? record->Name : name);
  while (!in.Ended() && in.Look() != '%');
  if (fields & FieldDiskOrIssue) {
    if (record) WalkField(in, '%', Cr, record->DiskOrIssue);
    else WalkField(in, '%', Cr, none);
  }
  if (fields & FieldTitle) {
    if (record) WalkField(in, '^', '#', record->Title);
    else WalkField(in, '^', '#', none);
  }
  if (fields & FieldVersionOrDate) {
    if (record) WalkField(in, '#', '$', record->VersionOrDate);
    else WalkField(in, '#', '$', none);
  }
  if (fields & FieldShareOrPage) {
    if (record) {
      WalkField(in, '$', ' ', record->ShareOrPage);
      record->IsShareware = record->ShareOrPage == "Y";
    } else {
      WalkField(in, '$', ' ', none);
    }
  }
  if (fields & FieldDescription) {
    if (record) WalkField(in, '@', '?', record->Description[0]);
    else WalkField(in, '@', '?', none);
    int i = record ? 1 : SkipLinesInMemory(in, 1);
    while (!in.Ended() && i < DescriptionLines && in.Look() != '?') {
      if (record) WalkField(in, Lf, '?', record->Description[i]);
      else WalkField(in, Lf, '?', none);
      ++i;
    }
  }
  return (record ? record->Name.View() : name.View()) > std::string_view(" ");
}
