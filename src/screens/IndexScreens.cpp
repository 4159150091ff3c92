#include "screens/IndexScreens.h"

#include <map>
#include <string>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/ProgressWidget.h"
#include "console/Windows.h"
#include "index/IndexBuilder.h"
#include "index/WordIndex.h"
#include "platform/Memory.h"
#include "platform/Pause.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/Help.h"
#include "screens/RecordDisplay.h"
#include "search/IndexPass.h"
#include "settings/Settings.h"

namespace {

TimeOfDay BuildStart;
RecordPos BuildFileSize = 0;

// The catalogues of this session that the index files cannot hold, by
// path, with what they cannot hold: their build is refused at once and
// not offered again.
std::map<std::string, BuildResult> RefusedBuilds;

std::string OpenCatalogPath() { return DataPathPrefix() + CatalogName.Str(); }

bool BuildRefused() { return RefusedBuilds.count(OpenCatalogPath()) != 0; }

// Says why the open catalogue gets no index, wrapped as every prompt
// message is, and waits for a key.
void ShowRefusal(BuildResult limit) {
  PromptLine = std::string(LimitMessage(limit)) + " <Press any key.>";
  ReadCommandKey(AnyKey());
}

// In place of the offer to build where no build can be had (in a caller's
// session, which builds nothing, and for a catalogue the index files
// cannot hold): searches read the whole file.
void SayNoIndex() {
  constexpr std::string_view Text = "No word index, so searches read the whole file.";
  if (DirectScreen) {
    ClearStatusWindow();
    WriteText(Text);
    return;
  }
  WriteSeparator();
  std::uint16_t column = 1;
  WrapWrite(Settings.Width, Text, column);
  WriteLine();
}

// Ctrl-C and Esc stop a build; any other key waiting is read and ignored.
bool StopKeyWaiting() {
  bool stop = false;
  while (KeyWaiting()) {
    const unsigned char k = ReadRawKey();
    if (k == KeyCtrlC || k == KeyEsc) stop = true;
  }
  return stop;
}

// The progress figures in the left panel, rewritten for each record. The
// memory figure is the memory available to the program as the system
// reports it, in bytes, asked again every 64 records.
void ShowBuildProgress() {
  static unsigned long long memory = 0;
  if (BuildRecordCount % 64 == 1) memory = AvailableMemory();
  if (DirectScreen) MoveCursor(1, 1);
  ShowPercent(DataWindow.CurrentPos, BuildFileSize);
  std::string text = "\r\n\n" + std::to_string(BuildWordCount) + " words\r\n\n" +
                     std::to_string(BuildRecordCount) + " records\r\n\nMemory = " +
                     std::to_string(memory) + "      \r\n\n\r\n";
  WriteProgress(text);
  TimeOfDay elapsed;
  ElapsedTime(BuildStart, elapsed);
  WriteTime(elapsed);
}

// The build's start: the time it started and, on the direct screen, the
// progress panel.
bool BuildWriting = false;

void ShowBuildStart() {
  WriteText("Indexing... Started at \a");
  BuildStart = ReadTimeOfDay();
  WriteTime(BuildStart);
  if (DirectScreen) {
    DrawRecordFrames();
    UseWindow(LeftPanel);
  }
}

void ShowBuildWriting() {
  BuildWriting = true;
  ClearStatusWindow();
  WriteText("One moment... Writing index file. ");
}

void WaitAfterMessage(std::string_view message) {
  WriteText(message);
  WaitForKey();
}

// Reads the key of the missing-index prompt: any key but help ends the
// wait; help shows the index topic; the tag, untag and print keys are
// keys like any other here.
unsigned char ReadIndexPromptKey() {
  ShowPrompt();
  PrintMenuShut = true;
  for (;;) {
    const unsigned char k = ReadKeyOnce();
    if (k == 0) continue;
    if (k == KeyHelp || k == 'H') {
      ShowHelp();
      ShowPrompt();
      continue;
    }
    PrintMenuShut = false;
    return k;
  }
}

}  // namespace

bool BuildIndex() {
  // The board's disk is not a caller's to write on, whatever key asked.
  if (CallerSession()) return false;
  const HelpTopicNumber savedTopic = HelpTopic;
  HelpTopic = TopicIndexPrompt;
  BuildFileSize = DataFileSize();
  const RecordPos current = DataWindow.CurrentPos;
  // A catalogue the files cannot hold is refused before the estimate. The
  // check reads the whole file once; Ctrl-C or Esc stops it, and nothing
  // has changed then.
  auto refused = RefusedBuilds.find(OpenCatalogPath());
  if (refused == RefusedBuilds.end()) {
    BuildStopPoll = StopKeyWaiting;
    const BuildResult limit = CheckIndexLimits();
    BuildStopPoll = nullptr;
    ReadRecordBefore(current);
    if (limit == BuildResult::Stopped) {
      HelpTopic = savedTopic;
      return false;
    }
    if (limit != BuildResult::Done) refused = RefusedBuilds.emplace(OpenCatalogPath(), limit).first;
  }
  if (refused != RefusedBuilds.end()) {
    ShowRefusal(refused->second);
    HelpTopic = savedTopic;
    return false;
  }
  const std::string minutes = EstimateMinutes(BuildFileSize, CalibrationTicks());
  PromptLine = "Indexing may take up to " + minutes + " minutes.  OK to proceed? ";
  const unsigned char answer = ReadCommandKey(Keys({'Y', 'N', KeyEsc}));
  HelpTopic = savedTopic;
  if (answer != 'Y') return false;
  ClearStatusWindow();
  BuildStopPoll = StopKeyWaiting;
  BuildWriting = false;
  BuildHooks hooks;
  hooks.Started = ShowBuildStart;
  hooks.PerRecord = ShowBuildProgress;
  hooks.Writing = ShowBuildWriting;
  hooks.RecordsCounted = true;  // by the check before the estimate
  std::string failed;
  const BuildResult result =
      BuildIndexFiles(FindIndexFiles(DataPathPrefix(), CatalogName), hooks, failed);
  BuildStopPoll = nullptr;
  if (result == BuildResult::DiskFull || result == BuildResult::CreateFailed) {
    // A data directory the member cannot write to (an installed
    // catalogue) or a full disk: the session goes on with the catalogue
    // and the index as they were, at the record that was current.
    WaitAfterMessage(result == BuildResult::DiskFull
                         ? std::string("\aDisk full!  Press any key.")
                         : "\aError creating " + failed + "  Press any key.");
    ClearStatusWindow();
    ReadRecordBefore(current);
    return false;
  }
  // Past the files' opening the build has started: its panel goes unless
  // the writing has cleared it.
  if (!BuildWriting) ClearStatusWindow();
  if (result == BuildResult::Done) WriteText("\a\a\a");
  switch (result) {
    case BuildResult::Done:
      break;
    case BuildResult::Stopped:
      WaitAfterMessage("Aborted at your request.  Incomplete index files erased.");
      break;
    case BuildResult::TooManyRecords:
    case BuildResult::TooManyPostings:
      RefusedBuilds[OpenCatalogPath()] = result;
      ShowRefusal(result);
      break;
    case BuildResult::NoRoom:
    case BuildResult::WriteFailed:
    case BuildResult::DiskFull:
    case BuildResult::CreateFailed:
      WriteText("\r\n\n\aAborted: Not enough room on disk to write index.");
      WriteLine();
      WaitForKey();
      break;
  }
  return true;
}

void LoadIndex() {
  if (!RecordPositions) {
    IndexOK = false;
    return;
  }
  if (DirectScreen) ClearStatusWindow();
  WriteText("One moment, please.");
  const IndexNames names = FindIndexFiles(DataPathPrefix(), CatalogName);
  if (LoadIndexFiles(names, DataFileSize())) {
    WriteText(" OK");
    WriteLine();
  } else if (CallerSession() || BuildRefused()) {
    SayNoIndex();
  } else {
    PromptLine =
        "Missing or mismatched index.  \r\n\nAlt-I to rebuild index, any other key to continue "
        "without index: ";
    if (DirectScreen) SetCursorVisible(true);
    const HelpTopicNumber savedTopic = HelpTopic;
    HelpTopic = TopicIndexPrompt;
    const unsigned char k = ReadIndexPromptKey();
    HelpTopic = savedTopic;
    if (DirectScreen) SetCursorVisible(false);
    if (k != KeyAltI) {
      WriteText("OK");
    } else if (BuildIndex() || !BuildRefused()) {
      GoTop();
      LoadIndex();
      return;
    } else {
      // Refused at once: nothing to load again, and no offer again.
      SayNoIndex();
    }
  }
  // The console modes keep the text on their transcript; the direct screen
  // leaves it a moment before the menu bar takes the status window.
  if (DirectScreen) {
    Delay(1000);
    ShowHeading();
  }
}

void RebuildIndexFromMenu() {
  if (!BuildIndex()) return;
  GoTop();
  LoadIndex();
}

void ForgetRefusedBuilds() { RefusedBuilds.clear(); }

void StartIndexScreens() {
  InstallIndexSearch();
  IndexSwitchedOffHook = [] {
    if (DirectScreen) ShowHeading();
  };
}
