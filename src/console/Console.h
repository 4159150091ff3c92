// The console output model through which every screen writes: text at the
// cursor in CurrentAttr, with CR, LF, BEL and BS acting as on the PC.
#pragma once

#include <string_view>

// Writes text or one character at the cursor.
void WriteText(std::string_view text);
void WriteChar(char c);

// A line end: CR and LF.
void WriteLine();

// Text followed by a line end.
void WriteLine(std::string_view text);
