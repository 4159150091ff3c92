#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Exit.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

namespace {

void ThrowHalt(int code) { throw ProgramHalted{code}; }

}  // namespace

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
