// Runs a built program, or a piece of this test program, as a child
// process with a script on standard input, and collects what it writes to
// standard output. Every test that starts a process does it through here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct ProgramRun {
  std::string Output;      // standard output, byte for byte
  int ExitCode = -1;       // exit status, or 128 + signal
  int Signal = 0;          // the signal that ended it; 0 when it exited
  bool TimedOut = false;   // killed when its time ran out
  std::string StartError;  // why it did not start: "directory", "user" or "exec"; empty when it did
};

// The running child, as an output callback sees it.
struct RunningProgram {
  pid_t Pid = -1;
  // Bytes to write to its standard input after what is still pending.
  void Send(std::string_view bytes) { Pending.append(bytes); }
  // Its standard input ends once what was sent has been written.
  void CloseInput() { InputEnds = true; }
  // Sends it a signal.
  void Kill(int sig) const;

  std::string Pending;
  bool InputEnds = false;
};

struct RunOptions {
  std::string Dir;          // the working directory; empty: the tests' own
  int TimeoutSeconds = 20;  // the child is killed after this
  // The user and group id to run as; only root may switch, and a run that
  // cannot does not start (StartError "user"). -1: the tests' own.
  int UserId = -1;
  // Standard input stays open after the input has been written, until the
  // child ends or the callback closes it.
  bool KeepInputOpen = false;
  // Called after each piece of output with all the output so far.
  std::function<void(RunningProgram&, const std::string& output)> OnOutput;
  // Added to the child's environment, "NAME=value" each.
  std::vector<std::string> Environment;
  // Standard error goes to /dev/null; false: the tests' own.
  bool DiscardErrors = true;
};

// Runs program with args, feeding input on standard input.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const RunOptions& options);

// The same, in dir (empty: the current directory), standard input closed
// after the input, standard error discarded, killed after timeoutSeconds.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::string& dir = "",
                      int timeoutSeconds = 20);

// Runs body in a child that is a copy of this test program, as RunProgram
// runs a program; a body that returns ends the child with exit code 99.
ProgramRun RunInChild(const std::function<void()>& body, const std::string& input = "",
                      RunOptions options = {});

// Starts program with args in the background, in a process group of its
// own, its standard files on /dev/null (options.DiscardErrors is ignored).
// Returns its process id once it runs, or -1 when it could not be started;
// the caller ends it and waits for it.
pid_t StartInBackground(const std::string& program, const std::vector<std::string>& args,
                        const RunOptions& options = {});

// How many times part occurs in text, overlapping occurrences included.
std::size_t Count(std::string_view text, std::string_view part);

// The bytes of text that the line modes never send (below 32 other than
// CR, LF, BS and BEL, and 127), as their numbers and a blank each; empty
// when there are none.
std::string ForbiddenControlBytes(std::string_view text);

// What a console-mode run of tarnlexd writes after its start-up about
// text, which ends with "Press Enter to continue. " and a line end; the
// whole output when there is no such text.
std::string AfterAbout(const std::string& output);

// The built tarnlexd and the sample catalogues.
std::string TarnlexdPath();
std::string DataDir();

// A fresh empty directory under the system's temporary directory, removed
// with its files when the test program ends.
std::string MakeTempDir();

// Writes bytes to a file, replacing it.
void WriteFile(const std::string& path, const std::string& bytes);

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// The state letter of a process as /proc/PID/stat gives it ('R', 'S', 'T',
// 'Z' for one ended but not reaped, ...); 0 when there is no such process.
char ProcessState(int pid);

// The answer a console-mode script gives, after the about text, to the
// offer to rebuild a missing word index: any key but Alt-I, one byte where
// keys are read from a pipe. BBS mode makes no such offer.
inline constexpr const char* NoIndexKey = "n";
