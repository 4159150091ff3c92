// The main body of tarnlexd: start-up and the main menu.
#pragma once

// The main-menu command to carry out next; 0 when a key is to be read.
extern unsigned char PendingKey;

// Runs the program with its command line; returns the exit code. Loads
// Settings and starts every module in its order; afterwards sets the
// partial read controls back to whole records (PartialRead, FieldMask of
// catalog/Record) and reads the first record again. The main menu sets
// HelpTopic, PromptLine and ShowLastSearch (screens/CommandKeys) before each
// key, and PendingKey carries the command between its screens.
int RunTarnlex(int argc, char** argv);
