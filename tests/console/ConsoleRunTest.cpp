// Whole runs of tarnlexd in the console modes: how a run ends when its
// input ends or a signal comes, and keys read from a pipe.
#include <gtest/gtest.h>

#include <csignal>

#include "support/RunProgram.h"

namespace {

// Runs tarnlexd in BBS mode with standard input left open and sends it the
// signal at its first output.
ProgramRun RunUntilSignal(int sig) {
  RunOptions options;
  options.Dir = DataDir();
  options.KeepInputOpen = true;
  bool sent = false;
  options.OnOutput = [&](RunningProgram& program, const std::string&) {
    if (!sent) program.Kill(sig);
    sent = true;
  };
  return RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"}, "", options);
}

}  // namespace

TEST(ConsoleRun, EndOfInputEndsQuietly) {
  // The run that loses its input after "n" writes exactly what the longer
  // run wrote up to that point, and nothing more.
  const ProgramRun cut = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"}, "\r\nn\r\n", DataDir());
  const ProgramRun whole = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"}, "\r\nn\r\nq\r\n", DataDir());
  EXPECT_FALSE(cut.TimedOut);
  EXPECT_EQ(cut.ExitCode, 0);
  EXPECT_EQ(whole.ExitCode, 0);
  ASSERT_LT(cut.Output.size(), whole.Output.size());
  EXPECT_EQ(whole.Output.substr(0, cut.Output.size()), cut.Output);
}

TEST(ConsoleRun, EndOfInputAtTheFirstKey) {
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVNEWS1", "BBS"}, "\r\n", DataDir());
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
}

TEST(ConsoleRun, SignalsEndWith128PlusTheSignal) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    const ProgramRun run = RunUntilSignal(sig);
    EXPECT_EQ(run.Signal, 0) << sig << ": ended by the signal itself, not by the program";
    EXPECT_EQ(run.ExitCode, 128 + sig) << sig;
    EXPECT_FALSE(run.TimedOut) << sig;
    EXPECT_FALSE(run.Output.empty()) << sig;
  }
}

TEST(ConsoleRun, MsdosModeReadsKeysFromAPipeAndEchoesThem) {
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "MSDOS"}, "\r\nnq", DataDir());
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  const std::size_t n = run.Output.find("N\r\n");
  ASSERT_NE(n, std::string::npos);
  EXPECT_NE(run.Output.find("Q\r\n", n), std::string::npos);
}
