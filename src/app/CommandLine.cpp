#include "app/CommandLine.h"

#include "console/ConsoleMode.h"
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

void ParseCommandLine(const std::vector<std::string>& params) {
  CatalogName.Clear();
  FirstSearchMessage.Clear();
  // The stored path may lack its "/" (the setup utility keeps it as typed).
  Settings.Path = NormalisePath(Settings.Path);
  int width = Settings.Width;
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
      CatalogName = found;
      if (!dir.empty()) {
        Settings.Path = dir;
        FirstSearchMessage.Clear();
      }
    } else {
      if (slash != std::string::npos) {
        Settings.Path = NormalisePath(s);
        // A name that is neither a catalogue nor a directory, in a
        // directory that exists, is a catalogue name mistyped.
        const bool mistyped = !base.empty() && !IsDirectory(s) && IsDirectory(dir);
        FirstSearchMessage = mistyped ? "No catalogue named " + base + " in " + dir + "." : std::string();
      }
      if (word == "BBS") {
        Settings.Bbs = true;
        DirectScreen = false;
        Settings.Print = false;
      }
      ReadsAsNumber(s, width);
    }
    if (word == "BW") Settings.ForceBW = true;
  }
  Settings.Width = static_cast<std::uint8_t>(ClampWidth(width));
}
