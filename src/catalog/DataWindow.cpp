#include "catalog/DataWindow.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Exit.h"
#include "platform/Files.h"
#include "platform/StdIo.h"

DataWindowRecord DataWindow;

namespace {

DataWindowRecord& W = DataWindow;

// Brings CurrentPos into the window: a position before the window or
// beyond its end (set from a stored position, or put back after a read
// that moved the window on) is loaded where it lies; at the window's end
// the window moves on. False when the data has ended there; a fetch then
// marks the end of the data, a look does not.
bool PositionInWindow(bool fetching) {
  if (W.CurrentPos < W.BlockStart || W.CurrentPos > W.BlockEnd) LoadBlock(W.CurrentPos);
  if (W.CurrentPos == W.BlockEnd) {
    if (W.LastBlock || (!fetching && W.PastEnd)) {
      if (fetching) W.PastEnd = true;
      return false;
    }
    LoadBlock(W.BlockEnd);
    if (W.PastEnd) return false;
  }
  assert(W.BlockStart <= W.CurrentPos && W.CurrentPos < W.BlockEnd);
  assert(W.CurrentPos - W.BlockStart < W.BytesInBuffer);
  return true;
}

}  // namespace

bool OpenDataFile(std::string_view path) {
  CloseCatalogFile();
  W.DataFile = OpenRegularFile(path);
  if (W.DataFile < 0) return false;
  LoadBlock(0);
  return true;
}

void CloseCatalogFile() { CloseFile(W.DataFile); }

bool CatalogFileOpen() { return W.DataFile >= 0; }

RecordPos DataFileSize() {
  std::int64_t size = 0;
  if (!FileSizeOf(W.DataFile, size)) RuntimeError(DosErrorFromErrno(errno, false));
  // Positions are 32-bit: a larger file is read as far as they reach.
  return size > INT32_MAX ? INT32_MAX : static_cast<RecordPos>(size);
}

void LoadBlock(RecordPos start) {
  const RecordPos size = DataFileSize();
  if (start > size || start < 0) {
    WriteLastMessage("R=" + std::to_string(start) + " S=" + std::to_string(size) + "\r\n");
    StopProgram(HaltLoadOutside);
  }
  W.AtTop = (start == 0);
  // A short read is normal; a read error counts what was read before it.
  // The buffer past the bytes read holds zeros.
  // Never past the size: a file longer than positions reach ends there.
  const std::size_t most = std::min(sizeof W.BlockBuffer, static_cast<std::size_t>(size - start));
  const std::size_t got = ReadFileAt(W.DataFile, start, W.BlockBuffer, most);
  assert(got <= static_cast<std::size_t>(BlockSize));
  std::memset(W.BlockBuffer + got, 0, sizeof W.BlockBuffer - got);
  W.PastEnd = (got == 0);
  W.LastBlock = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(got) >= size;
  W.BytesInBuffer = static_cast<std::uint16_t>(got);
  W.BlockStart = start;
  W.BlockEnd = start + static_cast<RecordPos>(got);
  W.CurrentPos = start;
  assert(W.BlockEnd - W.BlockStart == W.BytesInBuffer);
}

void SyncWindow() {
  if (W.CurrentPos < W.BlockStart || (W.CurrentPos > W.BlockEnd - ReloadMargin && !W.PastEnd))
    LoadBlock(W.CurrentPos);
  assert(W.BlockStart <= W.CurrentPos);
}

bool FetchChar(unsigned char& c) {
  if (!PositionInWindow(true)) return false;
  c = W.BlockBuffer[W.CurrentPos - W.BlockStart];
  ++W.CurrentPos;
  return true;
}

int CharAtPosition() {
  // At the window's end this is the byte the next fetch would return, never
  // a byte behind the buffer; looking does not end the data.
  if (!PositionInWindow(false)) return -1;
  return W.BlockBuffer[W.CurrentPos - W.BlockStart];
}

void StopProgram(int code) {
  std::string message;
  if (code == HaltGoTop) message += "GoTop error\r\n";
  message += "\aTarnlex Halted.\r\n";
  WriteLastMessage(message);
  EndProgram(0);
}
