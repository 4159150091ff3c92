// tarnlexd as a door behind a bulletin-board system: the options taken out
// of the command line before its parameters are read (the drop file, the
// caller's time, the idle limit, the sysop's log, help and version), the
// DOOR32.SYS drop file, and the sysop's log line of each session.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exit.h"

// The program's version, as --version shows it.
inline constexpr const char* ProgramVersion = "3.07";

// The options of a run and the parameters left for the command line.
struct ProgramOptions {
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
};

// Takes the options (parameters that begin with "--", up to a parameter
// "--" that ends them) out of args. False with a one-line message in error
// for an unknown option or a bad value; later options override earlier.
bool ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options,
                         std::string& error);

// What --help writes.
std::string HelpText();

// The connection types of a drop file.
enum class ConnectionType : int { Local = 0, Serial = 1, Telnet = 2 };

// The lines of a DOOR32.SYS drop file that the door uses.
struct DropFileRecord {
  ConnectionType Connection = ConnectionType::Local;  // line 1
  int Handle = -1;             // line 2: the connection's descriptor
  std::string RealName;        // line 6
  std::string Alias;           // line 7
  long long MinutesLeft = 0;   // line 9
  int Emulation = 0;           // line 10: 0 plain text, 1 ANSI, 2 AVATAR, 3 RIP, 4 MaxGfx
  int Node = 0;                // line 11
};

// True for an emulation whose terminal takes ANSI sequences (ANSI, RIP and
// MaxGfx build on it): the caller gets the direct screen.
constexpr bool AnsiEmulation(int emulation) {
  return emulation == 1 || emulation == 3 || emulation == 4;
}

// Reads a drop file's text (lines end at LF or CR LF; blanks around a
// value are dropped). False with the fault in error ("line 2 (the
// connection handle) is not a number"); the descriptor is not checked here.
// An emulation that is not a number from 0 to 4 counts as 0, plain text.
bool ParseDropFile(std::string_view text, DropFileRecord& drop, std::string& error);

// The facts of one session's log line.
struct SessionLogFacts {
  long long Start = 0, End = 0;  // local time, seconds since the epoch
  int Node = -1;                 // -1: no drop file
  const char* Alias = nullptr;   // nullptr: no drop file
  SessionEnd How = SessionEnd::Quit;
  int Detail = 0;                // the signal or the error number
  unsigned Searches = 0;
};

// Writes the log line, LF at its end, into out (cut to fit) and returns its
// length: "start=2026-12-22T08:10:03 end=2026-12-22T08:25:40 node=3
// alias="Bob" ended=quit searches=2". Bytes of the alias below 32, 127, a
// double quote and a backslash become "?". Async-signal-safe.
std::size_t FormatSessionLine(char* out, std::size_t capacity, const SessionLogFacts& facts);

// The start of a run: takes the options out of argc and argv (argv keeps
// the program name and the parameters, argc is their count); --help and
// --version write their text and end the run (exit 0). With --door32 the
// drop file is read (DoorCaller of console/ConsoleMode set), printing
// switched off (Settings.Print) and a telnet
// connection's descriptor read and written instead of standard input and
// output (platform/StdIo) unless --stdio is given. A caller with an ANSI
// emulation gets the direct screen drawn on the connection
// (UseConnectionScreen of platform/Terminal, in UTF-8 with --utf8):
// Settings.Bbs off and Settings.DirectScreenAllowed on, so that the mode
// decision opens it; any other caller gets BBS mode (Settings.Bbs). The
// session limits are set (platform/SessionLimits) and, with --log, the log
// opened and its line written at every way out. A fault ends the run at
// once with a line on standard error and exit code 1, before anything goes
// to the caller.
// With a drop file nothing is printed (PrintingOn of print/Printer off);
// --fixed-path sets FixedDataPath (screens/CatalogFiles). Returns the
// parameters left for ParseCommandLine.
std::vector<std::string> StartDoor(int& argc, char** argv);
