// The command-key reader that every screen uses, and the prompt line.
#pragma once

#include <bitset>
#include <initializer_list>

#include "text/ShortString.h"

// Command codes of keys.
constexpr unsigned char KeyPrevious = 8, KeyNext = 12, KeyEsc = 27, KeyCtrlP = 16,
                        KeyAltI = 234, KeyTagReview = 244, KeyTag = 245, KeyUntag = 246;

using KeySet = std::bitset<256>;

// A key set from a list of codes.
KeySet Keys(std::initializer_list<unsigned char> codes);

// The menu of the current screen: items "<K>ey label", text before the
// first item being a message.
extern String255 PromptLine;

// The help text that the help key shows; 0 when there is none.
extern int HelpTopic;

// Shows PromptLine.
void ShowPrompt();

// Shows the prompt and returns the first key pressed that is in the set.
unsigned char ReadCommandKey(const KeySet& accepted);
