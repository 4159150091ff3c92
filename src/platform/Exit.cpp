#include "platform/Exit.h"

#include "platform/FileIo.h"
#include "platform/PrintService.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void (*ExitRestore)() = nullptr;
void (*SignalRestore)() = nullptr;
void (*SessionEndHook)(SessionEnd, int) = nullptr;
volatile sig_atomic_t EndReason = static_cast<int>(SessionEnd::Quit);
volatile sig_atomic_t EndDetail = 0;
volatile sig_atomic_t SessionEndTold = 0;
void (*EndTrap)(int code) = nullptr;
bool Restored = false;
bool AtExitSet = false;
volatile sig_atomic_t Quiet = 0;
bool BreakChecking = false;

void TellSessionEnd() {
  if (SessionEndTold) return;
  SessionEndTold = 1;
  if (SessionEndHook) SessionEndHook(static_cast<SessionEnd>(EndReason), EndDetail);
}

void SetEndReason(SessionEnd how, int detail) {
  EndReason = static_cast<int>(how);
  EndDetail = detail;
}

void BeforeRuntimeError() {
  SetEndReason(SessionEnd::Error, RuntimeErrorNumber);
  RunExitRestore();
}

// The terminal is put back before a run-time error report, from the start.
const bool RestoreBeforeRuntimeError = (RuntimeErrorCleanup = BeforeRuntimeError, true);

void OnSignal(int sig) {
  Quiet = 1;
  // A hang-up of the caller's terminal is the caller leaving.
  if (sig == SIGHUP) SetEndReason(SessionEnd::HangUp, 0);
  else SetEndReason(SessionEnd::Signal, sig);
  TellSessionEnd();
  // No half-made file or print job outlives the program.
  DropJobFromSignal();
  RemoveUnfinishedTemps();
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

void SwitchBreakCheckingOn() { BreakChecking = true; }

void CtrlCTyped() {
  if (BreakChecking) OnSignal(SIGINT);
}

void SetSessionEndHook(void (*atEnd)(SessionEnd, int)) { SessionEndHook = atEnd; }

void EndAtInputEnd() { EndSessionQuietly(SessionEnd::HangUp); }

void EndSessionQuietly(SessionEnd how) {
  Quiet = 1;
  SetEndReason(how, 0);
  EndProgram(0);
}

bool ExitUnderWay() { return Restored; }

void RunExitRestore() {
  if (Restored) return;
  Restored = true;
  TellSessionEnd();
  RemoveUnfinishedTemps();
  if (ExitRestore) ExitRestore();
}

void SetEndTrap(void (*trap)(int code)) { EndTrap = trap; }

void EndProgram(int code) {
  if (EndTrap) EndTrap(code);
  RunExitRestore();
  std::fflush(stdout);
  std::exit(code);
}
