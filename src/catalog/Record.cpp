#include "catalog/Record.h"

#include <cassert>
#include <string_view>

#include "catalog/DataWindow.h"
#include "platform/Files.h"
#include "text/Strings.h"

CatalogRecordType CatalogRecord;
std::int16_t FirstRecordOffset = 0;
ShortString<100> CatalogHeading;
ShortString<2> CatalogVersion;
bool IsArticleIndex = false;
ShortString<25> NewsletterName;
bool PartialRead = false;
std::uint8_t FieldMask = 0xFF;

namespace {

// Up to count bytes of text from the 1-based position pos; empty past the
// end, and then still a view into text, never a null pointer.
std::string_view Copy(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos < 1 || pos > text.size()) return text.substr(text.size());
  return text.substr(pos - 1, count);
}

// A string of text that may be an empty view without any bytes behind it.
String255 TextOf(std::string_view text) {
  String255 s;
  s.Append(text);
  return s;
}

// The trimmed value behind a header key, cut before a line end inside it.
String255 HeaderLine(std::string_view header, std::size_t valueAt) {
  String255 value = TrimBlanks(Copy(header, valueAt, 80));
  const std::size_t cr = value.View().find('\r');
  if (cr != std::string_view::npos && cr > 0) value.Truncate(cr);
  return value;
}

// The record reader's bytes: the data window, a run of field bytes at a
// time, the window moved on by the fetch at its end.
using WindowSource = DataWindowSource<FetchChar, CharAtPosition>;

}  // namespace

HeaderValues ParseHeader(const unsigned char* bytes, std::string_view fallbackTitle) {
  const std::string_view header(reinterpret_cast<const char*>(bytes), HeaderLength);
  HeaderValues h;
  const std::size_t mark = header.find(static_cast<char>(RecordMark));
  h.HasRecordMark = mark != std::string_view::npos;
  h.FirstRecordOffset = h.HasRecordMark ? static_cast<std::int16_t>(mark) : 0;

  // Positions below are 1-based: the value begins one byte after the colon.
  const std::size_t t = header.find("Title:");
  h.Title = t != std::string_view::npos ? HeaderLine(header, t + 1 + 7) : TextOf(fallbackTitle);
  const std::size_t d = header.find("Date:");
  const String255 date = d != std::string_view::npos ? HeaderLine(header, d + 1 + 6) : String255();
  const std::size_t v = header.find("Version:");
  h.Version = v != std::string_view::npos ? TrimBlanks(Copy(header, v + 1 + 9, 80)) : String255("00");

  h.Heading = h.Title;
  h.Heading.Append("\r\n");
  h.Heading.Append(date.View());

  const std::size_t e = UpStr(h.Title).View().find("INDEX");
  h.IsArticleIndex = e != std::string_view::npos;
  if (h.IsArticleIndex) h.NewsletterName = TrimBlanks(h.Title.View().substr(0, e));
  return h;
}

void ReadHeader(String255& title, std::string_view fallbackTitle) {
  const HeaderValues h = ParseHeader(DataWindow.BlockBuffer, fallbackTitle);
  if (!h.HasRecordMark) StopProgram(HaltNoRecordMark);
  FirstRecordOffset = h.FirstRecordOffset;
  title = h.Title;
  CatalogHeading = h.Heading;
  CatalogVersion = h.Version;
  IsArticleIndex = h.IsArticleIndex;
  // A library catalogue leaves the newsletter's name as it was.
  if (IsArticleIndex) NewsletterName = h.NewsletterName;
}

bool ReadFileTitle(std::string_view path, std::string_view fallbackTitle, String255& title) {
  int file = OpenRegularFile(path);
  if (file < 0) return false;
  // The whole stretch the header is parsed from is read, zero bytes past
  // the file's end, so that no text of another file shows through.
  unsigned char bytes[HeaderLength] = {};
  ReadFileAt(file, 0, bytes, sizeof bytes);
  CloseFile(file);
  const HeaderValues h = ParseHeader(bytes, fallbackTitle);
  // Without a record mark the header cannot be read: the name stands in.
  title = h.HasRecordMark ? h.Title : TextOf(fallbackTitle);
  return true;
}

bool OpenCatalogFile(std::string_view path, std::string_view fallbackTitle, String255& title) {
  if (!OpenDataFile(path)) return false;
  ReadHeader(title, fallbackTitle);
  return true;
}

bool ReadRecord() {
  DataWindowRecord& w = DataWindow;
  const RecordPos start = w.CurrentPos;
  CatalogRecord = CatalogRecordType();
  WindowSource in;
  const bool valid = WalkRecord(in, CatalogRecord, FieldsToRead());
  if (CatalogRecord.Title.Empty()) CatalogRecord.Title = CatalogRecord.Name;
  if (valid) {
    assert(start >= 0);
    w.RecordStart = start;
  }
  return valid;
}
