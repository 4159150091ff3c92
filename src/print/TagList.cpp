#include "print/TagList.h"

#include <new>

#include "console/Console.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "settings/Settings.h"
#include "text/Strings.h"

TagEntry* TagList = nullptr;

namespace {

constexpr int ScreenColumnsOfList = 3;
constexpr int ScreenRowLimit = 18;

}  // namespace

ShortString<8> TagKey(std::string_view label) {
  const std::size_t stop = label.find('.');
  String255 key;
  // Characters 4 up to the one before the full stop (1-based).
  if (stop != std::string_view::npos && stop > 3) key = label.substr(3, stop - 3);
  key.Append(label.size() >= 3 ? label.substr(label.size() - 3) : label);
  return ShortString<8>(key);
}

String255 TagDisplayForm(std::string_view key) {
  String255 form("ZUV");
  const std::size_t head = key.size() >= 3 ? key.size() - 3 : 0;
  form.Append(key.substr(0, head));
  form.Append('.');
  form.Append(key.substr(head));
  while (form.Length() < 12) form.Append(' ');
  return form;
}

void TagListInit() { TagList = nullptr; }

void TagListDone() {
  while (TagList) {
    TagEntry* next = TagList->Next;
    delete TagList;
    TagList = next;
  }
}

void TagDisk(std::string_view label) {
  const ShortString<8> key = TagKey(label);
  TagEntry** link = &TagList;
  while (*link && (*link)->Key.View() < key.View()) link = &(*link)->Next;
  if (*link && (*link)->Key == key) return;
  TagEntry* entry = new (std::nothrow) TagEntry;
  if (!entry) return;  // no memory: the disk is simply not tagged
  entry->Key = key;
  entry->Next = *link;
  *link = entry;
}

void UntagDisk(std::string_view label) {
  const ShortString<8> key = TagKey(label);
  for (TagEntry** link = &TagList; *link; link = &(*link)->Next) {
    if ((*link)->Key == key) {
      TagEntry* gone = *link;
      *link = gone->Next;
      delete gone;
      return;
    }
  }
}

bool IsTagged(std::string_view label) {
  const ShortString<8> key = TagKey(label);
  for (const TagEntry* e = TagList; e; e = e->Next)
    if (e->Key == key) return true;
  return false;
}

void WriteTagList() {
  if (!TagList) {
    WriteText("\r\n\n\nNothing tagged.  ");
    WriteText("\r\n\n");
    WriteLine();
    return;
  }
  int column = 0, row = 0, count = 0;
  for (const TagEntry* e = TagList; e; e = e->Next) {
    ++count;
    WriteText(TagDisplayForm(e->Key));
    if (++column < ScreenColumnsOfList) {
      WriteText("  ");
      continue;
    }
    column = 0;
    if (++row > ScreenRowLimit) {
      WriteLine();
      WriteText("\n          More - Press any key ");
      WaitForKey();
      ClearWindow();
      row = 0;
    } else {
      WriteLine();
    }
  }
  WriteText("\r\n\nTotal: " + std::to_string(count) + " tagged disks.");
}

void ShowTags() {
  SaveScreen(ScreenSave);
  DrawWindow(HelpWindow, true);
  DrawWindow(HelpLabelWindow, true);
  UseWindow(HelpLabelWindow);
  // The label sits one row lower, in the rest of the text area.
  SetOutputWindow(OutputWindow.Left, OutputWindow.Top + 1, OutputWindow.Right,
                  OutputWindow.Bottom);
  WriteText(" Tags");
  UseWindow(HelpWindow);
  OutputWindow.Left += 2;
  WriteChar('\r');
  WriteTagList();
  WriteLine();
  WriteCentred("= Press any key =", static_cast<std::int16_t>(WindowWidth() - 2));
  WaitForKey();
  RestoreScreen(ScreenSave);
}
