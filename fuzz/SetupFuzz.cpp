// tarnset on a program file of arbitrary bytes with arbitrary answer lines.
// The input: a mode byte, a 16-bit little-endian length A, A bytes of
// answers for standard input, then the bytes of the program file. With the
// mode's low bit set, the bytes are placed where this build of tarnlexd
// keeps its settings block (zeros before), so that the marker search and
// the dialogue are reached; otherwise they are the whole file.
//
// Whatever happens, tarnset must end with exit code 0, leave no
// temporary copy behind, and leave the program file as it was unless it
// saved; a saved file keeps its length and changes only inside the block
// region it searched.
#include "FuzzTargets.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "SettingsRegion.h"
#include "setup/MarkerSearch.h"
#include "support/RunProgram.h"

namespace {

const std::string& RunDir() {
  static const std::string dir = FuzzDir() + "/setup";
  return dir;
}

}  // namespace

int FuzzSetup(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool placed = data[0] & 1;
  std::size_t answers = static_cast<std::size_t>(data[1]) | static_cast<std::size_t>(data[2]) << 8;
  if (answers > size - 3) answers = size - 3;
  const std::string input(reinterpret_cast<const char*>(data + 3), answers);
  std::string program;
  if (placed) program.assign(static_cast<std::size_t>(SettingsBlockOffset), '\0');
  program.append(reinterpret_cast<const char*>(data + 3 + answers), size - 3 - answers);

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(RunDir(), ec);
  fs::create_directories(RunDir());
  const std::string path = RunDir() + "/tarnlexd";
  WriteFile(path, program);

  // Every end of the dialogue is exit code 0; a run-time error would be a
  // failing disk, which a folder of its own in memory is not.
  const ProgramRun run = RunProgramChecked("tarnset", TARNSET_PATH, {}, input, RunDir());
  if (fs::exists(RunDir() + "/tarnlexd.$$$")) FuzzFail("tarnset left its copy behind");

  // The marker search run here on the block tarnset searches must agree
  // with what tarnset did: the dialogue when it finds all six, the
  // wrong-version message when not.
  const SearchRegion region{FirstBlockSize, SearchBlock, FirstWindow, LastWindow};
  const std::uint64_t start = CopyBlockStart(region, static_cast<std::uint64_t>(SearchBlock));
  bool found = false;
  if (program.size() > start) {
    static unsigned char block[CopyBlockSize];
    const std::size_t bytes = std::min<std::size_t>(program.size() - start, CopyBlockSize);
    std::memset(block, 0, sizeof block);
    std::memcpy(block, program.data() + start, bytes);
    int positions[SettingCount];
    found = FindMarkers(block, static_cast<int>(bytes), FirstWindow, LastWindow, positions);
    for (int k = 0; found && k < SettingCount; ++k)
      if (positions[k] < 1 || positions[k] - 1 + static_cast<int>(SettingMarkers[k].ValueSize) > static_cast<int>(bytes))
        FuzzFail("a value found outside the bytes read");
  }
  if (found != (run.Output.find("Default path for data files:") != std::string::npos))
    FuzzFail("tarnset's dialogue and the marker search disagree");
  if (!found && run.Output.find("Wrong version.") == std::string::npos)
    FuzzFail("tarnset did not say the version is wrong");

  const std::string after = ReadFile(path);
  const bool saved = run.Output.find("Saving changed file") != std::string::npos &&
                     run.Output.find("Done.") != std::string::npos;
  if (!saved && after != program) FuzzFail("tarnset changed a file it did not save");
  if (saved) {
    if (after.size() != program.size()) FuzzFail("the saved file changed its length");
    for (std::size_t i = 0; i < after.size(); ++i)
      if (after[i] != program[i] && (i < start || i >= start + CopyBlockSize))
        FuzzFail("the saved file changed outside the block it searched");
  }
  return 0;
}
