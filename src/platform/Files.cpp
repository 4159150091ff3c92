#include "platform/Files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Calls visit with each name of a directory, in directory order.
template <typename Visit>
void ForEachName(const std::string& dir, Visit visit) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!visit(name)) break;
  }
  closedir(d);
}

}  // namespace

bool MatchesCatalogPattern(std::string_view name) {
  if (name.size() < 7 || name.size() > 12) return false;
  if (!SameIgnoringCase(name.substr(0, 3), "ZUV")) return false;
  if (!SameIgnoringCase(name.substr(name.size() - 4), ".DTA")) return false;
  return name.substr(3, name.size() - 7).find('.') == std::string_view::npos;
}

std::vector<std::string> ListCatalogFiles(const std::string& dir) {
  std::vector<std::string> names;
  ForEachName(dir, [&](std::string_view name) {
    if (MatchesCatalogPattern(name)) names.emplace_back(name);
    return true;
  });
  return names;
}

bool FindNameIgnoringCase(const std::string& dir, std::string_view name, std::string& found) {
  struct stat st;
  if (stat((dir + std::string(name)).c_str(), &st) == 0) {
    found = name;
    return true;
  }
  bool any = false;
  ForEachName(dir, [&](std::string_view entry) {
    if (!SameIgnoringCase(entry, name)) return true;
    found = entry;
    any = true;
    return false;
  });
  return any;
}
