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

// Empties the list (every entry 0, MatchCount 0) and forgets the matches
// that fell out of it: the start of each search.
void ClearMatchList();

// Lists a new match by the position of its "?": appended, or, with 510
// listed, in place of entry 510. The match it replaces is kept aside, so
// that no later pass of the search shows it again as new. True when it
// replaced one. Reads the catalogue's size (catalog/DataWindow).
bool ListMatch(RecordPos mark);

// True when pos is one of MatchList entries 1 to MatchCount, or a match of
// this search that a later one replaced in entry 510.
bool MatchAlreadyListed(RecordPos pos);
