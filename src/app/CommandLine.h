// The command line of tarnlexd.
#pragma once

#include <string>
#include <vector>

constexpr int MaxParameters = 6;

// Reads up to six parameters: a catalog file (a regular file found in any
// letter case, a path in front of it becoming the data path), a data path
// (a text with "/"), BBS, BW and a width. The width ends in the range 52
// to 79. Sets CatalogName (screens/CatalogFiles), Settings.Path (kept
// normalised), Settings.Bbs, Settings.Print, Settings.ForceBW and
// Settings.Width (settings), and DirectScreen (console/ConsoleMode). A
// path that names no directory, in one that exists, sets the first
// search's message (FirstSearchMessage of screens/CatalogFiles).
void ParseCommandLine(const std::vector<std::string>& params);
