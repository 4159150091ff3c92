// The offer of an index build on the direct screen: a catalogue the index
// files cannot hold is refused before the estimate, with the reason wrapped
// at a blank, and is offered no build again; the check before the estimate
// can be stopped.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "platform/KeyInput.h"
#include "platform/PcKeys.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/IndexScreens.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"
#include "support/ScreenText.h"

namespace {

// One record more than the index holds, each as small as a record can be.
std::string ManyRecords() {
  std::string bytes = HeaderText("Many records");
  for (int r = 0; r <= MaxIndexRecords; ++r) bytes += "?A%1\r\n^#$ \r\n@\r\n";
  return bytes;
}

// In a child: the catalogue ZUVFIX01.DTA of dir open on the direct screen at
// its first record, the status window drawn.
std::string ChildDir;

void OpenOnTheDirectScreen() {
  ResetProgramState();
  Settings.Path = ChildDir;
  CatalogName = "ZUVFIX01.DTA";
  String255 title;
  if (!OpenCatalogFile(ChildDir + "ZUVFIX01.DTA", "ZUVFIX01.DTA", title)) _exit(100);
  GoTop();
  AllocRecordTable();
  DrawWindow(StatusWindow, true);
}

void PrintStatusRows(const char* label) {
  std::printf("%s:%s\n", label, ScreenText(23, 1, 25, 80).c_str());
  std::fflush(stdout);
}

}  // namespace

TEST(IndexOffer, ACatalogueTheFilesCannotHoldIsRefusedBeforeTheEstimate) {
  const struct {
    std::string bytes;
    const char* state;    // what the child found at its end
    const char* refusal;  // the status window's rows 23 to 25
  } cases[] = {
      {ManyWordsCatalogue(), "|index=0 record=F0|", R"(
 Aborted: this file has more words than an index can hold (65535).
 Press any key.
)"},
      {ManyRecords(), "|index=0 record=A|", R"(
 Aborted: this file has more than 16325 records, more than an index can hold.
 Press any key.
)"},
  };
  RunOptions options;
  options.TimeoutSeconds = 60;
  for (const auto& c : cases) {
    ChildDir = MakeTempDir() + "/";
    WriteFile(ChildDir + "ZUVFIX01.DTA", c.bytes);
    // Each wait reads one key of the script; a wait past its end ends the
    // child with exit code 0. Alt-I at the offer of the missing index, a
    // key for the refusal; then Alt-I at the main menu and a key.
    const ProgramRun run = RunInChild(
        [] {
          OpenOnTheDirectScreen();
          ScriptRawKeys(ExtendedKey(ScanAltI) + "x");
          LoadIndex();
          PrintStatusRows("load");
          // The load of a catalogue whose build was refused reads no key:
          // the script has none left for it.
          LoadIndex();
          PrintStatusRows("again");
          ScriptRawKeys("x");
          RebuildIndexFromMenu();
          PrintStatusRows("menu");
          std::printf("|index=%d record=%s|", IndexOK, CatalogRecord.Name.Str().c_str());
          std::fflush(stdout);
          _exit(42);
        },
        "", options);
    SCOPED_TRACE(c.refusal);
    ASSERT_EQ(run.ExitCode, 42) << run.Output;
    const std::string noIndex = PadRows(R"(
 No word index, so searches read the whole file.

)");
    EXPECT_NE(run.Output.find("load:" + noIndex), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("again:" + noIndex), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("menu:" + PadRows(c.refusal)), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(c.state), std::string::npos) << run.Output;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ChildDir), {}), 1);
  }
}

TEST(IndexOffer, EscStopsTheCheckBeforeTheEstimate) {
  ChildDir = MakeTempDir() + "/";
  WriteFile(ChildDir + "ZUVFIX01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  const ProgramRun run = RunInChild([] {
    OpenOnTheDirectScreen();
    // Esc typed while the catalogue is checked: no estimate, and nothing
    // is remembered of the catalogue.
    QueueRawKeys("\x1b");
    const bool built = BuildIndex();
    std::printf("|stopped built=%d prompt=%s|", built, PromptLine.Str().c_str());
    // Without it the estimate is asked; N declines.
    ScriptRawKeys("n");
    const bool declined = BuildIndex();
    std::printf("|declined built=%d prompt=%s|", declined, PromptLine.Str().c_str());
    std::fflush(stdout);
    _exit(42);
  });
  ASSERT_EQ(run.ExitCode, 42) << run.Output;
  EXPECT_NE(run.Output.find("|stopped built=0 prompt=|"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("|declined built=0 prompt=Indexing may take up to 1 minutes.  OK to proceed? |"),
            std::string::npos)
      << run.Output;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ChildDir), {}), 1);
}
