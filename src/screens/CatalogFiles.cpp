#include "screens/CatalogFiles.h"

#include "search/SearchCriteria.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "platform/AsciiText.h"
#include "platform/Exit.h"
#include "platform/Files.h"
#include "platform/StdIo.h"
#include "screens/CommandKeys.h"
#include "screens/Help.h"
#include "screens/RecordDisplay.h"
#include "settings/Settings.h"
#include "text/Strings.h"

ShortString<80> CatalogName;
bool FixedDataPath = false;
String255 FirstSearchMessage;

namespace {

// The Enter key as the direct screen draws it: a left-pointing triangle, a
// line and a corner.
constexpr const char* EnterGlyph = "<\x11\xC4\xD9>";

// The entry of the path prompt, kept so that ^R brings the last one back.
ShortString<80> PathEntry;

// Reads a line as a 16-bit decimal integer between blanks; false when it
// is not one. Leading zeros never overflow.
bool ReadInteger(std::string_view line, long& value) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t i = 0, end = line.size();
  while (i < end && blank(line[i])) ++i;
  while (end > i && blank(line[end - 1])) --end;
  int v = 0;
  if (!ParseInt16(line.substr(i, end - i), v)) return false;
  value = v;
  return true;
}

void SortList(CatalogFileList& list) {
  std::sort(list.Names + 1, list.Names + 1 + list.Count,
            [](const ShortString<22>& a, const ShortString<22>& b) { return a.View() < b.View(); });
}

// The longest name in the list: the column the titles start after.
std::size_t NameColumn(const CatalogFileList& list) {
  std::size_t widest = 0;
  for (int i = 1; i <= list.Count; ++i) widest = std::max(widest, list.Names[i].Length());
  return widest;
}

// A chooser's line for a file: its name, padded to the list's name column,
// two blanks and its title, the whole cut to width characters (a title
// longer than the room left is cut there). Catalogues of one kind often
// share a title; the name tells them apart.
String255 ListedEntry(std::string_view name, std::string_view title, std::size_t nameColumn, std::size_t width) {
  std::string entry(name);
  // A file listed by its name for want of a title shows it once.
  if (title == name) title = {};
  if (!title.empty()) entry.resize(std::max(entry.size(), nameColumn) + 2, ' ');
  entry += title;
  entry.resize(std::min(entry.size(), width));
  return String255(entry);
}

// The numbered chooser of the console modes: each line within the width
// less one, as every line of those modes.
int ChooseByNumber(CatalogFileList& list) {
  const std::size_t nameColumn = NameColumn(list);
  constexpr std::size_t NumberColumns = 4;  // "12. "
  const std::size_t width = static_cast<std::size_t>(std::max(Settings.Width - 1, 0)) - NumberColumns;
  for (int i = 1; i <= list.Count; ++i) {
    String255 title;
    if (!ListedTitle(list.Names[i], title)) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%2d. ", i);
    WriteText(number);
    WriteLine(ListedEntry(list.Names[i], title, nameColumn, width));
  }
  // The whole line is read, but no more of it kept than a number with any
  // sensible run of leading zeros needs: a longer line is no answer, so a
  // caller cannot make the program hold an endless line.
  constexpr std::size_t LongestAnswer = 65536;
  long choice = 0;
  for (;;) {
    WriteText("\nChoose a number, or 0 to cancel: ");
    const std::string line = ReadStdinLineOrEnd(LongestAnswer + 1);
    if (line.size() <= LongestAnswer && ReadInteger(line, choice)) break;
  }
  return static_cast<int>(choice);
}

// The arrow-key chooser of the direct screen: the titles in DialogWindow,
// scrolled inside it when there are more files than rows.
int ChooseWithArrows(CatalogFileList& list) {
  SetCursorVisible(false);
  DrawWindow(DialogWindow, true);
  UseWindow(DialogWindow);
  const std::uint8_t normal = CurrentAttr;
  const std::uint8_t selection = ChooserSelectionAttr();
  const int rows = OutputWindow.Bottom - OutputWindow.Top + 1;
  const std::size_t width = std::min<std::size_t>(WindowWidth() - 1, 70);
  const std::size_t nameColumn = NameColumn(list);
  ShortString<70> titles[MaxCatalogFiles + 1];
  for (int i = 1; i <= list.Count; ++i) {
    String255 title;
    if (!ListedTitle(list.Names[i], title)) title = list.Names[i];
    String255 entry = ListedEntry(list.Names[i], title, nameColumn, width);
    entry.Append(std::string(40, ' '));
    entry.Truncate(width);
    titles[i] = entry;
  }
  int current = 1, top = 1;
  auto drawRow = [&](int i, std::uint8_t attr) {
    MoveCursor(1, i - top + 1);
    CurrentAttr = attr;
    WriteText(titles[i]);
    CurrentAttr = normal;
  };
  auto drawList = [&]() {
    for (int r = 0; r < rows && top + r <= list.Count; ++r) drawRow(top + r, normal);
  };
  drawList();
  drawRow(current, selection);
  HelpTopic = TopicFileChooser;
  const KeySet accepted = Keys({KeyCtrlC, KeyPrevious, KeyNext, KeyEnter, KeyEsc, ' '});
  for (;;) {
    PromptLine = std::string("Use arrow keys to select file, then press") + EnterGlyph +
                 ", or<Esc> to cancel" + HelpHint().Str();
    const unsigned char k = ReadCommandKey(accepted);
    UseWindow(DialogWindow);
    if (k == KeyEnter || k == ' ') {
      CatalogName = list.Names[current];
      return current;
    }
    if (k == KeyEsc || k == KeyCtrlC) return 0;
    drawRow(current, normal);
    if (k == KeyPrevious)
      current = current == 1 ? list.Count : current - 1;
    else
      current = current == list.Count ? 1 : current + 1;
    const int oldTop = top;
    if (current < top) top = current;
    if (current >= top + rows) top = current - rows + 1;
    if (top != oldTop) drawList();
    drawRow(current, selection);
  }
}

// Opens data path + CatalogName as the catalogue, its header read.
bool OpenChosen() {
  String255 title;
  return OpenCatalogFile(DataPathPrefix() + CatalogName.Str(), CatalogName, title);
}

// The path prompt: the answer becomes the data path; an empty one ends the
// program at start-up and keeps the path otherwise.
void AskForPath(CatalogOpening mode) {
  PromptLine.Append("Where are the data files?  ");
  PromptLine.Append(DirectScreen ? EnterGlyph : "<Enter>");
  if (mode == CatalogOpening::AtStartup)
    PromptLine.Append(" to quit: ");
  else if (Settings.Path.Empty())
    PromptLine.Append(" for current path: ");
  else
    PromptLine.Append(" for " + Settings.Path.Str() + ": ");
  HelpTopic = TopicDataPath;
  EditAtPrompt(PathEntry);
  // File names are case-sensitive here, so the answer keeps its case.
  ShortString<80> answer = TrimBlanks(PathEntry);
  WriteLine();
  if (answer.Empty()) {
    if (mode == CatalogOpening::AtStartup) {
      WriteLastMessage("OK\r\n");
      EndProgram(0);
    }
  } else {
    Settings.Path = NormalisePath(answer);
  }
}

}  // namespace

bool ListedTitle(std::string_view name, String255& title) {
  return ReadFileTitle(DataPathPrefix() + std::string(name), name, title);
}

String255 NormalisePath(std::string_view text) {
  String255 path(text);
  if (!(path.View() > std::string_view(" "))) return path;
  path = TrimBlanks(path);
  if (!path.Empty() && path.Last() != '/') path.Append('/');
  return path;
}

std::string DataPathPrefix() {
  // A path stored or set without its "/" is put right before it is used.
  // A path of the full 80 characters has no room for the "/" it lacks: the
  // prefix still carries it.
  const String255 path = NormalisePath(Settings.Path);
  Settings.Path = path;
  return path.Str();
}

void FindCatalogFiles(CatalogFileList& list) {
  list = CatalogFileList();
  for (const std::string& name : ListCatalogFiles(DataPathPrefix())) {
    if (list.Count == MaxCatalogFiles) break;
    list.Names[++list.Count] = name;
  }
}

int ChooseCatalogFile(CatalogFileList& list) {
  HelpTopic = TopicNone;
  SortList(list);
  return DirectScreen ? ChooseWithArrows(list) : ChooseByNumber(list);
}

void OpenCatalog(CatalogOpening mode) {
  if (DirectScreen) {
    DrawWindow(StatusWindow, true);
    SaveScreen(ScreenSave);
    SetCursorVisible(true);
  }
  IndexOK = false;
  Settings.Path = NormalisePath(Settings.Path);
  if (mode == CatalogOpening::Change) CloseCatalogFile();
  if (mode == CatalogOpening::Named) {
    if (!OpenChosen()) {
      WriteLastMessage("Oops - param error.\r\n");
      EndProgram(0);
    }
  } else {
    const ShortString<80> oldName = CatalogName;
    const ShortString<80> oldPath = Settings.Path;
    PromptLine.Clear();
    // A change of file asks for the path first, unless the path is fixed.
    bool search = mode != CatalogOpening::Change || FixedDataPath;
    // After a chosen file failed to open, a lone file is not taken without
    // asking: every further pass waits for the user, so the loop ends when
    // the input does.
    bool failed = false;
    while (!CatalogFileOpen()) {
      CatalogName.Clear();
      CatalogFileList list;
      if (search) {
        FindCatalogFiles(list);
        if (list.Count == 0) {
          const std::string none = FirstSearchMessage.Empty() ? "No data file in path " + Settings.Path.Str() + "."
                                                              : FirstSearchMessage.Str();
          if (FixedDataPath) {
            // The data path is the sysop's: no one is asked for another
            // folder, so a folder without a catalogue ends the run.
            WriteLastMessage(none + "\r\n");
            EndProgram(0);
          }
          PromptLine = none;
          if (DirectScreen) PromptLine.Append(HelpHint().View());
          PromptLine.Append("\r\n");
          Settings.Path = oldPath;
        }
      } else {
        PromptLine.Clear();
        if (DirectScreen) PromptLine = HelpHint().Str() + "\r\n";
      }
      search = true;
      FirstSearchMessage.Clear();
      if (list.Count == 0) {
        AskForPath(mode);
        continue;
      }
      if (list.Count > 1 || failed) {
        if (DirectScreen) {
          DrawWindow(DialogWindow, true);
          UseWindow(DialogWindow);
        }
        const int n = ChooseCatalogFile(list);
        if (n > 0 && n <= list.Count) {
          CatalogName = list.Names[n];
        } else if (n <= 0) {
          if (mode == CatalogOpening::AtStartup) EndProgram(0);
          CatalogName = oldName;
          Settings.Path = oldPath;
        } else {
          CatalogName.Clear();  // a number past the list: it is shown again
        }
      } else {
        CatalogName = list.Names[1];
      }
      if (!CatalogName.Empty() && !OpenChosen()) {
        WriteText("\nOops! You changed disks!\n");
        WriteLine();
        CatalogName.Clear();
        failed = true;
      }
    }
  }
  FileJustOpened = true;  // the next search starts at the top without asking
  ReadFirstRecord();
  if (DirectScreen) {
    SetCursorVisible(false);
    RestoreScreen(ScreenSave);
    ShowHeading();
    DrawRecordFrames();
  } else {
    for (int i = 0; i < 25; ++i) WriteChar('\n');
    WriteLine(CatalogHeading);
  }
}
