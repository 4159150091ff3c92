// The console mode, decided once at start-up before any output: the program
// drives the terminal screen itself (direct-screen mode) or writes plain
// lines to standard output and reads standard input (the DOS-console modes:
// BBS, MSDOS and the plain console).
#pragma once

#include <cstdint>

// True when the program drives the screen and keyboard itself.
extern bool DirectScreen;

// True unless a console parameter (BBS, bbs, MSDOS, msdos) was given; only
// the separator line and the exit cursor reset read it.
extern bool PcMachine;

// The video mode at start: 3 on a colour terminal, 7 on one without
// colours; 3 when the screen is not driven directly.
extern std::uint8_t StartupVideoMode;

// The video mode at start-up was 7: the terminal has no colours.
extern bool MonoAdapter;

// True when standard output is a terminal with a UTF-8 locale, so that the
// console modes write bytes 128 to 255 as their glyphs.
bool Utf8Console();

// The parameter probe: PcMachine is false when any parameter is exactly
// BBS, bbs, MSDOS or msdos.
void ProbeMachine(int argc, char** argv);

// The mode decision from the parameters and the stored settings. Where
// the settings allow the direct screen, the machine test decides: opens
// the terminal screen when it can (terminalTest false skips the test and
// keeps the console modes, for tests of the decision).
void DecideConsoleMode(int argc, char** argv, bool terminalTest = true);

// The whole start-up of the console: the parameter probe, the mode
// decision, the key input, the video set-up, and the exit reset and the
// terminal restore registered for every way out (signals included).
void StartConsole(int argc, char** argv);
