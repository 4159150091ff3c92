#include "setup/SetupConsole.h"

#include "platform/LineReader.h"

#include <cerrno>
#include <unistd.h>

namespace {

LineReader Input;

// A terminal that went away ends the input like a hang-up.
bool GetByte(unsigned char& c) {
  int error;
  return ReadInputByte(Input, c, error);
}

}  // namespace

void Put(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RuntimeError(DosErrorFromErrno(errno, true));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool ReadLine(std::string& line, std::size_t max) { return ReadInputLine(Input, line, max, GetByte); }
