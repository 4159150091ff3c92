// The tagged disks: the set of library disks the user means to order, kept
// for the whole run across catalogue changes, in ascending order of key.
//
// The module owns TagList and the review's screen image. The list routines
// touch no other module's globals; the writers and the review are noted
// one by one.
#pragma once

#include <string>
#include <string_view>

#include "platform/LocalTime.h"
#include "text/ShortString.h"

// One tagged disk.
struct TagEntry {
  TagEntry* Next = nullptr;  // none after the last entry
  ShortString<8> Key;        // the TagKey of the disk
};

// The head of the list; null when nothing is tagged.
extern TagEntry* TagList;

// The key of a disk label: the label's characters 4 up to its first full
// stop, then its last three, cut to 8 (ZUVLIB8.012 gives LIB8012).
ShortString<8> TagKey(std::string_view label);

// The key as the list shows it: "ZUV", the key without its last three
// characters, a full stop and those three, padded to 12.
String255 TagDisplayForm(std::string_view key);

// Empties the list at start-up.
void TagListInit();

// Frees every entry at the end of the run.
void TagListDone();

// Adds the disk's key unless it is there already.
void TagDisk(std::string_view label);

// Removes the disk's key if it is there.
void UntagDisk(std::string_view label);

// True when the disk's key is in the list.
bool IsTagged(std::string_view label);

// Where WriteTagList writes the list.
enum class TagListDestination { Screen, Printer };

// Writes the list. On the screen three to a line, pausing with "More -
// Press any key " after 19 full lines. On the printer as the order list:
// five to a line under WriteOrderListHeading, a new heading after a form
// feed every 56 lines, then the total and a form feed. An empty list
// prints nothing and shows "Nothing tagged.  " on the screen either way.
// On the printer the text goes into the print job (print/Printer); on the
// screen through the console (CurrentAttr, OutputWindow of console/Console),
// the pause reading a key and clearing the output window.
void WriteTagList(TagListDestination to = TagListDestination::Screen);

// The heading of the order list for a date: a line to write one's name on,
// the date with its name from the month names of the settings block, and
// the title of the list.
std::string OrderListHeading(const CalendarDate& date);

// Prints OrderListHeading for today (the local clock) into the print job.
void WriteOrderListHeading();

// The tag review of the direct screen: the list in the help frame until a
// key is pressed, over a screen image of the review's own, so that the
// review leaves ScreenSave (console/Windows) alone and can be shown over a
// dialog. The saved cursor, CurrentAttr and OutputWindow of SaveScreen are
// one level shared by all callers: the review's save replaces them.
void ShowTags();

// Draws the review's frame (HelpWindow, HelpLabelWindow), its " Tags"
// label, the list and "= Press any key =" over the screen, leaving the
// output window inside HelpWindow; ShowTags waits for the key and puts the
// screen back.
void DrawTagReview();
