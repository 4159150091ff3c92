// Showing the current record: the record windows of the direct screen, the
// teletype layout wrapped to Settings.Width, and the printed layout; the
// word-wrapping writer they share, the disk label and the heading. The
// layouts are RecordScreenLayout, RecordTeletypeLayout and
// RecordPrintLayout, with what they share in screens/RecordLayouts.
//
// The module owns no globals. Every routine reads CatalogRecord and the
// header values of catalog/Record (IsArticleIndex, NewsletterName,
// CatalogHeading) and DirectScreen (console/ConsoleMode), and writes through
// the console: CurrentAttr and OutputWindow (console/Console) change, the
// screen routines leave OutputWindow on StatusWindow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/ShortString.h"

// Where ShowRecord puts the record: on the screen (or standard output) or
// on the printer.
enum class RecordOutput : char { Screen = 'S', Printer = 'P' };

// Shows CatalogRecord on the screen or prints it.
// Reads MatchMark (search/MatchMark) to mark the matched field or word,
// TagList (print/TagList) for the tag mark, Settings.Width for the teletype
// layout. On the direct screen a long field wraps under its label inside
// LeftPanel, and a description longer than RightPanel is cut at its last
// row, so that nothing of it reaches the status window. Printing reads
// and changes PrintOK and LinesOnPage (print/Printer) and adds to the job.
void ShowRecord(RecordOutput how);

// The first 7 characters of CatalogName (screens/CatalogFiles), a full
// stop and the disk number.
String255 DiskLabel();

// The catalogue's title and date (CatalogHeading), and " (Indexed)" when
// IndexOK (index/WordIndex); on the direct screen in HeaderWindow, drawn
// anew.
void ShowHeading();

// Draws and clears RightPanel and LeftPanel.
void DrawRecordFrames();

// Writes text word-wrapped to the width; column is the 1-based column of
// the next character and carries over between calls, so that several
// texts flow into one paragraph. A word "\n" breaks the line.
void WrapWrite(int width, std::string_view text, std::uint16_t& column);

// Writes text in the highlight colour on the direct screen, between two
// asterisks otherwise. The column counter is not advanced. CurrentAttr is
// the same afterwards.
void WriteMarked(std::string_view text);

// Writes a field with the word at MatchMark.Position (search/MatchMark)
// marked, wrapping the rest to the width.
void WriteFieldWithMatch(int width, std::string_view text, std::uint16_t& column);

// Writes description lines 1 to 9 of CatalogRecord as paragraphs:
// non-empty lines flow together, an empty line before a non-empty one gives
// a blank line. Reads MatchMark for a matched line.
void WriteDescription(int width, std::uint16_t& column);

// The number of lines the printed layout of CatalogRecord takes.
int PrintedRecordLines();

// The printed layout of CatalogRecord, from its separator line to its last
// description line, as the printer is to receive it.
std::string PrintedRecordText();
