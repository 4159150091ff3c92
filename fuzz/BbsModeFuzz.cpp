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
  // A halt ends with 0 too: a run-time error is something a caller must
  // not be able to cause on a sound catalogue.
  RunProgramChecked("tarnlexd", TarnlexdPath(), {catalogue, "BBS"}, input, RunDir(), {"TERM=dumb"});
  return 0;
}
