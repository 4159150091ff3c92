#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "console/ConsoleTestSupport.h"
#include "platform/PrintService.h"
#include "support/RunProgram.h"

namespace {

// An lp of the test's own, first on PATH while the value lives.
struct FakeLp {
  explicit FakeLp(const std::string& body) : Dir(MakeTempDir()) {
    const char* path = std::getenv("PATH");
    Saved = path ? path : "";
    WriteFile(Dir + "/lp", "#!/bin/sh\n" + body);
    chmod((Dir + "/lp").c_str(), 0755);
    setenv("PATH", (Dir + ":" + Saved).c_str(), 1);
  }
  ~FakeLp() { setenv("PATH", Saved.c_str(), 1); }
  std::string Dir, Saved;
};

// True while a process runs; one that has ended but is not reaped yet
// (a zombie) does not count.
bool Running(const std::string& pid) {
  const char state = ProcessState(std::atoi(pid.c_str()));
  return state != 0 && state != 'Z';
}

}  // namespace

TEST(PrintService, TakenOnlyWhenLpReadsAllAndExitsZero) {
  const std::string big(300000, 'j');  // more than a pipe holds
  const struct { const char* what; const char* lp; bool taken; } cases[] = {
      {"reads it all and exits 0", "cat > \"$(dirname \"$0\")/got\"\n", true},
      {"exits 1", "cat > /dev/null\nexit 1\n", false},
      {"stops reading early", "head -c 10 > /dev/null\nexit 0\n", false},
      {"killed by a signal", "cat > /dev/null\nkill -9 $$\n", false},
  };
  for (const auto& c : cases) {
    FakeLp lp(c.lp);
    EXPECT_EQ(SubmitToPrintService(big), c.taken) << c.what;
    if (c.taken) {
      EXPECT_EQ(ReadFile(lp.Dir + "/got"), big) << c.what;
    }
  }
}

TEST(PrintService, ItsOwnProcessGroupAndNothingOnTheScreen) {
  FakeLp lp("cut -d' ' -f5 /proc/$$/stat > \"$(dirname \"$0\")/group\"\n"
            "echo on standard output; echo on standard error >&2\ncat > /dev/null\n");
  bool taken = false;
  const std::string out = CaptureStdout([&] { taken = SubmitToPrintService("job"); });
  EXPECT_TRUE(taken);
  EXPECT_EQ(out, "");
  const std::string group = ReadFile(lp.Dir + "/group");
  ASSERT_FALSE(group.empty());
  EXPECT_NE(std::stol(group), static_cast<long>(getpgrp()));
}

TEST(PrintService, AnLpThatHangsIsGivenUp) {
  FakeLp lp("sleep 30 &\necho $! > \"$(dirname \"$0\")/child\"\nsleep 30\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(SubmitToPrintService("job", 500));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // What it started in its group went with it.
  std::string child = ReadFile(lp.Dir + "/child");
  while (!child.empty() && child.back() == '\n') child.pop_back();
  ASSERT_FALSE(child.empty());
  for (int i = 0; i < 100 && Running(child); ++i) usleep(20000);
  EXPECT_FALSE(Running(child));
}

TEST(PrintService, AJobNotAllWrittenInTimeIsNeverPrintedInPart) {
  // lp reads nothing for a second, then submits what it got: the job is
  // given up after 300 ms with most of it unwritten, and lp must not be
  // left to take the closed pipe for the end of a shorter job (the job
  // would then print in part, and again whole when it is offered again).
  FakeLp lp("echo $$ > \"$(dirname \"$0\")/pid\"\nsleep 1\ncat > \"$(dirname \"$0\")/got\"\n");
  const std::string big(300000, 'j');
  EXPECT_FALSE(SubmitToPrintService(big, 300));
  std::string pid = ReadFile(lp.Dir + "/pid");
  while (!pid.empty() && pid.back() == '\n') pid.pop_back();
  ASSERT_FALSE(pid.empty());
  for (int i = 0; i < 250 && Running(pid); ++i) usleep(20000);
  EXPECT_FALSE(Running(pid));
  EXPECT_EQ(ReadFile(lp.Dir + "/got").size(), 0u);  // not a byte of it printed
}
