// Raw PC keys: one byte per key, an extended key as 0 followed by its scan
// code. Keys that have arrived wait in the program's own queue, so asking
// whether a key is waiting never loses or reorders keys.
#pragma once

#include <string_view>

// Where the keys come from.
enum class KeySource {
  Terminal,      // the ncursesw screen of direct-screen mode (its keys taken
                 // by platform/TerminalKeys)
  StdinTerminal, // standard input is a terminal: raw mode, key by key
  StdinStream,   // standard input is a pipe or a file: byte by byte
  Connection,    // a caller's terminal behind a bulletin-board system, the
                 // direct screen drawn on it (platform/Terminal): its bytes
                 // decoded key by key as a terminal's
};

// Sets where keys come from; StdinTerminal puts standard input in raw
// mode (SetStdinRaw of platform/StdinMode, undone by RestoreKeyInput) and,
// the first time, learns the key strings of the terminal's description
// (LoadTerminfoKeys of platform/TerminalKeys). Connection reads standard
// input (the connection of platform/StdIo), in raw mode when it is a
// terminal (a board's stdio door on a pseudo-terminal), and learns nothing
// from any description: the usual ANSI and VT key strings are what
// callers' terminals send.
void StartKeyInput(KeySource source);

// Puts standard input back as it was; safe in a signal handler.
void RestoreKeyInput();

// True when a raw key is waiting, without reading it. A pipe or a file
// never has a key waiting. On the terminal screen and the connection's it
// first paints what has changed, at most about 30 times a second
// (platform/Terminal).
bool RawKeyWaiting();

// False when no key can ever be waiting: keys come from a pipe or a file
// and none is queued.
bool KeysCanArrive();

// Waits for and returns the next raw key byte; the end of input, or the
// loss of the terminal, ends the program in order (platform/Exit). On the
// terminal screen and the connection's the screen is painted before the
// wait.
//
// A terminal's bytes become keys so: a key string (Esc and the rest of it,
// up to where its form ends) its raw keys, or nothing when no one knows
// it (platform/KeyStrings); Esc followed by nothing for a short pause
// (EscapePauseMs) a lone Esc; DEL is Backspace. From a caller's
// connection, moreover, Enter comes as CR, CR LF or CR NUL and is one key
// 13, a lone LF is Enter too, a NUL is no key (it would begin an extended
// key), and bytes 128 to 255 are read as UTF-8 when the screen is drawn in
// UTF-8, as CP437 codes otherwise.
unsigned char NextRawKey();

// The keyboard's NumLock state (bit 5 of the PC's keyboard flags). A
// terminal reports none, so it is always off here.
bool NumLockOn();

// Adds raw keys to the queue, as if typed ahead.
void QueueRawKeys(std::string_view keys);

// Keys that arrive one at a time as the program waits for them, one key
// (a byte, or 0 and a scan code) per wait; for tests of the readers.
void ScriptRawKeys(std::string_view keys);

// Empties the queue and the script.
void ClearRawKeys();
