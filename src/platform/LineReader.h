// Lines of standard input as a terminal, a pipe or a bulletin-board system
// sends them: a line ends at LF, at CR LF, at CR NUL (a telnet client's
// Enter) or at a lone CR, and the line end is never part of the line.
// Input is read in pieces of up to a buffer's size, not a byte per read,
// so that even a line of megabytes is read at once. Header-only, so that
// tarnset, built apart from tarnlexd, reads its answers the same way.
#pragma once

#include <cerrno>
#include <cstddef>
#include <algorithm>
#include <poll.h>
#include <string>
#include <unistd.h>

struct LineReader {
  // The descriptor read: standard input, or a caller's connection.
  int Fd = STDIN_FILENO;
  // Runs before every read of the descriptor and returns once it can be
  // read (a wait that keeps time limits), or nullptr.
  void (*BeforeRead)() = nullptr;
  // Turns each piece read into the bytes it carries, in place, and returns
  // their count (telnet commands taken out), or nullptr: the bytes as read.
  std::size_t (*Decode)(unsigned char* bytes, std::size_t n) = nullptr;
  // A line that ended at CR may be followed by the LF of a CR LF pair or the
  // NUL of a telnet CR NUL; that byte is skipped when the next byte is read,
  // so that reading never waits for a byte after the CR.
  bool SkipLf = false;
  // The bytes read and not yet taken: Buffer[Pos, End).
  std::size_t Pos = 0, End = 0;
  unsigned char Buffer[16384];
};

// True when bytes read ahead are waiting in the reader.
inline bool InputBuffered(const LineReader& reader) { return reader.Pos < reader.End; }

// Forgets the bytes read ahead (a new input, in the tests).
inline void DropInput(LineReader& reader) {
  reader.Pos = reader.End = 0;
  reader.SkipLf = false;
}

// Reads the next piece of input into the empty buffer. 1: bytes are there;
// 0: a piece came that carried none (only telnet commands), try again; -1:
// the end of input, with error 0 or the errno of a failed read.
inline int FillInput(LineReader& reader, int& error) {
  error = 0;
  for (;;) {
    if (reader.BeforeRead) reader.BeforeRead();
    const ssize_t n = read(reader.Fd, reader.Buffer, sizeof reader.Buffer);
    if (n > 0) {
      std::size_t got = static_cast<std::size_t>(n);
      if (reader.Decode) got = reader.Decode(reader.Buffer, got);
      reader.Pos = 0;
      reader.End = got;
      return got > 0 ? 1 : 0;
    }
    if (n == 0) return -1;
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
    return -1;
  }
}

// Makes sure a byte is waiting in the buffer, the LF or NUL after a line's
// CR skipped. False at the end of input; then error is 0, or the errno of a
// failed read.
inline bool InputAhead(LineReader& reader, int& error) {
  error = 0;
  for (;;) {
    while (reader.Pos == reader.End) {
      const int r = FillInput(reader, error);
      if (r < 0) return false;
    }
    if (reader.SkipLf) {
      reader.SkipLf = false;
      const unsigned char c = reader.Buffer[reader.Pos];
      if (c == '\n' || c == '\0') {
        ++reader.Pos;
        continue;
      }
    }
    return true;
  }
}

// Reads one byte of the reader's input. False at the end of input; then
// error is 0, or the errno of a failed read.
inline bool ReadInputByte(LineReader& reader, unsigned char& c, int& error) {
  if (!InputAhead(reader, error)) return false;
  c = reader.Buffer[reader.Pos++];
  return true;
}

// Reads a line, keeping at most max bytes of it (the rest of the line is
// skipped). False at the end of input when nothing at all was read; then
// error is 0, or the errno of a failed read.
inline bool ReadInputLine(LineReader& reader, std::string& line, std::size_t max, int& error) {
  line.clear();
  bool any = false;
  while (InputAhead(reader, error)) {
    any = true;
    const unsigned char* from = reader.Buffer + reader.Pos;
    const std::size_t count = reader.End - reader.Pos;
    std::size_t len = 0;
    while (len < count && from[len] != '\n' && from[len] != '\r') ++len;
    if (line.size() < max) line.append(reinterpret_cast<const char*>(from), std::min(len, max - line.size()));
    reader.Pos += len;
    if (len < count) {
      reader.SkipLf = from[len] == '\r';
      ++reader.Pos;
      return true;
    }
  }
  return any;
}
