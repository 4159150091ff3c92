// Whether the record in CatalogRecord matches the search, the scan pass that
// reads the file record by record until one does, the mark of the word that
// matched, and the busy message every pass shows.
//
// In an exact pass a word's Text is looked for in the upper-cased field; in
// a sound-alike pass (ApproxNow) a field also matches when the word's Key is
// in the field's sound-alike key, as long as that key holds two bytes or
// more (a word whose key is empty or one byte would match nearly anything).
// Disk numbers, issues and dates are compared as typed in both.
#pragma once

#include <cstdint>
#include <string_view>

#include "search/IndexHooks.h"
#include "search/SearchCriteria.h"

// True when part occurs in text as consecutive bytes; an empty part is in
// every non-empty text, nothing is in an empty text.
bool Contains(std::string_view part, std::string_view text);

// Contains with text upper-cased as UpStr does, without the copy: whether
// part (upper case) is in text, letters of text in either case.
bool ContainsUpCased(std::string_view part, std::string_view text);

// Tests CatalogRecord against the words of criteria by the record test of
// its kind (search/SearchKinds.h), exact or by sound-alike keys as
// ApproxNow says. Reads OrMode and FieldMask; the keyword test sets each
// word's Hits and stops early when a key is waiting.
bool RecordMatches(SearchCriteriaType& criteria);

// The record tests of the kinds, which RecordMatches runs (the Matches of
// their row), each of CatalogRecord against the words of criteria:
// - title: the first word in the title;
// - item name: the first word in the name or the title;
// - author: every word in the name (OR or not; the test stops at the first
//   missing);
// - disk number and issue, date: the first word's text in the disk or
//   issue field, in the version or date field, compared as typed;
// - shareware: the record is marked shareware;
// - keywords: each word looked for in the name, title, version or date,
//   the disk or issue as typed, then the description lines; with AND every
//   word is needed (a shareware record stands in for one when FieldMask
//   holds the shareware bit), with OR one.
bool MatchesTitle(SearchCriteriaType& criteria, bool soundAlike);
bool MatchesItemName(SearchCriteriaType& criteria, bool soundAlike);
bool MatchesAuthor(SearchCriteriaType& criteria, bool soundAlike);
bool MatchesDiskOrIssue(SearchCriteriaType& criteria, bool soundAlike);
bool MatchesDate(SearchCriteriaType& criteria, bool soundAlike);
bool MatchesShareware(SearchCriteriaType& criteria, bool soundAlike);
bool MatchesKeywords(SearchCriteriaType& criteria, bool soundAlike);

// Clears the status window and writes CR and the message, with the cancel
// hint unless in BBS mode; no line end.
void ShowBusy(std::string_view message);

// Reads records forward from CurrentPos (PartialRead set by the driver),
// turning the Spinner once a record, until one matches, the data ends or a
// key is waiting. A match is left in CatalogRecord with RecordStart on it.
// A key cancels the pass: the keys typed are dropped, "Search canceled at
// your request. Press any key." waits for one more, and Cancelled is set.
PassOutcome ScanPass(SearchCriteriaType& criteria);

// ScanPass without its busy message: the scan itself. Records that cannot
// match are passed over unread (search/ScanFilter), and the Spinner turns
// once for each record read.
PassOutcome ScanForMatch(SearchCriteriaType& criteria);

// Where a search word is in a field text, by test 1 (a whole word), 2 (the
// start of a word) or 3 (anywhere inside a word): the 1-based position of
// the first character of the first word of the text that passes for any
// search word, words taken as the alphanumeric scanner gives them; 0 when
// none does. soundAlike also lets a word pass by its sound-alike key.
int WordFoundIn(int test, std::string_view text, bool soundAlike, const SearchCriteriaType& criteria);

// Sets MatchMark for the record in CatalogRecord: the first field, among
// those the kind of criteria reads, where one of its words is found whole,
// else at the start of a word, else inside one.
void SetMatchMark(const SearchCriteriaType& criteria);
