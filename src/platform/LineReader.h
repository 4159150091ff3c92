// Lines of standard input as a terminal, a pipe or a bulletin-board system
// sends them: a line ends at LF, at CR LF, at CR NUL (a telnet client's
// Enter) or at a lone CR, and the line end is never part of the line. Header-only, so that tarnset, built apart from
// tarnlexd, reads its answers the same way.
#pragma once

#include <cerrno>
#include <poll.h>
#include <string>
#include <unistd.h>

struct LineReader {
  // A line that ended at CR may be followed by the LF of a CR LF pair or the
  // NUL of a telnet CR NUL; that byte is skipped when the next byte is read,
  // so that reading never waits for a byte after the CR.
  bool SkipLf = false;
  // The descriptor read: standard input, or a caller's connection.
  int Fd = STDIN_FILENO;
  // Runs before every read of a byte and returns once the descriptor can
  // be read (a wait that keeps time limits), or nullptr.
  void (*BeforeRead)() = nullptr;
};

// Reads one byte of the reader's input. False at the end of input; then
// error is 0, or the errno of a failed read.
inline bool ReadInputByte(LineReader& reader, unsigned char& c, int& error) {
  error = 0;
  for (;;) {
    if (reader.BeforeRead) reader.BeforeRead();
    const ssize_t n = read(reader.Fd, &c, 1);
    if (n == 1) {
      const bool skip = reader.SkipLf && (c == '\n' || c == '\0');
      reader.SkipLf = false;
      if (skip) continue;
      return true;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor in non-blocking mode (a board's socket may be): wait
      // until it can be read, through the reader's own wait when it has one.
      if (!reader.BeforeRead) {
        pollfd p{reader.Fd, POLLIN, 0};
        poll(&p, 1, -1);
      }
      continue;
    }
    error = errno;
    return false;
  }
}

// Reads a line, keeping at most max bytes of it (the rest of the line is
// skipped). False at the end of input when nothing at all was read.
template <typename GetByte>
bool ReadInputLine(LineReader& reader, std::string& line, std::size_t max, GetByte getByte) {
  line.clear();
  unsigned char c;
  bool any = false;
  while (getByte(c)) {
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      reader.SkipLf = true;
      return true;
    }
    if (line.size() < max) line.push_back(static_cast<char>(c));
  }
  return any;
}
