// The video memory as ANSI escape sequences, for a caller whose terminal
// (an ANSI-BBS terminal such as SyncTERM, or any VT-style emulator) is
// driven over the connection: the changed cells go out with cursor moves,
// SGR colours and their glyphs, in code page 437 bytes or in UTF-8. Pure:
// the routines build bytes and touch no descriptor; platform/Terminal
// sends them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Video.h"

// The ANSI colour number (30 + n foreground, 40 + n background) of each PC
// colour 0 to 7: the PC counts blue 1, green 2, cyan 3, red 4; ANSI counts
// red 1, green 2, yellow 3, blue 4. Curses numbers its colours as ANSI does.
inline constexpr std::uint8_t AnsiColorOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// How the glyphs go out.
enum class AnsiCharset : std::uint8_t {
  Cp437,  // one byte a cell; the control codes 0 to 31 and 127, which a
          // terminal takes as commands, as a close ASCII stand-in
  Utf8,   // every cell as the UTF-8 of its CP437 glyph
};

// What the caller's terminal is known to be in after the bytes sent so far.
struct AnsiPen {
  int Attr = -1;        // the PC attribute the terminal's SGR stands for; -1 unknown
  int Column = 0;       // the cursor, counted from 1; 0: unknown
  int Row = 0;
  int CursorShown = -1; // 1 shown, 0 hidden, -1 unknown
};

// The cursor the screen is to end with.
struct AnsiCursor {
  int Column = 1, Row = 1;  // counted from 1
  bool Visible = false;
};

// The bytes that bring the terminal from the cells before (ScreenBytes
// bytes as VideoMemory lays them out; nullptr when the terminal's screen is
// unknown) to the cells after, and the cursor to its place and visibility;
// pen says what the terminal is in, and is updated. With before nullptr
// every cell is drawn, after the terminal's autowrap is switched off (so
// that the bottom-right cell can be written without scrolling) and the pen
// forgotten. A cell in column 80 leaves the cursor where the terminal
// puts it: the next cell is placed with a cursor move. Empty when nothing
// changed.
std::string AnsiScreenUpdate(const unsigned char* before, const unsigned char* after,
                             const AnsiCursor& cursor, AnsiCharset charset, AnsiPen& pen);

// The SGR sequence of a PC attribute: reset, bold for a bright foreground,
// blink for bit 7, then the foreground and background colours
// ("\x1b[0;1;33;44m" for 0x1E).
std::string AnsiSgr(std::uint8_t attr);

// What a cell's character sends: its CP437 byte or stand-in, or its UTF-8.
std::string AnsiGlyph(unsigned char ch, AnsiCharset charset);

// The bytes that leave the caller's terminal as a board expects it after a
// door: attributes off, autowrap on, the cursor shown.
inline constexpr char AnsiScreenRelease[] = "\x1b[0m\x1b[?7h\x1b[?25h";
