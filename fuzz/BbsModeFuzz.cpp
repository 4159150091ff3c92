// tarnlexd in BBS mode, as a caller drives it: the input's bytes on standard
// input, which then ends. The run must end, at the latest when the input
// has ended, with exit code 0 (never a signal, a run-time error, a
// sanitizer report or a hang). The first byte chooses the catalogue: odd the article
// index, even the library.
#include "FuzzTargets.h"

#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace {

// The child's sanitizers report with this exit code, which tarnlexd
// itself never uses.
constexpr int SanitizerExit = 86;

const std::string& RunDir() {
  static const std::string dir = FuzzDir() + "/bbs";
  return dir;
}

// A fresh folder holding the two sample catalogues alone: a run may build
// an index beside them.
void FreshFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(RunDir(), ec);
  fs::create_directories(RunDir());
  for (const char* name : {"ZUVLIB01.DTA", "ZUVNEWS1.DTA"})
    fs::copy_file(DataDir() + "/" + name, RunDir() + "/" + name, fs::copy_options::overwrite_existing);
}

}  // namespace

int FuzzBbsMode(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  FreshFolder();
  const std::string catalogue = (data[0] & 1) ? "ZUVNEWS1" : "zuvlib01";
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  RunOptions options;
  options.Dir = RunDir();
  options.TimeoutSeconds = 20;
  options.Environment = {
      "ASAN_OPTIONS=exitcode=" + std::to_string(SanitizerExit) + ":abort_on_error=0",
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=" + std::to_string(SanitizerExit),
      "LSAN_OPTIONS=" TARNLEX_LSAN_OPTIONS,
      "TERM=dumb"};
  options.DiscardErrors = false;
  const ProgramRun run = RunProgram(TarnlexdPath(), {catalogue, "BBS"}, input, options);
  NoteOutputLines(run.Output);
  if (!run.StartError.empty()) FuzzFail("tarnlexd did not start");
  if (run.TimedOut) FuzzFail("tarnlexd did not end after its input ended");
  if (run.Signal != 0) FuzzFail("tarnlexd ended by a signal");
  if (run.ExitCode == SanitizerExit) FuzzFail("tarnlexd: sanitizer report");
  // A halt ends with 0 too: anything else is a run-time error, which a
  // caller must not be able to cause on a sound catalogue.
  if (run.ExitCode != 0) FuzzFail("tarnlexd ended with a run-time error");
  return 0;
}
