// --build-index: the index build of Alt-I without its dialogue.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/Tools.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "index/IndexBuilder.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "platform/StdIo.h"
#include "screens/CatalogFiles.h"

namespace {

// The progress bar on standard error, when that is a terminal: redrawn
// when its width of 40 marks grows, the records counted beside it.
constexpr int BarWidth = 40;
RecordPos BarFileSize = 1;
int BarShown = -1;
std::uint32_t PostingsWritten = 0;

void WriteBar(int marks) {
  BarShown = marks;
  std::string line = "\r[" + std::string(static_cast<std::size_t>(marks), '#') +
                     std::string(static_cast<std::size_t>(BarWidth - marks), ' ') + "] " +
                     std::to_string(BuildRecordCount) + " records";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void DrawBar() {
  const RecordPos pos = DataWindow.CurrentPos;
  const int marks =
      BarFileSize > 0
          ? static_cast<int>(std::min<long long>(static_cast<long long>(pos) * BarWidth / BarFileSize, BarWidth))
          : BarWidth;
  if (marks != BarShown || BuildRecordCount % 256 == 0) WriteBar(marks);
}

void NotePostings() { PostingsWritten = TreePostingCount(); }

}  // namespace

int RunBuildIndexTool(const ToolOptions& o) {
  std::string error;
  if (!OpenToolCatalog(o.Catalogs.front(), error)) {
    PutStderrLine("tarnlexd: " + error);
    return ToolError;
  }
  const std::string path = DataPathPrefix() + CatalogName.Str();
  // Both files carry the catalogue's version in two bytes, and a load
  // takes them only when those equal it: an index of a one-character
  // version would never load, so none is built.
  if (CatalogVersion.Length() < 2) {
    PutStderrLine("tarnlexd: " + path + ": the version \"" + ShownText(CatalogVersion, false) +
                  "\" has fewer than two characters, so no index of it ever loads: "
                  "no index built (give the header a two-character version)");
    return ToolNothing;
  }
  const bool bar = isatty(2) == 1;
  BarFileSize = DataFileSize();
  BarShown = -1;
  PostingsWritten = 0;
  BuildHooks hooks;
  if (bar) hooks.PerRecord = DrawBar;
  hooks.Writing = NotePostings;
  const auto start = std::chrono::steady_clock::now();
  std::string failed;
  const BuildResult result =
      BuildIndexFiles(FindIndexFiles(DataPathPrefix(), CatalogName), hooks, failed);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (bar && BarShown >= 0) {
    if (result == BuildResult::Done) WriteBar(BarWidth);
    std::fputs("\n", stderr);
  }
  switch (result) {
    case BuildResult::Done: {
      char figures[64];
      std::snprintf(figures, sizeof figures, "%.2f", seconds);
      PutStdout(path + ": " + std::to_string(BuildRecordCount) + " records, " +
                std::to_string(PostingsWritten) + " postings, " + figures + " s\n");
      return ToolSuccess;
    }
    case BuildResult::TooManyRecords:
    case BuildResult::TooManyPostings:
      PutStderrLine("tarnlexd: " + path + ": " + std::string(LimitMessage(result)));
      return ToolNothing;
    case BuildResult::DiskFull:
      PutStderrLine("tarnlexd: " + path + ": less than 2000 bytes free beside it: no index built");
      break;
    case BuildResult::CreateFailed:
      PutStderrLine("tarnlexd: " + failed + ": cannot be created: no index built");
      break;
    case BuildResult::NoRoom:
      PutStderrLine("tarnlexd: " + path + ": not enough room on disk to write the index: "
                    "the index files are as they were");
      break;
    case BuildResult::WriteFailed:
    case BuildResult::Stopped:
      PutStderrLine("tarnlexd: " + path + ": writing the index files failed; "
                    "no half-made file is left");
      break;
  }
  return ToolError;
}
