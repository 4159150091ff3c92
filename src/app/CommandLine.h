// The command line of tarnlexd: what its parameters say, read once at
// start with the options (app/StartOptions), and carried out after the
// console mode is decided.
#pragma once

#include <string>
#include <vector>

constexpr int MaxParameters = 6;

// What the first six parameters say; later ones of a kind win.
struct CommandLineRecord {
  std::string Catalog;             // the catalog file's name as it is on disk; empty: none
  bool HasPath = false;            // a data path was given, or a catalogue's directory
  std::string Path;                // that path, normalised
  std::string FirstSearchMessage;  // a mistyped catalogue name, told by the first search
  bool Bbs = false;                // BBS in any letter case, when it names no catalogue
  bool ForceBW = false;            // BW
  bool HasWidth = false;           // a whole decimal number within 16 signed bits
  int Width = 0;                   // that number, not yet clamped
};

// Reads up to six parameters: a catalog file (a regular file found in any
// letter case, a path in front of it becoming the data path), a data path
// (a text with "/"), BBS, BW and a width; anything else is passed over.
// Looks the names up in the file system and changes nothing.
CommandLineRecord ParseCommandLine(const std::vector<std::string>& params);

// Carries the command line out: sets CatalogName and FirstSearchMessage
// (screens/CatalogFiles), Settings.Path (kept normalised, the stored one
// too), Settings.Bbs and Settings.Print (off) for BBS, Settings.ForceBW
// and Settings.Width, which ends in the range 52 to 79 (settings). The
// console mode decision has read the command line's BBS already
// (CommandLineBbs of console/ConsoleMode).
void ApplyCommandLine(const CommandLineRecord& line);
