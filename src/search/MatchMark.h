// Where the last search found its match in the current record, so that the
// record display can mark the field and the word.
#pragma once

#include <cstdint>

// Field numbers: 1 Name, 2 DiskOrIssue, 3 Title, 4 VersionOrDate, 7 to 15
// description lines 1 to 9; 0 when nothing is marked.
struct MatchMarkRecord {
  std::uint8_t Field = 0;
  std::uint8_t Position = 0;  // 1-based character position within the field
};

// Set by the searches; cleared after every command key.
extern MatchMarkRecord MatchMark;

// Forgets the mark.
void ClearMatchMark();
