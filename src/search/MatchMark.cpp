/*
 * Keeps the one shared match mark, reset by assigning a default-built record.
 */
#include "search/MatchMark.h"

MatchMarkRecord MatchMark;

void ClearMatchMark() { MatchMark = MatchMarkRecord(); }
