// The console mode, decided once at start-up before any output: the program
// drives the terminal screen itself (direct-screen mode) or writes plain
// lines to standard output and reads standard input (the DOS-console modes:
// BBS, MSDOS and the plain console).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True when the program drives the screen and keyboard itself. Set by the
// mode decision, once, and read-only afterwards.
extern bool DirectScreen;

// True unless a console parameter (BBS, bbs, MSDOS, msdos) was given; only
// the separator line and the exit cursor reset read it.
extern bool PcMachine;

// The video mode at start: 3 on a colour terminal, 7 on one without
// colours; 3 when the screen is not driven directly.
extern std::uint8_t StartupVideoMode;

// The video mode at start-up was 7: the terminal has no colours. Set by
// the start-up screen (screens/About) from StartupVideoMode.
extern bool MonoAdapter;

// True when the run is a door's: a drop file was read, so a board's caller
// is at the other end, whatever screen the caller gets. Set by the door's
// start (app/Door).
extern bool DoorCaller;

// True when a board's caller runs the program: BBS mode (Settings.Bbs), or
// a drop file was read (DoorCaller). Such a session reads the catalogues and
// writes no file: no index is built in it.
bool CallerSession();

// True when standard output is a terminal with a UTF-8 locale, so that the
// console modes write bytes 128 to 255 as their glyphs.
bool Utf8Console();

// What the parameters of a run ask of the console mode, read once at start
// with the rest of the command line.
struct ConsoleParameters {
  bool Bbs = false;             // BBS or bbs: BBS mode on the DOS-console handles
  bool Msdos = false;           // MSDOS or msdos: the DOS-console mode
  // The command line's own BBS (in any letter case, within its first six
  // parameters, naming no catalogue): BBS mode, but without the DOS-console
  // step, so that PcMachine and Settings.DirectScreenAllowed stay as they
  // are. Set by the reader of the command line.
  bool CommandLineBbs = false;
};

// The console parameters among params, compared exactly, letter case
// included: BBS, bbs, MSDOS and msdos, wherever they stand.
ConsoleParameters ReadConsoleParameters(const std::vector<std::string>& params);

// The parameter probe: PcMachine is false when a console parameter was
// given.
void ProbeMachine(const ConsoleParameters& params);

// The mode decision from the parameters and the stored settings. Where
// the settings allow the direct screen and no parameter asks for the line
// modes, the machine test decides: at start-up OpenTerminal, which opens
// the terminal screen when it can. Reads Settings.DirectScreenAllowed and
// sets Settings.Bbs for a parameter that asks for BBS mode; clears
// Settings.DirectScreenAllowed in the DOS-console modes; reads VideoMode
// and the cursor shape (platform/Video) once the screen is open.
void ChooseConsoleMode(const ConsoleParameters& params, bool (*machineTest)());

// The line that tells a terminal too small for the direct screen why the
// program goes on in plain lines.
constexpr const char* SmallTerminalNotice =
    "The full screen needs 80 columns and 25 rows: Tarnlex goes on in plain lines.";

// The whole start-up of the console, before any output: the restores of
// every way out (signals included) registered with platform/Exit, the
// parameter probe, the mode decision, the key input, and the video set-up
// (ScreenSave of console/Windows cleared, VideoMemory reset, the output
// model reset). The exit restore runs ExitReset, puts back the cursor
// shapes and the terminal; last messages wait for it only while the
// terminal screen is open. A terminal that could have had the direct
// screen but for its size gets SmallTerminalNotice, the first output.
void DecideConsoleMode(const ConsoleParameters& params);
