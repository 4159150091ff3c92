#include "platform/StdIo.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>

#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/KeyInput.h"

namespace {

// A line that ended at CR may be followed by the LF of a CR LF pair; that
// LF is skipped when the next byte is read, so that reading never waits for
// a byte after the CR.
bool SkipLf = false;

bool StdoutUtf8 = false;

// A line's bytes up to its end, at most max of them kept.
bool ReadLineBytes(std::string& line, std::size_t max) {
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

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE || errno == EIO) {
        // Standard output has gone away: a caller hung up, or the terminal
        // closed. On the way out the rest is simply dropped.
        if (!ExitUnderWay()) EndAtInputEnd();
        return;
      }
      RuntimeError(DosErrorFromErrno(errno, true));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void PutStdout(std::string_view bytes) {
  if (QuietEnd()) return;
  if (StdoutUtf8) WriteAll(Cp437HighToUtf8(bytes));
  else WriteAll(bytes);
}

void SetStdoutUtf8(bool on) { StdoutUtf8 = on; }

bool StdinIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool Utf8Locale() {
  static const bool utf8 = [] {
    std::setlocale(LC_CTYPE, "");
    const char* set = nl_langinfo(CODESET);
    return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
  }();
  return utf8;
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
  LineInput(true);
  const bool got = ReadLineBytes(line, max);
  LineInput(false);
  return got;
}

std::string ReadStdinLineOrEnd(std::size_t max) {
  std::string line;
  if (!GetStdinLine(line, max)) EndAtInputEnd();
  return line;
}
