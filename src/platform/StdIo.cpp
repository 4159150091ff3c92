#include "platform/StdIo.h"

#include <cerrno>
#include <unistd.h>

#include "platform/Exit.h"

namespace {

// A line that ended at CR may be followed by the LF of a CR LF pair; that
// LF is skipped when the next byte is read, so that reading never waits for
// a byte after the CR.
bool SkipLf = false;

}  // namespace

void PutStdout(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RuntimeError(DosErrorFromErrno(errno, true));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool GetStdinByte(unsigned char& c) {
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
    if (errno == EIO || errno == EBADF) return false;  // the terminal went away
    RuntimeError(DosErrorFromErrno(errno, false));
  }
}

bool GetStdinLine(std::string& line, std::size_t max) {
  line.clear();
  unsigned char c;
  bool any = false;
  while (GetStdinByte(c)) {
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

std::string ReadStdinLineOrEnd(std::size_t max) {
  std::string line;
  if (!GetStdinLine(line, max)) EndProgram(0);
  return line;
}
