#include "screens/CommandKeys.h"

#include <string>
#include <vector>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/Help.h"
#include "screens/PrintList.h"
#include "screens/RecordDisplay.h"
#include "search/MatchMark.h"
#include "search/SearchCriteria.h"
#include "search/SearchDriver.h"
#include "settings/Settings.h"
#include "text/Strings.h"

String255 PromptLine;
HelpTopicNumber HelpTopic = TopicNone;
bool ShowLastSearch = false;
bool PrintMenuOpen = false;
bool PrintMenuShut = false;
bool SearchDialogKeys = false;

namespace {

// What the menu bar showed last, so that StatusWindow is cleared only when
// its content changes.
String255 DrawnPrompt;
int DrawnTagState = -1;  // -1 before any record screen, else 0 or 1

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

void ReplaceFirst(std::string& s, std::string_view what, std::string_view by) {
  const std::size_t at = s.find(what);
  if (at != std::string::npos) s.replace(at, what.size(), by);
}

// Writes text with NUL bytes (line ends turned blank) shown as blanks.
void WriteBlanked(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\0') c = ' ';
  WriteText(out);
}

// Writes "*" or a blank as the tag mark of the record on screen.
void WriteTagMark(char mark) {
  UseWindow(LeftPanel);
  WriteChar(mark);
}

}  // namespace

bool CatalogRecordOpen() { return CatalogFileOpen() && !CatalogRecord.Name.Empty(); }

KeySet Keys(std::initializer_list<unsigned char> codes) {
  KeySet set;
  for (unsigned char c : codes) set.set(c);
  return set;
}

KeySet AnyKey() {
  KeySet all;
  all.set();
  all.reset(0);
  return all;
}

namespace {

bool Holds(unsigned state, unsigned flags) { return (state & flags) == flags; }

}  // namespace

String255 MenuPrompt(MenuTable items, unsigned state) {
  String255 prompt;
  for (const MenuItem& item : items)
    if (Holds(state, item.When)) prompt.Append(item.Label);
  return prompt;
}

KeySet MenuKeys(MenuTable items, unsigned state) {
  KeySet keys;
  for (const MenuItem& item : items)
    if (Holds(state, item.When)) keys |= item.Keys;
  return keys;
}

std::vector<std::string_view> MenuHelp(MenuTable items, unsigned state) {
  std::vector<std::string_view> lines;
  for (const MenuItem& item : items) {
    if (item.Help.empty() || !Holds(state, item.HelpWhen)) continue;
    for (std::string_view rest = item.Help;;) {
      const std::size_t end = rest.find('\n');
      lines.push_back(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  return lines;
}

void RunMenuItem(MenuTable items, unsigned char key) {
  for (const MenuItem& item : items)
    if (item.Keys.test(key)) {
      if (item.Act) item.Act();
      return;
    }
}

unsigned char ReadMenuKey(MenuTable items, unsigned state) {
  PromptLine = MenuPrompt(items, state);
  return ReadCommandKey(MenuKeys(items, state));
}

void ForgetDrawnPrompt() {
  DrawnPrompt.Clear();
  DrawnTagState = -1;
}

// A menu item without its surrounding blanks. Its key stays even when it is
// a glyph below 32, such as the triangle (17) of the Enter key.
static String255 MenuItem(std::string_view text) {
  if (text.empty() || text[0] == 0 || text[0] > 32) return TrimBlanks(text);
  String255 item(text.substr(0, 1));
  item.Append(TrimBlanks(text.substr(1)).View());
  return item;
}

void DrawMenuBar() {
  std::string p = PromptLine.Str();
  // Disks are tagged in a library catalogue only, so only there does a
  // record screen offer the tag key.
  if (!IsArticleIndex && (Contains(p, "<N>ext") || Contains(p, "<P>rev"))) {
    const int tagged = IsTagged(DiskLabel()) ? 1 : 0;
    p = (tagged ? "<U>ntag " : "<T>ag ") + p;
    if (tagged != DrawnTagState) ClearWindow();
    DrawnTagState = tagged;
  }
  ReplaceFirst(p, "<L>ast item", "<End> ");
  ReplaceFirst(p, "<1>st item", "<Home> ");
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] == '<') starts.push_back(i);
  if (starts.empty()) {
    WriteText(p);
    WriteChar(' ');
    return;
  }
  const String255 before = TrimBlanks(std::string_view(p).substr(0, starts[0]));
  WriteText(before);
  WriteChar(' ');
  // The counter decides only where a blank goes between items; whether an
  // item fits is measured at the cursor.
  int column = static_cast<int>(before.Length()) - 1;
  const std::uint8_t normal = CurrentAttr;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : p.size();
    const String255 item = MenuItem(std::string_view(p).substr(starts[i] + 1, end - starts[i] - 1));
    const std::size_t gt = item.View().find('>');
    // The arrow marks of Previous and Next are highlighted with the key.
    const std::string_view arrow = item.View().starts_with("P>revious") ? "\x1B "
                                   : item.View().starts_with("N>ext")   ? "\x1A "
                                                                        : "";
    // An item that would reach past the line's end starts the next line
    // whole; the ">" is not written.
    const int shown = static_cast<int>(item.Length() + arrow.size()) - (gt == std::string_view::npos ? 0 : 1);
    const int used = CursorColumn() - 1;
    const bool gap = column > 1;
    if (used > 0 && used + (gap ? 1 : 0) + shown > WindowWidth()) {
      WriteLine();
      column = 2;
    } else {
      if (gap) WriteChar(' ');
      column += static_cast<int>(item.Length() + arrow.size()) - 1;
    }
    CurrentAttr = ColorTable.HighlightAttr;
    WriteText(arrow);
    WriteText(item.View().substr(0, gt));
    CurrentAttr = normal;
    if (gt != std::string_view::npos) WriteText(item.View().substr(gt + 1));
  }
  WriteText(" \b ");
}

void WriteTeletypePrompt() {
  std::string p = PromptLine.Str();
  for (char& c : p)
    if (c == '\r' || c == '\n') c = '\0';
  const int width = Settings.Width;
  // An item begins at a "<" that opens the prompt or follows a blank.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] == '<' && (starts.empty() || p[i - 1] == ' ')) starts.push_back(i);
  std::uint16_t column = 1;
  const std::size_t first = starts.empty() ? p.size() : starts[0];
  if (first > 0) {
    const String255 before = TrimBlanks(std::string_view(p).substr(0, first));
    if (static_cast<int>(before.Length() + column) < width) {
      WriteBlanked(before);
      column += static_cast<std::uint16_t>(before.Length());
    } else {
      // A message longer than the line is wrapped as the items are, its
      // line ends acting as blanks.
      WrapWrite(width, before, column);
    }
  }
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : p.size();
    const String255 item = TrimBlanks(std::string_view(p).substr(starts[i], end - starts[i]));
    // An item stays on the line only where the word wrap keeps all of it
    // there: the wrap wants the blank before the item and one after its
    // last word inside the width. Only an item longer than a whole line is
    // split by the wrap.
    if (static_cast<int>(item.Length() + column) + 2 >= width) {
      WriteLine();
      column = 2;
    } else {
      if (column > 1) WriteChar(' ');
      ++column;
    }
    WrapWrite(width, item, column);
  }
  if (column + 4 > width) WriteLine();
  WriteText("< >?\b\b\b");
}

void ShowPrompt() {
  const bool lastSearch = ShowLastSearch && LastSearchAvailable();
  if (DirectScreen) {
    if (lastSearch) WriteSearchDescription(SearchCriteria, SearchCriteria.Approximate, "Last search was for\n\r\n");
    UseWindow(StatusWindow);
    if (!(PromptLine == DrawnPrompt)) ClearWindow();
    DrawnPrompt = PromptLine;
    DrawMenuBar();
  } else {
    WriteSeparator();
    if (lastSearch) {
      WriteText("\n\nLast search was for ");
      WriteSearchDescription(SearchCriteria, SearchCriteria.Approximate);
    }
    WriteTeletypePrompt();
  }
}

void EditAtPrompt(ShortString<80>& entry) {
  const HelpTopicNumber savedTopic = HelpTopic;
  if (HelpTopic == TopicSearchMenu) HelpTopic = TopicTypingRules;
  EditLine(entry, {PromptLine.View(), ShowPrompt, ShowHelp});
  HelpTopic = savedTopic;
}

unsigned char ReadCommandKey(const KeySet& accepted) {
  ShowPrompt();
  unsigned char k;
  do {
    k = ReadKeyOnce();
    const bool recordOpen = CatalogRecordOpen();
    if (Settings.Print && !Settings.Bbs) {
      PrintingOn = true;
      if (k == KeyCtrlP && !PrintMenuOpen && recordOpen) {
        PrintMenu();
        k = 0;
      }
    }
    if (DirectScreen && !ShowLastSearch && !PrintMenuOpen && recordOpen && !SearchDialogKeys) {
      // Disks are tagged in a library catalogue only: an article index
      // names issues of the newsletter, which are not ordered.
      const bool library = !IsArticleIndex;
      if (k == KeyTagReview) {
        ShowTags();
      } else if (library && (k == 'T' || k == KeyTag)) {
        TagDisk(DiskLabel());
        WriteTagMark('*');
        k = 0;
      } else if (library && (k == 'U' || k == KeyUntag)) {
        UntagDisk(DiskLabel());
        WriteTagMark(' ');
        k = 0;
      }
    }
    const bool help = k == KeyHelp || k == 'H';
    if (help || accepted.test(k)) {
      if (help && HelpTopic != TopicNone) {
        ShowHelp();
        ShowPrompt();
        k = 0;
      }
    } else {
      ShowPrompt();
    }
  } while (!accepted.test(k));
  ClearMatchMark();
  return k;
}
