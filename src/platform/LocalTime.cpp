#include "platform/LocalTime.h"

#include <cstdio>
#include <ctime>

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TimeOfDay ReadTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  const time_t t = now.tv_sec;
  localtime_r(&t, &local);
  TimeOfDay r;
  r.Hour = static_cast<std::int16_t>(local.tm_hour);
  r.Minute = static_cast<std::int16_t>(local.tm_min);
  r.Second = static_cast<std::int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  r.Hundredths = static_cast<std::int16_t>(now.tv_nsec / 10000000L);
  return r;
}

TimeOfDay TimeBetween(const TimeOfDay& start, const TimeOfDay& now) {
  TimeOfDay n = now, r;
  r.Hundredths = static_cast<std::int16_t>(n.Hundredths - start.Hundredths);
  if (r.Hundredths < 0) {
    r.Hundredths = static_cast<std::int16_t>(r.Hundredths + 100);
    --n.Second;
  }
  if (n.Second < 0) {
    n.Second = static_cast<std::int16_t>(n.Second + 60);
    --n.Minute;
  }
  r.Second = static_cast<std::int16_t>(n.Second - start.Second);
  if (r.Second < 0) {
    r.Second = static_cast<std::int16_t>(r.Second + 60);
    --n.Minute;
  }
  if (n.Minute < 0) {
    n.Minute = static_cast<std::int16_t>(n.Minute + 60);
    --n.Hour;
  }
  r.Minute = static_cast<std::int16_t>(n.Minute - start.Minute);
  if (r.Minute < 0) {
    r.Minute = static_cast<std::int16_t>(r.Minute + 60);
    --n.Hour;
  }
  r.Hour = static_cast<std::int16_t>(n.Hour - start.Hour);
  if (r.Hour < 0) r.Hour = static_cast<std::int16_t>(r.Hour + 24);
  return r;
}

void ElapsedTime(const TimeOfDay& start, TimeOfDay& result) {
  result = TimeBetween(start, ReadTimeOfDay());
}

std::string_view FormatTime(const TimeOfDay& t, char (&out)[16]) {
  const int n = std::snprintf(out, sizeof out, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
  return std::string_view(out, n > 0 && n < 16 ? static_cast<std::size_t>(n) : 0);
}

long long EpochSeconds() { return static_cast<long long>(std::time(nullptr)); }

long LocalUtcOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}
