// DOS-style error numbers, the run-time error codes of both programs. Kept
// in a header of its own so that tarnset, built apart from tarnlexd, uses
// the same table.
#pragma once

#include <cerrno>

// The error number for an errno value: 2 file not found, 3 path not found,
// 4 too many open files, 5 access denied, 6 invalid handle, 100 read error,
// 101 write error (also a full disk).
inline int DosErrorFromErrno(int err, bool writing) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS: return 5;
    case EBADF: return 6;
    default: return writing ? 101 : 100;
  }
}
