#include <cassert>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "screens/CommandKeys.h"
#include "screens/RecordDisplay.h"
#include "screens/Search.h"
#include "search/MatchList.h"
#include "search/SearchDriver.h"

namespace {

// Reads match k again as the current record (the record shown before when
// its position holds none).
void ShowMatch(int k) {
  assert(k >= 1 && k <= MatchCount);
  GoToMatch(MatchList[k]);
}

// True while Next past the last match can lead somewhere: a record
// follows the match shown, or the pass running can run out into the offer
// of another. At the file's last record with no pass left, Next is not
// offered.
bool SearchGoesOn(const SearchCriteriaType& c) {
  return (!DataWindow.PastEnd && RecordFollows()) || PassLeft(c);
}

// The match browser's state: the search browsed, the number of the match
// shown, whether the last search on found one, and whether there is one
// match only with no search on.
SearchCriteriaType* Criteria = nullptr;
int Shown = 1;
bool LastFound = true;
bool Single = false;

void Previous() {
  ClearEndOfData();
  --Shown;
}

// Next moves through the list, and past its end searches on.
void Next() {
  SearchCriteriaType& c = *Criteria;
  WriteLine();
  ++Shown;
  if (Shown > MatchCount) {
    ShowMatch(MatchCount);
    LastFound = true;
    bool found = false;
    // With no record after the last match the pass runs out at once
    // and offers the next.
    if (ReadRecord() || PassLeft(c)) found = LastFound = FindNextMatch(c, OfferHarderSearch);
    Shown = MatchCount;
    if (!found) {
      ShowMatch(MatchCount);
      Single = MatchCount == 1;
    }
  }
}

// Browse and the main menu leave on the match shown.
void Leave() { ShowMatch(LastFound ? Shown : MatchCount); }

// The help of Previous and Next explains the two together, before them.
const MenuItem MatchItems[] = {
    {.Label = "Too many matches.  Be more specific.  ", .When = MatchesTooMany},
    {.Label = "One match only.  ", .When = MatchesSingle},
    {.Help = "Press <N> to find the next matching item.\n"
             "Press <P> to see the previous matching item.\n"
             "<P> is not shown if there is no previous match.\n"
             "<N> is not shown if there are no more matches.",
     .HelpWhen = MatchesMany},
    {.Label = "<P>revious match ", .Keys = Keys({'P', KeyPrevious}), .When = MatchesPrevious, .Act = Previous},
    {.Label = "<N>ext match ", .Keys = Keys({'N', KeyNext}), .When = MatchesNext, .Act = Next},
    {.Label = "<B>rowse ",
     .Keys = Keys({'B'}),
     .Help = "Press <B> to browse on from the item shown.",
     .HelpWhen = MatchesMany,
     .Act = Leave},
    {.Help = "Press <B> to browse on from this item.", .HelpWhen = MatchesSingle},
    {.Label = "<H>elp "},
    {.Label = "<M>ain Menu ", .Keys = Keys({'M'}), .Help = "Press <M> to return to the main menu.", .Act = Leave},
};

}  // namespace

MenuTable MatchesMenu() { return MatchItems; }

unsigned char BrowseMatches(SearchCriteriaType& c) {
  Criteria = &c;
  Shown = 1;
  LastFound = true;
  Single = MatchList[MatchCount + 1] == -1 || !SearchGoesOn(c);
  unsigned char key = 'N';
  while (key != 'B' && key != 'M') {
    ShowMatch(Shown);
    unsigned state = 0;
    if (Single) {
      ShowRecord(RecordOutput::Screen);
      HelpTopic = TopicOneMatch;
      state = MatchesSingle;
    } else {
      HelpTopic = TopicMatches;
      if (key == 'N' || key == 'P' || key == KeyPrevious || key == KeyNext) ShowRecord(RecordOutput::Screen);
      state = MatchesMany;
      if (Shown > 1) state |= MatchesPrevious;
      // Past the list's end Next searches on while the search has not ended.
      if (Shown < MatchCount || (MatchList[Shown + 1] != -1 && SearchGoesOn(c))) state |= MatchesNext;
    }
    if (TooManyMatches && DirectScreen) state |= MatchesTooMany;
    key = ReadMenuKey(MatchItems, state);
    TooManyMatches = false;
    RunMenuItem(MatchItems, key);
  }
  return key == 'B' ? 'B' : 0;
}
