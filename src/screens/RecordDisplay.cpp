/*
 * Sends the current record to the printed, windowed or teletype layout and supplies the text
 * writers for the screen. WrapWrite splits text into words, keeps a column counter that is handed
 * from call to call, and reaches the console through WriteClipped. StartClipping and StopClipping
 * must bracket the writing of a panel: between them three shared flags note whether the last row
 * is full and whether visible text was lost. A matched field goes through WriteMarked, or through
 * WriteFieldWithMatch when just one word is to stand out.
 */
#include "screens/RecordDisplay.h"

#include <algorithm>
#include <cassert>

#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "platform/Video.h"
#include "screens/CatalogFiles.h"
#include "screens/RecordLayouts.h"
#include "search/MatchMark.h"
#include "text/Strings.h"

namespace {

// The clipped writing of WriteClipped: on, and past the last row.
bool ClipAtBottom = false;
bool Clipped = false;
// Text was left out below the last row: the row shows a mark (StopClipping).
bool Dropped = false;

// Characters that end a matched word without being part of it.
bool EndsWord(unsigned char c) {
  // Letters, digits and the characters from '@' upward, brackets and underscore among them, stay
  // part of a word.
  return c <= 32 || (c >= '!' && c <= '/') || (c >= ':' && c <= '?');
}

bool EndsSentence(char c) { return c == '!' || c == '.' || c == ':' || c == '?'; }

}  // namespace

bool FieldMarked(std::uint8_t field) { return MatchMark.Field == field; }

bool IsDiskRecord() { return CatalogRecord.Name == "DISK DOC"; }

// This is a text comparison, not a test for blanks: "" and " " fail, but two blanks pass, being
// the longer string.
bool AboveBlank(std::string_view s) { return s > std::string_view(" "); }

void WriteClipped(std::string_view text) {
  if (!ClipAtBottom) {
    WriteText(text);
    return;
  }
  const int rows = OutputWindow.Bottom - OutputWindow.Top + 1;
  assert(rows >= 1 && CursorRow() <= rows);
  for (const char c : text) {
    if (Clipped) {
      // Only characters above a blank count as lost text, so blanks and line ends past the last
      // row bring no mark.
      if (static_cast<unsigned char>(c) > ' ') Dropped = true;
      continue;
    }
    const bool lastRow = CursorRow() >= rows;
    if (c == '\n' && lastRow) {
      // A line feed here would scroll the panel, so it is swallowed and ends the output instead.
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
void WriteClippedLine() { WriteClipped("\r\n"); }
void WriteClippedChar(char c) { WriteClipped(std::string_view(&c, 1)); }

void StartClipping() {
  ClipAtBottom = true;
  Clipped = false;
  Dropped = false;
}

void StopClipping(int right) {
  ClipAtBottom = false;
  if (!Dropped) return;
  const int row = OutputWindow.Bottom, left = OutputWindow.Left;
  constexpr std::string_view Mark = "...";
  const int room = static_cast<int>(Mark.size());
  auto blank = [&](int column) { return CellChar(column, row) <= ' '; };
  int cut = right;  // the last column of text kept
  while (cut >= left && blank(cut)) --cut;
  // Whole words are given up until the mark fits. With right at 79 and a last word in columns 73
  // to 79 after one blank, cut goes from 79 to 71; the dots then take 72 to 74 and blanks
  // overwrite 75 to 79.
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

void WriteField(std::string_view text, std::uint8_t field) {
  if (FieldMarked(field))
    WriteMarked(text);
  else
    WriteClipped(text);
}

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
    WriteClipped(text);
    CurrentAttr = saved;
  } else {
    WriteClippedChar('*');
    WriteClipped(text);
    WriteClippedChar('*');
  }
}

void WrapWrite(int width, std::string_view text, std::uint16_t& column) {
  // The part of the current line not yet written; column already counts it.
  String255 pending;
  std::uint8_t p = 1;
  while (p != 0) {
    String255 word = NextWord(p, text);
    word.Truncate(80);
    if (word.Empty()) continue;
    if (word == "\\n") {
      WriteClipped(pending);
      WriteClippedLine();
      pending.Clear();
      column = 1;
      continue;
    }
    // A sentence end gets a second blank if there is room: at column 1 and width 20, "End." goes
    // out with two blanks and column becomes 7.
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
      // An ordinary word that does not fit also comes here: with width 10, column 6 and "efg" the
      // sum is 10, so the pending line goes out and "efg " starts the next, leaving column at 5. A
      // word of 25 letters at column 1 gives pieces of 10, 10 and 5.
      if (column > 1 || AboveBlank(pending)) {
        WriteClipped(pending);
        WriteClippedLine();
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
  if (AboveBlank(pending)) WriteClipped(pending);
}

// Splits the text into lead, glue, word, tail and rest. For "Uses XMODEM/YMODEM, fast" with the
// mark at 13 these are "Uses ", "XMODEM/", "YMODEM", "," and "fast"; only "YMODEM" is highlighted.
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
  // Room for the two asterisks that WriteMarked adds outside the direct screen.
  if (!DirectScreen) column += 2;
  const std::size_t run = glue.Length() + word.Length();
  // The tail counts in this test so that punctuation is not parted from its word by a line break.
  if (static_cast<int>(run + column + tail.Length()) > width) {
    WriteClippedLine();
    column = static_cast<std::uint16_t>(run);
  } else {
    column += static_cast<std::uint16_t>(run);
  }
  WriteClipped(glue);
  WriteMarked(word);
  if (!tail.Empty()) {
    WriteClipped(tail);
    column += static_cast<std::uint16_t>(tail.Length());
  }
  if (column < width) {
    WriteClippedChar(' ');
    ++column;
  } else {
    WriteClippedLine();
    column = 1;
  }
  if (p != 0 && p <= text.size()) WrapWrite(width, text.substr(p - 1), column);
}

void WriteDescription(int width, std::uint16_t& column) {
  const CatalogRecordType& r = CatalogRecord;
  for (int i = 0; i < DescriptionLines; ++i) {
    const auto& line = r.Description[i];
    if (!line.Empty()) {
      if (FieldMarked(static_cast<std::uint8_t>(FieldMarkFirstLine + i)))
        WriteFieldWithMatch(width, line, column);
      else
        WrapWrite(width, line, column);
    } else if (i + 1 < DescriptionLines && !r.Description[i + 1].Empty()) {
      // Two line ends: one closes the paragraph, the other makes the blank line. Of several empty
      // lines in a row only the last gets here, so they give a single blank line, and empty lines
      // at the end give none.
      WriteClipped("\r\n");
      WriteClippedLine();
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

void ShowRecord(RecordOutput how) {
  // The printer is tested first, since a record can be printed from either kind of screen.
  if (how == RecordOutput::Printer)
    PrintRecord();
  else if (DirectScreen)
    ShowScreenRecord();
  else
    ShowTeletypeRecord();
}
