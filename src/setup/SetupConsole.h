// The setup utility's console: plain bytes on standard output, answers read
// as lines of standard input, and the run-time error report. tarnset shares
// no code with tarnlexd at run time, so it keeps this small layer of its own.
#pragma once

#include <string>
#include <string_view>

// The line end of every text the utility writes.
constexpr std::string_view LineEnd = "\r\n";

// Writes bytes to standard output at once.
void Put(std::string_view bytes);

// Reads a line of standard input, which ends at LF, CR LF or a lone CR,
// keeping at most max bytes of it (the rest of the line is skipped). False
// at the end of input when nothing at all was read.
bool ReadLine(std::string& line, std::size_t max);

// The DOS-style error number for an errno value (2 file not found, 3 path
// not found, 4 too many open files, 5 access denied, 6 invalid handle, 100
// read error, 101 write error).
int DosError(int err, bool writing);

// Runs before the program stops on a run-time error (the setup removes its
// temporary file there).
void SetRuntimeErrorCleanup(void (*cleanup)());

// Stops the program at once: "Runtime error N" and exit code N.
[[noreturn]] void RuntimeError(int dosError);
