// Whole runs of tarnlexd in the MSDOS console mode with its keys on a pipe,
// printing through a stand-in lp.
#include <gtest/gtest.h>

#include <string>

#include "print/StandInLp.h"
#include "support/RunProgram.h"

namespace {

// The about text's Enter, N at the offer to build the index, then keys.
ProgramRun MsdosRun(const std::string& keys) {
  return RunProgram(TarnlexdPath(), {"ZUVLIB01", "MSDOS"}, "\r\nn" + keys, DataDir(), 60);
}

}  // namespace

TEST(PrintRun, MenuChoicesAreJobsOnAPipe) {
  StandInLp lp(LpKind::Copies);
  const ProgramRun run = MsdosRun("\x10i\x10sq");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find("Print <I>tem  <A>ll items in file  <S>ummaries only  <N>othing < >?\b\b\bI"),
            std::string::npos) << run.Output;
  ASSERT_EQ(lp.Jobs().size(), 2u);
  EXPECT_NE(lp.Jobs()[0].find("   Disk: ZUVLIB0.001\r\n"), std::string::npos) << lp.Jobs()[0];
  EXPECT_EQ(lp.Jobs()[0].find("ZUVLIB0.002"), std::string::npos);
  EXPECT_NE(lp.Jobs()[1].find("   Disk: ZUVLIB0.010\r\n"), std::string::npos);
  EXPECT_EQ(lp.Jobs()[1].find("File: "), std::string::npos);
  EXPECT_NE(run.Output.find("Printing disk summaries only. <Esc>=stop. "), std::string::npos);
}

TEST(PrintRun, JobNotTakenEndsAfterTenOffersOnAPipe) {
  // No key can come from a pipe to cancel the wait: it ends by itself,
  // nothing is printed, and the run goes on to the quit.
  StandInLp lp(LpKind::Fails);
  const ProgramRun run = MsdosRun("\x10iq");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(lp.Runs(), 10);
  EXPECT_TRUE(lp.Jobs().empty());
  const std::size_t box = run.Output.find("\a\r\n     Waiting for printer.      \r\n");
  ASSERT_NE(box, std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("<Q>uit < >?\b\b\bQ", box), std::string::npos) << run.Output;
}
