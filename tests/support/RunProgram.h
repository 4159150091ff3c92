// Runs a built program as a child process with a script on standard input
// and collects what it writes to standard output.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string Output;  // standard output, byte for byte
  int ExitCode = -1;   // exit status, or 128 + signal
  bool TimedOut = false;
};

// Runs program with args in dir (empty: the current directory), feeding
// input on standard input and closing it afterwards. Standard error is
// discarded. The run is killed after timeoutSeconds.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::string& dir = "",
                      int timeoutSeconds = 20);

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

// The answer a console-mode script gives, after the about text, to the
// offer to rebuild a missing word index: any key but Alt-I (a line in BBS
// mode, one byte where keys are read from a pipe).
inline constexpr const char* NoIndexLine = "n\r\n";
inline constexpr const char* NoIndexKey = "n";
