// The positions of the records a search has found, in the order found.
#pragma once

#include "catalog/DataWindow.h"

constexpr int MaxMatches = 512;

// Entries 1 to MaxMatches; entry 0 is unused.
extern RecordPos MatchList[MaxMatches + 1];

// How many entries of MatchList hold matches.
extern int MatchCount;
