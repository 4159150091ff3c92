// The terminal in direct-screen mode: ncursesw paints the video memory
// here, and delivers the keys to platform/TerminalKeys; these two are the
// only places that include <ncurses.h>.
// Behind a bulletin-board system the same renderer may paint a caller's
// terminal over the connection instead, with ANSI sequences
// (platform/AnsiScreen); the caller's keys then come through
// platform/KeyInput, and neither the board's terminal nor its TERM is
// touched.
#pragma once

#include <string>

#include "platform/AnsiScreen.h"

// From now on OpenTerminal opens the direct screen on the caller's
// connection (the output of platform/StdIo), drawn with ANSI sequences in
// the given character set, instead of a terminal screen. Called before the
// screen is first opened.
void UseConnectionScreen(AnsiCharset charset);

// True while the direct screen is open on a caller's connection.
bool ConnectionScreenOpen();

// The character set of the connection's screen.
AnsiCharset ConnectionCharset();

// A byte of the caller's came: a session limit's line standing on the
// connection's bottom row (a warning) goes at the next paint.
void ConnectionKeyCame();

// The machine test and the start of the terminal screen. On a caller's
// connection (UseConnectionScreen) it always succeeds: the screen is 80x25
// in colour, VideoMode 3, and the session limits' lines are shown on its
// bottom row (SetLimitLineShow of platform/StdIo), each standing there
// until the caller's next key (ConnectionKeyCame). Otherwise: standard input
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

// The terminal has changed its size: a screen now too small shows a notice
// instead of the video memory, one large enough again is painted whole.
void TerminalResized();

// Puts the terminal back in its normal mode with the cursor shown. On the
// connection the screen is painted a last time (not at a quiet end, where
// a limit's line may stand on it) and the caller's terminal given back
// (AnsiScreenRelease and a line end).
void CloseTerminal();

// The same, with only async-signal-safe calls, for the signal handlers.
void CloseTerminalFromSignal();
