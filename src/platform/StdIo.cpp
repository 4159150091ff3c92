#include "platform/StdIo.h"

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/Cp437.h"
#include "platform/DosErrors.h"
#include "platform/Exit.h"
#include "platform/FileIo.h"
#include "platform/LineReader.h"
#include "platform/SessionLimits.h"
#include "platform/StdinMode.h"
#include "platform/Telnet.h"

namespace {

void WaitForInput();
std::size_t DecodeTelnet(unsigned char* bytes, std::size_t n);

LineReader Input = [] {
  LineReader reader;
  reader.BeforeRead = WaitForInput;
  return reader;
}();

int OutputFd = STDOUT_FILENO;
bool OnConnection = false;
bool StandardConnection = false;  // standard input and output are a caller's
bool OutputIsSocket = false;      // the caller's connection is a socket

// The telnet side of a caller's connection (UseConnection).
TelnetState Telnet;
bool SpeaksTelnet = false;

bool StdoutUtf8 = false;

// What was written after the last line end (a prompt, as a rule), so that a
// warning line written during a wait can show it again; kept short.
std::string OpenLine;
constexpr std::size_t OpenLineLimit = 255;

// True while a line is read: its bytes belong to one wait for input.
bool InLine = false;

void (*LimitLineShow)(const char*) = nullptr;
bool (*ScreenHeld)() = nullptr;

void NoteOpenLine(std::string_view bytes) {
  const std::size_t end = bytes.find_last_of("\r\n");
  if (end != std::string_view::npos) {
    OpenLine.clear();
    bytes.remove_prefix(end + 1);
  }
  if (OpenLine.size() + bytes.size() <= OpenLineLimit) OpenLine.append(bytes);
}

// A limit's line, on a line of its own; after a warning the unfinished
// line before it (the prompt) comes back under it.
void WriteLimitLine(const char* text, bool showAgain) {
  if (LimitLineShow) {
    LimitLineShow(text);
    return;
  }
  const std::string again = OpenLine;
  std::string out = again.empty() ? "" : "\r\n";
  out += text;
  out += "\r\n";
  if (showAgain) out += again;
  PutStdout(out);
}

// Keeps the session limits before a wait: when the time left or the idle
// limit has run out the session ends, and a warning that falls due is
// given, each with its line when lines is set. Returns how long the wait
// may last before the next limit falls due, at most a minute; -1 when none
// ever will.
int LimitWaitMs(bool lines) {
  for (;;) {
    const std::int64_t now = MonotonicMs();
    const LimitEvent due = DueLimitEvent(SessionLimits, now);
    switch (due) {
      case LimitEvent::TimeUp:
        if (lines) WriteLimitLine(TimeUpLine, false);
        EndSessionQuietly(SessionEnd::TimeUp);
      case LimitEvent::IdleEnd:
        if (lines) WriteLimitLine(IdleEndLine, false);
        EndSessionQuietly(SessionEnd::Idle);
      case LimitEvent::TimeWarning:
      case LimitEvent::IdleWarning:
        NoteLimitWarning(due);
        if (lines) WriteLimitLine(due == LimitEvent::TimeWarning ? TimeWarningLine : IdleWarningLine, true);
        continue;
      case LimitEvent::None:
        break;
    }
    const std::int64_t wait = MsToNextLimitEvent(SessionLimits, now);
    return wait < 0 ? -1 : wait > 60000 ? 60000 : static_cast<int>(wait);
  }
}

// Waits until the output descriptor takes more bytes. A caller's socket
// that stays full (a client that has stopped reading) is waited for only
// as long as the session limits allow: the time left or the idle limit
// then ends the session, with no further line, since none could be sent.
// On the way out the wait is short, and false when it timed out: from then
// on nothing more is written.
bool OutputStuck = false;

bool WaitToWrite() {
  for (;;) {
    const int wait = ExitUnderWay() ? 2000 : OnConnection ? LimitWaitMs(false) : -1;
    pollfd p{OutputFd, POLLOUT, 0};
    const int r = poll(&p, 1, wait);
    if (r != 0) return true;  // room, the caller gone or an error: the next write tells
    if (ExitUnderWay()) {
      OutputStuck = true;
      return false;
    }
  }
}

void WriteRaw(std::string_view bytes) {
  while (!bytes.empty() && !OutputStuck) {
    // A caller's socket is written without blocking, so that a full one is
    // waited for with the limits kept.
    const ssize_t n = OutputIsSocket ? send(OutputFd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL)
                                     : write(OutputFd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // The descriptor is full (a non-blocking one, or the caller's
        // socket): wait until it takes more.
        if (!WaitToWrite()) return;
        continue;
      }
      if (errno == EPIPE || errno == EIO || errno == ECONNRESET || errno == ETIMEDOUT) {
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

// Writes data bytes: on a telnet connection a 255 goes out as IAC IAC.
void WriteAll(std::string_view bytes) {
  if (!SpeaksTelnet || bytes.find(static_cast<char>(TelnetIac)) == std::string_view::npos) {
    WriteRaw(bytes);
    return;
  }
  std::string doubled;
  TelnetEncode(bytes, doubled);
  WriteRaw(doubled);
}

// The telnet commands of a piece read from the connection taken out; the
// answers they ask for go out at once.
std::size_t DecodeTelnet(unsigned char* bytes, std::size_t n) {
  std::string answers;
  const std::size_t kept = TelnetDecode(Telnet, bytes, n, answers);
  if (!answers.empty() && !QuietEnd()) WriteRaw(answers);
  return kept;
}

}  // namespace

void PutStdout(std::string_view bytes) {
  if (QuietEnd()) return;
  NoteOpenLine(bytes);
  if (StdoutUtf8) WriteAll(Cp437HighToUtf8(bytes));
  else WriteAll(bytes);
}

namespace {

// Waits until input can be read, keeping the session limits, with their
// lines; a poll error is left to the read that follows.
void WaitForInput() {
  for (;;) {
    pollfd p{Input.Fd, POLLIN, 0};
    const int r = poll(&p, 1, LimitWaitMs(true));
    if (r > 0) return;  // input, the end of input or an error: the read tells which
    if (r < 0 && errno != EINTR) return;
  }
}

}  // namespace

void SetStdoutUtf8(bool on) { StdoutUtf8 = on; }

void SetScreenHeldTest(bool (*held)()) { ScreenHeld = held; }

void WriteLastMessage(std::string_view text) {
  if (ScreenHeld && ScreenHeld()) RunExitRestore();
  PutStdout(text);
}

void PutScreenBytes(std::string_view bytes, bool evenAtQuietEnd) {
  if (QuietEnd() && !evenAtQuietEnd) return;
  WriteAll(bytes);
}

void PutScreenBytesFromSignal(const char* bytes, std::size_t count) {
  ssize_t ignored = write(OutputFd, bytes, count);
  (void)ignored;
}

void SetLimitLineShow(void (*show)(const char*)) { LimitLineShow = show; }

void PutStderrLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  WriteAllBytes(STDERR_FILENO, line.data(), line.size());  // a failure: nowhere to say it
}

void UseConnection(int fd) {
  Input.Fd = fd;
  Input.Decode = DecodeTelnet;
  DropInput(Input);
  OutputFd = fd;
  RuntimeErrorFd = fd;
  OnConnection = true;
  struct stat st {};
  OutputIsSocket = fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
  Telnet = TelnetState();
  SpeaksTelnet = true;
  // A caller who has already hung up breaks the very first write: it fails
  // with EPIPE and the session ends in order, before the signal handlers
  // of the console are in place.
  signal(SIGPIPE, SIG_IGN);
  WriteRaw(TelnetOpening(Telnet));
}

void UseStandardConnection() { StandardConnection = true; }

bool DescriptorReadWrite(int fd) {
  if (fd < 0) return false;
  const int flags = fcntl(fd, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) == O_RDWR;
}

bool StdinIsTerminal() { return !OnConnection && isatty(STDIN_FILENO) == 1; }

bool StdoutIsTerminal() { return !OnConnection && !StandardConnection && isatty(STDOUT_FILENO) == 1; }

bool Utf8Locale() {
  static const bool utf8 = [] {
    std::setlocale(LC_CTYPE, "");
    const char* set = nl_langinfo(CODESET);
    return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
  }();
  return utf8;
}

namespace {

// The end of input: false for a caller or a terminal that went away (EIO,
// EBADF: the terminal; the others: the caller's connection), a fatal
// error otherwise.
bool InputEnded(int error) {
  if (error == 0 || error == EIO || error == EBADF || error == ECONNRESET || error == ETIMEDOUT ||
      error == ENOTCONN)
    return false;
  RuntimeError(DosErrorFromErrno(error, false));
}

// A line typed on a connection whose caller's client has left the echo to
// the door (character mode): every byte kept is echoed in its visible form,
// BS and DEL erase the last one (BS, blank, BS for each column it took), and
// the line end is echoed as CR LF. The echo of a piece goes out before the
// next wait for input. A client that refuses the door's echo while the
// line is typed (its answer to the opening may come with the first line)
// echoes the rest itself: from that piece on the door echoes nothing.
bool ReadEditedLine(std::string& line, std::size_t max, int& error) {
  line.clear();
  std::string echo;
  bool any = false;
  for (;;) {
    if (!echo.empty() && !InputBuffered(Input)) {
      PutStdout(echo);
      echo.clear();
    }
    unsigned char c;
    const bool got = ReadInputByte(Input, c, error);
    if (!TelnetDoorEchoes(Telnet)) echo.clear();
    if (!got) {
      PutStdout(echo);
      return any;
    }
    any = true;
    if (c == '\r' || c == '\n') {
      Input.SkipLf = c == '\r';
      if (TelnetDoorEchoes(Telnet)) echo += "\r\n";
      PutStdout(echo);
      return true;
    }
    if (c == '\b' || c == 127) {
      if (line.empty()) continue;
      const bool wide = HiddenControl(static_cast<unsigned char>(line.back()));
      line.pop_back();
      echo += wide ? "\b\b  \b\b" : "\b \b";
      continue;
    }
    if (line.size() >= max) continue;
    line += static_cast<char>(c);
    echo += VisibleText(std::string_view(line).substr(line.size() - 1));
  }
}

}  // namespace

bool GetStdinByte(unsigned char& c) {
  if (!InLine) StartIdleWait();
  int error;
  if (ReadInputByte(Input, c, error)) return true;
  return InputEnded(error);
}

bool GetStdinLine(std::string& line, std::size_t max) {
  LineInput(true);
  StartIdleWait();
  InLine = true;
  int error = 0;
  const bool got = SpeaksTelnet && TelnetDoorEchoes(Telnet) ? ReadEditedLine(line, max, error)
                                                            : ReadInputLine(Input, line, max, error);
  InLine = false;
  LineInput(false);
  return got || InputEnded(error);
}

bool StdinByteWithin(int ms) {
  if (InputBuffered(Input)) return true;
  const std::int64_t until = MonotonicMs() + ms;
  for (;;) {
    pollfd p{Input.Fd, POLLIN, 0};
    const std::int64_t left = until - MonotonicMs();
    const int r = poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    if (!Input.Decode) return true;
    // Only telnet commands may have come: they carry no byte.
    int error;
    const int got = FillInput(Input, error);
    if (got != 0) return true;  // bytes, or the end that the next read tells
  }
}

void DropBufferedInput() { DropInput(Input); }

std::string ReadStdinLineOrEnd(std::size_t max) {
  std::string line;
  if (!GetStdinLine(line, max)) EndAtInputEnd();
  return line;
}
