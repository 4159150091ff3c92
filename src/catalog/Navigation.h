// Navigation through the open catalogue: the moves record by record, to
// the first and the last record, to a stored position and to a match; the
// record mark of a record; and the reading place kept and put back around
// a look that moves the window. The moves work on DataWindow
// (catalog/DataWindow), read records into CatalogRecord through ReadRecord
// (catalog/Record) and read FirstRecordOffset.
#pragma once

#include "catalog/DataWindow.h"
#include "catalog/RecordPos.h"

// Reads the first record into CatalogRecord from FirstRecordOffset,
// wherever the window stands; AtTop is then true and RecordStart is
// FirstRecordOffset, also when the record has no name. True when the
// record has a name.
bool ReadFirstRecord();

// Steps back to the record before the current one and reads it into
// CatalogRecord; false when there is none (or it has no name).
bool StepBack();

// Steps back from CurrentPos to the question mark of the previous record;
// false when there is none.
bool PrevRecord();

// Reads the first valid record into CatalogRecord; a file without one
// halts.
void GoTop();

// Reads the last record into CatalogRecord.
void GoLast();

// Reads the record stored at pos (a match a search found) into
// CatalogRecord, or the record at the reading position before the call
// when pos holds none.
void GoToMatch(RecordPos pos);

// Reads again the record that was current when the reading position was
// readingPos (just past that record), after the window has moved: a
// search, a printout or an index build put the member back where they were.
void ReadRecordBefore(RecordPos readingPos);

// Puts the reading position on a stored position, for a read from there:
// the end of the data is no longer marked, and the window holds the
// position at least 128 bytes before its end unless the file ends sooner.
void GoToPosition(RecordPos pos);

// Reads the record at or after a stored position into CatalogRecord
// (GoToPosition, then ReadRecord); true when it has a name.
bool ReadRecordAt(RecordPos pos);

// Reads the record at a stored position as ReadRecordAt does, then puts
// the reading position back on pos: what reads next starts at that record
// again (a search that found nothing goes on from where it began).
void ReadRecordStayingAt(RecordPos pos);

// Steps back from the reading position, which lies just past the current
// record, onto that record's question mark (PrevRecord) and takes it as
// the current record's start; returns that position.
RecordPos BackOntoCurrentRecord();

// True when the current record is the first one (its start lies at or
// before FirstRecordOffset): no previous record can be reached. Sets AtTop
// to that.
bool AtFirstRecord();

// Forgets that reading reached the end of the data: a step back through
// records already found (the match browser's Previous) leaves a record
// after the one shown.
void ClearEndOfData();

// The position of the "?" that begins the record read from start: the
// first "?" at or after start whose name field ends at "%", found by the
// record reader's own field scanner. A match is known by this position,
// whichever pass found it (a partial read's RecordStart may lie inside the
// record before). The reading place is left as it was.
RecordPos RecordMarkOf(RecordPos start);

// Where reading stands: what a look ahead that moves the window must put
// back so that reading goes on as if it had not looked. The window's
// bytes are not kept: they are loaded again from the file when the window
// has moved.
struct ReadingPlace {
  RecordPos CurrentPos = 0, RecordStart = 0, BlockStart = 0;
  bool AtTop = false, PastEnd = false;
};

inline ReadingPlace SavePlace() {
  const DataWindowRecord& w = DataWindow;
  return {w.CurrentPos, w.RecordStart, w.BlockStart, w.AtTop, w.PastEnd};
}

// Puts the reading place back, the window loaded again at its old start
// when it has moved.
void RestorePlace(const ReadingPlace& place);
