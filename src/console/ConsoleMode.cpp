#include "console/ConsoleMode.h"

#include <string_view>

#include "console/Console.h"
#include "console/Windows.h"
#include "platform/Exit.h"
#include "platform/KeyInput.h"
#include "platform/StdIo.h"
#include "platform/Terminal.h"
#include "platform/Video.h"
#include "settings/Settings.h"

bool DirectScreen = false;
bool PcMachine = true;
std::uint8_t StartupVideoMode = 3;
bool MonoAdapter = false;
bool DoorCaller = false;

namespace {

// The cursor shapes found by the parameter probe and by the mode decision.
std::uint16_t ProbeCursorShape = 0x0607;
std::uint16_t DirectCursorShape = 0x0607;

bool IsBbsParameter(std::string_view p) { return p == "BBS" || p == "bbs"; }
bool IsMsdosParameter(std::string_view p) { return p == "MSDOS" || p == "msdos"; }

// Keys come from the terminal screen or the caller's terminal behind the
// connection's screen, from a terminal on standard input key by key, or
// byte by byte from a pipe or a file. BBS mode reads lines and leaves the
// terminal in its line mode.
void StartKeys() {
  if (DirectScreen) StartKeyInput(ConnectionScreenOpen() ? KeySource::Connection : KeySource::Terminal);
  else if (!Settings.Bbs && StdinIsTerminal()) StartKeyInput(KeySource::StdinTerminal);
  else StartKeyInput(KeySource::StdinStream);
}

void RestoreAtExit() {
  ExitReset();
  if (DirectScreen) SetCursorShape(DirectCursorShape);
  if (PcMachine) SetCursorShape(ProbeCursorShape);
  const bool connection = ConnectionScreenOpen();
  CloseTerminal();
  RestoreKeyInput();
  // The last messages go to the restored terminal in its own character set,
  // or to the caller's in the screen's.
  SetStdoutUtf8(connection ? ConnectionCharset() == AnsiCharset::Utf8 : Utf8Console());
}

void RestoreFromSignal() {
  CloseTerminalFromSignal();
  RestoreKeyInput();
}

}  // namespace

bool CallerSession() { return Settings.Bbs || DoorCaller; }

bool Utf8Console() { return StdoutIsTerminal() && Utf8Locale(); }

ConsoleParameters ReadConsoleParameters(const std::vector<std::string>& params) {
  ConsoleParameters p;
  for (const std::string& word : params) {
    if (IsBbsParameter(word)) p.Bbs = true;
    if (IsMsdosParameter(word)) p.Msdos = true;
  }
  return p;
}

void ProbeMachine(const ConsoleParameters& params) {
  PcMachine = !params.Bbs && !params.Msdos;
  if (PcMachine) ProbeCursorShape = GetCursorShape();
}

void ChooseConsoleMode(const ConsoleParameters& params, bool (*machineTest)()) {
  StartupVideoMode = 3;
  bool dosConsole = !Settings.DirectScreenAllowed || params.Msdos;
  if (params.Bbs) Settings.Bbs = true;
  if (Settings.Bbs) dosConsole = true;
  if (dosConsole) {
    DirectScreen = false;
    Settings.DirectScreenAllowed = false;
  } else if (params.CommandLineBbs) {
    // BBS mode on the console as it is: the plain-line style and keys read
    // as lines, without the DOS-console step and without opening the
    // terminal screen.
    DirectScreen = false;
  } else {
    DirectScreen = machineTest();
    if (DirectScreen) {
      StartupVideoMode = GetVideoMode();
      DirectCursorShape = GetCursorShape();
    }
  }
  if (params.CommandLineBbs) Settings.Bbs = true;
}

void DecideConsoleMode(const ConsoleParameters& params) {
  // The restores are in place before the terminal changes at all.
  SetExitRestore(RestoreAtExit);
  SetSignalRestore(RestoreFromSignal);
  SetScreenHeldTest(TerminalOpen);
  InstallSignalHandlers();
  ProbeMachine(params);
  ChooseConsoleMode(params, OpenTerminal);
  StartKeys();
  SetStdoutUtf8(!DirectScreen && Utf8Console());
  ScreenSave.fill(0);
  ResetVideoMemory();
  ResetConsoleOutput();
  // A terminal of 80x24, the default of most emulators, is told why it gets
  // plain lines.
  if (!DirectScreen && TerminalTooSmall()) WriteLine(SmallTerminalNotice);
}
