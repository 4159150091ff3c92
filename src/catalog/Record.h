// The catalog file's byte format: the header values and the record under
// the cursor, read field by field through the data window.
#pragma once

#include <cstdint>

#include "text/ShortString.h"

constexpr int DescriptionLines = 9;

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

// Field bits of FieldMask.
constexpr std::uint8_t FieldName = 0x01, FieldDiskOrIssue = 0x02, FieldTitle = 0x04,
                       FieldVersionOrDate = 0x08, FieldShareOrPage = 0x10,
                       FieldDescription = 0x20;

// While PartialRead is true, ReadRecord reads the name and only the fields
// whose bits are set in FieldMask, so that a search copies no more than it
// tests.
extern bool PartialRead;
extern std::uint8_t FieldMask;

// Parses the header block from the first 255 bytes of the data window's
// buffer, which must hold the start of the file; returns the title. A file
// without a question mark there halts the program.
void ReadHeader(String255& title);

// Reads the record at or after the reading position into CatalogRecord; true when
// it has a name. On success RecordStart is where the read began.
bool ReadRecord();
