#include "platform/Memory.h"

#include <cstdio>
#include <sys/sysinfo.h>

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
