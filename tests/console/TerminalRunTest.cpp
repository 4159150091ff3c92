// Runs on a real terminal: the program in a fresh tmux server of 80x25
// with a UTF-8 locale, its screen read back with capture-pane, keys sent
// with send-keys. Skipped where tmux is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "console/ConsoleMode.h"
#include "console/KeyCodes.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

namespace {

// The program the pane's shell runs in the foreground.
int ForegroundChild(const std::string& shellPid) {
  std::ifstream children("/proc/" + shellPid + "/task/" + shellPid + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

// The command codes as the harness writes them.
std::string Codes(std::initializer_list<unsigned char> codes) {
  std::string s;
  for (unsigned char c : codes) s += " " + std::to_string(c);
  return s;
}

// The key harness (tests/harness/KeyHarness.cpp) in the given mode,
// "direct" or "console", with the environment's settings given.
std::string HarnessCommand(const std::string& mode, const std::string& env = "") {
  return "env " + env + " " + Quote(TARNLEX_KEY_HARNESS) + " " + mode + " 2>/dev/null; echo END=$?; sleep 60";
}

}  // namespace

TEST(TerminalRun, WindowsInColourAndKeysAsCommandCodes) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.Start(HarnessCommand("direct")));
  ASSERT_TRUE(t.WaitForText("Keys direct:")) << t.Screen();
  const std::string screen = t.Screen();
  std::istringstream rows(screen);
  std::string row;
  std::vector<std::string> lines;
  while (std::getline(rows, row)) lines.push_back(row);
  ASSERT_GE(lines.size(), 22u) << screen;
  // The about box's double frame from column 12 of row 3, and its shadow-free
  // inside; the header's shadow at its right and bottom edges.
  EXPECT_EQ(lines[2].substr(0, 11), "           ");
  EXPECT_NE(lines[2].find("\u2554\u2550\u2550"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("\u2557"), std::string::npos) << lines[2];
  EXPECT_NE(lines[22].find("\u255A\u2550"), std::string::npos) << lines[22];
  EXPECT_NE(lines[1].find("\u2584"), std::string::npos) << lines[1];
  EXPECT_NE(lines[5].find("\u2580\u2580\u2580"), std::string::npos) << lines[5];
  // Bright white on green inside the about box, black on light grey in the
  // header.
  const std::string coloured = t.Screen(true);
  EXPECT_NE(coloured.find("42m"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("47m"), std::string::npos) << coloured;

  // Up, Down, PgUp, Home, End, F1, F8, Alt-I, ^S, Tab, a lone Esc, a letter.
  t.Keys("Up Down PPage Home End F1 F8 M-i C-s Tab");
  ASSERT_TRUE(t.WaitForText(
      "Keys direct:" + Codes({KeyPrevious, KeyNext, KeyPrevious, KeyFirst, KeyLast, KeyHelp, KeyTagReview, KeyAltI,
                                KeyPrevious, KeyNext})))
      << t.Screen();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitForText(" 12 27")) << t.Screen();
  t.Keys("x");
  ASSERT_TRUE(t.WaitForText(" 27 120")) << t.Screen();
  // A key the PC does not have gives nothing, not the bytes of its string.
  t.Keys("C-Up x");
  ASSERT_TRUE(t.WaitForText(" 27 120 120")) << t.Screen();

  // Too small a terminal shows a notice until it is large enough again,
  // wrapped at a blank to the window's width.
  std::system(t.Tm("resize-window -x 40 -y 20").c_str());
  ASSERT_TRUE(t.WaitForText("Tarnlex needs a screen of 80 columns and\n25 rows: please enlarge it.\n")) << t.Screen();
  std::system(t.Tm("resize-window -x 80 -y 25").c_str());
  ASSERT_TRUE(t.WaitForText("Keys direct:" + Codes({KeyPrevious, KeyNext, KeyPrevious, KeyFirst}))) << t.Screen();
  t.Keys("q");
  ASSERT_TRUE(t.WaitForText("END=0")) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}#{cursor_flag}"), "01\n");
}

// Terminals send the editing and function keys in more than one form
// (xterm under tmux sends Home and End as Esc [ 1 ~ and Esc [ 4 ~, which its
// description does not name): every key the program knows arrives, on the
// direct screen and in the console modes alike (the cursor keys with Shift
// as themselves, as on the PC), and a terminal without cursor addressing
// gets the console modes.
TEST(TerminalRun, KeysOnCommonTerminals) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const struct { const char* term; const char* mode; const char* got; } cases[] = {
      {"xterm-256color", "direct", "direct"}, {"tmux-256color", "direct", "direct"},
      {"screen", "direct", "direct"},         {"xterm-256color", "console", "console"},
      {"tmux-256color", "console", "console"}, {"dumb", "direct", "console"},
      {"linux", "direct", "direct"},          {"vt100", "direct", "direct"},
      {"rxvt", "direct", "direct"},
  };
  const std::string keys = "Up Down Left Right PPage NPage Home End IC DC F1 F8 F9 F10 M-i C-s Tab S-Up S-Home S-End";
  const std::string codes =
      Codes({KeyPrevious, KeyNext, KeyPrevious, KeyNext, KeyPrevious, KeyNext, KeyFirst, KeyLast, 0, 0, KeyHelp,
             KeyTagReview, KeyTag, KeyUntag, KeyAltI, KeyPrevious, KeyNext, KeyPrevious, KeyFirst, KeyLast});
  for (const auto& c : cases) {
    const std::string label = std::string(c.term) + " " + c.mode;
    Tmux t;
    // tmux sets TERM for the pane; the program's TERM is set inside it.
    ASSERT_TRUE(t.Start(HarnessCommand(c.mode, std::string("TERM=") + c.term)))
        << label;
    const std::string heading = std::string("Keys ") + c.got + ":";
    ASSERT_TRUE(t.WaitForText(heading)) << label << t.Screen();
    t.Keys(keys);
    EXPECT_TRUE(t.WaitForText(heading + codes)) << label << t.Screen();
    // A lone Esc, then a letter: not read as Alt and the letter.
    t.Keys("Escape");
    EXPECT_TRUE(t.WaitForText(codes + Codes({KeyEsc}))) << label << t.Screen();
    t.Keys("x");
    EXPECT_TRUE(t.WaitForText(codes + Codes({KeyEsc, 'x'}))) << label << t.Screen();
    t.Keys("q");
    EXPECT_TRUE(t.WaitForText("END=0")) << label << t.Screen();
  }
}

TEST(TerminalRun, PlainConsoleWhereTheScreenCannotBeDriven) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  // A terminal that is too small is told so, in one line, first.
  const struct { const char* label; const char* env; const char* redirect; int columns, rows; bool told; } cases[] = {
      {"unknown TERM", "TERM=no-such-terminal", "", 80, 25, false},
      {"a terminal without cursor addressing", "TERM=dumb", "", 80, 25, false},
      {"terminal below 80x25", "", "", 79, 25, true},
      {"the 80x24 of most terminal emulators", "", "", 80, 24, true},
      {"standard output redirected", "", " > out", 80, 25, false},
  };
  for (const auto& c : cases) {
    Tmux t;
    WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    ASSERT_TRUE(t.Start(std::string("env ") + c.env + " " + Quote(TarnlexdPath()) + " ZUVLIB01 2>/dev/null" +
                            c.redirect + "; echo END=$?; sleep 60",
                        c.columns, c.rows))
        << c.label;
    const auto shown = [&](const std::string& text) {
      return t.Screen().find(text) != std::string::npos || ReadFile(t.Dir + "/out").find(text) != std::string::npos;
    };
    ASSERT_TRUE(t.WaitFor([&] { return shown("Press Enter to continue."); })) << c.label << t.Screen();
    EXPECT_EQ(t.Screen().rfind(std::string(SmallTerminalNotice) + "\n\n*****", 0) == 0, c.told)
        << c.label << t.Screen();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor([&] { return shown("continue without index"); })) << c.label << t.Screen();
    t.Keys("n");
    const std::string heading = "<Q>uit";
    ASSERT_TRUE(t.WaitFor([&] {
      return t.Screen().find(heading) != std::string::npos || ReadFile(t.Dir + "/out").find(heading) != std::string::npos;
    })) << c.label << t.Screen();
    EXPECT_EQ(t.Format("#{alternate_on}"), "0\n") << c.label;
    // Keys are read one at a time from the terminal, without Enter.
    ASSERT_TRUE(t.KeysUntil("q", "END=0")) << c.label << t.Screen();
  }
}

TEST(TerminalRun, LastMessageIsReadableAfterTheRestore) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  WriteFile(t.Dir + "/ZUVBAD.DTA", "");
  ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " ZUVBAD 2>/dev/null; echo END=$?; sleep 60"));
  ASSERT_TRUE(t.PastIntro()) << t.Screen();
  ASSERT_TRUE(t.WaitForText("END=0")) << t.Screen();
  EXPECT_NE(t.Screen().find("Tarnlex Halted."), std::string::npos) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}#{cursor_flag}"), "01\n");
}

TEST(TerminalRun, SignalsPutTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const struct { int sig; const char* name; } cases[] = {{SIGTERM, "TERM"}, {SIGHUP, "HUP"}, {SIGINT, "INT"}};
  for (const auto& c : cases) {
    Tmux t;
    const std::string copy = t.Dir + "/ZUVLIB01.DTA";
    WriteFile(copy, ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    ASSERT_TRUE(t.Start("stty -g > before; " + Quote(TarnlexdPath()) +
                        " ZUVLIB01 2>/dev/null; echo $? > status; stty -g > after; echo DONE; sleep 60"));
    // The program has the screen: the terminal's alternate screen is on.
    ASSERT_TRUE(t.WaitFor([&] { return t.Format("#{alternate_on}") == "1\n"; })) << c.name << t.Screen();
    const int pid = ForegroundChild(t.Format("#{pane_pid}").substr(0, t.Format("#{pane_pid}").size() - 1));
    ASSERT_GT(pid, 0) << c.name;
    kill(pid, c.sig);
    ASSERT_TRUE(t.WaitForText("DONE")) << c.name << t.Screen();
    EXPECT_EQ(ReadFile(t.Dir + "/status"), std::to_string(128 + c.sig) + "\n") << c.name;
    EXPECT_EQ(ReadFile(t.Dir + "/after"), ReadFile(t.Dir + "/before")) << c.name;
    EXPECT_EQ(t.Format("#{alternate_on}#{cursor_flag}"), "01\n") << c.name;
  }
}
