#include "index/Progress.h"

#include <cassert>
#include <cstdio>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "platform/Clock.h"
#include "platform/Terminal.h"

bool ProgressShown = true;
unsigned char SpinnerIndex = 1;

void WriteProgress(std::string_view text) {
  if (!ProgressShown) return;
  WriteText(text);
  if (DirectScreen && TerminalOpen()) UpdateScreen();
}

void Spinner() {
  static const unsigned char plain[4] = {'\\', '|', '/', '-'};
  static const unsigned char boxed[4] = {'\\', 0xB3, '/', 0xC4};
  assert(SpinnerIndex >= 1 && SpinnerIndex <= 4);
  const unsigned char c = (DirectScreen ? boxed : plain)[SpinnerIndex - 1];
  SpinnerIndex = SpinnerIndex >= 4 ? 1 : SpinnerIndex + 1;
  const char text[2] = {static_cast<char>(c), '\b'};
  WriteProgress(std::string_view(text, 2));
}

void ShowPercent(std::int32_t position, std::int32_t size) {
  const double percent = size > 0 ? static_cast<double>(position) / size * 100.0 : 0.0;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%5.1f%%\b\b\b\b\b\b", percent);
  WriteProgress(std::string_view(text, n > 0 ? static_cast<std::size_t>(n) : 0));
}

TimeOfDay ReadTimeOfDay() {
  int h, m, s, hs;
  ReadClock(h, m, s, hs);
  TimeOfDay t;
  t.Hour = static_cast<std::int16_t>(h);
  t.Minute = static_cast<std::int16_t>(m);
  t.Second = static_cast<std::int16_t>(s);
  t.Hundredths = static_cast<std::int16_t>(hs);
  return t;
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

void WriteTime(const TimeOfDay& t) {
  char text[16];
  WriteProgress(FormatTime(t, text));
}
