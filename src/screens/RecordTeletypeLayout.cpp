#include "screens/RecordLayouts.h"

#include "catalog/Record.h"
#include "console/Console.h"
#include "console/Windows.h"
#include "screens/RecordDisplay.h"
#include "settings/Settings.h"
#include "text/Strings.h"

void ShowTeletypeRecord() {
  const CatalogRecordType& r = CatalogRecord;
  const int width = Settings.Width;
  WriteLine();
  WriteSeparator();
  if (IsArticleIndex) {
    WriteText("Author: ");
    WriteField(r.Name, FieldMarkName);
    WriteText("\r\n Title: ");
    if (FieldMarked(FieldMarkTitle)) {
      WriteMarked(r.Title);
    } else {
      std::uint16_t column = 8;
      WrapWrite(width, r.Title, column);
    }
    WriteText("\r\n Issue: ");
    WriteLine();
    WriteField(r.DiskOrIssue, FieldMarkDisk);
    WriteText(", ");
    WriteField(r.VersionOrDate, FieldMarkVersion);
    WriteText(", p.");
    WriteText(r.ShareOrPage);
    // The description starts on a line of its own, so that its column
    // counter starting at 1 is the column it is written at.
    WriteLine();
  } else {
    const String255 label = DiskLabel();
    if (IsDiskRecord()) {
      WriteText("Disk ");
      WriteField(label, FieldMarkDisk);
      WriteText("    ");
    } else {
      WriteText("\r\n   File: ");
      WriteField(r.Name, FieldMarkName);
      WriteText(" on disk ");
      WriteField(label, FieldMarkDisk);
      WriteLine();
      WriteText(" Series: ");
      WriteField(r.Title, FieldMarkTitle);
      WriteLine();
    }
    if (!r.VersionOrDate.Empty()) WriteText("Version: ");
    WriteField(TrimBlanks(r.VersionOrDate), FieldMarkVersion);
    WriteLine();
    WriteLine();
  }
  std::uint16_t column = 1;
  WriteDescription(width, column);
  WriteLine();
  if (r.IsShareware) WriteLine("(ShareWare)");
}
