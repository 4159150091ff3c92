// What lets a scan pass over records that cannot match without reading
// their fields: a record is first walked as the record reader walks it,
// positions only, and its bytes are looked at for the search words; only a
// record that may match is read and tested in full. A record passed over
// leaves the data window exactly as the record reader would have left it
// (CurrentPos, PastEnd, RecordStart, the window), so the scan finds the
// same matches in the same order.
//
// A record may match when, for the search's AND or OR of its words, each
// word needed occurs in the record's bytes, letters compared in either case
// (every field the tests look at is a run of those bytes); in a sound-alike
// pass a word whose key holds two bytes or more also may match when its key
// can be spelled from the record's bytes in order (each key byte is the
// same letter, or a letter the sound rules turn into it: F from P, K and S
// from C, I from Y, M from N).
#pragma once

#include <cstdint>

#include "search/SearchCriteria.h"

// Prepares the filter for the words of criteria and the kind (ApproxNow
// says whether the pass compares sound-alike keys). Kinds and searches it
// cannot judge (shareware, a shareware word) are never passed over.
void PrepareScanFilter(const SearchCriteriaType& criteria, bool soundAlike);

// Walks the next record from CurrentPos as ReadRecord would with the field
// set (FieldMask under PartialRead) and decides whether it may match. True:
// the position is back where it was, for ReadRecord to read the record.
// False: the record cannot match (or is no record); the position, PastEnd
// and RecordStart are as ReadRecord leaves them, valid tells whether it was
// a record, and CatalogRecord is not read.
bool RecordMayMatch(bool& valid);

// Whether any record from CurrentPos to the end of the file may match, by
// the same rule over all those bytes. False: no record there can match,
// and the scan may go straight to the end of the data. The data window is
// left as it was.
bool RestMayMatch();

// Walks one record as ReadRecord does, positions only: CurrentPos, PastEnd
// and RecordStart end as ReadRecord leaves them; true when it has a name.
// For the tests that hold it against the record reader.
bool SkipRecord();
