// tarnlexd as a door behind a bulletin-board system: the start of a run
// from its door options (the drop file, the caller's time, the idle limit,
// the sysop's log).
#pragma once

#include "app/StartOptions.h"

// The door's part of the start, before the console mode is decided. With
// --door32 the drop file (app/DropFile) is read, DoorCaller
// (console/ConsoleMode) set, printing switched off (Settings.Print) and a
// telnet connection's descriptor read and written instead of standard
// input and output (platform/StdIo) unless --stdio is given. A caller with
// an ANSI emulation gets the direct screen drawn on the connection
// (UseConnectionScreen of platform/Terminal, in UTF-8 with --utf8):
// Settings.Bbs off and Settings.DirectScreenAllowed on, so that the mode
// decision opens it; any other caller gets BBS mode (Settings.Bbs). The
// session limits are set (platform/SessionLimits) and, with --log, the log
// opened and its line written at every way out (app/SessionLog). A fault
// ends the run at once with a line on standard error and exit code 1,
// before anything goes to the caller (RefuseStart of app/StartOptions).
// With a drop file nothing is printed (PrintingOn of print/Printer off);
// --fixed-path sets FixedDataPath (screens/CatalogFiles).
void StartDoor(const StartOptions& options);
