// The console mode, decided once at start-up before any output.
#pragma once

// True when the program drives the screen and keyboard itself.
extern bool DirectScreen;

// True unless a console parameter (BBS, bbs, MSDOS, msdos) was given.
extern bool PcMachine;

// Decides the console mode from the parameters and the stored settings.
void DecideConsoleMode(int argc, char** argv);
