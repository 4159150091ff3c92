// The sysop's log line of a door's session.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/SessionLog.h"

TEST(SessionLog, OneLinePerSession) {
  // 2026-12-22 08:10:03 and 08:25:40, as local seconds since the epoch.
  const long long start = 1797927003, end = 1797927940;
  const struct { SessionLogFacts facts; const char* line; } cases[] = {
      {{start, end, 3, "Bob", SessionEnd::Quit, 0, 2},
       "start=2026-12-22T08:10:03 end=2026-12-22T08:25:40 node=3 alias=\"Bob\" ended=quit searches=2\n"},
      {{start, end, -1, nullptr, SessionEnd::HangUp, 0, 0},
       "start=2026-12-22T08:10:03 end=2026-12-22T08:25:40 node=- alias=- ended=hang-up searches=0\n"},
      {{start, start, 12, "", SessionEnd::TimeUp, 0, 0},
       "start=2026-12-22T08:10:03 end=2026-12-22T08:10:03 node=12 alias=\"\" ended=time-up searches=0\n"},
      {{951782400, 951868799, 1, "x", SessionEnd::Idle, 0, 40000},
       "start=2000-02-29T00:00:00 end=2000-02-29T23:59:59 node=1 alias=\"x\" ended=idle searches=40000\n"},
      {{0, 0, 0, "a", SessionEnd::Signal, 15, 1},
       "start=1970-01-01T00:00:00 end=1970-01-01T00:00:00 node=0 alias=\"a\" ended=signal-15 searches=1\n"},
      {{0, 0, 0, "a", SessionEnd::Error, 101, 1},
       "start=1970-01-01T00:00:00 end=1970-01-01T00:00:00 node=0 alias=\"a\" ended=error-101 searches=1\n"},
      // An alias cannot forge a second line, a field or a terminal escape.
      {{0, 0, 0, "Eve\r\" ended=quit\x1b[2J\\\x7f", SessionEnd::HangUp, 0, 0},
       "start=1970-01-01T00:00:00 end=1970-01-01T00:00:00 node=0 alias=\"Eve?? ended=quit?[2J??\" "
       "ended=hang-up searches=0\n"},
  };
  for (const auto& c : cases) {
    char out[256];
    const std::size_t n = FormatSessionLine(out, sizeof out, c.facts);
    EXPECT_EQ(std::string(out, n), c.line);
  }
  // A line that does not fit is cut and still ends at its LF.
  char small[20];
  const std::size_t n = FormatSessionLine(small, sizeof small, cases[0].facts);
  EXPECT_EQ(std::string(small, n), "start=2026-12-22T08\n");
}

TEST(SessionLog, DatesAgreeWithTheCLibraryCalendar) {
  // Every 37 hours and 17 seconds from 1970 to 2400, leap days and century
  // years included, and around the epoch on both sides.
  std::vector<long long> times = {-1, -86400, -86401, 0, 86399, 951782400, 4107542399, 4107542400};
  for (long long t = 0; t < 13569465600; t += 37 * 3600 + 17) times.push_back(t);
  for (const long long t : times) {
    const time_t at = static_cast<time_t>(t);
    tm fields{};
    ASSERT_NE(gmtime_r(&at, &fields), nullptr);
    char expected[40];
    strftime(expected, sizeof expected, "start=%Y-%m-%dT%H:%M:%S", &fields);
    char out[256];
    const std::size_t n = FormatSessionLine(out, sizeof out, {t, t, -1, nullptr, SessionEnd::Quit, 0, 0});
    const std::string line(out, n);
    ASSERT_EQ(line.substr(0, line.find(' ')), expected) << t;
  }
}
