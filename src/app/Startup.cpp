#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/Door.h"
#include "app/StartOptions.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "index/WordIndex.h"
#include "platform/Exit.h"
#include "print/TagList.h"
#include "screens/About.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/IndexScreens.h"
#include "screens/MainMenu.h"
#include "search/MatchMark.h"
#include "search/SearchCriteria.h"
#include "settings/Settings.h"

int RunTarnlex(int argc, char** argv) {
  LoadSettings();
  // The command line is read once, whole; the door, the console mode and
  // the command line proper each carry out their part of it.
  const StartOptions options = ReadStartOptions(argc, argv);
  StartDoor(options);
  DecideConsoleMode(options.Console);
  TagListInit();
  SwitchBreakCheckingOn();
  ApplyCommandLine(options.CommandLine);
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
