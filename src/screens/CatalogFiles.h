// Finding, choosing and opening a catalog file in the data path. This
// module owns CatalogName; the data path is Settings.Path (settings), kept
// normalised here.
#pragma once

#include <string>
#include <string_view>

#include "text/ShortString.h"

constexpr int MaxCatalogFiles = 20;

// The open catalog file's name as it is on disk, without its path.
extern ShortString<80> CatalogName;

// Set for a run that keeps its data path (the door option --fixed-path):
// no path prompt is shown, the main menu's C chooses among the data path's
// catalogues, and where the path would be asked for, the run ends.
extern bool FixedDataPath;

// What the first search of the data path says when it finds no catalogue,
// in place of "No data file in path ...", when the command line's path was
// a mistyped catalogue name ("No catalogue named zuvnope in data/."); empty
// otherwise. Set by app/CommandLine, emptied by that first search.
extern String255 FirstSearchMessage;

// A file list: up to 20 names of at most 22 characters.
struct CatalogFileList {
  int Count = 0;
  ShortString<22> Names[MaxCatalogFiles + 1];  // entries 1 to Count
};

// A path as the program keeps it: trimmed, and ending in "/" unless empty.
String255 NormalisePath(std::string_view text);

// The data path as a file name prefix; normalises Settings.Path first,
// whoever set it.
std::string DataPathPrefix();

// Fills the list with the catalog files of the data path, directory order:
// regular files that open for reading only. Reads Settings.Path.
void FindCatalogFiles(CatalogFileList& list);

// The title a listed file shows: its header's title, read from the file's
// own first 255 bytes; its own name when its header cannot be read. False
// when the file does not open. Reads Settings.Path; leaves the open
// catalogue and its header values alone.
bool ListedTitle(std::string_view name, String255& title);

// Lets the user choose from the list (sorted first): a numbered list in
// the console modes, a list moved through with the arrow keys on the
// direct screen; both show each file's name beside its title, cut to the
// line (Settings.Width less one) or to the dialog's row of 65 characters.
// The number chosen, or 0 or less to cancel. Sets CatalogName on a choice
// with the arrows; sets HelpTopic and PromptLine (screens/CommandKeys) and
// draws in DialogWindow (console/Windows).
int ChooseCatalogFile(CatalogFileList& list);

// Which file OpenCatalog opens: the one named on the command line, one
// chosen at start-up, or another chosen from the main menu.
enum class CatalogOpening : char { Named = 'B', AtStartup = 'I', Change = 'C' };

// Finds, chooses and opens a catalog file as the opening says. On return
// the file is open, its header read and its first record in CatalogRecord.
// Sets CatalogName and Settings.Path (settings), IndexOK (index/WordIndex),
// FileJustOpened (search/SearchCriteria),
// PromptLine and HelpTopic (screens/CommandKeys) and the data window and
// header values (catalog); saves and restores the screen in ScreenSave
// (console/Windows). With FixedDataPath, a data path without a catalogue
// ends the run with "No data file in path" and the path.
void OpenCatalog(CatalogOpening mode);
