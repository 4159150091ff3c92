// DOS-style error numbers, the run-time error codes of both programs, and
// the run-time error report itself. Kept in a header of its own so that
// tarnset, built apart from tarnlexd, uses the same table and the same
// report.
#pragma once

#include <cerrno>
#include <cstdio>
#include <unistd.h>

// The error number for an errno value: 2 file not found, 3 path not found,
// 4 too many open files, 5 access denied (a directory where a file should
// be included), 6 invalid handle, 100 read error, 101 write error (also a
// full disk).
inline int DosErrorFromErrno(int err, bool writing) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBADF: return 6;
    default: return writing ? 101 : 100;
  }
}

// Runs just before the run-time error report: tarnlexd puts the terminal
// back there (platform/Exit), tarnset removes its temporary copy. Set once
// at start by the program.
inline void (*RuntimeErrorCleanup)() = nullptr;

// The error number of the run-time error under way, for the cleanup.
inline int RuntimeErrorNumber = 0;

// Where the report goes: standard output, or a door's connection to its
// caller (platform/StdIo).
inline int RuntimeErrorFd = STDOUT_FILENO;

// Ends the program at once after a fatal input/output error: the cleanup
// runs, "Runtime error N" and CR LF go to standard output, and N is the
// exit code.
[[noreturn]] inline void RuntimeError(int dosError) {
  RuntimeErrorNumber = dosError;
  if (RuntimeErrorCleanup) RuntimeErrorCleanup();
  char line[40];
  const int n = std::snprintf(line, sizeof line, "Runtime error %d\r\n", dosError);
  if (n > 0) {
    const ssize_t ignored = write(RuntimeErrorFd, line, static_cast<std::size_t>(n));
    (void)ignored;
  }
  _exit(dosError);
}
