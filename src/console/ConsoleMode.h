// The console mode, decided once at start-up before any output: the program
// drives the terminal screen itself (direct-screen mode) or writes plain
// lines to standard output and reads standard input (the DOS-console modes:
// BBS, MSDOS and the plain console).
#pragma once

#include <cstdint>

// True when the program drives the screen and keyboard itself. Set by the
// mode decision; the command line (app/CommandLine) clears it for its
// BBS parameter in any letter case.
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

// The parameter probe: PcMachine is false when any parameter is exactly
// BBS, bbs, MSDOS or msdos.
void ProbeMachine(int argc, char** argv);

// The mode decision from the parameters and the stored settings. Where
// the settings allow the direct screen, the machine test decides: at
// start-up OpenTerminal, which opens the terminal screen when it can. Reads
// Settings.DirectScreenAllowed and sets Settings.Bbs for a BBS parameter;
// clears Settings.DirectScreenAllowed in the console modes; reads VideoMode
// and the cursor shape (platform/Video) once the screen is open.
void ChooseConsoleMode(int argc, char** argv, bool (*machineTest)());

// Follows a late switch to the console modes (the command line's BBS in a
// letter case that is not a console parameter): the terminal screen is
// closed and the plain-line style goes on on the same terminal. Reads
// Settings.Bbs for the key input it starts.
void FollowModeChange();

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
void DecideConsoleMode(int argc, char** argv);
