#include "setup/SetupConsole.h"

#include "platform/LineReader.h"

#include <cerrno>
#include <unistd.h>

namespace {

LineReader Input;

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

bool ReadLine(std::string& line, std::size_t max) {
  int error;  // a terminal that went away ends the input like a hang-up
  return ReadInputLine(Input, line, max, error);
}
