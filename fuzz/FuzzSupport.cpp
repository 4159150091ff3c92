#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/Exit.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

namespace {

void ThrowHalt(int code) { throw ProgramHalted{code}; }

#ifdef TARNLEX_LIBFUZZER
// libFuzzer counts every byte of this section as a coverage counter.
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t OutputLineCounters[1 << 14];
#endif

}  // namespace

void NoteOutputLines(const std::string& output) {
#ifdef TARNLEX_LIBFUZZER
  // Each line (to its LF or CR) by its FNV-1a hash.
  std::uint32_t hash = 2166136261u;
  for (const char ch : output) {
    if (ch == '\n' || ch == '\r') {
      std::uint8_t& counter = OutputLineCounters[hash % sizeof OutputLineCounters];
      if (counter < 255) ++counter;
      hash = 2166136261u;
      continue;
    }
    hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  }
#else
  (void)output;
#endif
}

void FuzzFail(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

HaltTrap::HaltTrap() {
  ResetProgramState();
  SetEndTrap(ThrowHalt);
}

HaltTrap::~HaltTrap() { SetEndTrap(nullptr); }

const std::string& FuzzDir() {
  static const std::string dir = MakeTempDir();
  if (dir.empty()) FuzzFail("no temporary directory");
  return dir;
}
