// The data window: one block buffer over the open catalog file, reloaded as
// the reading position moves, and the byte fetch through it. This module
// owns DataWindow and the program's stop for data errors; the moves from
// record to record are catalog/Navigation's, the record format
// catalog/Record's.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalog/RecordPos.h"

// The buffer holds 6401 bytes (indices 0 to 6400); a step back moves the
// window by that much; the jump to the last record loads the last 6400
// bytes; a window is reloaded 128 bytes before its end.
constexpr int BlockSize = 6401;
constexpr int LastBlockSize = 6400;
constexpr int ReloadMargin = 128;

// While a record is read, BlockStart <= CurrentPos <= BlockEnd and the byte
// at CurrentPos is BlockBuffer[CurrentPos - BlockStart]; BlockEnd is
// BlockStart + BytesInBuffer.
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

// Makes a file the open catalogue's data file: closes the one open, opens
// path (a regular file only, never waiting on a FIFO) and loads the window
// at 0. False, with no catalogue open, when the file does not open.
bool OpenDataFile(std::string_view path);

// Closes the open catalogue, errors ignored.
void CloseCatalogFile();

// True while a catalogue is open.
bool CatalogFileOpen();

// The size of the open catalogue in bytes.
RecordPos DataFileSize();

// Loads the window at a file offset; an offset outside the file halts.
void LoadBlock(RecordPos start);

// Reloads the window at CurrentPos when that lies before the window or
// within 128 bytes of its end.
void SyncWindow();

// The byte at CurrentPos, advancing it; false when the data has ended. The
// window is reloaded first when CurrentPos lies outside it on either side.
bool FetchChar(unsigned char& c);

// The bytes from CurrentPos to the end of the window: what FetchChar
// returns one by one before it reloads the window; empty when CurrentPos
// is not inside the window.
inline std::string_view BytesAhead() {
  const DataWindowRecord& w = DataWindow;
  if (w.CurrentPos < w.BlockStart || w.CurrentPos >= w.BlockEnd) return {};
  return {reinterpret_cast<const char*>(w.BlockBuffer) + (w.CurrentPos - w.BlockStart),
          static_cast<std::size_t>(w.BlockEnd - w.CurrentPos)};
}

// The byte at CurrentPos without advancing, as the next fetch would return
// it; -1 at the end of the data.
int CharAtPosition();

// Ends the program after a data error it cannot go on from.
[[noreturn]] void StopProgram(int code);
