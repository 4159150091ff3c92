// What a caller of the door can and cannot do to the board: whole BBS-mode
// runs with catalogues full of terminal commands and with typed bytes that
// are the codes of console keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "index/WordIndex.h"
#include "platform/KeyInput.h"
#include "print/StandInLp.h"
#include "print/TagList.h"
#include "screens/QuitDialog.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "app/Door.h"
#include "screens/Help.h"
#include "screens/HelpWrap.h"
#include "screens/IndexScreens.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

using namespace std::string_literals;

namespace {

const std::string Esc = "\x1b";

// Every field of every record, and the header, holds terminal commands:
// colour, printer pass-through, a window title, a screen clear, a cursor
// report, DEL.
std::string EscapeCatalogue(const std::string& title) {
  return "Title:   " + title + Esc + "[1;31mTitle" + Esc + "]0;owned\a\r\nDate:    Se" + Esc +
         "[5ip\x7f 1989\r\nVersion: 0" + Esc + "[4i7\r\n\r\n" +
         RecordText("DISK DOC", "001", "Disk" + Esc + "[2J One", "", "",
                    {"Desc " + Esc + "[31mred" + Esc + "[0m words " + Esc + "[5i here.",
                     "Second " + Esc + "]2;t\a line \x7f del."}) +
         RecordText("MO" + Esc + "[1mDEM.EXE", "00" + Esc + "1", "Mo" + Esc + "[5idem title", "3." + Esc + "[0m1",
                    "Y", {"A modem " + Esc + "[6n program."});
}

// The names in a directory, "." and ".." left out.
std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

// In a child: starts the door as a board starts it for a local caller of
// plain text (the drop file written into dir), then gives it the keys and
// the screen of an ANSI caller: keys one at a time, the direct screen, BBS
// mode off.
void StartAnsiCaller(const std::string& dir) {
  WriteFile(dir + "door32.sys", "0\r\n0\r\n38400\r\nTest\r\n1\r\nA Caller\r\nCaller\r\n10\r\n30\r\n0\r\n1\r\n");
  ResetProgramState();
  std::string program = "tarnlexd", option = "--door32=" + dir + "door32.sys";
  char* argv[] = {program.data(), option.data(), nullptr};
  int argc = 2;
  StartDoor(ReadStartOptions(argc, argv));
  Settings.Bbs = false;
  DirectScreen = true;
}

}  // namespace

// Alt-I (234), F8 to F10 (244 to 246) and every other byte above 127 typed
// as a line's key, at the missing-index offer and at the main menu, are no
// key: no index is built, its question is never asked, and the catalogue's
// folder holds what it held.
TEST(DoorSafety, ConsoleKeyCodesTypedByACallerBuildNoIndex) {
  std::string everyHighByte, everyHighByteThenY;
  for (int b = 128; b <= 255; ++b) {
    everyHighByte += std::string(1, static_cast<char>(b)) + "\r\n";
    everyHighByteThenY += std::string(1, static_cast<char>(b)) + "\r\ny\r\n";
  }
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"Alt-I at the offer, then Y", "\n\xea\nY\n\nQ\n"},
      {"Alt-I at the main menu, then Y", "\r\nn\r\n\xea\r\nY\r\n\r\nQ\r\n"},
      {"every byte above 127 at the offer and at the main menu", "\r\n" + everyHighByte + "y\r\n" + everyHighByteThenY + "q\r\n"},
  };
  for (const auto& c : cases) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/ZUVDEB05.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS", "ZUVDEB05.DTA"}, c.script, dir, 20);
    EXPECT_FALSE(run.TimedOut) << c.what;
    EXPECT_EQ(run.ExitCode, 0) << c.what;
    EXPECT_EQ(FilesIn(dir), std::set<std::string>{"ZUVDEB05.DTA"}) << c.what;
    EXPECT_EQ(run.Output.find("Memory ="), std::string::npos) << c.what;
    EXPECT_EQ(run.Output.find("Indexing"), std::string::npos) << c.what;
    // The session went on to the main menu and ended at its Q.
    EXPECT_NE(run.Output.find("<Q>uit < >?"), std::string::npos) << c.what << "\n" << run.Output;
  }
}

// With --fixed-path the main menu's C chooses among the catalogues of the
// data path and asks for no other folder: a path typed there is no answer
// to the chooser. Without it, the same lines take the caller to another
// folder.
TEST(DoorSafety, FixedPathKeepsTheCallerInTheCatalogueFolder) {
  const std::string inside = MakeTempDir(), outside = MakeTempDir();
  auto catalogue = [](const std::string& title) {
    return "Title:   " + title + "\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n" +
           RecordText("DISK DOC", "001", "Disk one", "", "", {"Words."});
  };
  WriteFile(inside + "/ZUVONE.DTA", catalogue("Inside One"));
  WriteFile(inside + "/ZUVTWO.DTA", catalogue("Inside Two"));
  WriteFile(outside + "/ZUVOUT.DTA", catalogue("Outside"));
  // Start, the first catalogue; C, the other folder typed, then 2.
  const std::string script = "\r\n1\r\nc\r\n" + outside + "/\r\n2\r\nq\r\n";
  for (const bool fixed : {true, false}) {
    std::vector<std::string> args = {"BBS", inside + "/"};
    if (fixed) args.insert(args.begin(), "--fixed-path");
    const ProgramRun run = RunProgram(TarnlexdPath(), args, script, "", 10);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output.find("Where are the data files?") == std::string::npos, fixed) << run.Output;
    EXPECT_EQ(run.Output.find("Outside") == std::string::npos, fixed) << run.Output;
    if (fixed) {
      // The chooser at the start, after C, and again after the typed path.
      EXPECT_EQ(Count(run.Output, "Choose a number, or 0 to cancel: "), 3u) << run.Output;
      EXPECT_NE(run.Output.find("Inside Two\r\n"), std::string::npos) << run.Output;
    }
  }
  // A fixed folder without a catalogue ends the run; no folder is asked for.
  const std::string empty = MakeTempDir() + "/";
  const ProgramRun run = RunProgram(TarnlexdPath(), {"--fixed-path", "BBS", empty}, "\r\n" + inside + "/\r\n", "", 10);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output.find("Where are the data files?"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("No data file in path " + empty + ".\r\n"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("Inside"), std::string::npos) << run.Output;
}

// A caller whose keys are read one at a time (the ANSI screen) has an Alt-I
// key, but no build runs in a caller's session: a catalogue without its
// index is not offered one, and holding Alt-I down neither builds an index
// nor takes the program into an offer.
TEST(DoorSafety, AnsiCallerIsOfferedNoIndexBuild) {
  static std::string dir;
  dir = MakeTempDir() + "/";
  WriteFile(dir + "ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  const ProgramRun run = RunInChild([] {
    StartAnsiCaller(dir);
    DirectScreen = false;  // the lines on standard output, where the test reads them
    std::string keys;
    for (int i = 0; i < 50000; ++i) keys += "\0\x17"s;  // Alt-I
    ScriptRawKeys(keys + "n");
    Settings.Path = dir;
    CatalogName = "ZUVLIB01.DTA";
    String255 title;
    if (!OpenCatalogFile(dir + "ZUVLIB01.DTA", "ZUVLIB01.DTA", title) || !AllocRecordTable()) _exit(100);
    LoadIndex();
    RebuildIndexFromMenu();
    std::printf("|index=%d|", IndexOK);
    std::fflush(stdout);
    _exit(42);
  });
  EXPECT_EQ(run.ExitCode, 42) << run.Output.substr(0, 2000);
  EXPECT_NE(run.Output.find("|index=0|"), std::string::npos) << run.Output.substr(0, 2000);
  EXPECT_NE(run.Output.find("No word index, so searches read the whole file."), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("Missing or mismatched index."), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("Indexing"), std::string::npos);
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"ZUVLIB01.DTA", "door32.sys"}));
}

// The quit dialog of the direct screen offers a caller no order form: the
// board's printer is not the caller's. P is no key there, and its help
// tells only the two keys left.
TEST(DoorSafety, CallerIsOfferedNoOrderForm) {
  static std::string dir;
  dir = MakeTempDir() + "/";
  WriteFile(dir + "ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  StandInLp lp(LpKind::Copies);
  const ProgramRun run = RunInChild([] {
    StartAnsiCaller(dir);
    String255 title;
    if (!OpenCatalogFile(dir + "ZUVLIB01.DTA", "ZUVLIB01.DTA", title)) _exit(100);
    TagDisk("ZUVLIB0.001");
    ScriptRawKeys("pe");
    const bool ended = QuitDialog();
    std::printf("|%s|%s|", ended ? "ended" : "cancelled", PromptLine.Str().c_str());
    std::fflush(stdout);
    DirectScreen = false;  // the help text on standard output, where the test reads it
    HelpTopic = TopicQuitDialog;
    WriteHelpText();
    std::fflush(stdout);
    _exit(42);
  });
  EXPECT_EQ(run.ExitCode, 42);
  EXPECT_NE(run.Output.find("|ended|<C>ancel the quit command, or <H>elp, or <E>xit Tarnlex  |"), std::string::npos)
      << run.Output;
  EXPECT_EQ(run.Output.find("<P>"), std::string::npos) << run.Output;
  EXPECT_EQ(lp.Runs(), 0);
}

TEST(DoorSafety, CatalogueTerminalCommandsReachTheCallerAsText) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVESC1.DTA", EscapeCatalogue("One"));
  WriteFile(dir + "/ZUVESC2.DTA", EscapeCatalogue("Two"));
  // The numbered chooser's titles, the heading, browse over every record,
  // a keyword search whose typed words hold an escape sequence and a DEL,
  // an item name search, the help text, and the quit dialog.
  const std::string script = "\r\n1\r\nb\r\nn\r\nn\r\nm\r\ns\r\nk\r\nmo" + Esc + "[5i\x7f" +
                             "dem\r\nm\r\ns\r\ni\r\nmo\r\nm\r\nh\r\n\r\n\r\n\r\n\r\nq\r\ny\r\n";
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS", dir + "/"}, script, "", 10);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(ForbiddenControlBytes(run.Output), "");
  for (const std::string shown : {
           " 1. ZUVESC1.DTA  One^[[1;31mTitle^[]0;owned\a\r\n",  // the chooser
           "Se^[[5ip^? 1989\r\n",                    // the heading's date
           // A description's words lose the bytes up to 32 as blanks; DEL stays.
           "Desc [31mred [0m words [5i here.  Second ]2;t line ^? del.",
           "   File: MO^[[1mDEM.EXE on disk ZUVESC1.00^[1\r\n",  // name and disk
           " Series: Mo^[[5idem title\r\n",
           "Version: 3.^[[0m1\r\n",
       })
    EXPECT_NE(run.Output.find(shown), std::string::npos) << shown << "\n" << run.Output;
}

// An article index whose author, title, issue, date and page hold terminal
// commands: browsed and searched by title, every field reaches the caller
// in its caret form.
TEST(DoorSafety, ArticleIndexTerminalCommandsReachTheCallerAsText) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVART1.DTA",
            "Title:   Zuvnews INDEX " + Esc + "[2J\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n" +
                RecordText("Hart" + Esc + "[5iley, Joan", "VII" + Esc + "[0m N7", "Getting " + Esc + "]0;x\aStarted",
                           "Sep" + Esc + "[6n 1988", "3" + Esc + "[4i\x7f", {"Modems " + Esc + "[1m explained."}));
  const std::string script = "\r\nb\r\nm\r\ns\r\nt\r\nstarted\r\nm\r\nq\r\n";
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS", dir + "/"}, script, "", 10);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(ForbiddenControlBytes(run.Output), "");
  // The issue line shows the date and the page as far as their fields hold.
  for (const std::string shown : {"Zuvnews INDEX ^[[2J\r\n", "Author: Hart^[[5iley, Joan\r\n",
                                  "VII^[[0m N7, Sep^[[6n 19, p.3^[[4\r\n", " Title: *Getting ^[]0;x\aStarted*\r\n"})
    EXPECT_NE(run.Output.find(shown), std::string::npos) << shown << "\n" << run.Output;
}
