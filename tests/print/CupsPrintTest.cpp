// Printing through the real lp to a CUPS scheduler of the test's own: a
// private configuration and spool folder, and a raw queue whose backend
// appends each job to a file. Skipped where no scheduler can be started.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "catalog/CatalogFixture.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "platform/KeyInput.h"
#include "platform/Video.h"
#include "print/OrderForm.h"
#include "print/Printer.h"
#include "screens/PrintList.h"
#include "screens/QuitDialog.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

namespace {

const char* const Cupsd = "/usr/sbin/cupsd";
const char* const Lpadmin = "/usr/sbin/lpadmin";
const char* const CupsLibrary = "/usr/lib/cups";

bool WaitUntil(const std::function<bool()>& test, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (test()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return test();
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// One scheduler in a directory of its own, ended with the value.
struct Scheduler {
  std::string Dir, Socket, Jobs, Why;
  pid_t Pid = -1;

  Scheduler() : Dir(MakeTempDir()) {
    Socket = Dir + "/socket";
    Jobs = Dir + "/out/jobs";
    chmod(Dir.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "out", "tmp", "root", "root/ppd", "bin", "bin/backend"})
      std::filesystem::create_directories(Dir + "/" + sub);
    chmod((Dir + "/tmp").c_str(), 01777);
    WriteFile(Dir + "/cupsd.conf",
              "Listen " + Socket + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
              "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
    WriteFile(Dir + "/cups-files.conf",
              "ServerRoot " + Dir + "/root\nServerBin " + Dir + "/bin\nRequestRoot " + Dir +
                  "/spool\nCacheDir " + Dir + "/cache\nStateDir " + Dir + "/state\nTempDir " + Dir +
                  "/tmp\nErrorLog " + Dir + "/log/error_log\nAccessLog " + Dir +
                  "/log/access_log\nPageLog " + Dir + "/log/page_log\n");
    // The scheduler's own helpers, and a backend that keeps each job.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(CupsLibrary, ec))
      if (entry.path().filename() != "backend")
        std::filesystem::create_symlink(entry.path(), Dir + "/bin/" + entry.path().filename().string(), ec);
    const std::string backend = Dir + "/bin/backend/tarnout";
    WriteFile(backend, "#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct tarnout \"Unknown\" \"Tarnlex test\"'; exit 0; }\n"
                       "{ printf '\\001== job\\n'; if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi; } >> '" +
                           Jobs + "'\n");
    chmod(backend.c_str(), 0700);
  }

  bool Start() {
    if (access(Cupsd, X_OK) != 0 || access(Lpadmin, X_OK) != 0) {
      Why = "cupsd or lpadmin is not installed";
      return false;
    }
    Pid = StartInBackground(Cupsd, {"-f", "-c", Dir + "/cupsd.conf", "-s", Dir + "/cups-files.conf"});
    bool ended = false;
    if (Pid > 0) WaitUntil([&] { return Exists(Socket) || (ended = waitpid(Pid, nullptr, WNOHANG) == Pid); }, 10);
    if (ended) Pid = -1;  // reaped already: nothing to stop
    if (Pid < 0 || !Exists(Socket)) {
      Why = "cupsd did not start here: " + ReadFile(Dir + "/log/error_log");
      Stop();
      return false;
    }
    setenv("CUPS_SERVER", Socket.c_str(), 1);
    setenv("LPDEST", "tarnlex", 1);
    const ProgramRun added = RunProgram(Lpadmin, {"-p", "tarnlex", "-E", "-v", "tarnout:/jobs"}, "", "", 20);
    if (added.ExitCode != 0) {
      Why = "lpadmin could not add the printer: " + added.Output;
      return false;
    }
    return true;
  }

  void Stop() {
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    if (!WaitUntil([&] { return waitpid(Pid, nullptr, WNOHANG) != 0; }, 10)) {
      kill(-Pid, SIGKILL);
      kill(Pid, SIGKILL);
      waitpid(Pid, nullptr, 0);
    }
    Pid = -1;
  }

  ~Scheduler() {
    Stop();
    unsetenv("CUPS_SERVER");
    unsetenv("LPDEST");
  }

  // The n-th job the printer received (1-based), once it is there whole.
  std::string Job(int n, std::size_t size) const {
    std::string job;
    WaitUntil([&] {
      const std::string all = ReadFile(Jobs);
      std::size_t at = 0;
      for (int i = 0; i < n; ++i) {
        at = all.find("\001== job\n", at);
        if (at == std::string::npos) return false;
        at += 8;
      }
      const std::size_t end = all.find("\001== job\n", at);
      job = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
      return job.size() >= size;
    }, 20);
    return job;
  }
};

}  // namespace

TEST(CupsPrint, JobsArriveWholeThroughTheRealLp) {
  Scheduler cups;
  if (!cups.Start()) GTEST_SKIP() << cups.Why;
  ResetProgramState();
  DirectScreen = false;
  StartKeyInput(KeySource::StdinStream);
  PrintRetryMs = 200;

  // A record, with a character of code page 437 in it.
  OpenAndReadFirst(HeaderText() + RecordText("CAFE.EXE", "001", "Caf\x82 menus", "1.0", "N", {"Line one."}));
  const std::string record =
      "\r\n        ZUV Test Library\r\n        Sep 1989\r\n\n        " + std::string(65, '_') +
      "\r\n\n           File: CAFE.EXE on Disk ZUVTEST.001\r\n         Series: Caf\u00e9 menus\r\n"
      "        Version: 1.0\r\n\r\n        Line one.\r\n\f";
  CaptureStdout([] { PrintChoice('I'); });
  EXPECT_EQ(cups.Job(1, record.size()), record);

  // The order form, built in since there is no file of that name.
  char cwd[4096];
  const std::string old = getcwd(cwd, sizeof cwd) ? cwd : ".";
  ASSERT_EQ(chdir(MakeTempDir().c_str()), 0);
  Settings.Path = MakeTempDir() + "/";
  CaptureStdout([] { PrintOrder(); });
  ASSERT_EQ(chdir(old.c_str()), 0);
  LoadSettings();
  const std::string form = BuiltInOrderForm(AboutGroup());
  EXPECT_EQ(cups.Job(2, form.size()), form);

  // A stopped scheduler does not take the job: the wait box comes up, and
  // where no key can come the job is dropped after its tries.
  cups.Stop();
  DirectScreen = true;
  PrintRetryMs = 5;
  ResetVideoMemory();
  StartPrintJob();
  const PrintJobResult r = SendPrintJob();
  EXPECT_TRUE(r.Waited);
  EXPECT_FALSE(r.Taken);
  EXPECT_EQ(r.Tries, PrintTriesWithoutKeys);
  EXPECT_EQ(CellAttr(26, 11), 7);  // the box is down again
  PrintRetryMs = 1000;
  PrintingOn = true;
}
