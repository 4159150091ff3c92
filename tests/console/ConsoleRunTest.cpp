// Whole runs of tarnlexd in the console modes: how a run ends when its
// input ends or a signal comes, and keys read from a pipe.
#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/RunProgram.h"

namespace {

// Starts tarnlexd in BBS mode with standard input left open, waits for its
// first output, sends the signal and returns the exit code.
int ExitCodeAfterSignal(int sig, std::string& output) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]); close(in[1]); close(out[0]); close(out[1]);
    if (chdir(DataDir().c_str()) != 0) _exit(127);
    const std::string program = TarnlexdPath();
    execl(program.c_str(), program.c_str(), "ZUVLIB01", "BBS", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  pollfd p{out[0], POLLIN, 0};
  char buf[4096];
  if (poll(&p, 1, 10000) > 0) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) output.append(buf, static_cast<std::size_t>(n));
  }
  kill(pid, sig);
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) output.append(buf, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  close(in[1]);
  close(out[0]);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : -1;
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
    std::string output;
    EXPECT_EQ(ExitCodeAfterSignal(sig, output), 128 + sig) << sig;
    EXPECT_FALSE(output.empty()) << sig;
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
