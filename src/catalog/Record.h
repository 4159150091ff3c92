// The record model: the header values and the record under the cursor,
// read field by field through the data window by the field scanner of
// catalog/RecordFormat. This module owns CatalogRecord, the header values,
// PartialRead and FieldMask; its readers work on DataWindow
// (catalog/DataWindow).
#pragma once

#include <cstdint>
#include <string_view>

#include "catalog/RecordFormat.h"
#include "text/ShortString.h"

// The record under the cursor; cleared before every read.
struct CatalogRecord {
  ShortString<22> Name;           // file name, "DISK DOC", or the author
  ShortString<10> DiskOrIssue;    // disk number, or the newsletter issue
  ShortString<60> Title;          // series or article title; the name when none
  ShortString<10> VersionOrDate;  // version, or the date of the issue
  bool IsShareware = false;       // ShareOrPage is exactly "Y"
  ShortString<4> ShareOrPage;     // the shareware mark, or the page
  ShortString<61> Description[DescriptionLines];
};

// The one global instance bears the name of its type; elsewhere the type is
// written CatalogRecordType.
using CatalogRecordType = struct CatalogRecord;
extern CatalogRecordType CatalogRecord;

// Header values of the open catalog file.
extern std::int16_t FirstRecordOffset;      // offset of the first question mark
extern ShortString<100> CatalogHeading;    // title, CR LF, date
extern ShortString<2> CatalogVersion;      // "00" when the header has none
extern bool IsArticleIndex;                // the title contains INDEX
extern ShortString<25> NewsletterName;     // the title's text before INDEX

// While PartialRead is true, ReadRecord reads the name and only the fields
// whose bits (FieldName ... FieldDescription of catalog/RecordFormat) are
// set in FieldMask, so that a search copies no more than it tests.
extern bool PartialRead;
extern std::uint8_t FieldMask;

// The fields a record read takes: FieldMask under PartialRead, else all.
inline std::uint8_t FieldsToRead() { return PartialRead ? FieldMask : 0xFF; }

// The header block is parsed from a file's first 255 bytes.
constexpr int HeaderLength = 255;

// What a header block gives.
struct HeaderValues {
  bool HasRecordMark = false;         // a question mark lies in the 255 bytes
  std::int16_t FirstRecordOffset = 0;
  String255 Title;                    // the fallback title when there is no "Title:"
  ShortString<100> Heading;           // title, CR LF, date
  ShortString<2> Version;             // "00" when the header has none
  bool IsArticleIndex = false;
  ShortString<25> NewsletterName;     // set for an article index only
};

// Parses a header block of HeaderLength bytes (zero bytes past a short
// file's end); fallbackTitle stands in for a header without "Title:".
// Touches no global.
HeaderValues ParseHeader(const unsigned char* bytes, std::string_view fallbackTitle);

// Parses the header block from the first 255 bytes of the data window's
// buffer, which must hold the start of the file, into the header values;
// returns the title (fallbackTitle, normally CatalogName, when the header
// has none). A file without a question mark there halts the program. Reads
// DataWindow.BlockBuffer.
void ReadHeader(String255& title, std::string_view fallbackTitle);

// The title a file's header gives, read from the file's own first 255
// bytes; fallbackTitle when the header has no title or no record mark.
// False when the file does not open as a regular file. Leaves the open
// catalogue, the data window and the header values alone.
bool ReadFileTitle(std::string_view path, std::string_view fallbackTitle, String255& title);

// Makes a file the open catalogue: closes the one open, opens path (a
// regular file only, never waiting on a FIFO), loads the window at 0 and
// reads the header (sets the header values; the title
// comes back in title, fallbackTitle standing in for a header without
// one). False, with no catalogue open, when the file does not open. A file
// without a record mark in its first 255 bytes halts.
bool OpenCatalogFile(std::string_view path, std::string_view fallbackTitle, String255& title);

// Reads the record at or after the reading position into CatalogRecord; true when
// it has a name. Moves DataWindow.CurrentPos through the record and, on
// success, sets DataWindow.RecordStart to where the read began.
bool ReadRecord();
