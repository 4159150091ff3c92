#include "screens/MainMenu.h"

#include "catalog/DataWindow.h"
#include "console/ConsoleMode.h"
#include "console/KeyCodes.h"
#include "console/Keyboard.h"
#include "index/WordIndex.h"
#include "screens/About.h"
#include "screens/Browse.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/IndexScreens.h"
#include "screens/QuitDialog.h"
#include "screens/RecordDisplay.h"
#include "screens/Search.h"

unsigned char PendingKey = 0;

namespace {

// Each item leaves in PendingKey the command to carry out next, 0 for none.
void About() {
  ShowAbout();
  PendingKey = 0;
}

// A move key, still in PendingKey, enters browse mode with that move; B
// enters it at the current record.
void BrowseMoving() { PendingKey = Browse(PendingKey); }
void BrowseHere() { PendingKey = Browse(0); }

// A search left for browse mode continues there at the match shown.
void Search() {
  ShowLastSearch = true;
  PendingKey = SearchMenu();
}

void ChangeFile() {
  OpenCatalog(CatalogOpening::Change);
  LoadIndex();
  PendingKey = 0;
}

// Q stays in PendingKey when the quit dialog confirms the end.
void Quit() {
  if (!QuitDialog()) PendingKey = 0;
}

// The same catalogue stays open: its first record, with the new index.
void RebuildIndex() {
  RebuildIndexFromMenu();
  PendingKey = 0;
}

const MenuItem MainItems[] = {
    {.Label = "<A>bout Tarnlex ", .Keys = Keys({'A'}), .Help = "<A> to read about Tarnlex.", .Act = About},
    {.Label = "<B>rowse ",
     .Keys = Keys({'B'}),
     .Help = "<B> to browse back and forth through all the items\nin this guide.",
     .Act = BrowseHere},
    {.Label = "<S>earch ",
     .Keys = Keys({'S'}),
     .Help = "<S> to search for an item.  Help about search is\navailable in the search menu.",
     .Act = Search},
    {.Label = "<C>hange file ",
     .Keys = Keys({'C'}),
     .Help = "<C> to change to another library guide file.",
     .Act = ChangeFile},
    {.Label = "<H>elp ", .Help = "<H> for help on the screen you are in."},
    {.Label = "<Q>uit ", .Keys = Keys({'Q'}), .Help = "<Q> to exit this program.", .Act = Quit},
    {.Keys = Keys({'N', KeyNext, 'P', KeyPrevious, KeyFirst, KeyLast}), .Act = BrowseMoving},
    {.Help = "\nYou can also use:\n\n<F1> Help.", .HelpWhen = MainMenuDirect},
    {.Keys = Keys({KeyAltI}),
     .Help = "<Alt-I> to build the word index of this file.",
     .HelpWhen = MainMenuDirect,
     .Act = RebuildIndex},
};

}  // namespace

MenuTable MainMenuItems() { return MainItems; }

void MainMenu() {
  do {
    HelpTopic = TopicMainMenu;
    ShowLastSearch = false;
    FlushKeyboard();
    SyncWindow();
    if (DirectScreen) ShowRecord(RecordOutput::Screen);
    PromptLine = MenuPrompt(MainItems, 0);
    if (PendingKey == 0) PendingKey = ReadCommandKey(MenuKeys(MainItems, 0));
    RunMenuItem(MainItems, PendingKey);
    if (PendingKey != 'B' && PendingKey != 'Q' && PendingKey != 'S') PendingKey = 0;
  } while (PendingKey != 'Q');
}
