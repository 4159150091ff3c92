#include "app/StartOptions.h"

#include <cstdlib>

#include "platform/StdIo.h"

namespace {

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

}  // namespace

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

bool ParseStartOptions(const std::vector<std::string>& args, StartOptions& o, std::string& error) {
  o = StartOptions();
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
  o.Console = ReadConsoleParameters(o.Params);
  o.CommandLine = ParseCommandLine(o.Params);
  // The console mode decision knows the command line's BBS too, so that
  // it is decided once for the whole run.
  o.Console.CommandLineBbs = o.CommandLine.Bbs;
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


void RefuseStart(const std::string& message) {
  PutStderrLine("tarnlexd: " + message);
  std::exit(1);
}

StartOptions ReadStartOptions(int argc, char** argv) {
  StartOptions o;
  std::string error;
  if (!ParseStartOptions(std::vector<std::string>(argv + 1, argv + argc), o, error)) RefuseStart(error);
  if (o.Help) {
    PutStdout(HelpText());
    std::exit(0);
  }
  if (o.Version) {
    PutStdout(std::string("tarnlexd ") + ProgramVersion + "\n");
    std::exit(0);
  }
  return o;
}
