#include "platform/Exit.h"

#include "platform/StdIo.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void (*ExitRestore)() = nullptr;
bool Restored = false;

}  // namespace

int DosErrorFromErrno(int err, bool writing) {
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

void SetExitRestore(void (*restore)()) { ExitRestore = restore; }

void RunExitRestore() {
  if (Restored) return;
  Restored = true;
  if (ExitRestore) ExitRestore();
}

void WriteLastMessage(std::string_view text) {
  RunExitRestore();
  PutStdout(text);
}

void EndProgram(int code) {
  RunExitRestore();
  std::fflush(stdout);
  std::exit(code);
}

void RuntimeError(int dosError) {
  RunExitRestore();
  char line[40];
  const int n = std::snprintf(line, sizeof line, "Runtime error %d\r\n", dosError);
  if (n > 0) {
    ssize_t ignored = write(STDOUT_FILENO, line, static_cast<std::size_t>(n));
    (void)ignored;
  }
  _exit(dosError);
}
