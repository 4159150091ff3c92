#include "app/CommandLine.h"

#include "platform/AsciiText.h"
#include "platform/Files.h"
#include "screens/CatalogFiles.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

// A whole decimal number that fits 16 signed bits; a number here begins
// at once, with no blanks before it.
bool ReadsAsNumber(const std::string& s, int& value) { return ParseInt16(s, value); }

// The parameter without the first ".DTA" in any letter case.
std::string WithoutDta(const std::string& s) {
  const std::size_t at = UpStr(s).View().find(".DTA");
  if (at == std::string_view::npos) return s;
  return s.substr(0, at) + s.substr(at + 4);
}

}  // namespace

CommandLineRecord ParseCommandLine(const std::vector<std::string>& params) {
  CommandLineRecord line;
  const std::size_t count = params.size() < MaxParameters ? params.size() : MaxParameters;
  for (std::size_t i = 0; i < count; ++i) {
    // Everything below tests the parameter without its ".DTA".
    const std::string s = WithoutDta(params[i]);
    const String255 word = UpStr(s);
    const std::size_t slash = s.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : s.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? s : s.substr(slash + 1);
    std::string found;
    if (!base.empty() && FindNameIgnoringCase(dir, base + ".DTA", found)) {
      line.Catalog = found;
      if (!dir.empty()) {
        line.HasPath = true;
        line.Path = dir;
        line.FirstSearchMessage.clear();
      }
    } else {
      if (slash != std::string::npos) {
        line.HasPath = true;
        line.Path = NormalisePath(s).Str();
        // A name that is neither a catalogue nor a directory, in a
        // directory that exists, is a catalogue name mistyped.
        const bool mistyped = !base.empty() && !IsDirectory(s) && IsDirectory(dir);
        line.FirstSearchMessage = mistyped ? "No catalogue named " + base + " in " + dir + "." : std::string();
      }
      if (word == "BBS") line.Bbs = true;
      if (ReadsAsNumber(s, line.Width)) line.HasWidth = true;
    }
    if (word == "BW") line.ForceBW = true;
  }
  return line;
}

void ApplyCommandLine(const CommandLineRecord& line) {
  CatalogName = line.Catalog;
  FirstSearchMessage = line.FirstSearchMessage;
  // The stored path may lack its "/" (the setup utility keeps it as typed).
  Settings.Path = line.HasPath ? String255(line.Path) : NormalisePath(Settings.Path);
  if (line.Bbs) {
    Settings.Bbs = true;
    Settings.Print = false;
  }
  if (line.ForceBW) Settings.ForceBW = true;
  Settings.Width = static_cast<std::uint8_t>(ClampWidth(line.HasWidth ? line.Width : Settings.Width));
}
