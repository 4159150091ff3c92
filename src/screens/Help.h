// Context help: the text of each screen's help topic, shown in the framed
// help window over the screen (which is put back afterwards), or written
// under "== Help ==" in the console modes. The screens set HelpTopic
// (CommandKeys) before they read keys; 0 means no help there.
#pragma once

// The help topics, by the screens that set them.
constexpr int TopicNone = 0,        // no help: a harder search's offer, the numbered chooser
    TopicMainMenu = 1,              // the main menu
    TopicBrowse = 4,                // browse mode
    TopicMatches = 5,               // match browsing, more than one match
    TopicOneMatch = 6,              // a search with exactly one match
    TopicIndexPrompt = 7,           // the index build's confirmation, "Missing or mismatched index."
    TopicQuitDialog = 10,           // the quit dialog
    TopicSearchMenu = 102,          // the search menu
    TopicFromTop = 103,             // "Start from the top? "
    TopicTypingRules = 107,         // the line editor while the search menu's topic is in force
    TopicKeyword = 108,             // keyword entry
    TopicItemName = 109,            // item name entry
    TopicDiskNumber = 110,          // disk number entry
    TopicIssue = 202,               // issue entry
    TopicAuthor = 203,              // author entry
    TopicTitle = 204,               // title entry
    TopicDate = 205,                // date entry
    TopicFileChooser = 250,         // the arrow-key file chooser
    TopicDataPath = 251;            // the data path prompt

// True while ShowHelp runs; a second call then does nothing.
extern bool InHelp;

// Shows the text of HelpTopic: on the direct screen in the help window over
// the screen, waiting for a key and putting the screen back from an image
// of its own (ScreenSave and the state SaveScreen keeps are left alone); in
// the console modes under "== Help ==", returning at once. Reads HelpTopic,
// Settings.Print and Settings.Bbs, and PrintMenuShut (CommandKeys).
void ShowHelp();

// The help screen as it stands while ShowHelp waits: the help window with
// its " Help" label, the text of HelpTopic, the print line where Ctrl-P
// opens the print menu, and "= Press any key =". Direct screen only; the
// output window is then the help text's.
void DrawHelpScreen();

// Writes the text of HelpTopic at the cursor, without frame, print line or
// wait, its last line without a line end; wrapped to the window on the
// direct screen and to Settings.Width in the console modes. Reads
// HelpTopic, DirectScreen, Settings.Bbs and Width, IsArticleIndex,
// CatalogName and CatalogRecord (the disk label), TagList, IndexOK and
// SearchCriteria (the last search).
void WriteHelpText();
