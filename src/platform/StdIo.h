// Standard input and output as the console modes use them: output goes out
// at once, and input is read as lines that end at LF, CR LF, CR NUL or a
// lone CR. A door behind a bulletin-board system may read and write a
// caller's connection (an inherited socket) instead; everything here then
// means that descriptor. Waits for input keep the session limits
// (platform/SessionLimits): a warning line, or the end of the run.
#pragma once

#include <string>
#include <string_view>

// Writes bytes to standard output and flushes them; a write error is fatal,
// and a standard output that has gone away (a caller hung up) ends the
// program in order. With the UTF-8 rule on, bytes 128 to 255 go out as
// their UTF-8 glyphs.
void PutStdout(std::string_view bytes);

// Reads and writes the descriptor fd from now on instead of standard input
// and output (a caller's connection; fd must be open for both); a run-time
// error report goes there too (RuntimeErrorFd, platform/DosErrors.h).
void UseConnection(int fd);

// True when fd is an open descriptor that can be read and written.
bool DescriptorReadWrite(int fd);

// Writes a line (the line end added) to standard error, whatever the
// console; for the start-up's refusals.
void PutStderrLine(std::string_view text);

// Switches the UTF-8 rule of PutStdout.
void SetStdoutUtf8(bool on);

// True when standard input, or standard output, is a terminal (a caller's
// connection is not).
bool StdinIsTerminal();
bool StdoutIsTerminal();

// True when the locale's character set is UTF-8; sets the character-type
// locale from the environment on first use.
bool Utf8Locale();

// Reads one byte of standard input; false at the end of input. Called
// outside a line read, it is a new wait for a key (the idle limit counts
// from here). Reads SessionLimits: when a warning falls due while waiting,
// its line is written and the unfinished line before it (the prompt) again;
// when the time left or the idle limit runs out, its line is written and
// the run ends as at the end of input.
bool GetStdinByte(unsigned char& c);

// Reads a line of standard input without its line end, keeping at most max
// bytes of it (the rest of the line is skipped). False at the end of input
// when nothing at all was read. A new wait for input, as above.
bool GetStdinLine(std::string& line, std::size_t max);

// Reads a line, and ends the program in order when the input has ended: a
// caller that hung up or a script that ran out ends the run, and nothing
// more is written.
std::string ReadStdinLineOrEnd(std::size_t max);

// The lines the session limits write; each goes out on a line of its own.
inline constexpr const char* TimeWarningLine = "You have one minute left.";
inline constexpr const char* TimeUpLine = "Your time is up.";
inline constexpr const char* IdleWarningLine = "Are you still there? Without input the session ends in a minute.";
inline constexpr const char* IdleEndLine = "No input for too long: the session ends.";
