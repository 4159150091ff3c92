// Context help on the screen: the text of each screen's help topic, shown
// in the framed help window over the screen (which is put back
// afterwards), or written under "== Help ==" in the console modes. The
// screens set HelpTopic (CommandKeys) before they read keys; 0 means no
// help there. The texts are in HelpTexts, their wrapping in HelpWrap.
#pragma once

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
