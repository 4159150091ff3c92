// The command-key reader that every screen uses, the prompt line and its
// two forms: the menu bar of the direct screen and the wrapped teletype
// prompt of the console modes. The reader itself handles the global keys:
// help, the print menu, the tag review and the tag and untag keys.
#pragma once

#include <bitset>
#include <initializer_list>

#include "console/KeyCodes.h"
#include "text/ShortString.h"


using KeySet = std::bitset<256>;

// A key set from a list of codes.
KeySet Keys(std::initializer_list<unsigned char> codes);

// The menu of the current screen: items "<K>ey label", text before the
// first item being a message; CR LF puts a message on a line of its own.
extern String255 PromptLine;

// The help text that the help key shows; 0 when there is none.
extern int HelpTopic;

// Set while the search menu runs, so that its prompt shows the last search.
extern bool ShowLastSearch;

// True while the print menu is open (it does not open inside itself).
extern bool PrintMenuOpen;

// Set by the search screens while they read a dialog key (the search
// menu, an entry's message, "Start from the top? ", the offers of a harder
// search): only the dialog's own keys and help count there, no tag, untag,
// tag review or print menu.
extern bool SearchDialogKeys;

// Shows PromptLine: the menu bar on the direct screen, the teletype
// prompt otherwise.
void ShowPrompt();

// Draws PromptLine in StatusWindow: a Tag or Untag item on record screens,
// Home and End for the first and last item, arrows beside Previous and
// Next, each key in HighlightAttr.
void DrawMenuBar();

// Writes PromptLine wrapped to Settings.Width, ending in "< >?" with the
// cursor between the brackets.
void WriteTeletypePrompt();

// Forgets the prompt and the tag state drawn last, so that the next menu
// bar clears StatusWindow first.
void ForgetDrawnPrompt();

// The line editor under PromptLine: on the direct screen the prompt is
// drawn by ShowPrompt, F1 shows the help of HelpTopic, and while the search
// menu's topic is in force the typing rules' topic is shown instead.
// HelpTopic is the same afterwards.
void EditAtPrompt(ShortString<80>& entry);

// Shows the prompt and returns the first key pressed that is in the set.
unsigned char ReadCommandKey(const KeySet& accepted);
