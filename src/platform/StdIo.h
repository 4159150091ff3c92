// Standard input and output as the console modes use them: output goes out
// at once, and input is read as lines that end at LF, CR LF or a lone CR.
#pragma once

#include <string>
#include <string_view>

// Writes bytes to standard output and flushes them; a write error is fatal,
// and a standard output that has gone away (a caller hung up) ends the
// program in order. With the UTF-8 rule on, bytes 128 to 255 go out as
// their UTF-8 glyphs.
void PutStdout(std::string_view bytes);

// Switches the UTF-8 rule of PutStdout.
void SetStdoutUtf8(bool on);

// True when standard input, or standard output, is a terminal.
bool StdinIsTerminal();
bool StdoutIsTerminal();

// True when the locale's character set is UTF-8; sets the character-type
// locale from the environment on first use.
bool Utf8Locale();

// Reads one byte of standard input; false at the end of input.
bool GetStdinByte(unsigned char& c);

// Reads a line of standard input without its line end, keeping at most max
// bytes of it (the rest of the line is skipped). False at the end of input
// when nothing at all was read.
bool GetStdinLine(std::string& line, std::size_t max);

// Reads a line, and ends the program in order when the input has ended: a
// caller that hung up or a script that ran out ends the run, and nothing
// more is written.
std::string ReadStdinLineOrEnd(std::size_t max);
