// How the program ends: orderly ends, halts, fatal input/output errors and
// signals all pass through here, so that the terminal is always put back and
// the last messages (WriteLastMessage of platform/StdIo) are readable on the
// restored terminal. The platform files that read and write standard input
// and output end the program through here; this file includes none of them.
#pragma once

#include "platform/DosErrors.h"

// Registers the routine that puts the screen and terminal back. It runs
// once, on every way out, before the last messages are written.
void SetExitRestore(void (*restore)());

// Runs the exit restore now (idempotent); the temporary files still being
// written go first (platform/FileIo).
void RunExitRestore();

// True once the exit restore has begun: the program is on its way out.
bool ExitUnderWay();

// How a session ended, for the sysop's log: the program's own end (the
// quit dialog, a halt), the end of input (a caller who hung up), the time
// left or the idle limit run out, a signal, a fatal input/output error.
enum class SessionEnd : int { Quit, HangUp, TimeUp, Idle, Signal, Error };

// Registers the routine told how the session ended (the end, and the
// signal number or the error number, else 0). It runs once on every way
// out, signals included, before the terminal is put back; it may only make
// async-signal-safe calls.
void SetSessionEndHook(void (*atEnd)(SessionEnd how, int detail));

// Ends the program in order, exit code 0, when standard input has ended or
// the terminal has gone away: nothing more is written.
[[noreturn]] void EndAtInputEnd();

// Ends the program as at the end of input, for the given reason (the time
// left or the idle limit run out): nothing more is written, exit code 0.
[[noreturn]] void EndSessionQuietly(SessionEnd how);

// True once the program is ending at the end of its input or by a signal,
// when the exit restore must write nothing more to standard output.
bool QuietEnd();

// Registers the terminal restore of the signal handlers; it may only make
// async-signal-safe calls.
void SetSignalRestore(void (*restore)());

// SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program as Ctrl-Break does:
// a print job not yet all handed to lp is dropped (platform/PrintService),
// the temporary files being written are removed (platform/FileIo), the
// terminal is put back and the exit code is 128 + the signal number.
// A broken standard output counts as the end of input.
void InstallSignalHandlers();

// Ctrl-Break checking. Once it is switched on, a Ctrl-C typed on the
// terminal (on the direct screen, or key by key in the console modes) is
// Ctrl-Break, as on the PC's console: CtrlCTyped ends the program as
// SIGINT does. Until then, and for keys from a pipe, a file or a caller's
// connection, Ctrl-C is a key like any other.
void SwitchBreakCheckingOn();

// Called for every Ctrl-C typed on the terminal: ends the program as
// SIGINT does while Ctrl-Break checking is on, else returns.
void CtrlCTyped();

// Ends the program in order with the given exit code.
[[noreturn]] void EndProgram(int code);

// Registers a routine that EndProgram calls first, in place of the whole
// end, so that a harness running the program's routines in its own process
// goes on after a halt or the end of input; it must not return (it throws
// or jumps out). Null, the start value, ends the process.
void SetEndTrap(void (*trap)(int code));

// RuntimeError (platform/DosErrors.h) ends the program after a fatal
// input/output error; this module makes the exit restore its cleanup, so
// that the terminal is put back before the report.
