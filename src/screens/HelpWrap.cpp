#include "screens/HelpWrap.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "console/ConsoleMode.h"
#include "console/Console.h"
#include "console/Windows.h"
#include "screens/CommandKeys.h"
#include "screens/HelpTexts.h"
#include "settings/Settings.h"

namespace {

// The width of the texts: the help window's text area without its last
// column (writing there moves the cursor on to the next row). The console
// modes keep it where their lines are as wide, and wrap narrower ones.
constexpr int TextWidth = 55;

// The line broken at blanks into pieces of at most width characters, the
// pieces after the first indented by its hang; a word longer than that is
// cut.
std::vector<std::string> Wrapped(const HelpLine& line, int width) {
  assert(width >= 1);
  if (line.Rule) return {line.Text.substr(0, static_cast<std::size_t>(width))};
  const int hang = line.Hang < width / 2 ? line.Hang : 0;
  std::vector<std::string> pieces;
  std::string rest = line.Text;
  while (static_cast<int>(rest.size()) > width) {
    const std::size_t indent = rest.find_first_not_of(' ');
    std::size_t cut = rest.rfind(' ', static_cast<std::size_t>(width));
    if (cut == std::string::npos || cut <= indent) cut = static_cast<std::size_t>(width);
    std::string piece = rest.substr(0, cut);
    piece.erase(piece.find_last_not_of(' ') + 1);
    pieces.push_back(piece);
    const std::size_t next = rest.find_first_not_of(' ', cut);
    rest = next == std::string::npos ? "" : std::string(static_cast<std::size_t>(hang), ' ') + rest.substr(next);
  }
  pieces.push_back(rest);
  return pieces;
}

}  // namespace

void WriteHelpText() {
  TopicLines text;
  TopicText(HelpTopic, text);
  const int width =
      std::max(1, DirectScreen ? WindowWidth() - 1 : std::min(TextWidth, ClampWidth(Settings.Width) - 1));
  bool first = true;
  for (const HelpLine& line : text)
    for (const std::string& piece : Wrapped(line, width)) {
      if (!first) WriteLine();
      first = false;
      WriteText(piece);
    }
}

