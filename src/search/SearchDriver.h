// The search driver: runs the passes of a search one after another, from the
// cheapest and strictest to the most tolerant, until a new match is found or
// the user stops; keeps the matches in MatchList; and words what it offers
// when a pass runs out. The offers themselves are a dialogue of the search
// screens, handed in as a routine.
//
// Pass codes 1 and 3 go to IndexPassHook (IndexHooks.h); 2 and 4 to
// ScanPass (Matching.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "search/SearchCriteria.h"
#include "text/ShortString.h"

// What an offer returns: end the search, or go on with the next pass.
constexpr unsigned char StopSearch = 11, GoOnSearching = 'Y';

// The dialogue that tells the user a pass ran out and offers the next:
// StopSearch or GoOnSearching; it may reorder Passes and set NoMatchYet.
using OfferRoutine = unsigned char (*)(SearchCriteriaType& criteria);

// Set when the last match found had to replace entry 510 of MatchList;
// the match browser says so until a key. Cleared by FindNextMatch.
extern bool TooManyMatches;

// Finds the next match not yet in MatchList, escalating through the passes
// with offer when one runs out. Found: the match is appended to MatchList,
// MatchCount counting it (or it replaces entry 510), MatchMark is set and
// the record is current, fully read.
// Not found: MatchList's entry after the last match is -1 and the reading
// position is where it was. Sets PartialRead for its length and ApproxNow
// for each pass; writes the search description.
bool FindNextMatch(SearchCriteriaType& criteria, OfferRoutine offer);

// Readies a search set up from an entry (its kind, words, Approximate,
// FromTop, StartRecordNo and StartPos already set) for its first
// FindNextMatch: MatchList emptied and MatchCount 0, each word's Key and
// Bucket made (PrepareWords), NoMatchYet and StartOver set. The pass table
// follows (SetPassTable), once the words' keys are there to judge by.
void ReadySearch(SearchCriteriaType& criteria);

// Puts the reading position where a pass that starts over begins: before
// the first record from the top, else after the record where the search
// began. Clears PastEnd, so that a scan after the end reads again.
void BackToSearchStart(const SearchCriteriaType& criteria);

// True when a record follows the reading position (names only are read; the
// data window, CatalogRecord and the partial read controls are left as they
// were).
bool RecordFollows();

// The run-out message: "No" or "No more", " similar sounding" in a
// sound-alike pass, " matching word", "s", then " in index." or " anywhere.".
String255 RunOutMessage(const SearchCriteriaType& criteria);

// What the offer after a run-out is, by the pass table.
enum class Offer : std::uint8_t {
  KindsEnd,        // the kind's own end (a disk number's): a bell and its message
  PressAnyKey,     // no pass is left: "  Press any key."
  SoundsOrAnywhere,  // "<S>omething that sounds similar, <M>atch anywhere..., <Q>uit"
  SoundsSimilar,   // "  Search for something that sounds similar? "
  EvenHarder,      // "  Search even harder? "
  Harder,          // "  Search harder? "
};
Offer NextOffer(const SearchCriteriaType& criteria);

// True when a pass follows the one running, so that its running out leads
// to an offer of another (not the disk number's end, nor "Press any key.").
bool PassLeft(const SearchCriteriaType& criteria);

// The whole text the offer shows after the message (the disk number offers
// give their whole text), and the answer's effect: S moves the sound-alike
// index pass before the scan; the Y, N, Enter offers to a sound-alike pass
// set NoMatchYet. Returns StopSearch or GoOnSearching.
String255 OfferText(const SearchCriteriaType& criteria, Offer offer);
unsigned char AnswerOffer(SearchCriteriaType& criteria, Offer offer, unsigned char answer);

// Writes the words of criteria: the kind's description first ("Disk ",
// "Item "), the words joined by " and " or " or " (a line each on the
// direct screen, in LeftPanel cleared first, after heading), and
// "(approximate spelling)" when approximate.
void WriteSearchDescription(const SearchCriteriaType& criteria, bool approximate,
                            std::string_view heading = {});
