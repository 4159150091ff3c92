// A catalogue of 60,000 records: browsed to its ends and back, scanned to
// its last record, and refused an index, as any other catalogue is.
#include <gtest/gtest.h>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "index/IndexBuilder.h"
#include "index/IndexFixture.h"
#include "support/LargeCatalogue.h"
#include "support/RunProgram.h"

namespace {

const std::string& Catalogue() {
  static const std::string bytes = GeneratedLibrary(60000, "quuxword");
  return bytes;
}

}  // namespace

TEST(LargeCatalogue, BrowsedAndScannedInBbsMode) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVBIG60.DTA", Catalogue());
  // Last, previous, first, back to the main menu; a keyword scan that finds
  // only the last record, where Next still leads to the harder search; the
  // quit.
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVBIG60", "BBS"},
                                    "\r\nl\r\np\r\n1\r\nm\r\ns\r\nk\r\nquuxword\r\nm\r\nq\r\n", dir, 60);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string out = AfterAbout(run.Output);
  std::size_t at = 0;
  for (const char* step : {"File: LAST.ARC", "File: FILE59999.ARC", "Disk ZUVBIG6.001", "<A>bout Tarnlex", "QUUXWORD",
                           "<N>ext match", "<A>bout Tarnlex"}) {
    at = out.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    ++at;
  }
}

TEST(LargeCatalogue, TheIndexBuildIsRefused) {
  QuietProgress quiet;
  IndexedCatalogue c = OpenFixture(Catalogue(), "ZUVBIG60.DTA");
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::TooManyRecords);
  EXPECT_EQ(LimitMessage(BuildResult::TooManyRecords),
            "Aborted: this file has more than 16325 records, more than an index can hold.");
  EXPECT_FALSE(LoadFixtureIndex(c));
  // The window is back on the first record, and every record still reads.
  GoTop();
  int records = 1;
  while (ReadRecord()) ++records;
  EXPECT_EQ(records, 60001);
  GoLast();
  EXPECT_EQ(CatalogRecord.Name.Str(), "LAST.ARC");
  CloseCatalogFile();
}
