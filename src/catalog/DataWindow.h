// The data window: one block buffer over the open catalog file, reloaded as
// the reading position moves, and the record-by-record moves through it.
#pragma once

#include <cstdint>
#include <string_view>

// A byte offset in the catalog file.
using RecordPos = std::int32_t;

// The buffer holds 6401 bytes (indices 0 to 6400); a step back moves the
// window by that much; the jump to the last record loads the last 6400
// bytes; a window is reloaded 128 bytes before its end.
constexpr int BlockSize = 6401;
constexpr int LastBlockSize = 6400;
constexpr int ReloadMargin = 128;

struct DataWindowRecord {
  int DataFile = -1;                  // the open catalog file, -1 when none
  unsigned char BlockBuffer[BlockSize] = {};
  std::uint16_t BytesInBuffer = 0;   // bytes read by the last load
  RecordPos BlockStart = 0;           // file offset of buffer element 0
  RecordPos BlockEnd = 0;             // first file offset not in the window
  RecordPos CurrentPos = 0;           // the reading position
  RecordPos RecordStart = 0;          // stored position of the current record
  bool AtTop = false;                 // no previous record can be reached
  bool PastEnd = false;               // reading ran past the last byte
  bool LastBlock = false;             // the last load reached the end of the file
};

extern DataWindowRecord DataWindow;

// Halt codes of StopProgram.
constexpr int HaltNoRecordMark = 8;
constexpr int HaltGoTop = 17;
constexpr int HaltLoadOutside = 91;

// Opens a file for reading; true when it opened. Errors are not reported.
bool OpenDataFile(int& file, std::string_view name);

// Closes a file opened by OpenDataFile, errors ignored.
void CloseDataFile(int& file);

// The size of an open file in bytes.
RecordPos DataFileSize(int file);

// Loads the window at a file offset; an offset outside the file halts.
void LoadBlock(RecordPos start);

// Reloads the window at CurrentPos when that lies before the window or
// within 128 bytes of its end.
void SyncWindow();

// The byte at CurrentPos, advancing it; false when the data has ended.
bool FetchChar(unsigned char& c);

// The byte at CurrentPos without advancing, as the next fetch would return
// it; -1 at the end of the data.
int CharAtPosition();

// Steps back from CurrentPos to the question mark of the previous record;
// false when there is none.
bool PrevRecord();

// Reads the first record; a file without one halts.
void GoTop();

// Reads the last record.
void GoLast();

// Reads the record stored as match n of MatchList, or the record shown before when that
// position holds none.
void GoToMatch(int n);

// Ends the program after a data error it cannot go on from.
[[noreturn]] void StopProgram(int code);
