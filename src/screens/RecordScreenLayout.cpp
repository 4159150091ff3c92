#include "screens/RecordLayouts.h"

#include <cassert>
#include <string_view>

#include "catalog/Record.h"
#include "console/Console.h"
#include "console/Windows.h"
#include "print/TagList.h"
#include "screens/RecordDisplay.h"

namespace {

// Where a name too long for its columns breaks: after the last "-", "."
// or "_" (or at a blank) in the first width characters, unless the rest
// would then take more rows than a break at the width leaves it; else at
// the width. So "libgo19-amd64-cross" gives "libgo19-amd64-" and "cross",
// never a tail of one letter.
std::size_t NameBreak(std::string_view name, std::size_t width) {
  assert(width > 0);
  if (name.size() <= width) return name.size();
  auto rows = [&](std::size_t n) { return (n + width - 1) / width; };
  // An earlier break than the last leaves a longer rest still.
  const std::size_t last = name.substr(0, width).find_last_of("-._ ");
  if (last != std::string_view::npos && rows(name.size() - last - 1) <= rows(name.size() - width)) return last + 1;
  return width;
}

// Writes a field in the columns right of its label, which the cursor has
// just passed, so that a long field wraps under the label and never reaches
// the panel's shadow: the text area's left edge moves right by the label's
// width for the field and comes back afterwards, the cursor where the field
// ended. A title or an author wraps at its blanks; a file name, and a
// field marked whole, break as NameBreak says; a title with a matched word
// keeps the word marked.
void WriteUnderLabel(std::uint8_t indent, std::string_view text, std::uint8_t field) {
  // The columns right of the label hold at least a few characters a row.
  assert(WindowWidth() > indent + 3);
  const std::uint8_t left = OutputWindow.Left, top = OutputWindow.Top;
  OutputWindow.Left = static_cast<std::uint8_t>(OutputWindow.Left + indent);
  const int width = WindowWidth() - 1;
  const bool fileName = field == FieldMarkName && !IsArticleIndex;
  std::uint16_t column = 1;
  if (FieldMarked(field) && field == FieldMarkTitle) {
    WriteFieldWithMatch(WindowWidth(), text, column);
  } else if (FieldMarked(field) || fileName) {
    for (std::string_view rest = text; !rest.empty();) {
      const std::size_t cut = NameBreak(rest, static_cast<std::size_t>(width));
      if (rest.size() < text.size()) WriteClippedLine();
      WriteField(rest.substr(0, cut), field);
      rest.remove_prefix(cut);
    }
  } else {
    WrapWrite(width, text, column);
  }
  const std::uint8_t cursorColumn = CursorColumn() + OutputWindow.Left - left;
  const std::uint8_t cursorRow = CursorRow() + OutputWindow.Top - top;
  OutputWindow.Left = left;
  OutputWindow.Top = top;
  MoveCursor(cursorColumn, cursorRow);
}

}  // namespace

void ShowScreenRecord() {
  const CatalogRecordType& r = CatalogRecord;
  DrawRecordFrames();
  UseWindow(LeftPanel);
  OutputWindow.Right += 2;
  StartClipping();
  if (IsArticleIndex) {
    WriteClipped("Author: ");
    WriteUnderLabel(8, r.Name, FieldMarkName);
    WriteClipped("\n");
    WriteClippedLine();
    WriteClipped(" Title: ");
    WriteUnderLabel(8, r.Title, FieldMarkTitle);
  } else {
    WriteClippedChar(IsTagged(DiskLabel()) ? '*' : ' ');
    WriteClipped("  Disk: ");
    WriteField(DiskLabel(), FieldMarkDisk);
    WriteClipped("\n");
    WriteClippedLine();
    if (!IsDiskRecord()) {
      WriteClipped("   File: ");
      WriteUnderLabel(9, r.Name, FieldMarkName);
      WriteClipped("\r\n\n Series: ");
      WriteUnderLabel(9, r.Title, FieldMarkTitle);
    }
  }
  WriteClipped("\r\n");
  WriteClippedLine();
  if (IsArticleIndex) {
    WriteClipped(" Issue: ");
    WriteClipped(r.DiskOrIssue);
    WriteClipped("\r\n\n  Date: ");
  } else if (!r.VersionOrDate.Empty()) {
    WriteClipped("Version: ");
  }
  if (FieldMarked(FieldMarkVersion)) {
    WriteMarked(r.VersionOrDate);
  } else {
    WriteClipped(r.VersionOrDate);
    WriteClippedLine();
  }
  if (IsArticleIndex) {
    WriteClipped("\n  Page: ");
    WriteClipped(r.ShareOrPage);
  }
  // The widened area's last column is the shadow's, which text never takes.
  StopClipping(OutputWindow.Right - 1);
  if (r.IsShareware) {
    DrawWindow(SharewareBadge, true);
    UseWindow(SharewareBadge);
    SetOutputWindow(OutputWindow.Left, OutputWindow.Top + 1, OutputWindow.Right,
                    OutputWindow.Bottom);
    WriteClipped("ShareWare");
  }
  // The description starts on the row above the panel's text area, left
  // empty, and is cut at the area's last row.
  UseWindow(RightPanel);
  SetOutputWindow(OutputWindow.Left, OutputWindow.Top - 1, OutputWindow.Right,
                  OutputWindow.Bottom);
  WriteLine();
  StartClipping();
  std::uint16_t descColumn = 1;
  WriteDescription(WindowWidth(), descColumn);
  StopClipping(OutputWindow.Right);
  UseWindow(StatusWindow);
}
