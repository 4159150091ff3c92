/*
 * Turns the words of the command line into one StartOptions record, driven by a table that also
 * yields the option lines of the help text. ReadStartOptions hands the words to ParseStartOptions,
 * which looks each "--" word up in the table, stores its value through a member pointer and
 * gathers the rest in Params. Once the loop is done, Params is read for the console mode and for
 * the command line. A bad option comes back as false with a message, and it is ReadStartOptions
 * that turns this into the end of the run.
 */
#include "app/StartOptions.h"

#include <cstdint>
#include <cstdlib>

#include "platform/StdIo.h"

namespace {

// How an option takes its value, and which field of StartOptions it sets.
enum class OptionValue : std::uint8_t { None, Text, Minutes, Milliseconds };

// Kind decides which of the three member pointers is followed, and the parser does so without a
// null test. A row must therefore carry the pointer that belongs to its Kind; the other two stay
// null.
struct OptionRow {
  const char* Name;
  const char* ValueName;  // what the value is called, or nullptr: the option takes none
  OptionValue Kind;
  bool StartOptions::*Flag;         // None: set true
  std::string StartOptions::*Text;  // Text: the value
  long long StartOptions::*Number;  // Minutes, Milliseconds: the value read as a number
  const char* Help;                 // its lines in --help, or nullptr: not listed
};

// The null ValueName is what makes ParseStartOptions refuse a value for such an option.
constexpr OptionRow FlagOption(const char* name, bool StartOptions::*flag, const char* help) {
  return {name, nullptr, OptionValue::None, flag, nullptr, nullptr, help};
}
// The value name FILE serves twice: in the help line and in the message for a missing value.
constexpr OptionRow TextOption(const char* name, std::string StartOptions::*text, const char* help) {
  return {name, "FILE", OptionValue::Text, nullptr, text, nullptr, help};
}
constexpr OptionRow MinutesOption(const char* name, long long StartOptions::*number, const char* help) {
  return {name, "MINUTES", OptionValue::Minutes, nullptr, nullptr, number, help};
}

// The options, in the order --help lists them. --test-minute-ms is the
// test seam: it shortens the minute of the session limits so that the
// tests see them act; --help does not list it.
constexpr OptionRow Options[] = {
    TextOption("door32", &StartOptions::Door32,
               "run as a door: read the DOOR32.SYS drop file FILE\n"
               "and use BBS mode; connection type 2 reads and\n"
               "writes the descriptor the file names"),
    FlagOption("stdio", &StartOptions::Stdio,
               "with --door32: standard input and output all the\n"
               "same (a board that connects its doors so)"),
    FlagOption("utf8", &StartOptions::Utf8,
               "with --door32, for an ANSI caller: the screen's\n"
               "characters in UTF-8 instead of code page 437"),
    MinutesOption("time-left", &StartOptions::TimeLeft,
                  "end the session when MINUTES have passed (with\n"
                  "--door32 the smaller of this and the drop file's)"),
    MinutesOption("idle", &StartOptions::Idle,
                  "end the session when no line arrives for MINUTES\n"
                  "(default 5 with --door32, otherwise off; 0: off)"),
    TextOption("log", &StartOptions::Log, "append one line per session to FILE (mode 0600)"),
    FlagOption("fixed-path", &StartOptions::FixedPath,
               "never ask for the data path: C chooses among the\n"
               "catalog files of the data path only"),
    FlagOption("help", &StartOptions::Help, "show this help and exit"),
    FlagOption("version", &StartOptions::Version, "show the version and exit"),
    {"test-minute-ms", "N", OptionValue::Milliseconds, nullptr, nullptr, &StartOptions::MinuteMs, nullptr},
};

// The column where the help of an option begins.
constexpr std::size_t HelpColumn = 23;

// The options' lines of --help.
std::string OptionsHelp() {
  std::string text;
  for (const OptionRow& row : Options) {
    // A row without help still works on the command line; it is merely left out here.
    if (!row.Help) continue;
    std::string left = std::string("  --") + row.Name;
    if (row.ValueName) left += std::string("=") + row.ValueName;
    // Pads to the help column, but would also cut a longer text: "  --door32=FILE" has 15
    // characters and gains 8 blanks, "  --time-left=MINUTES" has 21 and gains 2. A new option has
    // to stay below 23 to keep a gap.
    left.resize(HelpColumn, ' ');
    for (std::string_view help = row.Help; !help.empty();) {
      const std::size_t lf = help.find('\n');
      text += left;
      text += help.substr(0, lf);
      text += '\n';
      // The option stands on its first line only; further help lines begin with blanks of the same
      // width.
      left.assign(HelpColumn, ' ');
      // Drops the line and its line break. The last line has no break, so the whole rest goes and
      // the loop ends; npos + 1 would wrap to 0, remove nothing and loop forever.
      help.remove_prefix(lf == std::string_view::npos ? help.size() : lf + 1);
    }
  }
  return text;
}

}  // namespace

bool ReadCount(std::string_view s, long long limit, long long& value) {
  // Eighteen digits stay below 10^18, which a long long holds, so the loop cannot overflow and one
  // test against limit at the end is enough. Leading zeros count towards the 18.
  if (s.empty() || s.size() > 18) return false;
  long long v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > limit) return false;
  // Written on success only; after a refusal the caller's variable is unchanged.
  value = v;
  return true;
}

bool ParseStartOptions(const std::vector<std::string>& args, StartOptions& o, std::string& error) {
  // Starts from the defaults, so nothing of an earlier parse survives. After a failure o holds
  // what was read before the bad word.
  o = StartOptions();
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // A lone "-", an empty word or "-x" is a parameter, and after "--" so is even "--help".
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      o.Params.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // The first '=' splits, so "--log=a=b" gives the name "log" and the value "a=b". Here eq is 5,
    // and the name, which begins at 2, is eq - 2 = 3 characters long.
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const bool hasValue = eq != std::string::npos;
    const std::string value = hasValue ? arg.substr(eq + 1) : "";
    // Names must match whole and in the same letter case; abbreviations are unknown options.
    const OptionRow* known = nullptr;
    for (const OptionRow& row : Options)
      if (name == row.Name) known = &row;
    if (!known) {
      error = "unknown option --" + name + " (see tarnlexd --help)";
      return false;
    }
    // An empty value counts as missing, so an empty Door32 or Log can keep meaning "not given".
    // The value must be in the same word: "--log FILE" is refused.
    if (known->ValueName && (!hasValue || value.empty())) {
      error = "option --" + name + " needs a value: --" + name + "=" + known->ValueName;
      return false;
    }
    if (!known->ValueName && hasValue) {
      error = "option --" + name + " takes no value";
      return false;
    }
    long long number = 0;
    switch (known->Kind) {
      case OptionValue::None:
        // The arrow binds before .*, so the member pointer is taken from the row and then applied
        // to o.
        o.*known->Flag = true;
        break;
      case OptionValue::Text:
        o.*known->Text = value;
        break;
      case OptionValue::Minutes:
        // Zero is accepted and differs from the default -1, which stands for an option not given.
        if (!ReadCount(value, MinutesLimit, number)) {
          error = "option --" + name + ": not a number of minutes from 0 to 1000000: " + value;
          return false;
        }
        o.*known->Number = number;
        break;
      case OptionValue::Milliseconds:
        // ReadCount lets 0 through, hence the second test. The upper bound equals the default of
        // MinuteMs, so the option can shorten the minute but not lengthen it.
        if (!ReadCount(value, 60000, number) || number == 0) {
          error = "option --" + name + ": not a number from 1 to 60000: " + value;
          return false;
        }
        o.*known->Number = number;
        break;
    }
  }
  // Both readers need the full list, so they wait for the end of the loop; options may stand
  // before, between or behind the parameters.
  o.Console = ReadConsoleParameters(o.Params);
  o.CommandLine = ParseCommandLine(o.Params);
  // The console mode decision knows the command line's BBS too, so that
  // it is decided once for the whole run.
  o.Console.CommandLineBbs = o.CommandLine.Bbs;
  return true;
}

// The option lines come from the table, so a new row with help appears here by itself. The tools'
// lines are fixed text and must be kept in step with ParseToolOptions by hand.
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
         "Options (taken out before the parameters are read; -- ends them):\n" +
         OptionsHelp() +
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
  // Tested after the whole parse: a bad option ends the run with code 1 even beside --help. With
  // both --help and --version, only the help is written.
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
