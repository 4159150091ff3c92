// Timed pauses.
#pragma once

// Waits about ms milliseconds; the screen is painted first.
void Delay(int ms);

// Today's date on the local clock.
struct CalendarDate {
  int Year = 0, Month = 0, Day = 0;  // month 1 to 12, day 1 to 31
};
CalendarDate Today();

// The local time of day: hours, minutes, seconds and hundredths.
void ReadClock(int& hours, int& minutes, int& seconds, int& hundredths);

// The memory available to the process as the system reports it, in bytes
// (MemAvailable, or the free memory where that is not reported).
unsigned long long AvailableMemory();

// The clock of the sysop's log: seconds since the epoch, and the local
// time's offset from UTC in seconds (at the present moment).
long long EpochSeconds();
long LocalUtcOffset();
