// SIGTERM, SIGHUP and SIGINT on a real terminal at the main menu, during a
// scan, during an index build and while a job is handed to lp: the exit code
// is 128 + the signal, the terminal is as it was before, no index is left
// that loads, and a print job is either taken whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "print/StandInLp.h"
#include "support/LargeCatalogue.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

namespace fs = std::filesystem;

namespace {

const struct {
  int Sig;
  const char* Name;
} Signals[] = {{SIGTERM, "TERM"}, {SIGHUP, "HUP"}, {SIGINT, "INT"}};

// Starts tarnlexd with args in the window, the terminal's settings saved
// before and after, its exit status and its process id in files of t.Dir.
bool Start(const Tmux& t, const std::string& args, const std::string& pathFirst = "", int rows = 25) {
  const std::string path = pathFirst.empty() ? "" : "PATH=" + Quote(pathFirst) + ":\"$PATH\" ";
  return t.Start("stty -g > before; " + path + "sh -c 'echo $$ > pid; exec \"$0\" \"$@\" 2>/dev/null' " +
                     Quote(TarnlexdPath()) + " " + args + "; echo $? > status; stty -g > after; echo DONE; sleep 60",
                 80, rows);
}

int ProgramPid(const Tmux& t) { return std::atoi(ReadFile(t.Dir + "/pid").c_str()); }

// True once the process has ended (a zombie nobody reaps counts).
bool Gone(int pid) { return kill(pid, 0) != 0 || ProcessState(pid) == 'Z'; }

// Stops the program where it is, so that the screen shows where the signal
// finds it; true once it has stopped.
bool Freeze(int pid) {
  kill(pid, SIGSTOP);
  for (int i = 0; i < 400; ++i) {
    if (ProcessState(pid) == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Sends the signal (to a frozen program, then lets it go on) and checks the
// end: the exit status and the terminal put back as it was.
void ExpectEndedAndRestored(const Tmux& t, int sig) {
  ASSERT_TRUE(t.WaitForText("DONE")) << t.Screen();
  EXPECT_EQ(ReadFile(t.Dir + "/status"), std::to_string(128 + sig) + "\n");
  EXPECT_EQ(ReadFile(t.Dir + "/after"), ReadFile(t.Dir + "/before"));
  EXPECT_EQ(t.Format("#{alternate_on}#{cursor_flag}"), "01\n");
}

void SignalAndExpectRestored(const Tmux& t, int pid, int sig, bool frozen) {
  kill(pid, sig);
  if (frozen) kill(pid, SIGCONT);
  ExpectEndedAndRestored(t, sig);
}

// Polls the screen more often than Tmux::WaitFor, for states that last
// only a fraction of a second; about ten seconds at most.
bool WaitBriefly(const std::function<bool()>& test) {
  for (int i = 0; i < 1000; ++i) {
    if (test()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// True while the program still holds the pipe on which lp reads its job.
bool HoldsPipeOf(int programPid, int lpPid) {
  std::error_code ec;
  const fs::path lpInput = fs::read_symlink("/proc/" + std::to_string(lpPid) + "/fd/0", ec);
  if (ec || lpInput.string().rfind("pipe:", 0) != 0) return false;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(programPid) + "/fd", ec))
    if (fs::read_symlink(fd.path(), ec) == lpInput) return true;
  return false;
}

// The files of a directory other than the run's own bookkeeping.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "before" && name != "after" && name != "status" && name != "pid") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The directory of a generated catalogue made once for the whole run.
const std::string& CatalogueDir(const char* name, const std::function<std::string()>& make) {
  static std::map<std::string, std::string> dirs;
  auto& dir = dirs[name];
  if (dir.empty()) {
    dir = MakeTempDir();
    WriteFile(dir + "/" + name, make());
  }
  return dir;
}

}  // namespace

TEST(TerminalSignal, AtTheMainMenu) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  for (const auto& s : Signals) {
    SCOPED_TRACE(s.Name);
    Tmux t;
    WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    ASSERT_TRUE(Start(t, "ZUVLIB01"));
    ASSERT_TRUE(t.PastIntro()) << t.Screen();
    ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
    ASSERT_TRUE(t.WaitForText("About Tarnlex")) << t.Screen();
    SignalAndExpectRestored(t, ProgramPid(t), s.Sig, false);
  }
}

TEST(TerminalSignal, CtrlCTypedIsCtrlBreak) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  // Ctrl-C typed on the terminal ends the program as SIGINT does: at the
  // main menu and in a line being typed on the full screen, and on the
  // plain lines an 80x24 terminal gets, where keys are read one at a time.
  const struct {
    const char* Label;
    int Rows;
    const char* Menu;
    bool TypeALine;  // a keyword search's words, not yet ended
  } cases[] = {
      {"the main menu", 25, "About Tarnlex", false},
      {"a line being typed", 25, "About Tarnlex", true},
      {"the plain lines of 80x24", 24, "<Q>uit", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    Tmux t;
    WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    ASSERT_TRUE(Start(t, "ZUVLIB01", "", c.Rows));
    if (c.Rows == 25) {
      ASSERT_TRUE(t.PastIntro()) << t.Screen();
      ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
    } else {
      ASSERT_TRUE(t.KeysUntil("Enter", "continue without index")) << t.Screen();
      t.Keys("n");
    }
    ASSERT_TRUE(t.WaitForText(c.Menu)) << t.Screen();
    if (c.TypeALine) {
      ASSERT_TRUE(t.KeysUntil("s", "Keyword")) << t.Screen();
      ASSERT_TRUE(t.KeysUntil("k", "keywords")) << t.Screen();
      ASSERT_TRUE(t.KeysUntil("modem", "modem")) << t.Screen();
    }
    t.Keys("C-c");
    ExpectEndedAndRestored(t, SIGINT);
  }
}

TEST(TerminalSignal, DuringAScan) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  // Sixty thousand records and the word looked for only in the last: the
  // scan reads the whole file.
  const std::string dir = CatalogueDir("ZUVBIG60.DTA", [] { return GeneratedLibrary(60000, "quuxword"); });
  for (const auto& s : Signals) {
    SCOPED_TRACE(s.Name);
    Tmux t;
    ASSERT_TRUE(Start(t, Quote(dir + "/ZUVBIG60")));
    ASSERT_TRUE(t.PastIntro()) << t.Screen();
    ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
    ASSERT_TRUE(t.KeysUntil("s", "Keyword")) << t.Screen();
    ASSERT_TRUE(t.KeysUntil("k", "keywords")) << t.Screen();
    // By sound, the slower scan, so that the signal finds it running.
    t.Keys("?quuxword Enter");
    const int pid = ProgramPid(t);
    ASSERT_TRUE(WaitBriefly([&] { return t.Screen().find("Searching.") != std::string::npos; })) << t.Screen();
    ASSERT_TRUE(Freeze(pid));
    // Still scanning: the match is not on the screen.
    const std::string screen = t.Screen();
    EXPECT_NE(screen.find("Searching."), std::string::npos) << screen;
    EXPECT_EQ(screen.find("LAST.ARC"), std::string::npos) << screen;
    SignalAndExpectRestored(t, pid, s.Sig, true);
  }
}

TEST(TerminalSignal, DuringAnIndexBuild) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string bytes = SparseLibrary(14000);
  for (const auto& s : Signals) {
    SCOPED_TRACE(s.Name);
    Tmux t;
    const std::string dir = t.Dir + "/data";
    fs::create_directory(dir);
    WriteFile(dir + "/ZUVIDX14.DTA", bytes);
    ASSERT_TRUE(Start(t, "data/ZUVIDX14"));
    ASSERT_TRUE(t.PastIntro()) << t.Screen();
    ASSERT_TRUE(t.WaitForText("continue without index")) << t.Screen();
    ASSERT_TRUE(t.KeysUntil("M-i", "OK to proceed?")) << t.Screen();
    t.Keys("y");
    const int pid = ProgramPid(t);
    // Records counted on the progress panel, the .NDX not yet written.
    ASSERT_TRUE(WaitBriefly([&] {
      const std::string screen = t.Screen();
      return screen.find(" records") != std::string::npos && screen.find("100.0%") == std::string::npos;
    })) << t.Screen();
    ASSERT_TRUE(Freeze(pid));
    EXPECT_EQ(t.Screen().find("Writing index file"), std::string::npos) << t.Screen();
    SignalAndExpectRestored(t, pid, s.Sig, true);

    // Nothing but the catalogue: no index, and no temporary files either.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"ZUVIDX14.DTA"});
    const ProgramRun next = RunProgram(TarnlexdPath(), {"ZUVIDX14", "BBS"}, "\r\n", dir);
    EXPECT_NE(next.Output.find("No word index, so searches read the whole file."), std::string::npos) << next.Output;
  }
}

TEST(TerminalSignal, WhilePrinting) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  // A list too large for lp's pipe, which the signal finds half written,
  // and a record that lies whole in the pipe while the program waits for
  // lp: the first is never printed, the second printed whole.
  const std::string dir = CatalogueDir("ZUVPRN02.DTA", [] { return GeneratedLibrary(2000); });
  const struct {
    const char* Label;
    const char* Choice;  // of the print menu
    bool Whole;
  } jobs[] = {{"the whole list", "a", false}, {"one record", "i", true}};
  for (const auto& job : jobs) {
    // The job as lp takes it when nothing stops it, from a run on a pipe.
    std::string expected;
    {
      StandInLp lp(LpKind::Copies);
      const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVPRN02", "MSDOS"},
                                        std::string("\r\nn\x10") + job.Choice + "q", dir, 60);
      ASSERT_EQ(lp.Jobs().size(), 1u) << run.Output;
      expected = lp.Jobs()[0];
    }
    ASSERT_EQ(expected.size() > 200000, !job.Whole) << expected.size();
    for (const auto& s : Signals) {
      SCOPED_TRACE(std::string(job.Label) + " " + s.Name);
      // lp reads the list only long after the signal, should it live.
      StandInLp lp(LpKind::Slow, job.Whole ? 1 : 5);
      Tmux t;
      ASSERT_TRUE(Start(t, Quote(dir + "/ZUVPRN02"), lp.Dir));
      ASSERT_TRUE(t.PastIntro()) << t.Screen();
      ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
      ASSERT_TRUE(t.KeysUntil("C-p", "Item")) << t.Screen();
      t.Keys(job.Choice);
      ASSERT_TRUE(t.WaitFor([&] { return lp.SlowPid() > 0; })) << t.Screen();
      const int lpPid = lp.SlowPid(), pid = ProgramPid(t);
      if (job.Whole)  // the job is all in the pipe, which the program has closed
        ASSERT_TRUE(t.WaitFor([&] { return !HoldsPipeOf(pid, lpPid); }));
      else  // the program is still writing the job, lp not yet reading
        ASSERT_TRUE(HoldsPipeOf(pid, lpPid));
      SignalAndExpectRestored(t, pid, s.Sig, false);
      // Once lp has ended, by itself or killed, its jobs are all there are.
      ASSERT_TRUE(t.WaitFor([&] { return Gone(lpPid); }));
      if (job.Whole) {
        ASSERT_EQ(lp.Jobs().size(), 1u);
        EXPECT_TRUE(lp.Jobs()[0] == expected);
      } else {
        EXPECT_TRUE(lp.Jobs().empty()) << lp.Jobs()[0].size() << " of " << expected.size() << " bytes";
      }
    }
  }
}
