// The options taken out of tarnlexd's command line before its parameters
// are read, and the help that lists them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartOptions.h"

// Each case gives the words after the program's name and the parameters that must be left, in
// their order. A timeLeft or idle of -1 means that the option was not given, which differs from 0:
// --idle=0 is a value of its own.
TEST(ProgramOptions, TakenOutBeforeTheParameters) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> params;
    std::string door32, log;
    long long timeLeft, idle;
  } cases[] = {
      {{"zuvlib01", "BBS", "60"}, {"zuvlib01", "BBS", "60"}, "", "", -1, -1},
      {{"--door32=/bbs/node1/door32.sys", "zuvlib01"}, {"zuvlib01"}, "/bbs/node1/door32.sys", "", -1, -1},
      // Anywhere on the line, the last of a kind winning; -- ends them.
      {{"zuvlib01", "--idle=2", "--log=x.log", "--idle=0", "--time-left=30"}, {"zuvlib01"}, "", "x.log", 30, 0},
      {{"--idle=1", "--", "--idle=3", "BW"}, {"--idle=3", "BW"}, "", "", -1, 1},
      // A parameter with one dash keeps its meaning: a width of -5.
      {{"-5", "-", "BBS"}, {"-5", "-", "BBS"}, "", "", -1, -1},
      // A path with = in it is a parameter like any other.
      {{"data=old/"}, {"data=old/"}, "", "", -1, -1},
  };
  // Each case starts from a new StartOptions, so a value its words do not set is checked against
  // the default and not against the case before.
  for (const auto& c : cases) {
    StartOptions o;
    std::string error;
    ASSERT_TRUE(ParseStartOptions(c.args, o, error)) << error;
    EXPECT_EQ(o.Params, c.params) << c.args[0];
    EXPECT_EQ(o.Door32, c.door32) << c.args[0];
    EXPECT_EQ(o.Log, c.log) << c.args[0];
    EXPECT_EQ(o.TimeLeft, c.timeLeft) << c.args[0];
    EXPECT_EQ(o.Idle, c.idle) << c.args[0];
    EXPECT_FALSE(o.Help || o.Version || o.Stdio || o.FixedPath);
    // No case sets the length of a minute, so the default must stand: 60000 ms, a real minute.
    EXPECT_EQ(o.MinuteMs, 60000);
  }
}

// The refused word is quoted back exactly as typed, even the space in "--time-left= 5", so the
// message there has two spaces before the 5.
TEST(ProgramOptions, RefusedWithAOneLineMessage) {
  const struct { const char* arg; const char* error; } cases[] = {
      {"--bogus", "unknown option --bogus (see tarnlexd --help)"},
      {"--Help", "unknown option --Help (see tarnlexd --help)"},
      {"---", "unknown option --- (see tarnlexd --help)"},
      {"--door32", "option --door32 needs a value: --door32=FILE"},
      {"--door32=", "option --door32 needs a value: --door32=FILE"},
      {"--log", "option --log needs a value: --log=FILE"},
      {"--idle", "option --idle needs a value: --idle=MINUTES"},
      {"--help=yes", "option --help takes no value"},
      {"--stdio=1", "option --stdio takes no value"},
      {"--idle=-1", "option --idle: not a number of minutes from 0 to 1000000: -1"},
      {"--time-left=5m", "option --time-left: not a number of minutes from 0 to 1000000: 5m"},
      {"--time-left= 5", "option --time-left: not a number of minutes from 0 to 1000000:  5"},
      {"--time-left=1000001", "option --time-left: not a number of minutes from 0 to 1000000: 1000001"},
      {"--time-left=99999999999999999999999", "option --time-left: not a number of minutes from 0 to 1000000: 99999999999999999999999"},
      {"--test-minute-ms=0", "option --test-minute-ms: not a number from 1 to 60000: 0"},
  };
  // A good parameter stands before the bad option, so what was accepted earlier on the line must
  // not save the call.
  for (const auto& c : cases) {
    StartOptions o;
    std::string error;
    EXPECT_FALSE(ParseStartOptions({"zuvlib01", c.arg}, o, error)) << c.arg;
    EXPECT_EQ(error, c.error) << c.arg;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(ProgramOptions, HelpListsEveryOptionAndParameter) {
  StartOptions o;
  std::string error;
  // --help does not end the reading: the options after it still take effect, as the 250 of the
  // third word shows.
  ASSERT_TRUE(ParseStartOptions({"--help", "--version", "--test-minute-ms=250", "--fixed-path"}, o, error));
  EXPECT_TRUE(o.FixedPath);
  EXPECT_TRUE(o.Help);
  EXPECT_TRUE(o.Version);
  EXPECT_EQ(o.MinuteMs, 250);
  const std::string help = HelpText();
  for (const char* word : {"--door32=FILE", "--stdio", "--utf8", "--time-left=MINUTES", "--idle=MINUTES", "--log=FILE",
                           "--help", "--version", "BBS", "MSDOS", "BW", "WIDTH", "DIR/", "NAME[.DTA]"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  EXPECT_NE(help.find("--fixed-path"), std::string::npos);
  // The test seam stays out of the help.
  EXPECT_EQ(help.find("test-minute"), std::string::npos);
  // Steps from one LF to the next and keeps the longest distance, the LF not counted. The limit of
  // 79 keeps a line out of the last column of an 80-column screen.
  std::size_t from = 0, widest = 0;
  for (std::size_t lf; (lf = help.find('\n', from)) != std::string::npos; from = lf + 1)
    widest = std::max(widest, lf - from);
  EXPECT_LE(widest, 79u);
}
