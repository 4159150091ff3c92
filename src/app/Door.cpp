#include "app/Door.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "console/ConsoleMode.h"
#include "platform/DoorFiles.h"
#include "platform/LocalTime.h"
#include "platform/SessionLimits.h"
#include "platform/StdIo.h"
#include "platform/Terminal.h"
#include "print/Printer.h"
#include "screens/CatalogFiles.h"
#include "search/SearchCriteria.h"
#include "settings/Settings.h"

namespace {

// The largest number of minutes taken: about two years.
constexpr long long MinutesLimit = 1000000;
// The idle limit of a door when --idle is not given.
constexpr long long DoorIdleMinutes = 5;

// A whole decimal number from 0 to limit, no sign, no blanks.
bool ReadCount(std::string_view s, long long limit, long long& value) {
  if (s.empty() || s.size() > 18) return false;
  long long v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > limit) return false;
  value = v;
  return true;
}

std::string_view TrimValue(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

struct OptionName {
  const char* Name;
  const char* Value;  // what the value is called, or nullptr: the option takes none
};
// --test-minute-ms is the test seam: it shortens the minute of the session
// limits so that the tests see them act; --help does not list it.
constexpr OptionName KnownOptions[] = {
    {"help", nullptr},      {"version", nullptr}, {"door32", "FILE"}, {"stdio", nullptr},
    {"fixed-path", nullptr},
    {"log", "FILE"},        {"time-left", "MINUTES"}, {"idle", "MINUTES"},
    {"utf8", nullptr},      {"test-minute-ms", "N"},
};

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
int DropNode = 0;
char DropAlias[96] = "";

void WriteSessionLog(SessionEnd how, int detail) {
  if (LogFd < 0) return;
  SessionLogFacts facts;
  facts.Start = SessionStart + SessionUtcOffset;
  facts.End = EpochSeconds() + SessionUtcOffset;
  facts.Node = DoorCaller ? DropNode : -1;
  facts.Alias = DoorCaller ? DropAlias : nullptr;
  facts.How = how;
  facts.Detail = detail;
  facts.Searches = SearchesRun;
  char line[256];
  const std::size_t n = FormatSessionLine(line, sizeof line, facts);
  AppendSessionLog(LogFd, line, n);
}

[[noreturn]] void Refuse(const std::string& message) {
  PutStderrLine("tarnlexd: " + message);
  std::exit(1);
}

}  // namespace

bool ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& o,
                         std::string& error) {
  o = ProgramOptions();
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      o.Params.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const bool hasValue = eq != std::string::npos;
    const std::string value = hasValue ? arg.substr(eq + 1) : "";
    const OptionName* known = nullptr;
    for (const auto& k : KnownOptions)
      if (name == k.Name) known = &k;
    if (!known) {
      error = "unknown option --" + name + " (see tarnlexd --help)";
      return false;
    }
    if (known->Value && (!hasValue || value.empty())) {
      error = "option --" + name + " needs a value: --" + name + "=" + known->Value;
      return false;
    }
    if (!known->Value && hasValue) {
      error = "option --" + name + " takes no value";
      return false;
    }
    long long minutes = 0;
    const bool isMinutes = name == "time-left" || name == "idle";
    if (isMinutes && !ReadCount(value, MinutesLimit, minutes)) {
      error = "option --" + name + ": not a number of minutes from 0 to 1000000: " + value;
      return false;
    }
    if (name == "help") o.Help = true;
    else if (name == "version") o.Version = true;
    else if (name == "door32") o.Door32 = value;
    else if (name == "stdio") o.Stdio = true;
    else if (name == "utf8") o.Utf8 = true;
    else if (name == "log") o.Log = value;
    else if (name == "fixed-path") o.FixedPath = true;
    else if (name == "time-left") o.TimeLeft = minutes;
    else if (name == "idle") o.Idle = minutes;
    else if (name == "test-minute-ms") {
      long long ms = 0;
      if (!ReadCount(value, 60000, ms) || ms == 0) {
        error = "option --test-minute-ms: not a number from 1 to 60000: " + value;
        return false;
      }
      o.MinuteMs = ms;
    }
  }
  return true;
}

std::string HelpText() {
  return "Usage: tarnlexd [OPTION]... [PARAMETER]...\n"
         "Browse, search and print the ZUV catalog files ZUV?????.DTA.\n"
         "\n"
         "Parameters (up to six, in any order):\n"
         "  NAME[.DTA]     the catalog file to open; a path in front of it\n"
         "                 becomes the data path\n"
         "  DIR/           the data path: the directory of the catalog files\n"
         "  BBS, bbs       BBS mode: commands as lines on standard input, plain\n"
         "                 lines on standard output, no printing\n"
         "  MSDOS, msdos   plain lines on standard output, keys from standard input\n"
         "  BW             monochrome even on a colour screen\n"
         "  WIDTH          the line width of the plain lines, in BBS mode or not,\n"
         "                 52 to 79 (a width of 80 stored by tarnset is used as 79)\n"
         "\n"
         "Options (taken out before the parameters are read; -- ends them):\n"
         "  --door32=FILE        run as a door: read the DOOR32.SYS drop file FILE\n"
         "                       and use BBS mode; connection type 2 reads and\n"
         "                       writes the descriptor the file names\n"
         "  --stdio              with --door32: standard input and output all the\n"
         "                       same (a board that connects its doors so)\n"
         "  --utf8               with --door32, for an ANSI caller: the screen's\n"
         "                       characters in UTF-8 instead of code page 437\n"
         "  --time-left=MINUTES  end the session when MINUTES have passed (with\n"
         "                       --door32 the smaller of this and the drop file's)\n"
         "  --idle=MINUTES       end the session when no line arrives for MINUTES\n"
         "                       (default 5 with --door32, otherwise off; 0: off)\n"
         "  --log=FILE           append one line per session to FILE (mode 0600)\n"
         "  --fixed-path         never ask for the data path: C chooses among the\n"
         "                       catalog files of the data path only\n"
         "  --help               show this help and exit\n"
         "  --version            show the version and exit\n"
         "The time and idle limits act on a caller's lines and ANSI screen and where\n"
         "keys come from standard input, not on a local terminal's screen.\n"
         "\n"
         "Tools for sysops and scripts (no dialogue; exit 0 done, 1 not, 2 error):\n"
         "  --build-index CATALOG  build CATALOG's word index, as Alt-I does; 1 when\n"
         "                       the index files cannot hold the catalogue\n"
         "  --check CATALOG...   report what to mend in each catalogue, a line each\n"
         "                       (record, byte); 1 when anything was found\n"
         "  --search WORDS [--field=FIELD] [--exact|--sound] [--json] CATALOG\n"
         "                       search as the search menu does and write each match\n"
         "                       (record number, name, disk or issue, title); FIELD:\n"
         "                       keyword (default), title, author, date, issue, item,\n"
         "                       disk, shareware; the exact passes only unless\n"
         "                       --sound, or PLEASE or \"?\" in WORDS; 1: no match\n";
}

bool ParseDropFile(std::string_view text, DropFileRecord& drop, std::string& error) {
  drop = DropFileRecord();
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < 11) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(TrimValue(line));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  const struct { int Line; const char* What; } needed[] = {
      {1, "the connection type"}, {2, "the connection handle"}, {6, "the caller's real name"},
      {7, "the caller's alias"},  {9, "the minutes left"},      {11, "the node number"},
  };
  for (const auto& n : needed)
    if (lines.size() < static_cast<std::size_t>(n.Line)) {
      error = "line " + std::to_string(n.Line) + " (" + n.What + ") is missing";
      return false;
    }
  const auto number = [&](int line, const char* what, long long limit, long long& v) {
    if (ReadCount(lines[line - 1], limit, v)) return true;
    error = "line " + std::to_string(line) + " (" + what + ") is not a number";
    if (!lines[line - 1].empty() && ReadCount(lines[line - 1], MinutesLimit * 1000000, v))
      error = "line " + std::to_string(line) + " (" + what + ") is too large";
    return false;
  };
  long long type = 0, handle = 0, minutes = 0, node = 0, emulation = 0;
  if (!number(1, "the connection type", 1000, type)) return false;
  if (type > 2) {
    error = "line 1: connection type " + std::to_string(type) + " is not 0, 1 or 2";
    return false;
  }
  if (!number(2, "the connection handle", 2147483647, handle) ||
      !number(9, "the minutes left", MinutesLimit, minutes) ||
      !number(11, "the node number", 2147483647, node))
    return false;
  drop.Connection = static_cast<ConnectionType>(type);
  drop.Handle = static_cast<int>(handle);
  drop.RealName = std::string(lines[5]);
  drop.Alias = std::string(lines[6]);
  drop.MinutesLeft = minutes;
  if (lines.size() >= 10 && ReadCount(lines[9], 4, emulation)) drop.Emulation = static_cast<int>(emulation);
  drop.Node = static_cast<int>(node);
  return true;
}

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

std::vector<std::string> StartDoor(int& argc, char** argv) {
  ProgramOptions o;
  std::string error;
  if (!ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), o, error)) Refuse(error);
  if (o.Help) {
    PutStdout(HelpText());
    std::exit(0);
  }
  if (o.Version) {
    PutStdout(std::string("tarnlexd ") + ProgramVersion + "\n");
    std::exit(0);
  }
  // argv keeps the program name and the parameters only, for the console
  // mode's probe of its parameters.
  int kept = 1;
  for (int i = 1; i < argc; ++i)
    if (kept - 1 < static_cast<int>(o.Params.size()) && o.Params[kept - 1] == argv[i])
      argv[kept++] = argv[i];
  assert(kept - 1 == static_cast<int>(o.Params.size()));
  argc = kept;
  argv[argc] = nullptr;

  long long minutesLeft = o.TimeLeft;
  long long idle = o.Idle;
  DropFileRecord drop;
  bool onSocket = false;
  if (!o.Door32.empty()) {
    std::string text;
    if (!ReadDropFile(o.Door32, text, error)) Refuse(o.Door32 + ": " + error);
    if (!ParseDropFile(text, drop, error)) Refuse(o.Door32 + ": " + error);
    onSocket = drop.Connection == ConnectionType::Telnet && !o.Stdio;
    if (onSocket && !DescriptorReadWrite(drop.Handle))
      Refuse(o.Door32 + ": connection handle " + std::to_string(drop.Handle) +
             " is not a descriptor open for reading and writing");
    if (minutesLeft < 0 || drop.MinutesLeft < minutesLeft) minutesLeft = drop.MinutesLeft;
    if (idle < 0) idle = DoorIdleMinutes;
    DoorCaller = true;
    DropNode = drop.Node;
    std::strncpy(DropAlias, drop.Alias.c_str(), sizeof DropAlias - 1);
  }
  // The log is open before the first byte goes to a caller, so that a caller
  // who hangs up at once still has the session's line.
  if (!o.Log.empty()) {
    LogFd = OpenSessionLog(o.Log, error);
    if (LogFd < 0) Refuse(o.Log + ": " + error);
    SessionStart = EpochSeconds();
    SessionUtcOffset = LocalUtcOffset();
    SetSessionEndHook(WriteSessionLog);
  }
  if (DoorCaller) {
    Settings.Print = false;
    // Not even the quit dialog's order form goes to the board's printer.
    PrintingOn = false;
    if (onSocket) UseConnection(drop.Handle);
    else UseStandardConnection();
    if (AnsiEmulation(drop.Emulation)) {
      // The program's own screens, drawn on the caller's terminal; the
      // parameters BBS and MSDOS still ask for the line modes.
      Settings.Bbs = false;
      Settings.DirectScreenAllowed = true;
      UseConnectionScreen(o.Utf8 ? AnsiCharset::Utf8 : AnsiCharset::Cp437);
    } else {
      Settings.Bbs = true;
    }
  }
  StartSessionLimits(o.MinuteMs, minutesLeft, idle);
  FixedDataPath = o.FixedPath;
  return o.Params;
}
