// The record display's own pieces, shared by its three layouts and not
// used elsewhere: the field numbers of a match, the clipped writing of the
// direct screen's panels, and the layouts themselves (the record windows
// of the direct screen, the teletype layout, the printed layout), which
// ShowRecord (screens/RecordDisplay) chooses between.
#pragma once

#include <cstdint>
#include <string_view>

// Field numbers of MatchMark.Field (search/MatchMark): the name, the disk
// number or issue, the title, the version or date, and description line 1
// (line n is FieldMarkFirstLine + n - 1).
constexpr std::uint8_t FieldMarkName = 1, FieldMarkDisk = 2, FieldMarkTitle = 3,
                       FieldMarkVersion = 4, FieldMarkFirstLine = 7;

// True when the search matched the field (MatchMark.Field).
bool FieldMarked(std::uint8_t field);

// A record that describes a whole library disk: its Name is "DISK DOC".
bool IsDiskRecord();

// True when s compares greater than a single blank.
bool AboveBlank(std::string_view s);

// Writes text at the cursor, as WriteText does. Between StartClipping and
// StopClipping, while a record is written into its panels on the direct
// screen, output stops at the last row of the output window instead of
// scrolling it: a description longer than RightPanel, or a title of forced
// line ends, is cut at the panel's last row, and nothing of it reaches the
// status window below or scrolls LeftPanel's shadow column.
void WriteClipped(std::string_view text);
void WriteClippedLine();
void WriteClippedChar(char c);

// Starts writing a panel clipped at its last row.
void StartClipping();

// Ends the clipped writing of a panel whose text stops at column right.
// When text was left out, its last row ends in "..." after the last word
// that leaves room for it, so that nobody takes the record for whole.
void StopClipping(int right);

// Writes a field, marked whole when the search matched it.
void WriteField(std::string_view text, std::uint8_t field);

// The record windows of the direct screen: the fields in LeftPanel, the
// description in RightPanel, the badge of a shareware record; leaves
// OutputWindow on StatusWindow.
void ShowScreenRecord();

// The teletype layout of the console modes, wrapped to Settings.Width.
void ShowTeletypeRecord();

// Prints the record: the print job started when none is (StartPrintJob of
// print/Printer), a new page first when the record does not fit on this
// one; PrintOK and LinesOnPage change.
void PrintRecord();
