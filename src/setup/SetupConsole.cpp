#include "setup/SetupConsole.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// A line that ended at CR may be followed by the LF of a CR LF pair; that LF
// is skipped with the next byte read, so that reading never waits for a byte
// after the CR.
bool SkipLf = false;

void (*Cleanup)() = nullptr;

bool GetByte(unsigned char& c) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) {
      const bool skip = SkipLf && c == '\n';
      SkipLf = false;
      if (skip) continue;
      return true;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return false;  // a terminal that went away ends the input like a hang-up
  }
}

}  // namespace

void Put(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RuntimeError(DosError(errno, true));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool ReadLine(std::string& line, std::size_t max) {
  line.clear();
  unsigned char c;
  bool any = false;
  while (GetByte(c)) {
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      SkipLf = true;
      return true;
    }
    if (line.size() < max) line.push_back(static_cast<char>(c));
  }
  return any;
}

int DosError(int err, bool writing) {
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

void SetRuntimeErrorCleanup(void (*cleanup)()) { Cleanup = cleanup; }

void RuntimeError(int dosError) {
  if (Cleanup) Cleanup();
  char line[40];
  const int n = std::snprintf(line, sizeof line, "Runtime error %d\r\n", dosError);
  if (n > 0) {
    const ssize_t ignored = write(STDOUT_FILENO, line, static_cast<std::size_t>(n));
    (void)ignored;
  }
  _exit(dosError);
}
