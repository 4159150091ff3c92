#include "support/ProgramState.h"

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ProgressWidget.h"
#include "console/Windows.h"
#include "index/IndexBuilder.h"
#include "index/WordIndex.h"
#include "platform/KeyInput.h"
#include "platform/SessionLimits.h"
#include "platform/Video.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/Help.h"
#include "screens/IndexScreens.h"
#include "screens/MainMenu.h"
#include "search/IndexPass.h"
#include "search/MatchList.h"
#include "search/MatchMark.h"
#include "search/SearchCriteria.h"
#include "search/SearchDriver.h"
#include "settings/Settings.h"

void ResetProgramState() {
  // Settings, the colour table and the console mode.
  LoadSettings();
  DirectScreen = true;
  PcMachine = true;
  MonoAdapter = false;
  StartupVideoMode = 3;
  DoorCaller = false;

  // The screen and the keys.
  ResetVideoMemory();
  ResetConsoleOutput();
  SetCursorShape(0x0607);
  ScreenSave.fill(0);
  ClearRawKeys();
  SessionLimits = SessionLimitsRecord();

  // The catalogue and what was read from it.
  CloseCatalogFile();
  DataWindow = DataWindowRecord();
  CatalogName.Clear();
  CatalogRecord = {};
  FirstRecordOffset = 0;
  CatalogHeading.Clear();
  CatalogVersion.Clear();
  IsArticleIndex = false;
  NewsletterName.Clear();
  PartialRead = false;
  FieldMask = 0xFF;

  // The word index (its record table, allocated once, stays) and a build.
  SwitchIndexOff();
  CloseIndexFiles();
  RecordCount = 0;
  BuildRecordCount = 0;
  BuildWordCount = 0;
  BuildStopPoll = nullptr;
  ProgressShown = true;
  SpinnerIndex = 1;
  ForgetRefusedBuilds();

  // Searches and matches.
  ClearSearchCriteria();
  ClearMatchMark();
  ClearMatchList();
  IndexLookupCount = 0;
  FileJustOpened = false;
  TooManyMatches = false;
  SearchesRun = 0;

  // Tags and printing.
  TagListDone();
  TagListInit();
  DropPrintJob();
  PrintingOn = true;
  PrintOK = false;
  LinesOnPage = 0;
  PrintRetryMs = 1000;

  // The screens' prompt state.
  PromptLine.Clear();
  HelpTopic = TopicNone;
  ShowLastSearch = false;
  PrintMenuOpen = false;
  PrintMenuShut = false;
  SearchDialogKeys = false;
  PendingKey = 0;
  InHelp = false;
  ForgetDrawnPrompt();
}
