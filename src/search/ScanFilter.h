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

#include <cstddef>
#include <cstdint>

#include "search/SearchCriteria.h"

// Prepares the filter for the words of criteria and the kind (ApproxNow
// says whether the pass compares sound-alike keys). Kinds and searches it
// cannot judge (shareware, a shareware word) are never passed over.
void PrepareScanFilter(const SearchCriteriaType& criteria, bool soundAlike);

// Passes over the records from CurrentPos that cannot match, as the scan
// would read and reject them one by one, and stops before the next one
// that may: true, and ReadRecord reads that record next (also, now and
// then, a record that cannot match, so that the scan can look at the
// keyboard). The search for the next place where a word, or a spelling of
// its key, can occur runs at the speed of reading the file; only the
// records before that place are walked, positions only, and only the one
// that holds it is looked at. False: the scan ends here, either at a
// record that is not valid (the window as ReadRecord leaves it after that
// record) or because no record up to the end of the data can match (the
// window then stands at the end of the data, PastEnd set).
bool SkipToPossibleMatch();

// Whether a record whose bytes these are (every byte its fields hold, and
// maybe more around them) may match the search the filter was last
// prepared for; true whatever the bytes for a search it cannot judge. The
// index pass passes over with it the candidates that cannot match.
bool RecordBytesMayMatch(const unsigned char* bytes, std::size_t n);

// Walks one record as ReadRecord does, positions only: CurrentPos, PastEnd
// and RecordStart end as ReadRecord leaves them; true when it has a name.
// For the tests that hold it against the record reader.
bool SkipRecord();
