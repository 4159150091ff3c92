// The console mode a run ends in, from its options, its parameters and the
// stored settings: the door's start, the console mode decision and the
// command line together, as the start-up runs them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "app/Door.h"
#include "app/StartOptions.h"
#include "console/ConsoleMode.h"
#include "screens/CatalogFiles.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

namespace {

bool TerminalThere() { return true; }
bool NoTerminal() { return false; }

// The console modes as the rest of the program sees them.
enum class Kind { Direct, Bbs, Msdos, Plain };

Kind KindNow() {
  if (DirectScreen) return Kind::Direct;
  if (Settings.Bbs) return Kind::Bbs;
  if (!Settings.DirectScreenAllowed) return Kind::Msdos;
  return Kind::Plain;
}

// The start of a run up to its first screen, with the machine test given.
void Start(const std::vector<std::string>& words, bool (*machineTest)()) {
  std::vector<std::string> args = {"tarnlexd"};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const StartOptions options = ReadStartOptions(static_cast<int>(args.size()), argv.data());
  StartDoor(options);
  ProbeMachine(options.Console);
  ChooseConsoleMode(options.Console, machineTest);
  ApplyCommandLine(options.CommandLine);
}

}  // namespace

TEST(StartMode, ParametersAndSettingsDecideTheMode) {
  const std::string dir = MakeTempDir() + "/";
  // A catalogue named like the BBS parameter, and the drop files of a
  // caller of plain text and of an ANSI caller.
  WriteFile(dir + "BBS.DTA", "?A%1\r\n");
  WriteFile(dir + "plain.sys", "0\r\n0\r\n38400\r\nTest\r\n1\r\nA Caller\r\nCaller\r\n10\r\n30\r\n0\r\n1\r\n");
  WriteFile(dir + "ansi.sys", "0\r\n0\r\n38400\r\nTest\r\n1\r\nA Caller\r\nCaller\r\n10\r\n30\r\n1\r\n1\r\n");
  const std::string plainDoor = "--door32=" + dir + "plain.sys", ansiDoor = "--door32=" + dir + "ansi.sys";
  const std::string cwd = MakeTempDir();
  const struct {
    const char* label;
    std::vector<std::string> words;
    bool storedBbs, allowed, terminal;
    bool direct, bbs, pc, allowedAfter, print;
    Kind kind;
    const char* catalog;
    bool inCatalogueDir = false;  // the run starts in the directory of BBS.DTA
  } cases[] = {
      {"shipped, terminal", {}, false, true, true, true, false, true, true, true, Kind::Direct, ""},
      {"shipped, no terminal", {}, false, true, false, false, false, true, true, true, Kind::Plain, ""},
      {"direct screen not allowed", {}, false, false, true, false, false, true, false, true, Kind::Msdos, ""},
      {"msdos", {"msdos"}, false, true, true, false, false, false, false, true, Kind::Msdos, ""},
      {"MSDOS", {"MSDOS", "60"}, false, true, true, false, false, false, false, true, Kind::Msdos, ""},
      {"Msdos is no parameter at all", {"Msdos"}, false, true, true, true, false, true, true, true, Kind::Direct, ""},
      {"stored BBS", {}, true, true, true, false, true, true, false, true, Kind::Bbs, ""},
      {"BBS", {"BBS"}, false, true, true, false, true, false, false, false, Kind::Bbs, ""},
      {"bbs", {"bbs"}, false, true, false, false, true, false, false, false, Kind::Bbs, ""},
      // The command line's BBS in a letter case that is no console parameter.
      {"Bbs, terminal", {"Bbs"}, false, true, true, false, true, true, true, false, Kind::Bbs, ""},
      {"Bbs, no terminal", {"Bbs"}, false, true, false, false, true, true, true, false, Kind::Bbs, ""},
      {"Bbs, direct screen not allowed", {"Bbs"}, false, false, true, false, true, true, false, false, Kind::Bbs, ""},
      {"msdos and Bbs", {"msdos", "Bbs"}, false, true, true, false, true, false, false, false, Kind::Bbs, ""},
      {"bBs.dta", {"bBs.dta"}, false, true, true, false, true, true, true, false, Kind::Bbs, ""},
      // A seventh parameter reaches the console but not the command line.
      {"seventh BBS", {"a", "b", "c", "d", "e", "f", "BBS"}, false, true, true, false, true, false, false, true, Kind::Bbs, ""},
      {"seventh Bbs", {"a", "b", "c", "d", "e", "f", "Bbs"}, false, true, true, true, false, true, true, true, Kind::Direct, ""},
      // A catalogue named BBS is a catalogue to the command line, whatever
      // the console makes of its name.
      {"catalogue dir/Bbs", {dir + "Bbs"}, false, true, true, true, false, true, true, true, Kind::Direct, "BBS.DTA"},
      {"catalogue bbs", {"bbs"}, false, true, true, false, true, false, false, true, Kind::Bbs, "BBS.DTA", true},
      {"catalogue Bbs", {"Bbs"}, false, true, true, true, false, true, true, true, Kind::Direct, "BBS.DTA", true},
      // A door: its caller of plain text gets BBS mode, its ANSI caller the
      // direct screen, unless a parameter asks for the line modes.
      {"plain door", {plainDoor}, false, true, true, false, true, true, false, false, Kind::Bbs, ""},
      {"ANSI door", {ansiDoor}, true, false, true, true, false, true, true, false, Kind::Direct, ""},
      {"ANSI door, BBS", {ansiDoor, "BBS"}, false, true, true, false, true, false, false, false, Kind::Bbs, ""},
      {"ANSI door, Bbs", {ansiDoor, "Bbs"}, false, true, true, false, true, true, true, false, Kind::Bbs, ""},
      {"ANSI door, msdos", {ansiDoor, "msdos"}, false, true, true, false, false, false, false, false, Kind::Msdos, ""},
  };
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  for (const auto& c : cases) {
    ASSERT_EQ(chdir(c.inCatalogueDir ? dir.c_str() : cwd.c_str()), 0);
    ResetProgramState();
    Settings.Bbs = c.storedBbs;
    Settings.DirectScreenAllowed = c.allowed;
    Start(c.words, c.terminal ? TerminalThere : NoTerminal);
    EXPECT_EQ(DirectScreen, c.direct) << c.label;
    EXPECT_EQ(Settings.Bbs, c.bbs) << c.label;
    EXPECT_EQ(PcMachine, c.pc) << c.label;
    EXPECT_EQ(Settings.DirectScreenAllowed, c.allowedAfter) << c.label;
    EXPECT_EQ(Settings.Print, c.print) << c.label;
    EXPECT_EQ(KindNow(), c.kind) << c.label;
    EXPECT_EQ(CatalogName.Str(), c.catalog) << c.label;
  }
  ASSERT_EQ(chdir(here), 0);
  ResetProgramState();
}

// The command line's BBS in a letter case that is no console parameter, on
// a terminal that could have had the direct screen: BBS mode on the same
// terminal, keys read as lines, the separator lines drawn, since no console
// parameter was given.
TEST(StartMode, CommandLineBbsOnATerminalGivesLinesThere) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " ZUVLIB01 Bbs 2>/dev/null; echo END=$?; sleep 60"));
  ASSERT_TRUE(t.WaitForText("Press Enter to continue.")) << t.Screen();
  EXPECT_EQ(t.Screen().rfind("\n*****", 0), 0u) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}"), "0\n");
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitForText("<Q>uit")) << t.Screen();
  EXPECT_NE(t.Screen().find(std::string(78, '_')), std::string::npos) << t.Screen();
  // A key is a line: Q alone does nothing until its Enter, and BBS mode
  // quits at once.
  t.Keys("q");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(t.Screen().find("END="), std::string::npos) << t.Screen();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitForText("END=0")) << t.Screen();
}
