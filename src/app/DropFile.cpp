/*
 * Turns the text of a drop file into a DropFileRecord in three stages. The text is cut into at
 * most eleven trimmed lines, the needed ones are checked for presence, and then the numbers are
 * read within their limits. The first fault ends the work with its message, and the record then
 * holds only its defaults.
 */
#include "app/DropFile.h"

#include <vector>

#include "app/StartOptions.h"

namespace {

std::string_view TrimValue(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ParseDropFile(std::string_view text, DropFileRecord& drop, std::string& error) {
  drop = DropFileRecord();
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < 11) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    // The CR goes before trimming, because TrimValue stops at it and would leave the blanks in
    // front of it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(TrimValue(line));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  const struct { int Line; const char* What; } needed[] = {
      {1, "the connection type"}, {2, "the connection handle"}, {6, "the caller's real name"},
      {7, "the caller's alias"},  {9, "the minutes left"},      {11, "the node number"},
  };
  // Past this loop lines[0] to lines[10] all exist, so the indexing below needs no further checks.
  for (const auto& n : needed)
    if (lines.size() < static_cast<std::size_t>(n.Line)) {
      error = "line " + std::to_string(n.Line) + " (" + n.What + ") is missing";
      return false;
    }
  const auto number = [&](int line, const char* what, long long limit, long long& v) {
    if (ReadCount(lines[line - 1], limit, v)) return true;
    error = "line " + std::to_string(line) + " (" + what + ") is not a number";
    // The second read, with a wider limit, only picks the message; the result stays false.
    if (!lines[line - 1].empty() && ReadCount(lines[line - 1], MinutesLimit * 1000000, v))
      error = "line " + std::to_string(line) + " (" + what + ") is too large";
    return false;
  };
  long long type = 0, handle = 0, minutes = 0, node = 0, emulation = 0;
  if (!number(1, "the connection type", 1000, type)) return false;
  // A type of 3 passes the limit of 1000 and is refused here, with its value in the message.
  if (type > 2) {
    error = "line 1: connection type " + std::to_string(type) + " is not 0, 1 or 2";
    return false;
  }
  if (!number(2, "the connection handle", 2147483647, handle) ||
      !number(9, "the minutes left", MinutesLimit, minutes) ||
      !number(11, "the node number", 2147483647, node))
    return false;
  drop.Connection = static_cast<ConnectionType>(type);
  drop.Handle = static_cast<int>(handle);
  drop.RealName = std::string(lines[5]);
  drop.Alias = std::string(lines[6]);
  drop.MinutesLeft = minutes;
  if (lines.size() >= 10 && ReadCount(lines[9], 4, emulation)) drop.Emulation = static_cast<int>(emulation);
  drop.Node = static_cast<int>(node);
  return true;
}
