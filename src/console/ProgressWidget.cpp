#include "console/ProgressWidget.h"

#include <cassert>
#include <cstdio>

#include "console/Console.h"
#include "console/ConsoleMode.h"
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

void WriteTime(const TimeOfDay& t) {
  char text[16];
  WriteProgress(FormatTime(t, text));
}
