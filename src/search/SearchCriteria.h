// What a search looks for: its kind, its words and the passes it runs. The
// one SearchCriteria describes the search in progress and, afterwards, the
// last search, which the search menu can repeat and the menus show above
// their prompt.
#pragma once

#include <cstdint>

#include "catalog/DataWindow.h"
#include "text/ShortString.h"

// The kinds of search; None until the first search of the run. What each
// is and does is its row of search/SearchKinds.h.
enum class SearchKind : std::uint8_t {
  None,
  ByAuthor,
  ByTitle,
  ByDate,
  ByIssue,
  ByKeyword,
  ByItemName,
  ByDiskNumber,
  ByShareware,
};

constexpr int MaxSearchWords = 5;
constexpr int MaxWordLength = 20;
constexpr int MaxSearchText = 80;

// One search word.
struct SearchWord {
  ShortString<MaxWordLength> Text;  // the word as searched for, upper case
  ShortString<MaxWordLength> Key;   // SoundAlikeKey of StripSuffix of Text
  std::uint16_t Bucket = 0;         // WordHash of Key: the value the word index is searched for
  std::int16_t Hits = 0;            // keyword test scratch: 1 when found in the record under test
};

// Pass codes of Passes.
constexpr std::uint8_t PassNone = 0,   // no further pass: the search ends
    PassIndexExact = 1,                // words looked up in the word index
    PassScanExact = 2,                 // every record read and tested
    PassIndexSound = 3,                // the index by sound-alike keys
    PassScanSound = 4;                 // every record by sound-alike keys

struct SearchCriteria {
  SearchKind Kind = SearchKind::None;
  std::uint8_t PassIndex = 0;     // the entry of Passes now running, 1 to 4
  bool FromTop = false;           // the search runs from the first record
  bool NoMatchYet = false;        // the run-out message starts "No" (else "No more")
  bool StartOver = false;         // the running pass starts over from the search's start
  bool Approximate = false;       // the entry asked for approximate spelling
  std::uint16_t StartRecordNo = 0;  // record number where the search began; 1 from the top
  RecordPos StartPos = 0;         // CurrentPos when the search began (after that record)
  std::uint8_t Passes[5] = {};    // entries 1 to 4: pass codes in the order they run
                                  // (PassNone where the search ends)
  SearchWord Words[MaxSearchWords + 1];  // entries 1 to WordCount
  std::uint8_t WordCount = 0;
};

// The one global instance bears the name of its type; elsewhere the type is
// written SearchCriteriaType.
using SearchCriteriaType = struct SearchCriteria;
extern SearchCriteriaType SearchCriteria;

// The text typed at the last search prompt, kept for the line editor's
// recall key; "Shareware" after a shareware search.
extern ShortString<MaxSearchText> SearchText;

// The keyword entry joins its words with OR (otherwise AND).
extern bool OrMode;

// The pass now running compares sound-alike keys; the driver sets it for
// every pass.
extern bool ApproxNow;

// Set whenever a catalog file has been opened: the next search starts at
// the top without asking, and clears it.
extern bool FileJustOpened;

// How many searches this run has started, for the sysop's log.
extern unsigned SearchesRun;

// True once a search has been made whose kind the open catalogue's menu
// offers (an author search is not offered on a library catalogue): the
// search menu offers Repeat, the menus show "Last search was for".
// Reads SearchCriteria and IsArticleIndex.
bool LastSearchAvailable();

// Forgets the last search (start-up).
void ClearSearchCriteria();
