// The main body of tarnlexd: start-up and the main menu.
#pragma once

// The main-menu command to carry out next; 0 when a key is to be read.
extern unsigned char PendingKey;

// Runs the program with its command line; returns the exit code.
int RunTarnlex(int argc, char** argv);
