#include "platform/StdIo.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>

#include "platform/Cp437.h"
#include "platform/Exit.h"
#include "platform/KeyInput.h"
#include "platform/LineReader.h"

namespace {

LineReader Input;

bool StdoutUtf8 = false;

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
  int error;
  if (ReadInputByte(Input, c, error)) return true;
  if (error == 0 || error == EIO || error == EBADF) return false;  // EIO, EBADF: the terminal went away
  RuntimeError(DosErrorFromErrno(error, false));
}

bool GetStdinLine(std::string& line, std::size_t max) {
  LineInput(true);
  const bool got = ReadInputLine(Input, line, max, GetStdinByte);
  LineInput(false);
  return got;
}

std::string ReadStdinLineOrEnd(std::size_t max) {
  std::string line;
  if (!GetStdinLine(line, max)) EndAtInputEnd();
  return line;
}
