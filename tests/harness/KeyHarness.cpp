// The key harness of the terminal tests (tests/console/TerminalRunTest.cpp),
// a program of its own that they start inside tmux: it draws two windows
// and writes the command code of every key until q. With the parameter
// "console" it runs in the MSDOS console mode; "Keys" is followed by the
// mode it got. The codes of one test fit on one line of 80 columns.
#include <string>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "platform/Exit.h"
#include "settings/Settings.h"

int main(int argc, char** argv) {
  const bool console = argc > 1 && std::string(argv[1]) == "console";
  LoadSettings();
  ConsoleParameters params;
  params.Msdos = console;
  DecideConsoleMode(params);
  if (DirectScreen) {
    DrawWindow(HeaderWindow, true);
    DrawWindow(AboutWindow, true);
    // The codes go on the two rows below the windows, the full width.
    SetOutputWindow(1, 24, 80, 25);
  }
  WriteText(DirectScreen ? "Keys direct:" : "Keys console:");
  for (;;) {
    const unsigned char k = TranslateKey();
    if (k == 'q') break;
    WriteText(" " + std::to_string(k));
  }
  EndProgram(0);
}
