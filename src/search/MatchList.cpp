#include "search/MatchList.h"

RecordPos MatchList[MaxMatches + 1] = {};
int MatchCount = 0;
