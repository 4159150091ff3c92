// Whole runs of tarnlexd in BBS mode: a script on standard input, the output
// checked for what the user must see.
#include <gtest/gtest.h>

#include "support/RunProgram.h"

namespace {

// The order in which the names appear in the output.
std::vector<std::size_t> Positions(const std::string& out, const std::vector<std::string>& names) {
  std::vector<std::size_t> at;
  std::size_t from = 0;
  for (const auto& n : names) {
    from = out.find(n, from);
    at.push_back(from);
    if (from == std::string::npos) break;
    from += n.size();
  }
  return at;
}

}  // namespace

TEST(ProgramRun, MovesThroughACatalogue) {
  // Next, previous, last, first, then back to the main menu and quit.
  const ProgramRun run =
      RunProgram(TarnlexdPath(), {"zuvlib01", "BBS"}, "\r\nn\r\np\r\nl\r\n1\r\nm\r\nq\r\n", DataDir());
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  // The file begins with the first disk's DISK DOC record, then QMODEM.EXE;
  // BACKUP.BAT is its last record.
  const auto at = Positions(run.Output, {"ZUV Software Library Catalogue", "QMODEM.EXE",
                                         "Disk ZUVLIB0.001", "BACKUP.BAT", "Disk ZUVLIB0.001"});
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], std::string::npos) << i;
}

TEST(ProgramRun, EndOfInputEndsTheRun) {
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVNEWS1", "BBS"}, "\r\nn\r\n", DataDir());
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
}

TEST(ProgramRun, BadCatalogFilesHalt) {
  const std::string dir = MakeTempDir();
  // The halt messages come before the two line ends of the exit's screen
  // reset, as the console modes write them.
  const std::string exitLineEnds = "\r\n\r\n";
  const struct { const char* label; std::string bytes; const char* script; std::string tail; } cases[] = {
      {"no question mark", std::string(300, 'x'), "", "\aTarnlex Halted.\r\n" + exitLineEnds},
      {"empty file", "", "", "\aTarnlex Halted.\r\n" + exitLineEnds},
      {"not text", std::string("\x00\x01\xFF\xFE\x80", 5) + std::string(400, '\x07'), "",
       "\aTarnlex Halted.\r\n" + exitLineEnds},
      {"header but no record", "Title: Nothing\r\n?no record\r\n", "1\r\n",
       "GoTop error\r\n\aTarnlex Halted.\r\n" + exitLineEnds},
  };
  for (const auto& c : cases) {
    WriteFile(dir + "/ZUVBAD.DTA", c.bytes);
    const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVBAD", "BBS"}, std::string("\r\n") + c.script, dir);
    EXPECT_EQ(run.ExitCode, 0) << c.label;
    ASSERT_GE(run.Output.size(), c.tail.size()) << c.label;
    EXPECT_EQ(run.Output.substr(run.Output.size() - c.tail.size()), c.tail) << c.label;
  }
}

TEST(ProgramRun, TruncatedCatalogueIsReadAsFarAsItGoes) {
  const std::string dir = MakeTempDir();
  const std::string whole = ReadFile(DataDir() + "/ZUVLIB01.DTA");
  WriteFile(dir + "/ZUVCUT.DTA", whole.substr(0, whole.size() / 2));
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVCUT", "BBS"}, "\r\nl\r\nm\r\nq\r\n", dir);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
}

TEST(ProgramRun, MissingCatalogueParameterIsIgnored) {
  // The file does not exist: the parameter is ignored and the one catalogue
  // of the data path opens without a chooser.
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVONLY.DTA", ReadFile(DataDir() + "/ZUVNEWS1.DTA"));
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVNONE", "BBS"}, "\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find("Zuvnews INDEX"), std::string::npos);
}
