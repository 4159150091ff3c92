// The command-key reader that every screen uses, the prompt line and its
// two forms: the menu bar of the direct screen and the wrapped teletype
// prompt of the console modes. The reader itself handles the global keys:
// help, the print menu, the tag review and the tag and untag keys.
//
// The module owns PromptLine, HelpTopic, ShowLastSearch, PrintMenuOpen,
// PrintMenuShut and SearchDialogKeys, and the prompt and tag state drawn
// last.
#pragma once

#include <bitset>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "console/KeyCodes.h"
#include "text/HelpTopics.h"
#include "text/ShortString.h"

using KeySet = std::bitset<256>;

// A key set from a list of codes.
KeySet Keys(std::initializer_list<unsigned char> codes);

// Every key code 1 to 255: the set of a wait for any key.
KeySet AnyKey();

// One item of a screen's menu, a row of the screen's table: the text it
// puts in the prompt line, the keys that choose it, its lines in the
// screen's help and what it does. A screen describes its state by flags of
// its own: an item whose When flags all hold shows its label and takes its
// keys, and its help lines show where its HelpWhen flags all hold. A row
// without a label is a key the prompt does not name; one without keys is a
// message, or the label of a key ReadCommandKey handles itself (Help); one
// with help alone is a line of the help that no single key owns.
struct MenuItem {
  std::string_view Label = {};  // as it stands in PromptLine, with the blanks after it
  KeySet Keys = {};             // the keys that choose it
  unsigned When = 0;            // the screen's flags that must hold for the label and keys
  std::string_view Help = {};   // its lines in the screen's help, "\n" between them
  unsigned HelpWhen = 0;        // the screen's flags that must hold for the help lines
  void (*Act)() = nullptr;      // what choosing it does
};
using MenuTable = std::span<const MenuItem>;

// The prompt line of a menu in a state: the labels of the items that show,
// in the table's order.
String255 MenuPrompt(MenuTable items, unsigned state);

// The keys of the items that show in a state.
KeySet MenuKeys(MenuTable items, unsigned state);

// The help lines of the items whose help shows in a state, in the table's
// order.
std::vector<std::string_view> MenuHelp(MenuTable items, unsigned state);

// Carries out the item a key chooses: the first row that holds the key,
// whatever the state (browse carries out the key the main menu hands it
// even where its prompt would not offer it). Nothing for a key no row
// holds, or a row without an action.
void RunMenuItem(MenuTable items, unsigned char key);

// Sets PromptLine to the menu in a state and reads a key of an item that
// shows (ReadCommandKey).
unsigned char ReadMenuKey(MenuTable items, unsigned state);

// The menu of the current screen: items "<K>ey label", text before the
// first item being a message; CR LF puts a message on a line of its own.
extern String255 PromptLine;

// The help text that the help key shows; 0 when there is none.
extern HelpTopicNumber HelpTopic;

// Set while the search menu runs, so that its prompt shows the last search.
extern bool ShowLastSearch;

// True while the print menu is open (it does not open inside itself).
extern bool PrintMenuOpen;

// Set by a prompt that reads its key without the print menu (the
// missing-index prompt), so that help there does not offer it.
extern bool PrintMenuShut;

// Set by the search screens while they read a dialog key (the search
// menu, an entry's message, "Start from the top? ", the offers of a harder
// search): the keys that act on the disk shown (tag, untag, the tag
// review) do nothing there; help and the print menu work as at any prompt.
extern bool SearchDialogKeys;

// Shows PromptLine: the menu bar on the direct screen, the teletype
// prompt otherwise. Reads DirectScreen; leaves OutputWindow on StatusWindow
// (console/Windows) and changes CurrentAttr there.
void ShowPrompt();

// Draws PromptLine in StatusWindow: a Tag or Untag item on record screens,
// Home and End for the first and last item, each key and the arrow marks
// beside Previous and Next in HighlightAttr. Reads TagList (print/TagList) and
// CatalogRecord for the tag item, ColorTable (settings/Settings).
void DrawMenuBar();

// Writes PromptLine wrapped to Settings.Width (settings/Settings), ending
// in "< >?" with the cursor between the brackets.
void WriteTeletypePrompt();

// Forgets the prompt and the tag state drawn last, so that the next menu
// bar clears StatusWindow first.
void ForgetDrawnPrompt();

// The line editor under PromptLine: on the direct screen the prompt is
// drawn by ShowPrompt, F1 shows the help of HelpTopic, and while the search
// menu's topic is in force the typing rules' topic is shown instead.
// HelpTopic is the same afterwards.
void EditAtPrompt(ShortString<80>& entry);

// True when a catalogue is open and CatalogRecord holds one of its records:
// the print menu, the tag review and the tag keys act on that record, and
// do nothing in the file chooser (the file is closed, or none is open yet)
// or after a move that found no record. Reads DataWindow and CatalogRecord.
bool CatalogRecordOpen();

// Shows the prompt and returns the first key pressed that is in the set,
// handling the global keys on the way. Ctrl-P opens the print menu when
// Settings.Print allows it outside BBS mode, and sets PrintingOn
// (print/Printer). On the direct screen outside the search screens F8
// shows the tag review, and T, F9, U and F10 change TagList (print/TagList)
// and the tag mark in LeftPanel, in a library catalogue only (reads
// IsArticleIndex of catalog/Record). The print menu, the review and the
// tag keys need an open catalogue (catalog/DataWindow) whose record is in
// CatalogRecord: in the file chooser, or after a move that found no
// record, they do nothing. Help runs for HelpTopic. Clears MatchMark
// (search/MatchMark) before it returns.
unsigned char ReadCommandKey(const KeySet& accepted);
