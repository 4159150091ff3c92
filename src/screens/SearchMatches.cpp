#include <cassert>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "screens/CommandKeys.h"
#include "screens/Help.h"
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

}  // namespace

unsigned char BrowseMatches(SearchCriteriaType& c) {
  DataWindowRecord& w = DataWindow;
  int k = 1;
  unsigned char key = 'N';
  bool lastFound = true;
  bool single = w.PastEnd || MatchList[MatchCount + 1] == -1 || !RecordFollows();
  while (key != 'B' && key != 'M') {
    KeySet allowed = Keys({'B', 'M'});
    ShowMatch(k);
    if (single) {
      ShowRecord('S');
      PromptLine = "One match only.  ";
      HelpTopic = TopicOneMatch;
    } else {
      HelpTopic = TopicMatches;
      if (key == 'N' || key == 'P' || key == KeyPrevious || key == KeyNext) ShowRecord('S');
      PromptLine.Clear();
      if (k > 1) {
        PromptLine = "<P>revious match ";
        allowed |= Keys({'P', KeyPrevious});
      }
      // Next moves through the list, and past its end searches on when
      // another record follows the last match.
      const bool next = k < MatchCount ||
                        (!w.PastEnd && MatchList[k + 1] != -1 && RecordFollows());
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
          if (ReadRecord()) found = lastFound = FindNextMatch(c, OfferHarderSearch);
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
