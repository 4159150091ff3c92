#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "support/RunProgram.h"

namespace {

// A catalogue of n records of varied lengths, so that records straddle
// window ends; names are R0001, R0002, ...
std::string ManyRecords(int n, std::vector<RecordPos>* starts = nullptr) {
  std::mt19937 random(1989);
  std::string bytes = HeaderText();
  for (int i = 1; i <= n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "R%04d", i);
    std::vector<std::string> lines;
    const int count = 1 + static_cast<int>(random() % 9);
    for (int l = 0; l < count; ++l) lines.push_back(std::string(random() % 62, 'a' + l));
    if (starts) starts->push_back(static_cast<RecordPos>(bytes.size()));
    bytes += RecordText(name, std::to_string(i), "Series", "1.0", i % 3 ? "" : "Y", lines);
  }
  return bytes;
}

}  // namespace

TEST(DataWindow, ShortFileIsOneLoad) {
  OpenCatalogBytes(HeaderText() + RecordText("A", "1", "T", "", "", {"d"}));
  EXPECT_TRUE(DataWindow.LastBlock);
  EXPECT_TRUE(DataWindow.AtTop);
  EXPECT_FALSE(DataWindow.PastEnd);
  EXPECT_EQ(DataWindow.BlockStart, 0);
}

TEST(DataWindow, WalksEveryRecordForwardsAndBackwards) {
  std::vector<RecordPos> starts;
  OpenCatalogBytes(ManyRecords(400, &starts));
  ASSERT_GT(starts.back(), 6 * BlockSize);
  DataWindow.CurrentPos = FirstRecordOffset;
  for (int i = 1; i <= 400; ++i) {
    ASSERT_TRUE(ReadRecord()) << i;
    char name[16];
    std::snprintf(name, sizeof name, "R%04d", i);
    ASSERT_EQ(CatalogRecord.Name.Str(), name);
    // Read forwards, a record starts where the last one ended: on its "?",
    // or on the line end after a ninth description line.
    ASSERT_LE(DataWindow.RecordStart, starts[i - 1]) << i;
    ASSERT_GE(DataWindow.RecordStart, starts[i - 1] - 2) << i;
  }
  EXPECT_FALSE(ReadRecord());
  EXPECT_TRUE(DataWindow.PastEnd);
  GoLast();
  EXPECT_EQ(CatalogRecord.Name.Str(), "R0400");
  for (int i = 399; i >= 1; --i) {
    ASSERT_TRUE(StepBack()) << i;
    char name[16];
    std::snprintf(name, sizeof name, "R%04d", i);
    ASSERT_EQ(CatalogRecord.Name.Str(), name);
    ASSERT_EQ(DataWindow.RecordStart, starts[i - 1]) << i;
  }
  EXPECT_FALSE(StepBack());
  EXPECT_TRUE(DataWindow.AtTop);
}

TEST(DataWindow, RecordsAroundTheFirstWindowEnd) {
  // The second record begins near offset 6401, so that it or one of its
  // fields straddles the first window's end, or a field ends exactly on it.
  for (int shift : {-40, -12, -7, -3, -1, 0, 1, 2, 30}) {
    const std::string header = HeaderText();
    std::string first = "?FIRST%1\r\n^T#$ \r\n@x\r\n";
    while (first.size() + header.size() < BlockSize + 200) first += std::string(50, 'p') + "\r\n";
    first.resize(BlockSize + shift - header.size() - 2);
    first += "\r\n";
    OpenCatalogBytes(header + first + RecordText("SECOND", "2", "U", "", "", {"s"}) +
                     RecordText("THIRD", "3", "V", "", "", {"t"}));
    DataWindow.CurrentPos = FirstRecordOffset;
    ASSERT_TRUE(ReadRecord()) << shift;
    ASSERT_TRUE(ReadRecord()) << shift;
    EXPECT_EQ(CatalogRecord.Name.Str(), "SECOND") << shift;
    EXPECT_EQ(CatalogRecord.DiskOrIssue.Str(), "2") << shift;
    EXPECT_EQ(CatalogRecord.Title.Str(), "U") << shift;
    EXPECT_EQ(CatalogRecord.Description[0].Str(), "s") << shift;
    ASSERT_TRUE(ReadRecord()) << shift;
    EXPECT_EQ(CatalogRecord.Name.Str(), "THIRD") << shift;
    ASSERT_TRUE(StepBack()) << shift;
    EXPECT_EQ(CatalogRecord.Name.Str(), "SECOND") << shift;
    EXPECT_EQ(DataWindow.RecordStart, BlockSize + shift) << shift;
    ASSERT_TRUE(StepBack()) << shift;
    EXPECT_EQ(CatalogRecord.Name.Str(), "FIRST") << shift;
  }
}

TEST(DataWindow, PrevRecordAtTheFirstRecord) {
  OpenAndReadFirst(HeaderText() + RecordText("A", "1", "T", "", "", {"d"}) +
                   RecordText("B", "2", "T", "", "", {"d"}));
  DataWindow.CurrentPos = DataWindow.RecordStart;
  EXPECT_FALSE(PrevRecord());
  EXPECT_TRUE(DataWindow.AtTop);
}

TEST(DataWindow, GoLastAndGoTop) {
  const std::string body = RecordText("A", "1", "T", "", "", {"d"}) + RecordText("LAST", "2", "T", "", "", {"e"});
  for (const std::string& ending : {std::string("\x1A\r\n"), std::string("\x1A"), std::string()}) {
    OpenCatalogBytes(HeaderText() + body + ending);
    GoLast();
    EXPECT_EQ(CatalogRecord.Name.Str(), "LAST");
    GoTop();
    EXPECT_EQ(CatalogRecord.Name.Str(), "A");
    EXPECT_TRUE(DataWindow.AtTop);
  }
  // The last record of a long file lies in the last 6400 bytes.
  OpenCatalogBytes(ManyRecords(300));
  GoLast();
  EXPECT_EQ(CatalogRecord.Name.Str(), "R0300");
}

TEST(DataWindow, LoadBlockAtAndPastTheEnd) {
  const std::string bytes = HeaderText() + RecordText("A", "1", "T", "", "", {"d"});
  OpenCatalogBytes(bytes);
  LoadBlock(static_cast<RecordPos>(bytes.size()));
  EXPECT_TRUE(DataWindow.PastEnd);
  EXPECT_EQ(DataWindow.BytesInBuffer, 0);
  static std::string shared;
  shared = bytes;
  const ProgramRun past = RunInChild([] {
    OpenCatalogBytes(shared);
    LoadBlock(static_cast<RecordPos>(shared.size()) + 1);
  });
  EXPECT_EQ(past.ExitCode, 0);
  EXPECT_EQ(past.Output, "R=" + std::to_string(bytes.size() + 1) + " S=" + std::to_string(bytes.size()) +
                             "\r\n\aTarnlex Halted.\r\n");
  const ProgramRun negative = RunInChild([] {
    OpenCatalogBytes(shared);
    LoadBlock(-1);
  });
  EXPECT_EQ(negative.Output, "R=-1 S=" + std::to_string(bytes.size()) + "\r\n\aTarnlex Halted.\r\n");
}

TEST(DataWindow, GoTopWithoutARecordHalts) {
  // No "%" after any question mark; or records whose names are all empty
  // or one blank.
  static std::string body;
  for (const char* b : {"?no record here\r\n?nor here\r\n", "?%1\r\n^T#$ \r\n@d\r\n? %2\r\n^U#$ \r\n@e\r\n\x1A"}) {
    body = b;
    const ProgramRun run = RunInChild([] {
      OpenCatalogBytes(HeaderText() + body);
      GoTop();
    });
    EXPECT_EQ(run.ExitCode, 0) << b;
    EXPECT_EQ(run.Output, "GoTop error\r\n\aTarnlex Halted.\r\n") << b;
  }
}

TEST(DataWindow, GoToMatchFallsBackToTheRecordShown) {
  std::vector<RecordPos> starts;
  const std::string bytes = ManyRecords(50, &starts);
  OpenCatalogBytes(bytes);
  GoToMatch(starts[30]);
  EXPECT_EQ(CatalogRecord.Name.Str(), "R0031");
  // Past the last record no valid record follows: the one shown comes back.
  DataWindow.CurrentPos = DataWindow.RecordStart;
  GoToMatch(static_cast<RecordPos>(bytes.size()) - 3);
  EXPECT_EQ(CatalogRecord.Name.Str(), "R0031");
  EXPECT_EQ(DataWindow.RecordStart, starts[30]);
}

TEST(DataWindow, FirstRecordIsReadAgainWhereverTheWindowStands) {
  for (const LongFirstRecord& c : LongFirstRecords()) {
    OpenCatalogBytes(c.Bytes);
    // Opening reads the first record, which moves the window on ...
    ASSERT_TRUE(ReadFirstRecord()) << c.Label;
    EXPECT_EQ(CatalogRecord.Name.Str(), c.First) << c.Label;
    EXPECT_GT(DataWindow.BlockStart, 0) << c.Label;
    const CatalogRecordType first = CatalogRecord;
    // ... and start-up reads it again from the top.
    ASSERT_TRUE(ReadFirstRecord()) << c.Label;
    EXPECT_EQ(CatalogRecord.Name.Str(), c.First) << c.Label;
    EXPECT_EQ(CatalogRecord.DiskOrIssue.Str(), first.DiskOrIssue.Str()) << c.Label;
    EXPECT_EQ(CatalogRecord.Title.Str(), first.Title.Str()) << c.Label;
    EXPECT_EQ(CatalogRecord.Description[0].Str(), first.Description[0].Str()) << c.Label;
    EXPECT_EQ(DataWindow.RecordStart, FirstRecordOffset) << c.Label;
    EXPECT_TRUE(DataWindow.AtTop) << c.Label;
    GoTop();
    EXPECT_EQ(CatalogRecord.Name.Str(), c.First) << c.Label;
  }
}

TEST(DataWindow, FetchReloadsWhenThePositionLiesOutsideTheWindow) {
  std::vector<RecordPos> starts;
  OpenCatalogBytes(ManyRecords(300, &starts));
  // Far beyond the window, before it, and beyond it with the end of the
  // data marked by an earlier read; each time without a SyncWindow.
  const struct {
    int record;
    bool pastEnd;
  } cases[] = {{250, false}, {4, false}, {299, false}, {120, true}, {2, true}};
  for (const auto& c : cases) {
    DataWindow.CurrentPos = starts[c.record - 1];
    DataWindow.PastEnd = c.pastEnd;
    EXPECT_EQ(CharAtPosition(), '?') << c.record;
    DataWindow.PastEnd = false;
    ASSERT_TRUE(ReadRecord()) << c.record;
    char name[16];
    std::snprintf(name, sizeof name, "R%04d", c.record);
    EXPECT_EQ(CatalogRecord.Name.Str(), name);
    EXPECT_EQ(DataWindow.RecordStart, starts[c.record - 1]);
  }
}

TEST(DataWindow, GoToMatchFallbackInTheLoadedWindow) {
  // The whole file is one window: the failed read runs to the end of the
  // file, and the position put back needs no reload.
  // The position lies inside the last record, more than 128 bytes before
  // the end, where no record mark follows.
  const std::string head = HeaderText() + RecordText("ONE", "1", "T", "", "", {"a"});
  const std::string second = RecordText("TWO", "2", "Shown", "", "", {"b", "c"});
  const std::string last = RecordText("LAST", "3", "T", "", "", std::vector<std::string>(9, std::string(60, 'z')));
  const std::string bytes = head + second + last;
  ASSERT_LT(bytes.size(), static_cast<std::size_t>(BlockSize));
  const RecordPos inside = static_cast<RecordPos>(head.size() + second.size()) + 3;
  ASSERT_LT(inside, static_cast<RecordPos>(bytes.size()) - ReloadMargin);
  OpenCatalogBytes(bytes);
  GoToMatch(static_cast<RecordPos>(head.size()));
  ASSERT_EQ(CatalogRecord.Name.Str(), "TWO");
  DataWindow.CurrentPos = DataWindow.RecordStart;
  GoToMatch(inside);
  EXPECT_EQ(CatalogRecord.Name.Str(), "TWO");
  EXPECT_EQ(CatalogRecord.Title.Str(), "Shown");
  EXPECT_EQ(CatalogRecord.Description[1].Str(), "c");
  EXPECT_EQ(DataWindow.RecordStart, static_cast<RecordPos>(head.size()));
  EXPECT_EQ(DataWindow.BlockStart, 0);
}

TEST(DataWindow, GoTopPassesOverRecordsWithoutAName) {
  std::string manyNameless;
  while (manyNameless.size() < 3 * BlockSize) manyNameless += "?%9\r\n^Nameless#1$ \r\n@no name\r\n";
  const struct {
    const char* label;
    std::string before;
  } cases[] = {
      {"empty name", "?%1\r\n^T#$ \r\n@d\r\n"},
      {"one blank", "? %1\r\n^T#$ \r\n@d\r\n"},
      {"both", "?%1\r\n^T#$ \r\n@d\r\n? %2\r\n^U#$ \r\n@e\r\n"},
      {"windows of them", manyNameless},
  };
  for (const auto& c : cases) {
    OpenCatalogBytes(HeaderText() + c.before + RecordText("VALID.COM", "5", "T", "", "", {"v"}) +
                     RecordText("LATER.COM", "6", "T", "", "", {"w"}));
    GoTop();
    EXPECT_EQ(CatalogRecord.Name.Str(), "VALID.COM") << c.label;
    EXPECT_TRUE(DataWindow.AtTop) << c.label;
    ASSERT_TRUE(ReadRecord()) << c.label;
    EXPECT_EQ(CatalogRecord.Name.Str(), "LATER.COM") << c.label;
  }
}

TEST(DataWindow, NamelessFirstRecordOfANewFileIsTheCurrentOne) {
  // A long catalogue read to its last record, then a short one whose first
  // record has no name: the record stood on is that first record, not a
  // place of the file before, which the short file does not reach. Browse
  // offers no Previous there, and a step back finds nothing before it
  // rather than halting the program.
  const ProgramRun run = RunInChild([] {
    OpenCatalogBytes(ManyRecords(300), "ZUVLONG1.DTA");
    GoLast();
    OpenCatalogBytes(HeaderText() + "?%001\r\n^No name\r\n" + RecordText("B.EXE", "002", "", "", "", {"b"}),
                     "ZUVSHRT1.DTA");
    if (ReadFirstRecord()) _exit(1);
    if (DataWindow.RecordStart != FirstRecordOffset) _exit(2);
    if (StepBack()) _exit(3);
  });
  EXPECT_EQ(run.ExitCode, 99) << run.Output;
}

// A file longer than positions reach is read as far as they reach: the
// window's last load ends at the last position, a record that runs past it
// is cut there, and the data ends.
TEST(DataWindow, FileLongerThanPositionsReachEndsAtTheLastPosition) {
  const RecordPos near = OpenCatalogPastPositions(RecordText("NEAR", "1", "Series", "1.0", "", {"near words"}),
                                                  RecordText("ACROSS", "2", "Series", "1.0", "",
                                                             {"across the last position of all"}));
  ASSERT_GE(near, 0) << "no sparse file of 2 GiB here";
  EXPECT_EQ(DataFileSize(), INT32_MAX);
  LoadBlock(INT32_MAX - 10);
  EXPECT_EQ(DataWindow.BytesInBuffer, 10);
  EXPECT_EQ(DataWindow.BlockEnd, INT32_MAX);
  EXPECT_TRUE(DataWindow.LastBlock);
  DataWindow.CurrentPos = near;
  ASSERT_TRUE(ReadRecord());
  EXPECT_EQ(CatalogRecord.Name.Str(), "NEAR");
  ASSERT_TRUE(ReadRecord());
  EXPECT_EQ(CatalogRecord.Name.Str(), "ACROSS");
  // Its 30 bytes hold its name line, its title line and three letters.
  EXPECT_EQ(CatalogRecord.Description[0].Str(), "acr");
  EXPECT_FALSE(ReadRecord());
  EXPECT_TRUE(DataWindow.PastEnd);
  EXPECT_EQ(DataWindow.CurrentPos, INT32_MAX);
}
