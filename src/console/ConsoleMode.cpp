#include "console/ConsoleMode.h"

#include <string_view>

#include "settings/Settings.h"

bool DirectScreen = false;
bool PcMachine = true;

void DecideConsoleMode(int argc, char** argv, bool terminalTest) {
  (void)terminalTest;
  bool dosConsole = !Settings.Cute;
  for (int i = 1; i < argc; ++i) {
    const std::string_view p = argv[i];
    if (p == "BBS" || p == "bbs") {
      Settings.Bbs = true;
      PcMachine = false;
    }
    if (p == "MSDOS" || p == "msdos") {
      dosConsole = true;
      PcMachine = false;
    }
  }
  if (Settings.Bbs) dosConsole = true;
  // Until the terminal screen exists every run uses the plain console.
  (void)dosConsole;
  DirectScreen = false;
  Settings.Cute = false;
}
