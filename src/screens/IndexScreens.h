// The dialogue of the word index: the build started with Alt-I (the
// estimate's question, the progress panel, the messages) and the load at
// every start and change of catalogue (" One moment, please." ... " OK", or
// the offer to rebuild a missing or mismatched index).
#pragma once

// Offers to build the index of the open catalogue and builds it on Y.
// Nothing is asked or written in a caller's session (CallerSession of
// console/ConsoleMode). Otherwise first finds out whether the index files could
// hold the catalogue (Ctrl-C or Esc stops that, and nothing has changed);
// one they cannot hold is refused at once with the reason, without the
// estimate, and every later Alt-I on it in the session is refused the same
// way without reading it. False in a caller's session, when the user
// declined or stopped the check, when the build was refused so, and when
// the index files could not be made (a directory that cannot be written, a
// full disk: the message is shown, the current record read again, nothing
// else changed); true when a build ran, whatever its outcome: the data
// window has moved and the caller reads the first record and loads the
// index again. Reads CatalogName, the data path, CatalogVersion and
// DataWindow; changes PromptLine, HelpTopic and the screen; sets
// BuildStopPoll (index/IndexBuilder) to the keyboard for the check's and
// the build's length.
bool BuildIndex();

// Finds, tests and loads the index of the open catalogue and sets IndexOK,
// offering Alt-I to rebuild one that is missing or does not match; in a
// caller's session (CallerSession of console/ConsoleMode: BBS mode, where a typed
// line cannot carry Alt-I, and the ANSI screen of a door, where no build
// runs), and for a catalogue whose build was refused, it says instead that
// searches read the whole file and goes on without reading a key. Does
// nothing while RecordPositions is not allocated. Shows the heading on the
// direct screen afterwards. Sets PromptLine to the offer, and HelpTopic and
// PrintMenuShut (screens/CommandKeys) only while the offer's key is read.
void LoadIndex();

// What Alt-I at the main menu does: the build, then, when one ran, the
// first record and the load of the new index (the same catalogue stays
// open).
void RebuildIndexFromMenu();

// Forgets the catalogues whose build was refused in this session.
void ForgetRefusedBuilds();

// Joins the word index to the searches (once, at start): the index pass and
// its hooks (InstallIndexSearch of search/IndexPass), and the heading shown
// again when a search switches a mismatched index off (sets
// IndexSwitchedOffHook of search/IndexPass).
void StartIndexScreens();
