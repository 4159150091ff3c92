// The index pass: the fast way to a search's candidates. Each search word's
// hash is looked up in the .NDX file; the records listed under it are taken
// in ascending record number, read through RecordPositions and tested with
// RecordMatches. The word index module joins the search through the hooks
// of IndexHooks.h, which InstallIndexSearch sets.
#pragma once

#include <cstdint>

#include "search/IndexHooks.h"
#include "search/SearchCriteria.h"

// One hash looked up for a search word: its Bucket, and where the word is
// a whole name (indexed unstripped) the hash of its unstripped key too.
struct IndexLookup {
  std::uint16_t Hash = 0;
  std::uint32_t Hit = 0;        // entry of the pending candidate posting; 0 when none
  std::uint16_t HitRecNo = 0;   // the record number of that posting
  std::uint32_t LastEntry = 0;  // the last entry examined; 0 before the lookup
};

constexpr int MaxIndexLookups = 2 * MaxSearchWords;

// The lookups of the search in progress: entries 0 to IndexLookupCount - 1.
// They carry the pass from one candidate to the next, also across calls.
extern IndexLookup IndexLookups[MaxIndexLookups];
extern int IndexLookupCount;

// Called when a search finds that the index does not match the catalogue
// and switches it off (the screens show the heading again); may be null.
extern void (*IndexSwitchedOffHook)();

// Sets the hooks of IndexHooks.h (WordHashHook, IndexServesHook,
// IndexPassHook, RecordNumberHook) to the routines of this module and of
// the word index (WordHash, RecordNumberOf).
void InstallIndexSearch();

// True when the index can answer the search: a keyword search whose words
// (the first one with AND, every one with OR) the index holds. A word
// holds no stop word, no full stop, is not cut to 20 characters and has a
// key that is indexed. Reads IndexOK.
bool IndexServes(const SearchCriteriaType& criteria);

// Runs pass code 1 or 3: the next record that matches and is not yet in
// MatchList, or none (then BackToSearchStart). A key cancels the pass as it
// cancels a scan. An index found not to match the catalogue is switched off
// and the search goes on by its scans (criteria.Passes changes then). Reads
// the criteria, OrMode, ApproxNow, MatchList; moves the data window and
// fills CatalogRecord.
PassOutcome IndexPass(SearchCriteriaType& criteria);

// Looks each lookup up from the start of the postings (the first posting
// of its hash); true when one has a pending candidate. A key waiting ends a
// lookup as not found.
bool FirstIndexHits();

// Moves each lookup whose candidate was taken to its next posting of the
// same hash; true when one has a pending candidate.
bool NextIndexHits();

// Takes the pending candidate of the lowest record number (every lookup
// pending on that record gives it up) and returns its record number; 0
// when no lookup has one pending.
std::uint16_t TakeLowestHit();

// Takes the pending candidate of the lowest record number (TakeLowestHit),
// reads it and tests it. A candidate whose bytes cannot pass the test (by
// the scan's filter, search/ScanFilter.h), looked at in the catalogue's
// bytes that the pass holds in memory while the file does not change, is
// passed over unread: the data window stays where it is, and its
// position, the end of the data and the record's start are left as the
// reader leaves them.
bool TakeIndexHit(SearchCriteriaType& criteria);

// Reads record n through RecordPositions into CatalogRecord; false when the
// position holds no record's start ("?", or the CR after a record's ninth
// line; record 1 from 0), or lies outside the table or the catalogue: the
// record read before is read again, and the pass then shows the mismatch
// and switches the index off.
bool GoToRecordNo(std::uint16_t n);

// Sets up the lookups of a search afresh (words, AND or OR), and holds the
// catalogue's bytes that its candidates are looked at in (see TakeIndexHit).
void StartIndexLookups(const SearchCriteriaType& criteria);
