// The main menu of tarnlexd: the hub from which browsing, searching, the
// change of catalogue, the index build, the about box and the quit dialog
// are reached.
#pragma once

#include "screens/CommandKeys.h"

// The main-menu command to carry out next; 0 when a key is to be read.
extern unsigned char PendingKey;

// Runs the main menu until the quit dialog confirms Q. Sets HelpTopic,
// PromptLine and ShowLastSearch (screens/CommandKeys) before each key;
// PendingKey carries the command between its screens.
void MainMenu();

// The main menu's items, and the flag of its state: the direct screen,
// whose help names the keys the console modes do not offer by name.
constexpr unsigned MainMenuDirect = 1;
MenuTable MainMenuItems();
