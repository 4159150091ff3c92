// The local clock: today's date, the time of day and the arithmetic of
// elapsed times, and the seconds of the sysop's log.
#pragma once

#include <cstdint>
#include <string_view>

// Today's date on the local clock.
struct CalendarDate {
  int Year = 0, Month = 0, Day = 0;  // month 1 to 12, day 1 to 31
};
CalendarDate Today();

// A time of day as the clock gives it.
struct TimeOfDay {
  std::int16_t Hour = 0, Minute = 0, Second = 0, Hundredths = 0;
};

// The time of day now, from the local clock.
TimeOfDay ReadTimeOfDay();

// now minus start, field by field with borrowing; the hours wrap by 24, so
// a build that runs past midnight shows the right time.
TimeOfDay TimeBetween(const TimeOfDay& start, const TimeOfDay& now);

// The time since start.
void ElapsedTime(const TimeOfDay& start, TimeOfDay& result);

// hh:mm:ss, each field of at least two digits; hundredths are left out.
std::string_view FormatTime(const TimeOfDay& t, char (&out)[16]);

// The clock of the sysop's log: seconds since the epoch, and the local
// time's offset from UTC in seconds (at the present moment).
long long EpochSeconds();
long LocalUtcOffset();
