// The setup utility's console: plain bytes on standard output and answers
// read as lines of standard input. tarnset is built apart from tarnlexd; it
// takes the line reading, the error table and the run-time error report
// (RuntimeError, with RuntimeErrorCleanup) from the platform's header-only
// pieces.
#pragma once

#include <string>
#include <string_view>

#include "platform/DosErrors.h"

// The line end of every text the utility writes.
constexpr std::string_view LineEnd = "\r\n";

// Writes bytes to standard output at once.
void Put(std::string_view bytes);

// Reads a line of standard input, which ends at LF, CR LF or a lone CR,
// keeping at most max bytes of it (the rest of the line is skipped). False
// at the end of input when nothing at all was read.
bool ReadLine(std::string& line, std::size_t max);
