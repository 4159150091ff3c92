#include "app/SessionLog.h"

#include <cassert>
#include <cstring>

#include "platform/DoorFiles.h"
#include "platform/LocalTime.h"
#include "search/SearchCriteria.h"

namespace {

// Appends to a signal-safe buffer, cutting at its end (one byte is kept
// for the LF).
struct LineBuffer {
  char* Out;
  std::size_t Capacity, Length = 0;
  void Put(char c) {
    if (Length + 1 < Capacity) Out[Length++] = c;
  }
  void Put(const char* s) {
    while (*s) Put(*s++);
  }
  void Number(long long v, int width = 1) {
    char digits[24];
    int n = 0;
    const bool negative = v < 0;
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v)
                                    : static_cast<unsigned long long>(v);
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u > 0);
    if (negative) Put('-');
    for (int i = n; i < width; ++i) Put('0');
    while (n > 0) Put(digits[--n]);
  }
  // The date and time of local seconds since the epoch, YYYY-MM-DDThh:mm:ss.
  // The civil date is reckoned here, not by the C library: a signal's way
  // out writes the line, and gmtime_r and strftime may take the C
  // library's time-zone lock, so neither may be called from a signal
  // handler; the end of a session ended by a signal is known only there.
  void Stamp(long long t) {
    long long days = t / 86400, secs = t % 86400;
    if (secs < 0) secs += 86400, --days;
    // Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    Number(year, 4);
    Put('-');
    Number(month, 2);
    Put('-');
    Number(day, 2);
    Put('T');
    Number(secs / 3600, 2);
    Put(':');
    Number(secs / 60 % 60, 2);
    Put(':');
    Number(secs % 60, 2);
  }
};

const char* EndWord(SessionEnd how) {
  switch (how) {
    case SessionEnd::Quit: return "quit";
    case SessionEnd::HangUp: return "hang-up";
    case SessionEnd::TimeUp: return "time-up";
    case SessionEnd::Idle: return "idle";
    case SessionEnd::Signal: return "signal-";
    case SessionEnd::Error: return "error-";
  }
  return "quit";
}

// The session as the log line tells it; set at the start, read at the end
// (in a signal handler too, so kept in fixed storage).
int LogFd = -1;
long long SessionStart = 0;
long SessionUtcOffset = 0;
int DropNode = -1;
bool HaveAlias = false;
char DropAlias[96] = "";

void WriteSessionLog(SessionEnd how, int detail) {
  if (LogFd < 0) return;
  SessionLogFacts facts;
  facts.Start = SessionStart + SessionUtcOffset;
  facts.End = EpochSeconds() + SessionUtcOffset;
  facts.Node = DropNode;
  facts.Alias = HaveAlias ? DropAlias : nullptr;
  facts.How = how;
  facts.Detail = detail;
  facts.Searches = SearchesRun;
  char line[256];
  const std::size_t n = FormatSessionLine(line, sizeof line, facts);
  AppendSessionLog(LogFd, line, n);
}

}  // namespace

std::size_t FormatSessionLine(char* out, std::size_t capacity, const SessionLogFacts& f) {
  assert(capacity >= 2);
  LineBuffer b{out, capacity};
  b.Put("start=");
  b.Stamp(f.Start);
  b.Put(" end=");
  b.Stamp(f.End);
  b.Put(" node=");
  if (f.Node >= 0) b.Number(f.Node);
  else b.Put('-');
  b.Put(" alias=");
  if (f.Alias) {
    b.Put('"');
    for (const char* a = f.Alias; *a; ++a) {
      const unsigned char c = static_cast<unsigned char>(*a);
      b.Put(c < 32 || c == 127 || c == '"' || c == '\\' ? '?' : static_cast<char>(c));
    }
    b.Put('"');
  } else {
    b.Put('-');
  }
  b.Put(" ended=");
  b.Put(EndWord(f.How));
  if (f.How == SessionEnd::Signal || f.How == SessionEnd::Error) b.Number(f.Detail);
  b.Put(" searches=");
  b.Number(f.Searches);
  out[b.Length++] = '\n';
  return b.Length;
}

bool StartSessionLog(const std::string& path, int node, const char* alias, std::string& error) {
  LogFd = OpenSessionLog(path, error);
  if (LogFd < 0) return false;
  DropNode = node;
  HaveAlias = alias != nullptr;
  if (alias) std::strncpy(DropAlias, alias, sizeof DropAlias - 1);
  SessionStart = EpochSeconds();
  SessionUtcOffset = LocalUtcOffset();
  SetSessionEndHook(WriteSessionLog);
  return true;
}
