// The start-up of tarnlexd: the door's options, the console mode, the
// command line, the intro screen and the first catalogue, then the main
// menu (screens/MainMenu).
#pragma once

// Runs the program with its command line; returns the exit code. Loads
// Settings and starts every module in its order; afterwards sets the
// partial read controls back to whole records (PartialRead, FieldMask of
// catalog/Record) and reads the first record again before the main menu.
int RunTarnlex(int argc, char** argv);
