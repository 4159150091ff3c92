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

// The help of Previous and Next explains the two together, before them.
const MenuItem MatchItems[] = {
    {.Label = "Too many matches.  Be more specific.  ", .When = MatchesTooMany},
    {.Label = "One match only.  ", .When = MatchesSingle},
    {.Help = "Press <N> to find the next matching item.\n"
             "Press <P> to see the previous matching item.\n"
             "<P> is not shown if there is no previous match.\n"
             "<N> is not shown if there are no more matches.",
     .HelpWhen = MatchesMany},
    {.Label = "<P>revious match ", .Keys = Keys({'P', KeyPrevious}), .When = MatchesPrevious},
    {.Label = "<N>ext match ", .Keys = Keys({'N', KeyNext}), .When = MatchesNext},
    {.Label = "<B>rowse ",
     .Keys = Keys({'B'}),
     .Help = "Press <B> to browse on from the item shown.",
     .HelpWhen = MatchesMany},
    {.Help = "Press <B> to browse on from this item.", .HelpWhen = MatchesSingle},
    {.Label = "<H>elp "},
    {.Label = "<M>ain Menu ", .Keys = Keys({'M'}), .Help = "Press <M> to return to the main menu."},
};

}  // namespace

MenuTable MatchesMenu() { return MatchItems; }

unsigned char BrowseMatches(SearchCriteriaType& c) {
  DataWindowRecord& w = DataWindow;
  int k = 1;
  unsigned char key = 'N';
  bool lastFound = true;
  bool single = MatchList[MatchCount + 1] == -1 || !SearchGoesOn(c);
  while (key != 'B' && key != 'M') {
    KeySet allowed = Keys({'B', 'M'});
    ShowMatch(k);
    if (single) {
      ShowRecord(RecordOutput::Screen);
      PromptLine = "One match only.  ";
      HelpTopic = TopicOneMatch;
    } else {
      HelpTopic = TopicMatches;
      if (key == 'N' || key == 'P' || key == KeyPrevious || key == KeyNext) ShowRecord(RecordOutput::Screen);
      PromptLine.Clear();
      if (k > 1) {
        PromptLine = "<P>revious match ";
        allowed |= Keys({'P', KeyPrevious});
      }
      // Next moves through the list, and past its end searches on while
      // the search has not ended.
      const bool next = k < MatchCount || (MatchList[k + 1] != -1 && SearchGoesOn(c));
      if (next) {
        PromptLine.Append("<N>ext match ");
        allowed |= Keys({'N', KeyNext});
      }
    }
    PromptLine.Append("<B>rowse <H>elp <M>ain Menu ");
    if (TooManyMatches && DirectScreen)
      PromptLine = "Too many matches.  Be more specific.  " + PromptLine.Str();
    key = ReadCommandKey(allowed);
    TooManyMatches = false;
    switch (key) {
      case 'P':
      case KeyPrevious:
        w.PastEnd = false;
        --k;
        break;
      case 'N':
      case KeyNext:
        WriteLine();
        ++k;
        if (k > MatchCount) {
          ShowMatch(MatchCount);
          lastFound = true;
          bool found = false;
          // With no record after the last match the pass runs out at once
          // and offers the next.
          if (ReadRecord() || PassLeft(c)) found = lastFound = FindNextMatch(c, OfferHarderSearch);
          k = MatchCount;
          if (!found) {
            ShowMatch(MatchCount);
            single = MatchCount == 1;
          }
        }
        break;
      default:
        ShowMatch(lastFound ? k : MatchCount);
        break;
    }
  }
  return key == 'B' ? 'B' : 0;
}
