#include "setup/SetupSignals.h"

#include <csignal>
#include <unistd.h>

#include "setup/SafeCopy.h"

namespace {

void OnSignal(int sig) {
  DropTempFromSignal();
  _exit(128 + sig);
}

}  // namespace

void CatchSetupSignals() {
  std::signal(SIGXFSZ, SIG_IGN);  // a file size limit shows as a short write
  std::signal(SIGPIPE, SIG_IGN);  // a closed standard output is an error report, with the copy removed
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, OnSignal);
}
