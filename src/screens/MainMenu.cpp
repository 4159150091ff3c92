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
#include "screens/Help.h"
#include "screens/IndexScreens.h"
#include "screens/QuitDialog.h"
#include "screens/RecordDisplay.h"
#include "screens/Search.h"

unsigned char PendingKey = 0;

namespace {

bool IsMoveKey(unsigned char k) {
  return k == KeyPrevious || k == KeyNext || k == KeyFirst || k == KeyLast || k == 'N' || k == 'P';
}

}  // namespace

void MainMenu() {
  const KeySet accepted =
      Keys({KeyPrevious, KeyNext, KeyFirst, 'A', 'B', 'C', KeyLast, 'N', 'P', 'Q', 'S', KeyAltI});
  do {
    HelpTopic = TopicMainMenu;
    ShowLastSearch = false;
    FlushKeyboard();
    SyncWindow();
    if (DirectScreen) ShowRecord(RecordOutput::Screen);
    PromptLine = "<A>bout Tarnlex <B>rowse <S>earch <C>hange file <H>elp <Q>uit ";
    if (PendingKey == 0) PendingKey = ReadCommandKey(accepted);
    unsigned char firstBrowseKey = 0;
    if (IsMoveKey(PendingKey)) {
      firstBrowseKey = PendingKey;
      PendingKey = 'B';
    }
    switch (PendingKey) {
      case KeyAltI:
        // The same catalogue stays open: its first record, with the new index.
        RebuildIndexFromMenu();
        PendingKey = 0;
        break;
      case 'B':
        PendingKey = Browse(firstBrowseKey);
        break;
      case 'C':
        OpenCatalog(CatalogOpening::Change);
        LoadIndex();
        PendingKey = 0;
        break;
      case 'A':
        ShowAbout();
        PendingKey = 0;
        break;
      case 'S':
        // A search left for browse mode continues there at the match shown.
        ShowLastSearch = true;
        PendingKey = SearchMenu();
        break;
      case 'Q':
        if (!QuitDialog()) PendingKey = 0;
        break;
      default:
        PendingKey = 0;
        break;
    }
    if (PendingKey != 'B' && PendingKey != 'Q' && PendingKey != 'S') PendingKey = 0;
  } while (PendingKey != 'Q');
}

