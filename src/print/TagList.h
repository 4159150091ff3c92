// The tagged disks: the set of library disks the user means to order, kept
// for the whole run across catalogue changes, in ascending order of key.
#pragma once

#include <string>
#include <string_view>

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

// Writes the list to the screen, three to a line, pausing with "More -
// Press any key " after 19 full lines; "Nothing tagged.  " when empty.
void WriteTagList();

// The tag review screen of the direct screen: the list in the help frame
// until a key is pressed.
void ShowTags();
