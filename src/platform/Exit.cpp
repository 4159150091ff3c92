#include "platform/Exit.h"

#include "platform/StdIo.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void (*ExitRestore)() = nullptr;
void (*SignalRestore)() = nullptr;
bool (*ScreenHeld)() = nullptr;
bool Restored = false;
bool AtExitSet = false;
volatile sig_atomic_t Quiet = 0;

// The terminal is put back before a run-time error report, from the start.
const bool RestoreBeforeRuntimeError = (RuntimeErrorCleanup = RunExitRestore, true);

void OnSignal(int sig) {
  Quiet = 1;
  if (SignalRestore) SignalRestore();
  _exit(128 + sig);
}

}  // namespace

void SetExitRestore(void (*restore)()) {
  ExitRestore = restore;
  // An exit from anywhere, not only through EndProgram, puts the terminal back.
  if (!AtExitSet) {
    AtExitSet = true;
    std::atexit(RunExitRestore);
  }
}

void SetSignalRestore(void (*restore)()) { SignalRestore = restore; }

bool QuietEnd() { return Quiet != 0; }

void InstallSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigfillset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
  // A caller that hangs up breaks standard output: the write then fails
  // with EPIPE and the program ends in order instead of being killed.
  signal(SIGPIPE, SIG_IGN);
}

void EndAtInputEnd() {
  Quiet = 1;
  EndProgram(0);
}

bool ExitUnderWay() { return Restored; }

void RunExitRestore() {
  if (Restored) return;
  Restored = true;
  if (ExitRestore) ExitRestore();
}

void SetScreenHeldTest(bool (*held)()) { ScreenHeld = held; }

void WriteLastMessage(std::string_view text) {
  if (ScreenHeld && ScreenHeld()) RunExitRestore();
  PutStdout(text);
}

void EndProgram(int code) {
  RunExitRestore();
  std::fflush(stdout);
  std::exit(code);
}
