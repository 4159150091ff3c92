// The data window: one block buffer over the open catalog file, reloaded as
// the reading position moves, and the record-by-record moves through it.
// This module owns DataWindow; the moves read FirstRecordOffset and fill
// CatalogRecord (catalog/Record) through ReadRecord.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalog/RecordPos.h"
#include "text/ShortString.h"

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

// Makes a file the open catalogue: closes the one open, opens path (a
// regular file only, never waiting on a FIFO), loads the window at 0 and
// reads the header (sets the header values of catalog/Record; the title
// comes back in title, fallbackTitle standing in for a header without
// one). False, with no catalogue open, when the file does not open. A file
// without a record mark in its first 255 bytes halts.
bool OpenCatalogFile(std::string_view path, std::string_view fallbackTitle, String255& title);

// Closes the open catalogue, errors ignored.
void CloseCatalogFile();

// True while a catalogue is open.
bool CatalogFileOpen();

// Reads the first record into CatalogRecord from FirstRecordOffset (read
// from catalog/Record), wherever the window stands; AtTop is then true and
// RecordStart is FirstRecordOffset, also when the record has no name.
// True when the record has a name.
bool ReadFirstRecord();

// Steps back to the record before the current one and reads it into
// CatalogRecord; false when there is none (or it has no name).
bool StepBack();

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

// Steps back from CurrentPos to the question mark of the previous record;
// false when there is none. Reads FirstRecordOffset.
bool PrevRecord();

// Reads the first valid record into CatalogRecord; a file without one
// halts.
void GoTop();

// Reads the last record into CatalogRecord.
void GoLast();

// Reads the record stored at pos (a match a search found) into
// CatalogRecord, or the record at the reading position before the call
// when pos holds none.
void GoToMatch(RecordPos pos);

// Reads again the record that was current when the reading position was
// readingPos (just past that record), after the window has moved: a
// search, a printout or an index build put the member back where they were.
void ReadRecordBefore(RecordPos readingPos);

// Ends the program after a data error it cannot go on from.
[[noreturn]] void StopProgram(int code);
