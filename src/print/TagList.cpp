#include "print/TagList.h"

#include <cassert>
#include <new>

#include "console/Console.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "print/Printer.h"
#include "settings/Settings.h"
#include "text/Strings.h"

TagEntry* TagList = nullptr;

namespace {

constexpr int ScreenColumnsOfList = 3;
constexpr int ScreenRowLimit = 18;
constexpr int PaperColumnsOfList = 5;
constexpr int PaperRowLimit = 55;

// The screen under the review. It is the review's own, as help has one, so
// that a review opened over a dialog leaves the dialog's ScreenSave alone.
ScreenImage TagsScreen{};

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
  // Keys stay unique and in ascending order.
  assert(!entry->Next || entry->Key.View() < entry->Next->Key.View());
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

std::string OrderListHeading(const CalendarDate& date) {
  const std::string margin(8, ' ');
  return "\r\n" + margin + "Your name: " + std::string(15, '_') + std::string(15, ' ') +
         MonthName(date.Month).Str() + " " + std::to_string(date.Day) + ", " +
         std::to_string(date.Year) + "\r\n" + margin + "Order list for ZUV Library disks. \r\n\n" +
         margin;
}

void WriteOrderListHeading() { WritePrinter(OrderListHeading(Today())); }

void WriteTagList(TagListDestination to) {
  const bool paper = to == TagListDestination::Printer;
  const auto out = [paper](std::string_view text) {
    if (paper)
      WritePrinter(text);
    else
      WriteText(text);
  };
  if (!TagList) {
    // Said on the screen whatever the destination; nothing is printed.
    WriteText("\r\n\n\nNothing tagged.  ");
    if (!paper) {
      WriteText("\r\n\n");
      WriteLine();
    }
    return;
  }
  const int columns = paper ? PaperColumnsOfList : ScreenColumnsOfList;
  const int rowLimit = paper ? PaperRowLimit : ScreenRowLimit;
  if (paper) WriteOrderListHeading();
  int column = 0, row = 0, count = 0;
  for (const TagEntry* e = TagList; e; e = e->Next) {
    ++count;
    out(TagDisplayForm(e->Key));
    if (++column < columns) {
      out("  ");
      continue;
    }
    column = 0;
    if (++row > rowLimit) {
      if (paper) {
        out("\f\r\n");
        WriteOrderListHeading();
      } else {
        WriteLine();
        WriteText("\n          More - Press any key ");
        WaitForKey();
        ClearWindow();
      }
      row = 0;
    } else {
      out("\r\n");
      if (paper) out("        ");
    }
  }
  if (paper)
    out("\r\n\n        Total: " + std::to_string(count) + " disks.\f\r\n");
  else
    WriteText("\r\n\nTotal: " + std::to_string(count) + " tagged disks.");
}

void DrawTagReview() {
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
}

void ShowTags() {
  SaveScreen(TagsScreen);
  DrawTagReview();
  WaitForKey();
  RestoreScreen(TagsScreen);
}
