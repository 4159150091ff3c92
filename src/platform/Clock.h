// Timed pauses.
#pragma once

// Waits about ms milliseconds; the screen is painted first.
void Delay(int ms);

// Today's date on the local clock.
struct CalendarDate {
  int Year = 0, Month = 0, Day = 0;  // month 1 to 12, day 1 to 31
};
CalendarDate Today();
