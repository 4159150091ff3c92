#include "platform/Clock.h"

#include <cstdio>
#include <ctime>
#include <sys/sysinfo.h>

#include "platform/Terminal.h"

void Delay(int ms) {
  if (TerminalOpen()) RepaintScreen();
  if (ms <= 0) return;
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0) {
  }
}

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void ReadClock(int& hours, int& minutes, int& seconds, int& hundredths) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  const time_t t = now.tv_sec;
  localtime_r(&t, &local);
  hours = local.tm_hour;
  minutes = local.tm_min;
  seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  hundredths = static_cast<int>(now.tv_nsec / 10000000L);
}

unsigned long long AvailableMemory() {
  if (FILE* f = std::fopen("/proc/meminfo", "re")) {
    char line[128];
    unsigned long long kb = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f))
      found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
    std::fclose(f);
    if (found) return kb * 1024ULL;
  }
  struct sysinfo info{};
  if (sysinfo(&info) != 0) return 0;
  return static_cast<unsigned long long>(info.freeram) * info.mem_unit;
}

long long EpochSeconds() { return static_cast<long long>(std::time(nullptr)); }

long LocalUtcOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}
