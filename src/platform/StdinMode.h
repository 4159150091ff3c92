// The terminal mode of standard input: raw, key by key, while keys are read
// from a terminal there (platform/KeyInput); the terminal's own line mode,
// with its echo and editing, while a line is read (platform/StdIo). Both
// readers include this file, which includes neither.
#pragma once

// Keeps the present mode of standard input, to be put back later; true the
// first time it is kept, false when it was kept before or standard input is
// no terminal.
bool KeepStdinMode();

// Raw mode on or off, for as long as no line is read: a line read between
// keys has the line mode (LineInput) and raw mode again after it. Nothing
// happens until a mode is kept.
void SetStdinRaw(bool on);

// While a line of standard input is read, a terminal there that is in raw
// mode for its keys is in its line mode; raw mode again afterwards.
void LineInput(bool on);

// Puts standard input back in the mode kept; safe in a signal handler.
void RestoreStdinMode();
