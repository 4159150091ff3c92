// Keys and command codes: the raw PC keys, their translation into the
// program's command codes (named in console/KeyCodes.h), the one-key read of
// every menu and the line editor. In BBS mode keys come from lines of
// standard input. Every reader reads Settings.Bbs.
#pragma once

#include <string_view>

#include "text/ShortString.h"

// True when a raw key is waiting (never in BBS mode or from a pipe).
bool KeyWaiting();

// Waits for the next raw key byte (in BBS mode a byte of standard input).
unsigned char ReadRawKey();

// Reads and discards keys while any is waiting.
void FlushKeyboard();

// One command code: extended keys and some control keys translated; a key
// no table knows gives 0. Waits for a key.
unsigned char TranslateKey();

// The translation of a scan code, and of an ordinary character.
unsigned char TranslateScanCode(unsigned char scan);
unsigned char TranslateControl(unsigned char c);

// One command code, upper-cased (a to z only), after dropping keys typed
// ahead; in BBS mode the first non-blank character of a line, or 0 (no
// key) when that is a byte above 127, the code of a console key. Reads
// DirectScreen: in the MSDOS console mode the key is echoed with a line end.
unsigned char ReadKeyOnce();

// What the line editor needs of the screen that calls it.
struct LinePrompt {
  // The prompt: written before the entry in the console modes; on the
  // direct screen a LF at its end puts the entry on the next line.
  std::string_view Text;
  // Draws the prompt on the direct screen; nothing when null.
  void (*Show)() = nullptr;
  // The help of F1; F1 does nothing when null.
  void (*Help)() = nullptr;
};

// The line editor: shows the prompt and edits the entry at its end (^R
// recalls the previous entry, ^D brings it back a character at a time, at
// most 77 characters). Empty when the user cancelled with Esc or ^C, and
// then nothing is left for ^D to bring back. In BBS mode a line of at most
// 80 characters. Reads DirectScreen and Settings.Bbs; shows and hides the
// cursor on the direct screen.
void EditLine(ShortString<80>& entry, const LinePrompt& prompt);

// Waits for any key.
void WaitForKey();
