// The command line of a tarnlexd run, read once at start into one record:
// the options (parameters that begin with "--": the door's drop file, the
// caller's time, the idle limit, the sysop's log, help and version), what
// the remaining parameters ask of the console mode, and what they say to
// the command line proper.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "console/ConsoleMode.h"

// The program's version, as --version shows it.
inline constexpr const char* ProgramVersion = "3.07";

// The largest number of minutes taken, of an option or a drop file: about
// two years.
constexpr long long MinutesLimit = 1000000;

// A whole decimal number from 0 to limit, no sign, no blanks.
bool ReadCount(std::string_view s, long long limit, long long& value);

// The options of a run and what its parameters say.
struct StartOptions {
  bool Help = false;          // --help
  bool Version = false;       // --version
  std::string Door32;         // --door32=FILE; empty: no drop file
  bool Stdio = false;         // --stdio: standard input and output, whatever the drop file says
  bool FixedPath = false;     // --fixed-path: the data path is never asked for
  std::string Log;            // --log=FILE; empty: no log
  long long TimeLeft = -1;    // --time-left=MINUTES; -1: not given
  long long Idle = -1;        // --idle=MINUTES; -1: not given (0: off)
  bool Utf8 = false;          // --utf8: the ANSI screen's glyphs in UTF-8, not CP437
  long long MinuteMs = 60000; // --test-minute-ms=N, the test seam: the length of a minute
  std::vector<std::string> Params;  // everything else, in order
  ConsoleParameters Console;        // what the parameters ask of the console mode
  CommandLineRecord CommandLine;    // what the first six parameters say
};

// Reads args (the command line without the program's name): takes the
// options out (up to a parameter "--" that ends them) and reads what is
// left, the console's parameters from all of them and the command line
// from the first six (ParseCommandLine, which looks catalogue names up).
// False with a one-line message in error for an unknown option or a bad
// value; later options override earlier.
bool ParseStartOptions(const std::vector<std::string>& args, StartOptions& options, std::string& error);

// What --help writes.
std::string HelpText();

// Ends the run at once with "tarnlexd: " and the message on standard error
// and exit code 1, before anything goes to the screen or a caller.
[[noreturn]] void RefuseStart(const std::string& message);

// The start options of the run of argv (argc words, the program's name
// first). A fault ends the run (RefuseStart); --help and --version write
// their text and end it with exit code 0.
StartOptions ReadStartOptions(int argc, char** argv);
