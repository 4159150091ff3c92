#include "screens/MainBody.h"

#include <string>
#include <vector>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "platform/Exit.h"
#include "screens/Browse.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/CommandLine.h"
#include "screens/Door.h"
#include "screens/Help.h"
#include "screens/IndexScreens.h"
#include "index/WordIndex.h"
#include "print/TagList.h"
#include "screens/About.h"
#include "screens/QuitDialog.h"
#include "screens/RecordDisplay.h"
#include "screens/Search.h"
#include "search/SearchCriteria.h"
#include "search/MatchMark.h"
#include "settings/Settings.h"

unsigned char PendingKey = 0;

namespace {

bool IsMoveKey(unsigned char k) {
  return k == KeyPrevious || k == KeyNext || k == KeyFirst || k == KeyLast || k == 'N' || k == 'P';
}

// The main menu: runs until the quit dialog confirms Q.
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

}  // namespace

int RunTarnlex(int argc, char** argv) {
  LoadSettings();
  // The options come out first: what is left is the command line proper.
  const std::vector<std::string> params = StartDoor(argc, argv);
  DecideConsoleMode(argc, argv);
  TagListInit();
  SwitchBreakCheckingOn();
  ParseCommandLine(params);
  StartupScreen();
  PendingKey = 0;
  ClearMatchMark();
  ClearSearchCriteria();
  ShowLastSearch = false;
  OpenCatalog(CatalogName.Empty() ? CatalogOpening::AtStartup : CatalogOpening::Named);
  FieldMask = 0xFF;
  PartialRead = false;
  StartIndexScreens();
  if (AllocRecordTable()) LoadIndex();
  // The first record is read again from the top; the read of the file's
  // opening may have run to its end already, or far past the first window.
  ReadFirstRecord();
  if (!DirectScreen) EraseLine();
  MainMenu();
  TagListDone();
  EndProgram(0);
}
