#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

ProgramRun RunProgramChecked(const char* name, const std::string& path, const std::vector<std::string>& args,
                             const std::string& input, const std::string& dir,
                             const std::vector<std::string>& environment) {
  // The child's sanitizers report with this exit code, which neither
  // program uses itself.
  constexpr int SanitizerExit = 86;
  RunOptions options;
  options.Dir = dir;
  options.TimeoutSeconds = 20;
  options.Environment = {
      "ASAN_OPTIONS=exitcode=" + std::to_string(SanitizerExit) + ":abort_on_error=0",
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=" + std::to_string(SanitizerExit),
      "LSAN_OPTIONS=" TARNLEX_LSAN_OPTIONS};
  options.Environment.insert(options.Environment.end(), environment.begin(), environment.end());
  options.DiscardErrors = false;
  const ProgramRun run = RunProgram(path, args, input, options);
  NoteOutputLines(run.Output);
  const std::string who = name;
  if (!run.StartError.empty()) FuzzFail((who + " did not start").c_str());
  if (run.TimedOut) FuzzFail((who + " did not end after its input ended").c_str());
  if (run.Signal != 0) FuzzFail((who + " ended by a signal").c_str());
  if (run.ExitCode == SanitizerExit) FuzzFail((who + ": sanitizer report").c_str());
  if (run.ExitCode != 0) FuzzFail((who + " ended with a run-time error").c_str());
  return run;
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
