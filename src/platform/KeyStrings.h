// Terminal key strings and the raw PC keys they stand for: the usual ANSI
// and VT forms, the Alt keys, and the strings learnt from a terminal's
// description. Both key readers use them: the terminal screen's
// (platform/TerminalKeys) and the one of standard input and a caller's
// connection (platform/KeyInput).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The raw keys for a terminal key string (terminfo or the usual ANSI and
// VT forms): "\x1b[A" gives ExtendedKey(ScanUp); Esc and a letter or digit
// gives its Alt key; an unknown string gives "".
std::string DecodeKeyString(std::string_view seq);

// How long a key string may pause after its Esc before the Esc counts as
// a key of its own: a terminal's key strings come at once, a caller's
// cross the network.
constexpr int EscapePauseMs = 25;
constexpr int ConnectionEscapePauseMs = 100;

// The longest key string read as one key.
constexpr std::size_t LongestKeyString = 16;

// True when seq, which starts with Esc, is a whole key string by its form:
// Esc and one character, Esc O and a final byte, or Esc [ up to the final
// byte of the control sequence (the Linux console's Esc [ [ and a letter
// included). Both screens read a key string up to here and no further.
bool KeyStringComplete(std::string_view seq);

// Teaches the decoder a terminal's key string and the raw keys it gives.
void AddKeyString(std::string_view seq, std::string_view raw);
