// Keys and command codes: the raw PC keys, their translation into the
// program's command codes, the one-key read of every menu and the line
// editor. In BBS mode keys come from lines of standard input.
#pragma once

#include <string_view>

#include "text/ShortString.h"

// Shows the help for HelpTopic; set by the help screens, nothing until then.
extern void (*ShowHelpHook)();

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
// ahead; in BBS mode the first non-blank character of a line.
unsigned char ReadKeyOnce();

// The line editor: shows PromptLine and edits the entry at its end (^R
// recalls the previous entry, ^D brings it back a character at a time,
// at most 77 characters). Empty when the user cancelled with Esc or ^C.
void EditLine(ShortString<80>& entry);

// Waits for any key.
void WaitForKey();
