// Where the word index joins a search. The search menu and the driver call
// these; the word index module sets them when it starts (null until then,
// and then no search uses the index: every search runs its scan passes).
//
// - WordHashHook: the search menu fills each word's Bucket with it after
//   the word's Key (0 while it is null).
// - IndexServesHook: asked by the search menu, only when IndexOK, whether
//   the index can answer this search; when true the pass table is 1, 2, 3,
//   4 (an exact entry starts at entry 1, an approximate one at entry 3),
//   otherwise the scans only. Keyword searches whose words the index holds
//   are the ones to serve; every other kind starts with its scan.
// - IndexPassHook: runs pass codes 1 and 3 for the driver (FindNextMatch)
//   with ApproxNow already set for the pass. It finds the next record that
//   matches (RecordMatches) and is not yet listed (MatchAlreadyListed of
//   MatchList.h, by the position of the record's "?"), leaving it in
//   CatalogRecord with RecordStart on it. It starts over (every word's
//   lookup from the beginning) whenever criteria.StartOver is true: the
//   driver sets it at the start of a search and of every pass it escalates
//   to, and clears it at the pass's first match. When it runs out it calls
//   BackToSearchStart (SearchDriver.h). A key typed during the pass cancels it as a scan is
//   cancelled (Cancelled true): the search then ends without an offer.
// - RecordNumberHook: the record number of a position, for StartRecordNo of
//   a search from the current record (0 while it is null).
#pragma once

#include <cstdint>
#include <string_view>

#include "search/SearchCriteria.h"

// What a pass reports to the driver.
struct PassOutcome {
  bool Found = false;      // a new match is in CatalogRecord
  bool Cancelled = false;  // the user stopped the pass: the search ends
};

extern std::uint16_t (*WordHashHook)(std::string_view key);
extern bool (*IndexServesHook)(const SearchCriteriaType& criteria);
extern PassOutcome (*IndexPassHook)(SearchCriteriaType& criteria);
extern std::uint16_t (*RecordNumberHook)(RecordPos pos);
