// The door's start: the DOOR32.SYS drop file, when the session limits
// warn and act, and the limits a door's start sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Door.h"
#include "app/DropFile.h"
#include "app/StartOptions.h"
#include "platform/SessionLimits.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"

using namespace std::string_literals;

namespace {

// A drop file of the eleven lines with the given ends and values.
std::string Drop(const std::string& type, const std::string& handle, const std::string& minutes,
                 const std::string& end = "\r\n", const std::string& alias = "Sysop Joe") {
  const std::vector<std::string> lines = {type,   handle, "38400", "Mystic 1.12", "7", "Joe Bloggs",
                                          alias,  "100",  minutes, "1",           "3"};
  std::string text;
  for (const auto& l : lines) text += l + end;
  return text;
}

}  // namespace

TEST(DropFile, ReadsTheLinesTheDoorUses) {
  const struct {
    const char* label;
    std::string text;
    ConnectionType type;
    int handle;
    long long minutes;
  } cases[] = {
      {"local, CR LF", Drop("0", "0", "45"), ConnectionType::Local, 0, 45},
      {"serial, LF", Drop("1", "4", "10", "\n"), ConnectionType::Serial, 4, 10},
      {"telnet, blanks around values", Drop(" 2 ", "\t7", "60 "), ConnectionType::Telnet, 7, 60},
      {"minutes 0", Drop("2", "5", "0"), ConnectionType::Telnet, 5, 0},
      {"minutes 1", Drop("2", "5", "1"), ConnectionType::Telnet, 5, 1},
      {"last line without its end", Drop("0", "0", "3").substr(0, Drop("0", "0", "3").size() - 2),
       ConnectionType::Local, 0, 3},
      {"lines after the eleventh", Drop("2", "9", "20") + "extra\r\nlines\r\n", ConnectionType::Telnet, 9, 20},
  };
  for (const auto& c : cases) {
    DropFileRecord d;
    std::string error;
    ASSERT_TRUE(ParseDropFile(c.text, d, error)) << c.label << ": " << error;
    EXPECT_EQ(d.Connection, c.type) << c.label;
    EXPECT_EQ(d.Handle, c.handle) << c.label;
    EXPECT_EQ(d.MinutesLeft, c.minutes) << c.label;
    EXPECT_EQ(d.RealName, "Joe Bloggs") << c.label;
    EXPECT_EQ(d.Alias, "Sysop Joe") << c.label;
    EXPECT_EQ(d.Node, 3) << c.label;
  }
}

// Line 10, the caller's emulation: ANSI and the emulations built on it get
// the direct screen; plain text, AVATAR and anything unreadable the lines.
TEST(DropFile, EmulationChoosesTheScreen) {
  const struct { const char* line; int emulation; bool screen; } cases[] = {
      {"0", 0, false}, {"1", 1, true},   {" 1 ", 1, true},  {"2", 2, false}, {"3", 3, true},
      {"4", 4, true},  {"5", 0, false},  {"ANSI", 0, false}, {"", 0, false}, {"-1", 0, false},
  };
  for (const auto& c : cases) {
    std::string text = Drop("2", "5", "10");
    const std::size_t at = text.rfind("1\r\n3\r\n");
    text.replace(at, 1, c.line);
    DropFileRecord d;
    std::string error;
    ASSERT_TRUE(ParseDropFile(text, d, error)) << c.line << ": " << error;
    EXPECT_EQ(d.Emulation, c.emulation) << c.line;
    EXPECT_EQ(AnsiEmulation(d.Emulation), c.screen) << c.line;
    EXPECT_EQ(d.Node, 3) << c.line;
  }
}

TEST(DropFile, FaultsNamed) {
  std::string tenLines;
  {
    const std::string all = Drop("2", "5", "10");
    tenLines = all.substr(0, all.rfind("3\r\n"));
  }
  const struct { const char* label; std::string text; const char* error; } cases[] = {
      {"empty", "", "line 1 (the connection type) is missing"},
      {"two lines", "2\r\n5\r\n", "line 6 (the caller's real name) is missing"},
      {"no node line", tenLines, "line 11 (the node number) is missing"},
      {"type word", Drop("telnet", "5", "10"), "line 1 (the connection type) is not a number"},
      {"type 3", Drop("3", "5", "10"), "line 1: connection type 3 is not 0, 1 or 2"},
      {"handle word", Drop("2", "socket", "10"), "line 2 (the connection handle) is not a number"},
      {"handle empty", Drop("2", "", "10"), "line 2 (the connection handle) is not a number"},
      {"handle negative", Drop("2", "-1", "10"), "line 2 (the connection handle) is not a number"},
      {"handle huge", Drop("2", "99999999999", "10"), "line 2 (the connection handle) is too large"},
      {"minutes negative", Drop("2", "5", "-3"), "line 9 (the minutes left) is not a number"},
      {"minutes decimal", Drop("2", "5", "1.5"), "line 9 (the minutes left) is not a number"},
      {"NUL in handle", Drop("2", "5\0"s, "10"), "line 2 (the connection handle) is not a number"},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0", 9), "line 2 (the connection handle) is missing"},
  };
  for (const auto& c : cases) {
    DropFileRecord d;
    std::string error;
    EXPECT_FALSE(ParseDropFile(c.text, d, error)) << c.label;
    EXPECT_EQ(error, c.error) << c.label;
  }
}

TEST(SessionLimits, WarnOnceAMinuteBeforeAndThenEnd) {
  // Minutes of 1000 ms; the time is up at 5000, the idle limit 3 minutes
  // from a wait that began at 0.
  SessionLimitsRecord l;
  l.MinuteMs = 1000;
  l.TimeUpAt = 5000;
  l.IdleMs = 3000;
  l.IdleFrom = 0;
  const struct { std::int64_t now; bool timeWarned, idleWarned; LimitEvent due; std::int64_t next; } cases[] = {
      {0, false, false, LimitEvent::None, 2000},
      {1999, false, false, LimitEvent::None, 1},
      {2000, false, false, LimitEvent::IdleWarning, 1},
      {2000, false, true, LimitEvent::None, 1000},
      {2999, false, true, LimitEvent::None, 1},
      {3000, false, true, LimitEvent::IdleEnd, 1},
      // The end comes before a warning due at the same moment.
      {4000, false, false, LimitEvent::IdleEnd, 1},
  };
  for (const auto& c : cases) {
    l.TimeWarned = c.timeWarned;
    l.IdleWarned = c.idleWarned;
    EXPECT_EQ(DueLimitEvent(l, c.now), c.due) << c.now;
    EXPECT_EQ(MsToNextLimitEvent(l, c.now), c.next) << c.now;
  }
  // Without the idle limit the time left warns at 4000 and ends at 5000.
  l.IdleMs = -1;
  l.TimeWarned = false;
  EXPECT_EQ(DueLimitEvent(l, 3999), LimitEvent::None);
  EXPECT_EQ(MsToNextLimitEvent(l, 3999), 1);
  EXPECT_EQ(DueLimitEvent(l, 4000), LimitEvent::TimeWarning);
  l.TimeWarned = true;
  EXPECT_EQ(MsToNextLimitEvent(l, 4000), 1000);
  EXPECT_EQ(DueLimitEvent(l, 5000), LimitEvent::TimeUp);
  // No limits: nothing is ever due and the wait has no end.
  const SessionLimitsRecord none;
  EXPECT_EQ(DueLimitEvent(none, 1LL << 40), LimitEvent::None);
  EXPECT_EQ(MsToNextLimitEvent(none, 1LL << 40), -1);
}

TEST(SessionLimits, EdgesOfTheLimits) {
  SessionLimitsRecord l;
  l.MinuteMs = 1000;
  // A minute or less left: the warning is due at once; nothing left: the end.
  l.TimeUpAt = 1000;
  EXPECT_EQ(DueLimitEvent(l, 0), LimitEvent::TimeWarning);
  l.TimeUpAt = 0;
  EXPECT_EQ(DueLimitEvent(l, 0), LimitEvent::TimeUp);
  // An idle limit of one minute ends the wait without a warning first.
  l = SessionLimitsRecord();
  l.MinuteMs = 1000;
  l.IdleMs = 1000;
  l.IdleFrom = 500;
  EXPECT_EQ(DueLimitEvent(l, 500), LimitEvent::None);
  EXPECT_EQ(MsToNextLimitEvent(l, 500), 1000);
  EXPECT_EQ(DueLimitEvent(l, 1500), LimitEvent::IdleEnd);
  // A new wait puts the idle limit and its warning back.
  StartSessionLimits(1000, -1, 3);
  NoteLimitWarning(LimitEvent::IdleWarning);
  EXPECT_TRUE(SessionLimits.IdleWarned);
  StartIdleWait();
  EXPECT_FALSE(SessionLimits.IdleWarned);
  EXPECT_EQ(SessionLimits.IdleMs, 3000);
  EXPECT_EQ(SessionLimits.TimeUpAt, -1);
  StartSessionLimits(1000, 0, 0);
  EXPECT_EQ(SessionLimits.IdleMs, -1);
  EXPECT_EQ(DueLimitEvent(SessionLimits, MonotonicMs()), LimitEvent::TimeUp);
  SessionLimits = SessionLimitsRecord();
}

TEST(StartDoor, IdleLimitIsFiveMinutesForADoorUnlessGiven) {
  const std::string dir = MakeTempDir();
  const std::string door = "--door32=" + dir + "/door32.sys";
  WriteFile(dir + "/door32.sys", Drop("0", "0", "60"));
  const struct {
    std::vector<std::string> options;
    long long idleMs;
  } cases[] = {
      {{door}, 5 * 60000},
      {{door, "--idle=0"}, -1},
      {{door, "--idle=2"}, 2 * 60000},
      {{}, -1},  // no door: no limit
      {{"--idle=3"}, 3 * 60000},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"tarnlexd"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("zuvlib01");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    const StartOptions o = ReadStartOptions(argc, argv.data());
    StartDoor(o);
    EXPECT_EQ(o.Params, std::vector<std::string>{"zuvlib01"});
    EXPECT_EQ(SessionLimits.IdleMs, c.idleMs) << (c.options.empty() ? "(none)" : c.options.back());
  }
  SessionLimits = SessionLimitsRecord();
  LoadSettings();
}
