// Index builds that do not finish: the user's stop, a write that fails, and
// catalogues larger than the index format holds. None leaves a half index,
// and the index files from before stay as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/ProgressWidget.h"
#include "index/IndexFixture.h"
#include "platform/Exit.h"
#include "platform/KeyInput.h"
#include "platform/LocalTime.h"
#include "print/TagList.h"
#include "screens/CatalogFiles.h"
#include "screens/IndexScreens.h"
#include "screens/RecordDisplay.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

namespace {

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The sample library with index files from an earlier build beside it.
IndexedCatalogue LibraryWithOldIndex() {
  IndexedCatalogue c = OpenFixture(ReadFile(DataDir() + "/ZUVLIB01.DTA"), "ZUVLIB01.DTA");
  WriteFile(c.Dir + "ZUVLIB01.IXP", "old positions");
  WriteFile(c.Dir + "ZUVLIB01.NDX", "old words");
  c.Files = FindIndexFiles(c.Dir, c.Name);
  return c;
}

void ExpectOldIndexKept(const IndexedCatalogue& c) {
  EXPECT_EQ(ReadFile(c.Dir + "ZUVLIB01.IXP"), "old positions");
  EXPECT_EQ(ReadFile(c.Dir + "ZUVLIB01.NDX"), "old words");
  EXPECT_EQ(FilesIn(c.Dir), (std::set<std::string>{"ZUVLIB01.DTA", "ZUVLIB01.IXP", "ZUVLIB01.NDX"}));
}

IndexedCatalogue Library;

// A small tmpfs of the calling process's own mount namespace holding an old
// index, filled up to leave about `left` bytes.
bool SmallFullDisk(const std::string& dir, off_t left) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
    return false;
  WriteFile(dir + "/ZUVLIB01.IXP", "old positions");
  WriteFile(dir + "/ZUVLIB01.NDX", "old words");
  const std::string filler = dir + "/filler";
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string chunk(4096, 'x');
  off_t size = 0;
  while (write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size())) size += 4096;
  const bool cut = ftruncate(fd, size > left ? size - left : 0) == 0;
  close(fd);
  return cut;
}

// In a child: the old index on a small disk with `left` bytes free, then a
// build; the exit code is the result, 100 when the disk could not be made,
// and the program's own end (0) for "Disk full!".
ProgramRun BuildOnFullDisk(off_t left) {
  static off_t room;
  room = left;
  return RunInChild([] {
    ProgressShown = false;
    const std::string dir = MakeTempDir() + "/disk";
    mkdir(dir.c_str(), 0700);
    if (!SmallFullDisk(dir, room)) _exit(100);
    // The catalogue stays where it is; its index files are on the small disk.
    IndexedCatalogue c = OpenFixture(ReadFile(DataDir() + "/ZUVLIB01.DTA"), "ZUVLIB01.DTA");
    c.Dir = dir + "/";
    const BuildResult r = BuildFixtureIndex(c);
    const bool kept = ReadFile(dir + "/ZUVLIB01.IXP") == "old positions" &&
                      ReadFile(dir + "/ZUVLIB01.NDX") == "old words";
    std::printf("%s", kept ? "kept" : "changed");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++files;
    std::printf(" files=%d", files);
    std::fflush(stdout);
    _exit(static_cast<int>(r));
  });
}

}  // namespace

TEST(IndexBuild, StopInTheMiddleKeepsTheOldIndex) {
  QuietProgress quiet;
  IndexedCatalogue c = LibraryWithOldIndex();
  static int polls;
  polls = 0;
  BuildStopPoll = [] { return ++polls == 20; };
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::Stopped);
  BuildStopPoll = nullptr;
  EXPECT_EQ(polls, 20);
  ExpectOldIndexKept(c);
  // Without an earlier index nothing is left at all.
  unlink((c.Dir + "ZUVLIB01.IXP").c_str());
  unlink((c.Dir + "ZUVLIB01.NDX").c_str());
  polls = 0;
  BuildStopPoll = [] { return ++polls == 20; };
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::Stopped);
  BuildStopPoll = nullptr;
  EXPECT_EQ(FilesIn(c.Dir), (std::set<std::string>{"ZUVLIB01.DTA"}));
}

TEST(IndexBuild, AFailedWriteKeepsTheOldIndex) {
  // A file size limit makes the writes fail as a full disk does.
  Library = LibraryWithOldIndex();
  const ProgramRun run = RunInChild([] {
    ProgressShown = false;
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(static_cast<int>(BuildFixtureIndex(Library)));
  });
  EXPECT_EQ(run.ExitCode, static_cast<int>(BuildResult::NoRoom));
  ExpectOldIndexKept(Library);
}

TEST(IndexBuild, CataloguesLargerThanTheFormatAreRefused) {
  QuietProgress quiet;
  IndexedCatalogue c = OpenFixture(ManyWordsCatalogue());
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::TooManyPostings);
  EXPECT_EQ(FilesIn(c.Dir), (std::set<std::string>{"ZUVFIX01.DTA"}));
  EXPECT_FALSE(LimitMessage(BuildResult::TooManyPostings).empty());

  // 16326 records: refused before anything is written.
  std::string records = "Title: Many records\r\n\r\n";
  for (int r = 0; r <= MaxIndexRecords; ++r) records += "?A%1\r\n^#$ \r\n@\r\n";
  c = OpenFixture(records);
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::TooManyRecords);
  EXPECT_EQ(FilesIn(c.Dir), (std::set<std::string>{"ZUVFIX01.DTA"}));
  // One record fewer is built and loads.
  c = OpenFixture(records.substr(0, records.size() - 15));
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::Done);
  EXPECT_TRUE(LoadFixtureIndex(c));
  EXPECT_EQ(RecordCount, MaxIndexRecords);
  EXPECT_EQ(RecordNumberOf(DataFileSize()), MaxIndexRecords);
  SwitchIndexOff();
  // More question marks than the limit in the text of fewer records: the
  // records are counted, and the catalogue is built.
  std::string asks = "Title: Many questions\r\n\r\n";
  const std::string line(60, '?');
  for (int r = 0; r < 40; ++r)
    asks += RecordText("Q" + std::to_string(r), "1", "Why?", "", "", std::vector<std::string>(9, line));
  c = OpenFixture(asks);
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::Done);
  EXPECT_TRUE(LoadFixtureIndex(c));
  EXPECT_EQ(RecordCount, 40);
  SwitchIndexOff();
}

TEST(Progress, ElapsedTimeBorrowsAndWrapsPastMidnight) {
  const struct { TimeOfDay start, now; const char* shown; int hundredths; } cases[] = {
      {{10, 0, 0, 0}, {10, 1, 5, 50}, "00:01:05", 50},
      {{10, 59, 59, 99}, {11, 0, 0, 0}, "00:00:00", 1},
      {{23, 59, 30, 0}, {0, 0, 10, 0}, "00:00:40", 0},
      {{22, 30, 0, 0}, {1, 15, 0, 0}, "02:45:00", 0},
  };
  for (const auto& c : cases) {
    const TimeOfDay t = TimeBetween(c.start, c.now);
    char text[16];
    EXPECT_EQ(FormatTime(t, text), c.shown) << c.shown;
    EXPECT_EQ(t.Hundredths, c.hundredths) << c.shown;
  }
  EXPECT_EQ(EstimateMinutes(100000, 1), "1");
  EXPECT_EQ(EstimateMinutes(500000, 1), "3");
  EXPECT_EQ(EstimateMinutes(2000000000, 100), "8403");  // cut to four characters
}

TEST(IndexBuild, ASmallDiskKeepsTheOldIndex) {
  // One free block: the files are made and the words fit, the positions
  // written after them do not. The failed write leaves the old index and
  // no temporary.
  ProgramRun run = BuildOnFullDisk(4096);
  if (run.ExitCode == 100) GTEST_SKIP() << "cannot mount a tmpfs here";
  EXPECT_EQ(run.ExitCode, static_cast<int>(BuildResult::WriteFailed)) << run.Output;
  EXPECT_EQ(run.Output, "kept files=3");  // the filler and the two old files
  // No room at all: refused before anything is made (Alt-I then says
  // "Disk full!" and goes back to the main menu).
  run = BuildOnFullDisk(0);
  EXPECT_EQ(run.ExitCode, static_cast<int>(BuildResult::WriteFailed)) << run.Output;
  EXPECT_EQ(run.Output, "kept files=3");
}

TEST(IndexBuild, KilledInTheMiddleLeavesNoIndexThatLoads) {
  QuietProgress quiet;
  static int killAt;
  const int records = 53;  // of the sample library
  for (const bool oldIndex : {false, true}) {
    for (const int at : {2, 3, records}) {
      SCOPED_TRACE(std::string(oldIndex ? "an earlier index, " : "no index, ") + "killed at record " +
                   std::to_string(at));
      Library = OpenFixture(ReadFile(DataDir() + "/ZUVLIB01.DTA"), "ZUVLIB01.DTA");
      std::string oldPositions, oldWords;
      if (oldIndex) {
        ASSERT_EQ(BuildFixtureIndex(Library), BuildResult::Done);
        oldPositions = ReadFile(Library.Dir + "ZUVLIB01.IXP");
        oldWords = ReadFile(Library.Dir + "ZUVLIB01.NDX");
      }
      killAt = at;
      const ProgramRun run = RunInChild([] {
        ProgressShown = false;
        Library.Files = FindIndexFiles(Library.Dir, Library.Name);
        std::string failed;
        if (CheckRecordLimit() != BuildResult::Done ||
            OpenIndexFiles(Library.Files, failed) != IndexOpenResult::Opened)
          _exit(100);
        IndexAllRecords([] {
          if (BuildRecordCount != killAt) return;
          if (killAt == 3) EndAtInputEnd();  // the terminal gone: an orderly end
          raise(SIGKILL);
        });
        _exit(101);
      });
      EXPECT_EQ(run.Signal, at == 3 ? 0 : SIGKILL);
      // What was there before is all there is, byte for byte; the
      // temporaries a kill leaves are never loaded, and an orderly end
      // leaves none.
      if (at == 3) {
        EXPECT_EQ(FilesIn(Library.Dir).size(), oldIndex ? 3u : 1u);
      }
      if (oldIndex) {
        EXPECT_EQ(ReadFile(Library.Dir + "ZUVLIB01.IXP"), oldPositions);
        EXPECT_EQ(ReadFile(Library.Dir + "ZUVLIB01.NDX"), oldWords);
      } else {
        EXPECT_FALSE(std::filesystem::exists(Library.Dir + "ZUVLIB01.IXP"));
        EXPECT_FALSE(std::filesystem::exists(Library.Dir + "ZUVLIB01.NDX"));
      }
      EXPECT_EQ(LoadFixtureIndex(Library), oldIndex);
      // A build after the kill replaces the leftovers and loads.
      ASSERT_EQ(BuildFixtureIndex(Library), BuildResult::Done);
      EXPECT_TRUE(LoadFixtureIndex(Library));
    }
  }
}

namespace {

// Alt-I at the main menu, in a child in BBS mode, on the catalogue at dir
// (its index loaded when there is one), at its third record with that disk
// tagged; prepare (may be null) runs in the child first. The child writes
// what it found after the build returned: the index state, the record, the
// tag, the catalogue.
ProgramRun AltIAtTheMainMenu(const std::string& dir, const RunOptions& options, void (*prepare)() = nullptr) {
  static std::string path;
  static void (*before)();
  path = dir;
  before = prepare;
  return RunInChild(
      [] {
        if (before) before();
        ResetProgramState();
        // The MSDOS console mode: a caller in BBS mode builds no index.
        DirectScreen = false;
        StartKeyInput(KeySource::StdinStream);
        Settings.Path = path;
        CatalogName = "ZUVLIB01.DTA";
        String255 title;
        if (!OpenCatalogFile(path + "ZUVLIB01.DTA", "ZUVLIB01.DTA", title)) _exit(100);
        GoTop();
        AllocRecordTable();
        LoadIndexFiles(FindIndexFiles(path, "ZUVLIB01.DTA"), DataFileSize());
        ReadRecord();
        ReadRecord();
        const std::string name(CatalogRecord.Name.View());
        TagDisk(DiskLabel());
        RebuildIndexFromMenu();
        std::printf("|index=%d records=%d same=%d tagged=%d open=%d|", IndexOK, RecordCount,
                    std::string(CatalogRecord.Name.View()) == name, IsTagged(DiskLabel()),
                    CatalogFileOpen());
        std::fflush(stdout);
        _exit(42);
      },
      "yx", options);
}

std::string FullDiskDir;

// In the child: a small tmpfs over FullDiskDir holding the sample library
// and filled to the last byte.
void FillDiskAfterLibrary() {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", FullDiskDir.c_str(), "tmpfs", 0, "size=256k") != 0)
    _exit(101);
  WriteFile(FullDiskDir + "ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  const int fd = open((FullDiskDir + "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string chunk(4096, 'x');
  while (write(fd, chunk.data(), chunk.size()) > 0) {
  }
  while (write(fd, "x", 1) > 0) {
  }
  close(fd);
}

}  // namespace

TEST(IndexBuild, AnUnwritableDirectoryKeepsTheSessionAndTheIndex) {
  QuietProgress quiet;
  IndexedCatalogue indexed = OpenFixture(ReadFile(DataDir() + "/ZUVLIB01.DTA"), "ZUVLIB01.DTA");
  ASSERT_EQ(BuildFixtureIndex(indexed), BuildResult::Done);
  const std::string positions = ReadFile(indexed.Dir + "ZUVLIB01.IXP");
  IndexedCatalogue bare = OpenFixture(ReadFile(DataDir() + "/ZUVLIB01.DTA"), "ZUVLIB01.DTA");
  CloseCatalogFile();
  const struct {
    const IndexedCatalogue& c;
    const char* state;
  } cases[] = {
      {bare, "|index=0 records=0 same=1 tagged=1 open=1|"},
      {indexed, "|index=1 records=53 same=1 tagged=1 open=1|"},
  };
  // The suite runs as root, who may write anywhere: the member is an
  // ordinary user.
  RunOptions member;
  if (geteuid() == 0) member.UserId = 65534;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    const std::set<std::string> before = FilesIn(c.c.Dir);
    chmod(c.c.Dir.c_str(), 0555);
    const ProgramRun run = AltIAtTheMainMenu(c.c.Dir, member);
    chmod(c.c.Dir.c_str(), 0700);
    if (run.StartError == "user") GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(run.ExitCode, 42) << run.Output;
    EXPECT_NE(run.Output.find("\aError creating " + c.c.Dir + "ZUVLIB01.IXP  Press any key."),
              std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find(c.state), std::string::npos) << run.Output;
    EXPECT_EQ(FilesIn(c.c.Dir), before);
  }
  EXPECT_EQ(ReadFile(indexed.Dir + "ZUVLIB01.IXP"), positions);

  // A disk without room for the files: the same, with its own message.
  FullDiskDir = MakeTempDir() + "/";
  const ProgramRun run = AltIAtTheMainMenu(FullDiskDir, RunOptions(), FillDiskAfterLibrary);
  if (run.ExitCode == 101) GTEST_SKIP() << "cannot mount a tmpfs here";
  EXPECT_EQ(run.ExitCode, 42) << run.Output;
  EXPECT_NE(run.Output.find("\aDisk full!  Press any key."), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("|index=0 records=0 same=1 tagged=1 open=1|"), std::string::npos) << run.Output;
}
