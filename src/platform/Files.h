// Directories and file names as the program meets them on Linux: names are
// case-sensitive on disk, while catalog names are matched as DOS did.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when a name matches ZUV?????.DTA in any letter case: ZUV, zero to
// five characters other than a full stop, then .DTA.
bool MatchesCatalogPattern(std::string_view name);

// The names in a directory ("" is the current one) that match the catalog
// pattern, in the order the directory lists them.
std::vector<std::string> ListCatalogFiles(const std::string& dir);

// Finds a file name in a directory ignoring letter case; an exact match
// wins. On success found is the name as it is on disk.
bool FindNameIgnoringCase(const std::string& dir, std::string_view name, std::string& found);
