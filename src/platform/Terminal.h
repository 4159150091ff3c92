// The terminal in direct-screen mode: ncursesw paints the video memory and
// delivers the keys. This is the one place that includes <ncurses.h>.
#pragma once

#include <string>

// The machine test and the start of the terminal screen: standard input
// and output are terminals, TERM names a terminal ncursesw can open that
// can address the cursor (not dumb, not a printing terminal), and it has at
// least 80 columns and 25 rows. False leaves the terminal untouched and the
// program in the plain console modes. Sets VideoMode (platform/Video): 3
// with colours, 7 without.
bool OpenTerminal();

// True while the terminal screen is open.
bool TerminalOpen();

// True when the last OpenTerminal found a terminal it could drive, but of
// fewer than 80 columns or 25 rows.
bool TerminalTooSmall();

// Paints the video memory and the cursor now (reads VideoMemory, the
// cursor and its shape of platform/Video).
void RepaintScreen();

// Paints at most about 30 times a second: for spinners and progress.
void UpdateScreen();

// The beeper: the terminal's bell.
void TerminalBell();

// Takes the keys the terminal has delivered into the key queue, waiting
// for one when wait is set: the keys ncurses decodes, and the key strings
// it does not (read to their end and decoded by DecodeKeyString of
// platform/KeyInput). A resize is handled here. False when the terminal
// has gone away.
bool DrainTerminalKeys(bool wait);

// Teaches the key decoder the key strings of the terminal on standard
// input, from its terminfo description (console modes only).
void LoadTerminfoKeys();

// Puts the terminal back in its normal mode with the cursor shown.
void CloseTerminal();

// The same, with only async-signal-safe calls, for the signal handlers.
void CloseTerminalFromSignal();
