#include "screens/Browse.h"

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "screens/CommandKeys.h"
#include "screens/RecordDisplay.h"

namespace {

// What the last move left: the record moved to is on hand to be shown.
bool Valid = true;
// 'M' or 'S' once the user leaves browse mode, else 0.
unsigned char Leaving = 0;

void First() {
  GoTop();
  Valid = true;
}

// The record moved to is shown even after a failed move, so that the
// screen never shows one record while another is current.
void Last() {
  GoLast();
  Valid = !CatalogRecord.Name.Empty();
}

void Next() { Valid = ReadRecord(); }
void Previous() { Valid = StepBack(); }

// Home and End work wherever Previous or Next does; the prompt names each
// beside its own move.
const MenuItem BrowseItems[] = {
    {.Label = "<1>st item ", .Keys = Keys({KeyFirst}), .When = BrowseAfterTop, .Act = First},
    {.Label = "<P>revious ", .Keys = Keys({'P', KeyPrevious}), .When = BrowseAfterTop, .Act = Previous},
    {.Label = "<N>ext ", .Keys = Keys({'N', KeyNext}), .When = BrowseBeforeEnd, .Act = Next},
    {.Label = "<L>ast item ", .Keys = Keys({KeyLast}), .When = BrowseBeforeEnd, .Act = Last},
    {.Keys = Keys({KeyFirst}), .When = BrowseBeforeEnd, .Act = First},
    {.Keys = Keys({KeyLast}), .When = BrowseAfterTop, .Act = Last},
    {.Label = "<S>earch ", .Keys = Keys({'S'}), .Act = [] { Leaving = 'S'; }},
    {.Label = "<H>elp "},
    {.Label = "<M>ain menu", .Keys = Keys({'M'}), .Act = [] { Leaving = 'M'; }},
    {.Keys = Keys({KeyEsc}), .When = BrowseDirect, .Act = [] { Leaving = 'M'; }},
};

}  // namespace

MenuTable BrowseMenu() { return BrowseItems; }

unsigned char Browse(unsigned char first) {
  SyncWindow();
  Valid = true;
  Leaving = 0;
  unsigned char k = first;
  while (Leaving == 0) {
    if (Valid && k == 0) ShowRecord(RecordOutput::Screen);
    HelpTopic = TopicBrowse;
    const unsigned state = (DataWindow.PastEnd ? 0 : BrowseBeforeEnd) | (AtFirstRecord() ? 0 : BrowseAfterTop) |
                           (DirectScreen ? BrowseDirect : 0);
    if (k == 0) k = ReadMenuKey(BrowseItems, state);
    RunMenuItem(BrowseItems, k);
    k = 0;
  }
  return Leaving == 'S' ? 'S' : 0;
}
