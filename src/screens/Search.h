// The search screens: the search menu with its entry prompts, the offers of
// a harder search when a pass runs out, and the match browser. The
// computation they drive is in src/search.
#pragma once

#include "screens/CommandKeys.h"
#include "search/SearchCriteria.h"

// The search menu's table and the flags of its state: the open catalogue
// is an article index, or a library catalogue; a last search can be
// repeated; the direct screen, where Esc also leaves. The table is
// "Search for ", the search kinds of the catalogue (a row of the table of
// search kinds each, search/SearchKinds.h), "or ", Repeat, Help and Main
// menu. Its help lines are the rows of the help's table of kinds, the
// kind's name, a tab and what it finds, then Repeat's.
constexpr unsigned SearchArticleIndex = 1, SearchLibrary = 2, SearchRepeat = 4, SearchDirect = 8;
MenuTable SearchMenuTable();

// The search menu, run by the main menu and browse mode (with
// ShowLastSearch set): reads the kind, the entry and where to start, runs
// the search and browses its matches. 'B' when the user left the matches
// for browse mode (at the match shown), otherwise 0. Sets SearchCriteria,
// SearchText, OrMode, ApproxNow, FieldMask (catalog/Record), MatchList
// and MatchCount, and counts SearchesRun; clears FileJustOpened and
// ShowLastSearch; sets PromptLine and HelpTopic, and SearchDialogKeys while
// a dialog key is read (screens/CommandKeys); reads IsArticleIndex and
// IndexOK.
unsigned char SearchMenu();

// Tells the user that the running pass ran out and offers the next one by
// the pass table; StopSearch or GoOnSearching (SearchDriver.h). Sets
// PromptLine and HelpTopic.
unsigned char OfferHarderSearch(SearchCriteriaType& criteria);

// Steps through the matches with N and P, searching on for a new one past
// the last; 'B' when the user chose Browse, else 0. The match shown stays
// the current record. Reads MatchList and MatchCount (searching on adds to
// them); sets PromptLine and HelpTopic (screens/CommandKeys); clears
// TooManyMatches (search/SearchDriver) once it has been shown.
unsigned char BrowseMatches(SearchCriteriaType& criteria);

// The match browser's menu and the flags of its state: one match only, or
// more; a match before the one shown, or one after it (or a search on);
// and "Too many matches." to be told on the direct screen.
constexpr unsigned MatchesSingle = 1, MatchesMany = 2, MatchesPrevious = 4, MatchesNext = 8, MatchesTooMany = 16;
MenuTable MatchesMenu();
