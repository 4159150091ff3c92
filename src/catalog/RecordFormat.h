// The catalog file's byte format, written once: the marks that begin and
// end each field, and the one field scanner that the record reader
// (catalog/Record), the scan's filter (search/ScanFilter) and the record
// mark's search (catalog/Navigation) read records with. The scanner works
// on any source of the file's bytes; runs of field bytes are taken a
// window's worth at a time, and the fetch of one byte at the window's end
// (which moves the window on) is the source's.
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
#include "text/ShortString.h"

// The bytes of the format. A record begins at its mark, and every field
// also ends at a CR, at a record mark and at a ^Z, and after MaxField bytes.
constexpr unsigned char RecordMark = '?', Cr = 13, Lf = 10, CtrlZ = 26;
constexpr int MaxField = 255;
constexpr int DescriptionLines = 9;

// A field: the byte that introduces it and the one that ends it.
struct FieldFormat {
  unsigned char Marker, Terminator;
};

// The fields of a record, in the order they are looked for. A line that
// begins with the record mark but holds no name terminator is no record.
constexpr FieldFormat NameField{RecordMark, '%'}, DiskOrIssueField{'%', Cr}, TitleField{'^', '#'},
    VersionOrDateField{'#', '$'}, ShareOrPageField{'$', ' '}, FirstLineField{'@', RecordMark},
    NextLineField{Lf, RecordMark};

// The shareware mark: a ShareOrPage of exactly this.
constexpr std::string_view SharewareMark = "Y";

// Field bits of FieldMask (catalog/Record).
constexpr std::uint8_t FieldName = 0x01, FieldDiskOrIssue = 0x02, FieldTitle = 0x04,
                       FieldVersionOrDate = 0x08, FieldShareOrPage = 0x10,
                       FieldDescription = 0x20;

namespace recordformat {

// Where the first byte that ends a field with this terminator lies in the
// first n bytes (it, CR, the record mark or ^Z); n when none does. The
// bytes up to readable may be read, so that a short run is looked at
// sixteen at once.
inline std::size_t FirstStop(const unsigned char* bytes, std::size_t n, std::size_t readable,
                             unsigned char terminator) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i t = _mm_set1_epi8(static_cast<char>(terminator)), cr = _mm_set1_epi8(Cr),
                mark = _mm_set1_epi8(RecordMark), end = _mm_set1_epi8(CtrlZ);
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
    if (c == terminator || c == Cr || c == RecordMark || c == CtrlZ) break;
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

// A field being scanned: Length is -1 while its marker is looked for, then
// the bytes of its text taken so far; TextStart the position of its text's
// first byte, just after the marker; Done once it has ended.
struct FieldState {
  int Length = -1;
  bool Done = false;
  RecordPos TextStart = -1;
};

// Scans a field on over n bytes in memory, the first of them at position
// pos of the file: looks for the marker, then appends the field's bytes to
// text up to the byte that ends it, or up to MaxField bytes. Returns how
// far the position moves: onto the byte that ended the field (past a ^Z),
// onto the last byte of a full field, or past the n bytes when the field
// goes on beyond them.
template <typename Text>
inline std::size_t ScanField(const unsigned char* bytes, std::size_t n, RecordPos pos, FieldFormat f,
                             FieldState& s, Text& text) {
  std::size_t at = 0;
  if (s.Length < 0) {
    const unsigned char* m = FindMarker(bytes, n, f.Marker);
    if (!m) return n;
    at = static_cast<std::size_t>(m - bytes) + 1;
    s.Length = 0;
    s.TextStart = pos + static_cast<RecordPos>(at);
  }
  const std::size_t readable = n - at;
  const std::size_t room = std::min<std::size_t>(readable, static_cast<std::size_t>(MaxField - s.Length));
  const std::size_t k = FirstStop(bytes + at, room, readable, f.Terminator);
  text.Append(std::string_view(reinterpret_cast<const char*>(bytes + at), k));
  s.Length += static_cast<int>(k);
  at += k;
  if (k < room) {
    s.Done = true;
    return bytes[at] == CtrlZ ? at + 1 : at;
  }
  if (s.Length == MaxField) {
    s.Done = true;
    return at - 1;
  }
  return at;
}

// Nowhere to keep a field's text: the walk takes positions only.
struct NoText {
  void Clear() {}
  void Append(std::string_view) {}
};

// A record walked for its positions only: the name is kept, to judge the
// record valid; the other fields go nowhere.
struct RecordPositions {
  ShortString<22> Name;
  NoText DiskOrIssue, Title, VersionOrDate, ShareOrPage;
  NoText Description[DescriptionLines];
};

template <typename Record>
inline void MarkShareware(Record& r) {
  r.IsShareware = r.ShareOrPage == SharewareMark;
}
inline void MarkShareware(RecordPositions&) {}

}  // namespace recordformat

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

// Goes on with a field from where it stands: the bytes in memory a run at
// a time, the source's fetch moving the window on between runs (the byte
// it fetched is then scanned from the new window). Ends at the end of data.
template <typename Source, typename Text>
void GoOnWithField(Source& in, FieldFormat f, recordformat::FieldState& s, Text& text) {
  for (;;) {
    const unsigned char* from;
    std::size_t left;
    if (in.Span(from, left)) {
      in.Pos() += static_cast<RecordPos>(recordformat::ScanField(from, left, in.Pos(), f, s, text));
      if (s.Done) return;
    }
    unsigned char c;
    if (!in.Next(c)) return;
    --in.Pos();
  }
}

// Reads one field: searches for the marker across line ends and records,
// then takes the bytes up to the terminator, CR, the record mark, ^Z or
// MaxField bytes into text (as many as it holds). The position is left on
// the byte that ended the field, or after a ^Z. Returns where the field's
// text began, just after the marker; -1 when the data ended before it.
template <typename Source, typename Text>
RecordPos WalkField(Source& in, FieldFormat f, Text& text) {
  text.Clear();
  if (in.Ended()) return -1;
  recordformat::FieldState s;
  GoOnWithField(in, f, s, text);
  return s.TextStart;
}

// The description lines after the first, as many as the record holds up
// to DescriptionLines in all: each a field of its own, and the lines end
// before one that begins with the record mark. The lines that lie whole in
// memory are scanned in one run, the position moved once.
template <typename Source, typename Line>
void WalkFurtherLines(Source& in, Line (&lines)[DescriptionLines]) {
  int i = 1;
  const unsigned char* from;
  std::size_t left;
  if (!in.Ended() && in.Span(from, left)) {
    std::size_t at = 0;
    while (i < DescriptionLines && at < left && from[at] != RecordMark) {
      recordformat::FieldState s;
      lines[i].Clear();
      const std::size_t step =
          recordformat::ScanField(from + at, left - at, in.Pos() + static_cast<RecordPos>(at), NextLineField, s, lines[i]);
      if (!s.Done) break;  // the line runs out of memory: read below
      at += step;
      ++i;
    }
    in.Pos() += static_cast<RecordPos>(at);
  }
  for (; !in.Ended() && i < DescriptionLines && in.Look() != RecordMark; ++i)
    WalkField(in, NextLineField, lines[i]);
}

// Walks one record from the position as the record reader reads it, the
// fields of the set (FieldsToRead of catalog/Record) into record: a
// CatalogRecord, or RecordPositions for the positions only. True when the
// record has a name.
template <typename Source, typename Record>
bool WalkRecord(Source& in, Record& record, std::uint8_t fields) {
  // A line that begins with the record mark but holds no name terminator is
  // not a record: the name is read again from the next record mark.
  do WalkField(in, NameField, record.Name);
  while (!in.Ended() && in.Look() != NameField.Terminator);
  if (fields & FieldDiskOrIssue) WalkField(in, DiskOrIssueField, record.DiskOrIssue);
  if (fields & FieldTitle) WalkField(in, TitleField, record.Title);
  if (fields & FieldVersionOrDate) WalkField(in, VersionOrDateField, record.VersionOrDate);
  if (fields & FieldShareOrPage) {
    WalkField(in, ShareOrPageField, record.ShareOrPage);
    recordformat::MarkShareware(record);
  }
  if (fields & FieldDescription) {
    WalkField(in, FirstLineField, record.Description[0]);
    WalkFurtherLines(in, record.Description);
  }
  return record.Name.View() > std::string_view(" ");
}
