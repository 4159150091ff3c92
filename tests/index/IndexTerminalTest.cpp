// Building the index on a real terminal: Alt-I at the offer of a missing
// index and at the main menu, each with Y; then a BBS run on the same files
// loads it and searches it.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/Tmux.h"

TEST(IndexTerminal, AltIBuildsTheIndexAndTheNextRunUsesIt) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " ZUVLIB01 2>/dev/null; echo END=$?; sleep 60"));
  ASSERT_TRUE(t.PastIntro()) << t.Screen();
  ASSERT_TRUE(t.WaitForText("continue without index")) << t.Screen();
  // Alt-I at the offer: the estimate's question, Y, the build, the load.
  ASSERT_TRUE(t.KeysUntil("M-i", "Indexing may take up to 1 minutes.  OK to proceed?")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("y", "(Indexed)")) << t.Screen();
  ASSERT_TRUE(t.WaitForText("About Tarnlex")) << t.Screen();
  EXPECT_NE(t.Screen().find("Disk: ZUVLIB0.001"), std::string::npos) << t.Screen();
  EXPECT_EQ(ReadFile(t.Dir + "/ZUVLIB01.NDX").substr(0, 2), "07");  // the catalogue's version
  const std::string first = ReadFile(t.Dir + "/ZUVLIB01.IXP");
  EXPECT_EQ(first.size(), 4u * 54);

  // Alt-I at the main menu: N leaves everything as it was; Y builds again
  // and the same catalogue stays open at its first record.
  ASSERT_TRUE(t.KeysUntil("M-i", "OK to proceed?")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("n", "About Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("End", "File: BACKUP.BAT")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("m", "About Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("M-i", "OK to proceed?")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("y", "Disk: ZUVLIB0.001")) << t.Screen();
  ASSERT_TRUE(t.WaitForText("About Tarnlex")) << t.Screen();
  EXPECT_NE(t.Screen().find("(Indexed)"), std::string::npos) << t.Screen();
  EXPECT_EQ(t.Screen().find("Where are the data files?"), std::string::npos) << t.Screen();
  EXPECT_EQ(ReadFile(t.Dir + "/ZUVLIB01.IXP"), first);
  ASSERT_TRUE(t.KeysUntil("q", "Exit Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("e", "END=0")) << t.Screen();

  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"},
                                    "\r\ns\r\nk\r\nymodem\r\nm\r\nq\r\n", t.Dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find(" OK\r\n"), std::string::npos) << run.Output;
  const std::size_t searched = run.Output.find("Searching Index. ");
  ASSERT_NE(searched, std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("QMODEM.EXE", searched), std::string::npos) << run.Output;
}
