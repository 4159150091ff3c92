// The positions of the records a search has found, in the order found.
#pragma once

#include "catalog/RecordPos.h"

constexpr int MaxMatches = 512;

// The list holds at most 510 matches: entry 511 can only hold the end mark
// (-1), and entry 512 is never used.
constexpr int MaxListedMatches = 510;

// Entries 1 to MaxMatches; entry 0 is unused.
extern RecordPos MatchList[MaxMatches + 1];

// How many entries of MatchList hold matches.
extern int MatchCount;

// The position of the "?" that begins the record read from start: the
// first "?" at or after start whose name field ends at "%", found as the
// record reader finds it. A match is known by this position, whichever
// pass found it (a partial read's RecordStart may lie inside the record
// before). The data window is left exactly as it was.
RecordPos RecordMarkOf(RecordPos start);

// True when one of MatchList entries 1 to MatchCount is pos.
bool MatchAlreadyListed(RecordPos pos);
