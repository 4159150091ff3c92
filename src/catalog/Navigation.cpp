#include "catalog/Navigation.h"

#include <cassert>
#include <cstdint>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "catalog/RecordFormat.h"

namespace {

DataWindowRecord& W = DataWindow;

// Steps the window back by one buffer length, keeping the reading position.
void PrevBlock() {
  if (W.CurrentPos < 0) {
    W.AtTop = true;
    W.CurrentPos = 0;
    return;
  }
  const RecordPos keep = W.CurrentPos;
  const bool atTop = W.AtTop;
  const RecordPos start = W.BlockStart - BlockSize;
  LoadBlock(start < 0 ? 0 : start);
  W.CurrentPos = keep;
  W.AtTop = atTop;
}

// The byte of the window at a file offset; zero outside the buffer.
int ByteInWindow(RecordPos pos) {
  const std::int64_t i = static_cast<std::int64_t>(pos) - W.BlockStart;
  return (i >= 0 && i < W.BytesInBuffer) ? W.BlockBuffer[i] : 0;
}

}  // namespace

bool ReadFirstRecord() {
  assert(CatalogFileOpen());
  // The window may stand anywhere: the read of the file's opening can have
  // moved it far past a long first record.
  W.CurrentPos = FirstRecordOffset;
  // A first record without a name is still the one stood on: the record
  // start must not stay where the file read before left it.
  W.RecordStart = FirstRecordOffset;
  W.PastEnd = false;
  SyncWindow();
  const bool valid = ReadRecord();
  W.AtTop = true;
  return valid;
}

bool StepBack() {
  assert(W.RecordStart >= 0);
  W.CurrentPos = W.RecordStart;
  SyncWindow();
  return PrevRecord() && ReadRecord();
}

bool PrevRecord() {
  W.AtTop = (FirstRecordOffset >= W.CurrentPos);
  W.CurrentPos -= 2;
  if (W.CurrentPos < 0) PrevBlock();
  bool found = false;
  while (W.CurrentPos >= 0 && !found && !W.AtTop) {
    --W.CurrentPos;
    if (W.CurrentPos < W.BlockStart) PrevBlock();
    if (!W.AtTop && ByteInWindow(W.CurrentPos) == RecordMark) found = true;
  }
  W.PastEnd = false;
  return found;
}

void GoTop() {
  LoadBlock(0);
  SyncWindow();
  // Records without a name are passed over: only a file with no valid
  // record at all halts.
  while (!ReadRecord())
    if (W.PastEnd) StopProgram(HaltGoTop);
  W.AtTop = true;
}

void GoLast() {
  const RecordPos size = DataFileSize();
  W.CurrentPos = size - LastBlockSize < 0 ? 0 : size - LastBlockSize;
  LoadBlock(W.CurrentPos);
  W.CurrentPos = W.CurrentPos + W.BytesInBuffer - 1;
  if (W.CurrentPos < 0) W.CurrentPos = 0;
  PrevRecord();
  ReadRecord();
}

void ReadRecordBefore(RecordPos readingPos) {
  W.CurrentPos = readingPos;
  SyncWindow();
  PrevRecord();
  ReadRecord();
}

void GoToMatch(RecordPos pos) {
  const RecordPos keep = W.CurrentPos;
  // The failed read may have run to the end of the file: the record shown
  // before is read again from a fresh start.
  if (!ReadRecordAt(pos)) ReadRecordAt(keep);
}

void GoToPosition(RecordPos pos) {
  W.CurrentPos = pos;
  W.PastEnd = false;
  SyncWindow();
}

bool ReadRecordAt(RecordPos pos) {
  GoToPosition(pos);
  return ReadRecord();
}

void ReadRecordStayingAt(RecordPos pos) {
  ReadRecordAt(pos);
  W.CurrentPos = pos;
}

RecordPos BackOntoCurrentRecord() {
  PrevRecord();
  W.RecordStart = W.CurrentPos;
  return W.CurrentPos;
}

bool AtFirstRecord() {
  W.AtTop = FirstRecordOffset >= W.RecordStart;
  return W.AtTop;
}

void ClearEndOfData() { W.PastEnd = false; }

RecordPos RecordMarkOf(RecordPos start) {
  const ReadingPlace place = SavePlace();
  GoToPosition(start);
  // The name field is read from each record mark in turn, as the record
  // reader reads it, until one ends at its terminator; the mark lies just
  // before the name's bytes.
  DataWindowSource<FetchChar, CharAtPosition> in;
  recordformat::NoText name;
  RecordPos text;
  do text = WalkField(in, NameField, name);
  while (!W.PastEnd && CharAtPosition() != NameField.Terminator);
  const bool found = !W.PastEnd;
  RestorePlace(place);
  return found ? text - 1 : start;
}

void RestorePlace(const ReadingPlace& place) {
  if (W.BlockStart != place.BlockStart) LoadBlock(place.BlockStart);
  W.CurrentPos = place.CurrentPos;
  W.RecordStart = place.RecordStart;
  W.AtTop = place.AtTop;
  W.PastEnd = place.PastEnd;
}
