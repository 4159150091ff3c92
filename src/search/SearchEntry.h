// The search menu's computation: the kind a key chooses, checking and
// normalising what the user typed, splitting it into search words, and
// setting a search up (keys, pass table). The kinds themselves are the
// table of search/SearchKinds.h; the dialogue is in the search screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "search/SearchCriteria.h"
#include "text/ShortString.h"

// The kind a menu key chooses in the catalogue kind; None for others.
SearchKind KindForKey(unsigned char key, bool articleIndex);

// What a typed entry gives: the text to search for, whether it asked for
// approximate spelling, OR mode for keywords, and the message when it is
// not valid. An empty Text (nothing typed) gives up the search.
struct EntryResult {
  ShortString<MaxSearchText> Text;
  bool Valid = true;
  bool Approximate = false;
  bool OrMode = false;
  String255 Message;
};

// Checks and normalises a typed entry for a kind, in this order: upper case
// and trimmed; the kind's own check (disk numbers digits only, padded to 3;
// issues "Vx Nx"; keywords not mixing OR and AND; dates "Mon year", a
// two-digit year widened to the latest year not after thisYear); PLEASE as
// a word after the text and a leading "?" ask for approximate spelling;
// no "*".
EntryResult CheckEntry(SearchKind kind, std::string_view typed, int thisYear);

// The kinds' own checks, which CheckEntry runs (the Check of their row):
// disk numbers digits only, padded to 3; issues "Vx Nx"; keywords not
// mixing OR and AND (OrMode from " OR "); dates "Mon year", a two-digit
// year widened to the latest year not after thisYear.
void CheckDiskNumber(EntryResult& entry, int thisYear);
void CheckIssue(EntryResult& entry, int thisYear);
void CheckKeywords(EntryResult& entry, int thisYear);
void CheckDate(EntryResult& entry, int thisYear);

// Splits author or keyword text into Words 1 to 5 of criteria (cut to 20,
// trimmed of punctuation; OR, AND and empty words dropped) and sets
// WordCount. A keyword holding SHAREW moves last and sets the shareware
// bit in fieldMask. Other kinds: the first 20 characters are the one word.
void SplitWords(SearchKind kind, std::string_view text, SearchCriteriaType& criteria,
                std::uint8_t& fieldMask);

// The fields a repeated search reads: its kind's, and the shareware bit
// when the kind takes a shareware word and one of its words holds SHAREW.
std::uint8_t SearchFieldMask(const SearchCriteriaType& criteria);

// Takes the words of a search of kind from its checked text: FieldMask
// the kind's, then the words split (SplitWords, which adds the shareware
// bit). Every word is cleared first.
void TakeWords(SearchKind kind, std::string_view text, SearchCriteriaType& criteria);

// A fresh search of kind for a text typed at its prompt, set up as the
// search menu sets it up: criteria cleared and its Kind set, OrMode false,
// the entry checked (CheckEntry; a kind without an entry takes its fixed
// text). When the entry is valid and not empty: SearchText, OrMode and
// ApproxNow as the entry says, the words taken (TakeWords) and keyed
// (PrepareWords). Returns the entry. Where the search starts and its pass
// table are BeginSearch's (or ReadySearch's, SearchDriver.h).
EntryResult SetUpSearch(SearchKind kind, std::string_view typed, int thisYear,
                        SearchCriteriaType& criteria);

// Makes each word's Key and Bucket (WordHashHook), and sets WordCount to at
// least 1.
void PrepareWords(SearchCriteriaType& criteria);

// The pass table: 1, 2, 3, 4 when the word index serves the search (an
// approximate entry starts at 3); otherwise the scans at entries 3 and 4
// (an approximate entry starts at 4); a kind that ignores sound-alike keys
// has its exact scan only. Reads the Kind and Approximate of criteria.
void SetPassTable(SearchCriteriaType& criteria, bool indexServes);

// Begins a search of kind whose words are in criteria, ready for its first
// FindNextMatch (SearchDriver.h): Kind, Approximate (from ApproxNow) and
// the start set; from the top the first record is read (GoTop) and
// StartRecordNo is 1, otherwise the search begins after the current record
// (StartRecordNo from RecordNumberHook while indexLoaded); then ReadySearch
// and the pass table, the index serving it when indexLoaded and
// IndexServesHook says so. Counts the search in SearchesRun.
void BeginSearch(SearchCriteriaType& criteria, SearchKind kind, bool fromTop, bool indexLoaded);
