// tarnlexd as a door for an ANSI caller (DOOR32.SYS emulation 1): a whole
// run over a socket pair, its output fed to a terminal emulator (pyte,
// through support/AnsiScreen.py), shows the screens the local terminal
// shows for the same keys (tarnlexd in tmux), cell for cell: glyphs,
// colours and the cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "SettingsRegion.h"
#include "platform/AnsiScreen.h"
#include "platform/Cp437.h"
#include "platform/StdIo.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

namespace {

using Clock = std::chrono::steady_clock;

// The Python that has the Debian package python3-pyte.
std::string Python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

bool HavePyte() { return std::system((Python() + " -c 'import pyte' 2>/dev/null").c_str()) == 0; }

std::string ScreenScript() { return std::string(TARNLEX_DATA_DIR) + "/../tests/support/AnsiScreen.py"; }

// What the emulator shows of bytes: 25 rows of glyphs, 25 of attributes,
// the cursor.
std::string Emulated(const std::string& bytes, const std::string& flags) {
  const std::string file = MakeTempDir() + "/bytes";
  WriteFile(file, bytes);
  return Output(Python() + " " + Quote(ScreenScript()) + " " + flags + " " + Quote(file));
}

// The local terminal's screen: tmux's capture with its colours, through the
// same emulator, and tmux's own cursor.
std::string LocalScreen(const Tmux& t) {
  // -N keeps the blanks at the rows' ends, with their colours.
  std::string shown = Emulated(Output(t.Tm("capture-pane -p -e -N")), "--lines");
  shown.erase(shown.rfind("cursor"));
  const std::string flag = t.Format("#{cursor_flag}");
  if (flag.rfind("0", 0) == 0) {
    return shown + "cursor hidden\n";
  }
  const int x = std::atoi(t.Format("#{cursor_x}").c_str()), y = std::atoi(t.Format("#{cursor_y}").c_str());
  return shown + "cursor " + std::to_string(x + 1) + "," + std::to_string(y + 1) + "\n";
}

// The caller's end of a socket pair whose other end tarnlexd reads and
// writes as a type 2 connection.
struct AnsiCaller {
  int Fd = -1;
  pid_t Door = -1;
  std::string Got;     // every byte the door has sent
  std::string Flags;   // how the emulator decodes them

  AnsiCaller(const std::string& dir, const std::vector<std::string>& options, const std::string& flags)
      : Flags(flags) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return;
    fcntl(pair[0], F_SETFD, FD_CLOEXEC);
    Fd = pair[0];
    WriteFile(dir + "/door32.sys", "2\r\n" + std::to_string(pair[1]) +
                                       "\r\n38400\r\nMystic BBS 1.12\r\n17\r\nAnn Example\r\nWanderer\r\n30\r\n60\r\n1\r\n4\r\n");
    std::vector<std::string> args = {"--door32=" + dir + "/door32.sys"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("zuvlib01");
    RunOptions o;
    o.Dir = dir;
    // The board's own terminal is none the door could draw on: the
    // caller's screen owes nothing to it.
    o.Environment = {"TERM=dumb"};
    Door = StartInBackground(TarnlexdPath(), args, o);
    close(pair[1]);
  }
  ~AnsiCaller() {
    if (Fd >= 0) close(Fd);
    if (Door > 0) kill(-Door, SIGKILL), waitpid(Door, nullptr, 0);
  }
  void HangUp() {
    close(Fd);
    Fd = -1;
  }
  void Send(const std::string& keys) const {
    ssize_t ignored = write(Fd, keys.data(), keys.size());
    (void)ignored;
  }
  // Reads until the door has sent nothing for a while.
  void Settle() {
    for (;;) {
      pollfd p{Fd, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) return;
      char buf[65536];
      const ssize_t n = read(Fd, buf, sizeof buf);
      if (n <= 0) return;
      Got.append(buf, static_cast<std::size_t>(n));
    }
  }
  // The door's exit code once it has ended by itself (-1: it did not
  // within ten seconds, and is killed).
  int Exit() {
    int status = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(10); waitpid(Door, &status, WNOHANG) == 0;) {
      if (Clock::now() >= end) return -1;
      poll(nullptr, 0, 20);
    }
    Door = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // The emulated screen once it shows text (about ten seconds at most).
  std::string ScreenWith(const std::string& text) {
    std::string shown;
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
      Settle();
      shown = Emulated(Got, Flags);
      if (shown.find(text) != std::string::npos) return shown;
    }
    return shown;
  }
};

// A copy of the built tarnlexd with printing not allowed, as a door has it,
// so that the local screens offer no print menu either.
std::string CopyWithoutPrinting(const std::string& dir) {
  std::string program = ReadFile(TarnlexdPath());
  program[SettingsBlockOffset + SettingsLayout::Print] = 0;
  const std::string path = dir + "/tarnlexd";
  WriteFile(path, program);
  chmod(path.c_str(), 0755);
  return path;
}

// The steps of the session: what is typed (the caller's bytes and tmux's
// key names) and what the screen then shows.
struct Step {
  const char* Name;
  const char* CallerKeys;
  const char* TmuxKeys;
  const char* Shows;
  bool Compared;
};
const Step Steps[] = {
    {"intro", "", "", "presents...", true},
    {"about box", "x", "x", "Press any key", false},
    {"main menu with a record", "n", "n", "About Tarnlex Browse", true},
    {"browse after Down", "\x1b[B", "Down", "Main menu", true},
    {"search menu", "s", "s", "Search for", true},
    {"back at the main menu", "\x1b", "Escape", "About Tarnlex Browse", false},
    {"help", "\x1bOP", "F1", "Press any key =", true},
};

// A screen as a code page 437 caller sees it: the control codes' glyphs,
// which a terminal would take as commands, as their ASCII stand-ins.
std::string WithStandIns(std::string screen) {
  for (int c = 0; c < 128; ++c) {
    if (c >= 0x20 && c != 0x7F) continue;
    const std::string glyph = Utf8Of(Cp437Glyph[c]);
    if (glyph.size() < 2) continue;
    for (std::size_t at; (at = screen.find(glyph)) != std::string::npos;)
      screen.replace(at, glyph.size(), 1, AsciiFallback(static_cast<unsigned char>(c)));
  }
  return screen;
}

}  // namespace

// Two callers at once, one in code page 437 and one in UTF-8, and the local
// terminal, given the same keys.
TEST(AnsiDoor, ScreensMatchTheLocalTerminal) {
  if (!HaveTmux() || !HavePyte()) GTEST_SKIP() << "needs tmux and python3-pyte (scripts/deps.sh test installs them)";
  const std::string local = CopyWithoutPrinting(MakeTempDir());
  const std::string localDir = MakeTempDir(), cp437Dir = MakeTempDir(), utf8Dir = MakeTempDir();
  // With its word index, so that the local terminal has no offer to build
  // one, which a caller never gets.
  for (const std::string& dir : {localDir, cp437Dir, utf8Dir}) {
    WriteFile(dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    ASSERT_EQ(RunProgram(TarnlexdPath(), {"--build-index", "ZUVLIB01"}, "", dir).ExitCode, 0);
  }
  Tmux t;
  ASSERT_TRUE(t.Start("cd " + Quote(localDir) + " && TERM=xterm-256color " + Quote(local) + " zuvlib01"));
  AnsiCaller cp437(cp437Dir, {}, ""), utf8(utf8Dir, {"--utf8"}, "--utf8");
  ASSERT_GT(cp437.Door, 0);
  ASSERT_GT(utf8.Door, 0);
  for (const Step& s : Steps) {
    SCOPED_TRACE(s.Name);
    cp437.Send(s.CallerKeys);
    utf8.Send(s.CallerKeys);
    if (*s.TmuxKeys) t.Keys(s.TmuxKeys);
    ASSERT_TRUE(t.WaitForText(s.Shows)) << t.Screen();
    const std::string shownCp437 = cp437.ScreenWith(s.Shows), shownUtf8 = utf8.ScreenWith(s.Shows);
    ASSERT_NE(shownCp437.find(s.Shows), std::string::npos) << shownCp437;
    ASSERT_NE(shownUtf8.find(s.Shows), std::string::npos) << shownUtf8;
    if (!s.Compared) continue;
    const std::string screen = LocalScreen(t);
    EXPECT_EQ(shownUtf8, screen);
    EXPECT_EQ(shownCp437, WithStandIns(screen));
  }
  // Q and E leave; the caller's terminal is given back as a board expects it.
  for (AnsiCaller* caller : {&cp437, &utf8}) {
    caller->Send("x");
    caller->ScreenWith("About Tarnlex Browse");
    caller->Send("q");
    caller->ScreenWith("xit Tarnlex");
    caller->Send("e");
    caller->Settle();
    EXPECT_NE(caller->Got.rfind(std::string(AnsiScreenRelease) + "\r\n"), std::string::npos);
  }
}

namespace {

const std::string Iac = "\xff", Will = "\xfb", Do = "\xfd", Dont = "\xfe", Sb = "\xfa", Se = "\xf0",
                  Nop = "\xf1", OptEcho = "\x01", OptSga = "\x03", OptNaws = "\x1f";

// The telnet commands in what the door sent, each as its bytes, in order;
// IAC IAC, a data 255, is none.
std::vector<std::string> TelnetCommands(const std::string& raw) {
  std::vector<std::string> commands;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\xff') continue;
    if (i + 1 < raw.size() && raw[i + 1] == '\xff') {
      ++i;
      continue;
    }
    commands.push_back(raw.substr(i, 3));
    i += 2;
  }
  return commands;
}

// A catalogue whose title and description hold the byte 255, a glyph of
// code page 437 (a non-breaking blank).
std::string CatalogueWith255() {
  return "Title:   Caf\xff Catalogue\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n"
         "?DISK DOC%001\r\n^Disk\xff#$ \r\n@Words\xff and more.\r\n";
}

// Row n (from 1) of an emulated screen's glyphs.
std::string Row(const std::string& screen, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n && at != std::string::npos; ++i) at = screen.find('\n', at) + 1;
  return at == std::string::npos ? "" : screen.substr(at, screen.find('\n', at) - at);
}

// The log's line without its time stamp.
std::string LogTail(const std::string& log) {
  const std::size_t at = log.find(" node=");
  return at == std::string::npos ? log : log.substr(at + 1);
}

}  // namespace

// The screen on a telnet connection: the door asks for character mode and
// answers the client's offers, telnet commands among the caller's keys
// (inside a key string too) are taken out, and a glyph 255 goes out as
// IAC IAC. The caller's Alt-I builds no index, and Ctrl-C ends nothing.
TEST(AnsiDoor, ScreenSpeaksTelnet) {
  if (!HavePyte()) GTEST_SKIP() << "needs python3-pyte (scripts/deps.sh test installs it)";
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB01.DTA", CatalogueWith255());
  AnsiCaller caller(dir, {}, "");
  ASSERT_GT(caller.Door, 0);
  ASSERT_NE(caller.ScreenWith("presents...").find("presents..."), std::string::npos);
  EXPECT_EQ(caller.Got.substr(0, 6), Iac + Will + OptEcho + Iac + Will + OptSga);
  // A client as SyncTERM and telnet are: it agrees, offers its window size
  // and sends it, then a key.
  caller.Send(Iac + Do + OptEcho + Iac + Do + OptSga + Iac + Will + OptNaws + Iac + Sb + OptNaws +
              std::string("\0\x50\0\x19", 4) + Iac + Se + "x");
  ASSERT_NE(caller.ScreenWith("Press any key").find("Press any key"), std::string::npos);
  caller.Send("x");
  // A caller is offered no index build: the main menu follows the about
  // box with no key asked for between them.
  const std::string menu = caller.ScreenWith("About Tarnlex Browse");
  ASSERT_NE(menu.find("About Tarnlex Browse"), std::string::npos) << menu;
  EXPECT_EQ(caller.Got.find("Alt-I"), std::string::npos);
  // Alt-I at the main menu, by its key string and as its code, builds no
  // index for a caller.
  for (const std::string altI : {"\x1bi", "\xea"}) {
    caller.Send(altI);
    caller.Settle();
  }
  EXPECT_EQ(caller.Got.find("Indexing"), std::string::npos);
  // A window size sent on a resize before the key, and a NOP inside the
  // Down arrow's string: the menu's next record, then browse.
  caller.Send(Iac + Sb + OptNaws + std::string("\0\x50\xff\xff\0\x19", 6) + Iac + Se + "n");
  caller.Settle();
  // A caller's Ctrl-C is a key like any other (here none, which the menu
  // answers by dropping the keys typed after it), not Ctrl-Break.
  caller.Send("\x03");
  caller.Settle();
  caller.Send("\x1b[" + Iac + Nop + "B");
  const std::string browse = caller.ScreenWith("Main menu");
  ASSERT_NE(browse.find("Main menu"), std::string::npos) << browse;
  EXPECT_NE(browse.find("Words\u00a0 and more."), std::string::npos) << browse;
  EXPECT_NE(caller.Got.find("Caf\xff\xff Catalogue"), std::string::npos);
  // The door's only commands: its opening and the refusal of the window size.
  for (const char* extension : {".IXP", ".NDX", ".ixp", ".ndx"})
    EXPECT_NE(access((dir + "/ZUVLIB01" + extension).c_str(), F_OK), 0) << extension;
  EXPECT_EQ(TelnetCommands(caller.Got),
            (std::vector<std::string>{Iac + Will + OptEcho, Iac + Will + OptSga, Iac + Dont + OptNaws}));
}

// The session limits on the screen: the warning stands on the bottom row
// and goes when a key comes; the end is shown there, the caller's terminal
// is given back, and the sysop's log says why the session ended. A caller
// who hangs up ends the session too.
TEST(AnsiDoor, LimitsAndHangUpOnTheScreen) {
  if (!HavePyte()) GTEST_SKIP() << "needs python3-pyte (scripts/deps.sh test installs it)";
  // Minutes of 1.5 s: a warning one minute before the end. The idle
  // caller and the one who hangs up go to the main menu first; the time
  // runs out at the about box, where the program waits for a key from the
  // start on (the limits act while it waits for the caller).
  const struct {
    const char* name;
    const char* option;
    bool toMenu;
    const char* warning;
    const char* end;  // nullptr: the caller hangs up
    const char* ended;
  } cases[] = {
      {"idle", "--idle=2", true, IdleWarningLine, IdleEndLine, "idle"},
      {"time", "--time-left=2", false, TimeWarningLine, TimeUpLine, "time-up"},
      {"hang-up", "--idle=0", true, nullptr, nullptr, "hang-up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    AnsiCaller caller(dir, {c.option, "--test-minute-ms=1500", "--log=" + dir + "/log"}, "");
    ASSERT_GT(caller.Door, 0);
    for (const Step& s : Steps) {
      if (std::string(s.Name) == (c.toMenu ? "browse after Down" : "main menu with a record")) break;
      caller.Send(s.CallerKeys);
      ASSERT_NE(caller.ScreenWith(s.Shows).find(s.Shows), std::string::npos) << s.Name;
    }
    if (!c.end) {
      caller.HangUp();
      EXPECT_EQ(caller.Exit(), 0);
    } else {
      const std::string warned = caller.ScreenWith(c.warning);
      EXPECT_EQ(Row(warned, 25), (c.warning + std::string(80, ' ')).substr(0, 80)) << warned;
      if (c.toMenu) {
        // A key puts the screen back, and the wait starts again.
        caller.Send("\x1b[B");
        const std::string browse = caller.ScreenWith("Main menu");
        ASSERT_NE(browse.find("Main menu"), std::string::npos) << browse;
        EXPECT_EQ(browse.find(c.warning), std::string::npos) << browse;
      }
      const std::string ended = caller.ScreenWith(c.end);
      EXPECT_NE(ended.find(c.end), std::string::npos) << ended;
      EXPECT_EQ(caller.Exit(), 0);
      caller.Settle();
      const std::string release = std::string(AnsiScreenRelease) + "\r\n";
      ASSERT_GE(caller.Got.size(), release.size());
      EXPECT_EQ(caller.Got.substr(caller.Got.size() - release.size()), release);
    }
    EXPECT_EQ(LogTail(ReadFile(dir + "/log")),
              std::string("node=4 alias=\"Wanderer\" ended=") + c.ended + " searches=0\n");
  }
}
