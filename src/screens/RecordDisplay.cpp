#include "screens/RecordDisplay.h"

#include <algorithm>
#include <cassert>

#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "platform/Video.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/CatalogFiles.h"
#include "search/MatchMark.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

constexpr std::uint8_t FieldMarkName = 1, FieldMarkDisk = 2, FieldMarkTitle = 3,
                       FieldMarkVersion = 4, FieldMarkFirstLine = 7;

bool Marked(std::uint8_t field) { return MatchMark.Field == field; }

bool IsDiskRecord() { return CatalogRecord.Name == "DISK DOC"; }

// While a record is written into its panels on the direct screen, output
// stops at the last row of the output window instead of scrolling it: a
// description longer than RightPanel, or a title of forced line ends, is
// cut at the panel's last row, and nothing of it reaches the status window
// below or scrolls LeftPanel's shadow column.
bool ClipAtBottom = false;
bool Clipped = false;
// Text was left out below the last row: the row shows a mark (StopClipping).
bool Dropped = false;

// Writes text at the cursor, as WriteText does, but clipped as above.
void Put(std::string_view text) {
  if (!ClipAtBottom) {
    WriteText(text);
    return;
  }
  const int rows = OutputWindow.Bottom - OutputWindow.Top + 1;
  assert(rows >= 1 && CursorRow() <= rows);
  for (const char c : text) {
    if (Clipped) {
      if (static_cast<unsigned char>(c) > ' ') Dropped = true;
      continue;
    }
    const bool lastRow = CursorRow() >= rows;
    if (c == '\n' && lastRow) {
      Clipped = true;
    } else if (lastRow && CursorColumn() >= WindowWidth() && c != '\r' && c != '\a' && c != '\b') {
      // The last cell: written without the wrap that would scroll.
      WriteCellAtCursor(static_cast<unsigned char>(c), CurrentAttr);
      Clipped = true;
    } else {
      WriteText(std::string_view(&c, 1));
    }
  }
}
void PutLine() { Put("\r\n"); }
void PutChar(char c) { Put(std::string_view(&c, 1)); }

// Starts writing a panel clipped at its last row.
void StartClipping() {
  ClipAtBottom = true;
  Clipped = false;
  Dropped = false;
}

// Ends the clipped writing of a panel whose text stops at column right.
// When text was left out, its last row ends in "..." after the last word
// that leaves room for it, so that nobody takes the record for whole.
void StopClipping(int right) {
  ClipAtBottom = false;
  if (!Dropped) return;
  const int row = OutputWindow.Bottom, left = OutputWindow.Left;
  constexpr std::string_view Mark = "...";
  const int room = static_cast<int>(Mark.size());
  auto blank = [&](int column) { return CellChar(column, row) <= ' '; };
  int cut = right;  // the last column of text kept
  while (cut >= left && blank(cut)) --cut;
  while (cut + room > right) {
    int start = cut;
    while (start > left && !blank(start - 1)) --start;
    int before = start - 1;
    while (before >= left && blank(before)) --before;
    // The row's only word is cut where the mark begins.
    cut = before >= left ? before : right - room;
  }
  for (int column = cut + 1; column <= right; ++column)
    PutCell(column, row, column - cut - 1 < room ? Mark[column - cut - 1] : ' ', CurrentAttr);
}

// Writes a field, marked whole when the search matched it.
void WriteField(std::string_view text, std::uint8_t field) {
  if (Marked(field))
    WriteMarked(text);
  else
    Put(text);
}

// Characters that end a matched word without being part of it.
bool EndsWord(unsigned char c) {
  return c <= 32 || (c >= '!' && c <= '/') || (c >= ':' && c <= '?');
}

bool EndsSentence(char c) { return c == '!' || c == '.' || c == ':' || c == '?'; }

bool AboveBlank(std::string_view s) { return s > std::string_view(" "); }

// The teletype layout, for the console modes.
void ShowTeletypeRecord() {
  const CatalogRecordType& r = CatalogRecord;
  const int width = Settings.Width;
  WriteLine();
  WriteSeparator();
  if (IsArticleIndex) {
    WriteText("Author: ");
    WriteField(r.Name, FieldMarkName);
    WriteText("\r\n Title: ");
    if (Marked(FieldMarkTitle)) {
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
  if (Marked(field) && field == FieldMarkTitle) {
    WriteFieldWithMatch(WindowWidth(), text, column);
  } else if (Marked(field) || fileName) {
    for (std::string_view rest = text; !rest.empty();) {
      const std::size_t cut = NameBreak(rest, static_cast<std::size_t>(width));
      if (rest.size() < text.size()) PutLine();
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

// The record windows of the direct screen.
void ShowScreenRecord() {
  const CatalogRecordType& r = CatalogRecord;
  DrawRecordFrames();
  UseWindow(LeftPanel);
  OutputWindow.Right += 2;
  StartClipping();
  if (IsArticleIndex) {
    Put("Author: ");
    WriteUnderLabel(8, r.Name, FieldMarkName);
    Put("\n");
    PutLine();
    Put(" Title: ");
    WriteUnderLabel(8, r.Title, FieldMarkTitle);
  } else {
    PutChar(IsTagged(DiskLabel()) ? '*' : ' ');
    Put("  Disk: ");
    WriteField(DiskLabel(), FieldMarkDisk);
    Put("\n");
    PutLine();
    if (!IsDiskRecord()) {
      Put("   File: ");
      WriteUnderLabel(9, r.Name, FieldMarkName);
      Put("\r\n\n Series: ");
      WriteUnderLabel(9, r.Title, FieldMarkTitle);
    }
  }
  Put("\r\n");
  PutLine();
  if (IsArticleIndex) {
    Put(" Issue: ");
    Put(r.DiskOrIssue);
    Put("\r\n\n  Date: ");
  } else if (!r.VersionOrDate.Empty()) {
    Put("Version: ");
  }
  if (Marked(FieldMarkVersion)) {
    WriteMarked(r.VersionOrDate);
  } else {
    Put(r.VersionOrDate);
    PutLine();
  }
  if (IsArticleIndex) {
    Put("\n  Page: ");
    Put(r.ShareOrPage);
  }
  // The widened area's last column is the shadow's, which text never takes.
  StopClipping(OutputWindow.Right - 1);
  if (r.IsShareware) {
    DrawWindow(SharewareBadge, true);
    UseWindow(SharewareBadge);
    SetOutputWindow(OutputWindow.Left, OutputWindow.Top + 1, OutputWindow.Right,
                    OutputWindow.Bottom);
    Put("ShareWare");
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

// The printed separator and the lines that name the record.
void PrintedHead(std::string& out) {
  const CatalogRecordType& r = CatalogRecord;
  const std::string margin(8, ' ');
  if (IsArticleIndex || IsDiskRecord()) {
    out += "\n" + margin + std::string(65, '=') + "\r\n\n" + margin;
  } else {
    out += margin + std::string(65, '_') + "\r\n\n" + margin + "   File: " + r.Name.Str() +
           " on Disk " + DiskLabel().Str();
  }
  if (IsArticleIndex) {
    out += " Author: " + r.Name.Str() + "\r\n" + margin + "  Title: " + r.Title.Str() +
           "\n\r\n";
    out += margin + NewsletterName.Str() + ": " + r.DiskOrIssue.Str() + ", " +
           r.VersionOrDate.Str() + ", Page " + r.ShareOrPage.Str() + "\r\n";
    return;
  }
  if (IsDiskRecord()) out += "   Disk: " + DiskLabel().Str();
  if (IsTagged(DiskLabel())) out += " *";
  out += "\r\n";
  if (!IsDiskRecord()) out += margin + " Series: " + r.Title.Str() + "\r\n";
  if (!r.VersionOrDate.Empty() || r.IsShareware) {
    std::string line;
    if (!r.VersionOrDate.Empty()) line = "Version: " + TrimBlanks(r.VersionOrDate).Str();
    if (r.IsShareware) {
      line.resize(53, ' ');
      line += "(ShareWare)";
    }
    out += margin + line + "\r\n";
  }
}

}  // namespace

String255 DiskLabel() {
  String255 label(CatalogName.View().substr(0, 7));
  label.Append('.');
  label.Append(CatalogRecord.DiskOrIssue.View());
  return label;
}

void WriteMarked(std::string_view text) {
  if (DirectScreen) {
    const std::uint8_t saved = CurrentAttr;
    CurrentAttr = MarkAttr();
    Put(text);
    CurrentAttr = saved;
  } else {
    PutChar('*');
    Put(text);
    PutChar('*');
  }
}

void WrapWrite(int width, std::string_view text, std::uint16_t& column) {
  String255 pending;
  std::uint8_t p = 1;
  while (p != 0) {
    String255 word = NextWord(p, text);
    word.Truncate(80);
    if (word.Empty()) continue;
    if (word == "\\n") {
      Put(pending);
      PutLine();
      pending.Clear();
      column = 1;
      continue;
    }
    if (EndsSentence(word.Last()) && column + word.Length() + 1 < static_cast<std::size_t>(width))
      word.Append(' ');
    if (column + word.Length() + 1 < static_cast<std::size_t>(width)) {
      if (!AboveBlank(pending)) pending.Clear();
      pending.Append(word.View());
      pending.Append(' ');
      column += static_cast<std::uint16_t>(word.Length() + 1);
      continue;
    }
    // A word longer than the width goes out in pieces of the width.
    while (column + word.Length() + 1 >= static_cast<std::size_t>(width)) {
      if (column > 1 || AboveBlank(pending)) {
        Put(pending);
        PutLine();
        pending.Clear();
        column = 1;
      }
      const std::size_t cut = width > 0 ? static_cast<std::size_t>(width) : 0;
      pending = word.View().substr(0, cut);
      if (pending.Length() < cut) pending.Append(' ');
      const String255 rest(word.Length() > cut ? word.View().substr(cut) : std::string_view(""));
      word = rest;
      word.Truncate(80);
      column = static_cast<std::uint16_t>(pending.Length() + 1);
    }
  }
  if (AboveBlank(pending)) Put(pending);
}

void WriteFieldWithMatch(int width, std::string_view text, std::uint16_t& column) {
  std::uint8_t p = MatchMark.Position;
  String255 lead(text.substr(0, p > 0 ? std::min<std::size_t>(p - 1, text.size()) : 0));
  String255 word, tail;
  for (;;) {
    const String255 found = NextWord(p, text);
    word = found;
    while (!word.Empty() && EndsWord(word.At(word.Length() - 1))) word.Truncate(word.Length() - 1);
    tail = found.View().substr(word.Length());
    if (!word.Empty() || found.Empty()) break;
    // A word of punctuation alone is not marked: it joins the lead.
    lead.Append(' ');
    lead.Append(found.View());
  }
  // The mark is on the word's first character, which may follow other
  // characters of the same blank-delimited run (MS-DOS, XMODEM/YMODEM):
  // those are written unchanged just before the marked word.
  std::size_t glueAt = lead.Length();
  while (glueAt > 0 && static_cast<unsigned char>(lead[glueAt - 1]) > ' ') --glueAt;
  const String255 glue(lead.View().substr(glueAt));
  lead.Truncate(glueAt);
  WrapWrite(width, lead, column);
  if (word.Empty()) {  // no word at the mark: nothing to highlight
    WrapWrite(width, glue, column);
    return;
  }
  if (!DirectScreen) column += 2;
  const std::size_t run = glue.Length() + word.Length();
  if (static_cast<int>(run + column + tail.Length()) > width) {
    PutLine();
    column = static_cast<std::uint16_t>(run);
  } else {
    column += static_cast<std::uint16_t>(run);
  }
  Put(glue);
  WriteMarked(word);
  if (!tail.Empty()) {
    Put(tail);
    column += static_cast<std::uint16_t>(tail.Length());
  }
  if (column < width) {
    PutChar(' ');
    ++column;
  } else {
    PutLine();
    column = 1;
  }
  if (p != 0 && p <= text.size()) WrapWrite(width, text.substr(p - 1), column);
}

void WriteDescription(int width, std::uint16_t& column) {
  const CatalogRecordType& r = CatalogRecord;
  for (int i = 0; i < DescriptionLines; ++i) {
    const auto& line = r.Description[i];
    if (!line.Empty()) {
      if (Marked(static_cast<std::uint8_t>(FieldMarkFirstLine + i)))
        WriteFieldWithMatch(width, line, column);
      else
        WrapWrite(width, line, column);
    } else if (i + 1 < DescriptionLines && !r.Description[i + 1].Empty()) {
      Put("\r\n");
      PutLine();
      column = 1;
    }
  }
}

void ShowHeading() {
  if (DirectScreen) {
    DrawWindow(HeaderWindow, true);
    UseWindow(HeaderWindow);
  }
  WriteText(CatalogHeading);
  if (DirectScreen) MoveCursor(65, 2);
  if (IndexOK) WriteText(" (Indexed)");
}

void DrawRecordFrames() {
  DrawWindow(RightPanel, true);
  DrawWindow(LeftPanel, true);
}

int PrintedRecordLines() {
  // The lines the printed layout really takes: an article record has a
  // blank line before its separator and one after its title.
  const std::string text = PrintedRecordText();
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string PrintedRecordText() {
  std::string out;
  PrintedHead(out);
  out += "\r\n";
  for (const auto& line : CatalogRecord.Description)
    if (AboveBlank(line)) out += std::string(8, ' ') + line.Str() + "\r\n";
  return out;
}

void ShowRecord(RecordOutput how) {
  if (how == RecordOutput::Printer) {
    if (!PrintOK) StartPrintJob();
    const int lines = PrintedRecordLines();
    if (PrintOK && LinesOnPage + lines > PageLineLimit) PrintOK = NewPage();
    LinesOnPage = static_cast<std::int16_t>(LinesOnPage + lines);
    if (PrintOK) WritePrinter(PrintedRecordText());
    return;
  }
  if (DirectScreen)
    ShowScreenRecord();
  else
    ShowTeletypeRecord();
}
