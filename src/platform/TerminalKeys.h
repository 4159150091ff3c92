// The keys of the terminal screen: what ncursesw delivers (its key codes,
// the characters, and the key strings it leaves undecoded) as raw PC keys;
// and the key strings of a terminal on standard input, from its terminfo
// description.
#pragma once

#include <string>

// Takes the keys the terminal screen has delivered, as raw keys appended
// to keys, waiting for one when wait is set: the keys ncurses decodes, and
// the key strings it does not (read to their end and decoded by
// DecodeKeyString of platform/KeyStrings). A resize is passed to the
// screen (TerminalResized of platform/Terminal); a Ctrl-C is Ctrl-Break
// (CtrlCTyped of platform/Exit). False when the terminal has gone away.
// Nothing is taken unless the terminal screen is open (platform/Terminal).
bool DrainTerminalKeys(bool wait, std::string& keys);

// Teaches the key decoder (AddKeyString of platform/KeyStrings) the key
// strings of the terminal on standard input, from its terminfo description
// (console modes only).
void LoadTerminfoKeys();
