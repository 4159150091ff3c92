#include "screens/CatalogFiles.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "platform/Exit.h"
#include "platform/Files.h"
#include "platform/StdIo.h"
#include "settings/Settings.h"
#include "text/Strings.h"

ShortString<80> CatalogName;

namespace {

// Reads a listed file's header title: its first 255 bytes go into the
// window's buffer (zero bytes past its end); a file whose start holds no
// question mark is listed under its file name.
bool ListedTitle(std::string_view name, String255& title) {
  int file = -1;
  if (!OpenDataFile(file, DataPathPrefix() + std::string(name))) return false;
  unsigned char* buffer = DataWindow.BlockBuffer;
  std::fill(buffer, buffer + 255, 0);
  std::size_t got = 0;
  while (got < 255) {
    const ssize_t n = pread(file, buffer + got, 255 - got, static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  CloseDataFile(file);
  CatalogName = name;
  if (std::find(buffer, buffer + 255, '?') == buffer + 255) {
    title = name;
    return true;
  }
  ReadHeader(title);
  return true;
}

// Reads a whole line as a decimal integer; false when it is not one.
bool ReadInteger(const std::string& line, long& value) {
  const String255 text = TrimBlanks(line);
  if (text.Empty()) return false;
  const std::string s = text.Str();
  char* end = nullptr;
  value = std::strtol(s.c_str(), &end, 10);
  return *end == '\0' && value >= -32768 && value <= 32767;
}

}  // namespace

String255 NormalisePath(std::string_view text) {
  String255 path(text);
  if (!(path.View() > std::string_view(" "))) return path;
  path = TrimBlanks(path);
  if (!path.Empty() && path.Last() != '/') path.Append('/');
  return path;
}

std::string DataPathPrefix() { return Settings.Path.Str(); }

void FindCatalogFiles(CatalogFileList& list) {
  list = CatalogFileList();
  for (const std::string& name : ListCatalogFiles(DataPathPrefix())) {
    if (list.Count == MaxCatalogFiles) break;
    list.Names[++list.Count] = name;
  }
}

int ChooseCatalogFile(CatalogFileList& list) {
  std::sort(list.Names + 1, list.Names + 1 + list.Count,
            [](const ShortString<22>& a, const ShortString<22>& b) { return a.View() < b.View(); });
  for (int i = 1; i <= list.Count; ++i) {
    String255 title;
    if (!ListedTitle(list.Names[i], title)) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%2d. ", i);
    WriteText(number);
    WriteLine(title);
  }
  long choice = 0;
  for (;;) {
    WriteText("\nChoose a number, or 0 to cancel: ");
    if (ReadInteger(ReadStdinLineOrEnd(255), choice)) break;
  }
  return static_cast<int>(choice);
}

void OpenCatalog(char mode) {
  CloseDataFile(DataWindow.DataFile);
  if (mode == 'B') {
    if (!OpenDataFile(DataWindow.DataFile, DataPathPrefix() + CatalogName.Str())) {
      WriteLastMessage("Oops - param error.\r\n");
      EndProgram(0);
    }
  } else {
    const ShortString<80> oldName = CatalogName;
    const ShortString<80> oldPath = NormalisePath(Settings.Path);
    Settings.Path = oldPath;
    bool search = mode != 'C';
    String255 prompt;
    while (DataWindow.DataFile < 0) {
      CatalogName.Clear();
      CatalogFileList list;
      if (search) {
        FindCatalogFiles(list);
        if (list.Count == 0) {
          prompt = "No data file in path " + Settings.Path.Str() + ".\r\n";
          Settings.Path = oldPath;
        }
      }
      search = true;
      if (list.Count == 0) {
        prompt.Append("Where are the data files?  <Enter>");
        if (mode == 'I')
          prompt.Append(" to quit: ");
        else if (Settings.Path.Empty())
          prompt.Append(" for current path: ");
        else
          prompt.Append(" for " + Settings.Path.Str() + ": ");
        WriteText(prompt);
        prompt.Clear();
        const String255 answer = TrimBlanks(ReadStdinLineOrEnd(80));
        WriteLine();
        if (answer.Empty()) {
          if (mode == 'I') {
            WriteLastMessage("OK\r\n");
            EndProgram(0);
          }
        } else {
          Settings.Path = NormalisePath(answer);
        }
        continue;
      }
      if (list.Count > 1) {
        const int n = ChooseCatalogFile(list);
        if (n > 0 && n <= list.Count) {
          CatalogName = list.Names[n];
        } else if (n <= 0) {
          if (mode == 'I') EndProgram(0);
          CatalogName = oldName;
          Settings.Path = oldPath;
        }
      } else {
        CatalogName = list.Names[1];
      }
      if (!CatalogName.Empty() &&
          !OpenDataFile(DataWindow.DataFile, DataPathPrefix() + CatalogName.Str())) {
        WriteText("\nOops! You changed disks!\n");
        WriteLine();
        CatalogName.Clear();
      }
    }
  }
  LoadBlock(0);
  String255 title;
  ReadHeader(title);
  DataWindow.CurrentPos = FirstRecordOffset;
  ReadRecord();
  for (int i = 0; i < 25; ++i) WriteChar('\n');
  WriteLine(CatalogHeading);
}
