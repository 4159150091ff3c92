// Standard input and output as the console modes use them: output goes out
// at once, and input is read in pieces (platform/LineReader) as lines that
// end at LF, CR LF, CR NUL or a lone CR, or as single bytes. A door behind a
// bulletin-board system may read and write a caller's connection (an
// inherited socket) instead; everything here then means that descriptor,
// and the telnet protocol is spoken on it (platform/Telnet): the bytes read
// are the caller's data with the telnet commands taken out, the bytes
// written are data (a 255 goes out as IAC IAC), and lines are echoed and
// edited by the door while the caller's client leaves the echo to it. Waits
// for input keep the session limits (platform/SessionLimits): a warning
// line, or the end of the run.
//
// For a screen drawn over the connection (platform/Terminal):
// PutScreenBytes writes the bytes as they are (escape sequences included;
// only 255 is doubled), GetStdinByte reads the caller's next data byte, and
// StdinByteWithin tells whether one comes within a time.
#pragma once

#include <string>
#include <string_view>

// Registers the test of whether the program holds the terminal's screen
// (the direct screen is open). Until one is registered, it never does.
void SetScreenHeldTest(bool (*held)());

// Writes a message of the program's last moments (a halt, "Bye", "OK").
// While the program holds the screen, the terminal is put back first
// (RunExitRestore of platform/Exit), so that the message stays readable; in
// the console modes it goes out at once, before the line ends of the exit
// restore.
void WriteLastMessage(std::string_view text);

// Writes bytes to standard output and flushes them; a write error is fatal,
// and a standard output that has gone away (a caller hung up) ends the
// program in order. With the UTF-8 rule on, bytes 128 to 255 go out as
// their UTF-8 glyphs. The bytes go out as given: the line modes' rule for
// control bytes is applied above (console/Console: WriteText).
void PutStdout(std::string_view bytes);

// Writes the bytes of the direct screen on a caller's connection as they
// are (platform/Terminal): neither the UTF-8 rule nor the line modes'
// rules apply, and only a 255 is doubled on a telnet connection. Nothing
// goes out at a quiet end unless evenAtQuietEnd is set (the bytes that
// give the caller's terminal back to the board).
void PutScreenBytes(std::string_view bytes, bool evenAtQuietEnd = false);

// The same with one write and nothing else, for the signal handlers; the
// bytes hold no 255.
void PutScreenBytesFromSignal(const char* bytes, std::size_t count);

// Reads and writes the descriptor fd from now on instead of standard input
// and output (a caller's telnet connection; fd must be open for both), and
// sends the telnet opening that asks the caller's client for character
// mode; a run-time error report goes there too (RuntimeErrorFd,
// platform/DosErrors.h).
void UseConnection(int fd);

// Standard input and output are a caller's connection (a stdio door):
// standard output counts as no terminal even on a pseudo-terminal, so that
// nothing the caller gets follows the board's terminal or locale.
void UseStandardConnection();

// True when fd is an open descriptor that can be read and written.
bool DescriptorReadWrite(int fd);

// Writes a line (the line end added) to standard error, whatever the
// console; for the start-up's refusals.
void PutStderrLine(std::string_view text);

// Switches the UTF-8 rule of PutStdout.
void SetStdoutUtf8(bool on);

// True when standard input, or standard output, is a terminal (a caller's
// connection is not; a stdio door's standard input may be, for its raw
// mode, its standard output never).
bool StdinIsTerminal();
bool StdoutIsTerminal();

// True when the locale's character set is UTF-8; sets the character-type
// locale from the environment on first use.
bool Utf8Locale();

// Where the session limits' lines go while the direct screen is on a
// caller's connection: show gets each line (a warning while a key is
// awaited, or the end of the session) in place of writing it as a line;
// nullptr: lines again.
void SetLimitLineShow(void (*show)(const char* line));

// Reads one byte of standard input; false at the end of input. Called
// outside a line read, it is a new wait for a key (the idle limit counts
// from here). Reads SessionLimits: when a warning falls due while waiting,
// its line is written and the unfinished line before it (the prompt) again;
// when the time left or the idle limit runs out, its line is written and
// the run ends as at the end of input.
bool GetStdinByte(unsigned char& c);

// Reads a line of standard input without its line end, keeping at most max
// bytes of it (the rest of the line is skipped). False at the end of input
// when nothing at all was read. A new wait for input, as above. A terminal
// on standard input that is in raw mode for its keys reads the line in its
// own line mode (LineInput of platform/StdinMode). On a connection whose
// client leaves the echo to the door, each byte kept is echoed (a control
// byte in its caret form), BS and DEL erase the last one with BS, blank,
// BS, bytes beyond max are neither kept nor echoed, and the line end is
// echoed as CR LF.
bool GetStdinLine(std::string& line, std::size_t max);

// True when a byte of input is waiting or arrives within ms milliseconds
// (telnet commands alone are no byte); the end of input counts as a byte,
// which the next read tells.
bool StdinByteWithin(int ms);

// Forgets the input read ahead (for the tests, that give standard input
// anew).
void DropBufferedInput();

// Reads a line, and ends the program in order when the input has ended: a
// caller that hung up or a script that ran out ends the run, and nothing
// more is written.
std::string ReadStdinLineOrEnd(std::size_t max);

// The lines the session limits write; each goes out on a line of its own.
inline constexpr const char* TimeWarningLine = "You have one minute left.";
inline constexpr const char* TimeUpLine = "Your time is up.";
inline constexpr const char* IdleWarningLine = "Are you still there? Without input the session ends in a minute.";
inline constexpr const char* IdleEndLine = "No input for too long: the session ends.";
