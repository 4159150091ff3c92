#include "catalog/DataWindow.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "catalog/Record.h"
#include "platform/Exit.h"
#include "search/MatchList.h"

DataWindowRecord DataWindow;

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

}  // namespace

bool OpenDataFile(int& file, std::string_view name) {
  const std::string path(name);
  int fd;
  do fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  file = fd;
  return true;
}

void CloseDataFile(int& file) {
  if (file >= 0) close(file);
  file = -1;
}

RecordPos DataFileSize(int file) {
  struct stat st;
  if (fstat(file, &st) != 0) RuntimeError(DosErrorFromErrno(errno, false));
  // Positions are 32-bit: a larger file is read as far as they reach.
  return st.st_size > INT32_MAX ? INT32_MAX : static_cast<RecordPos>(st.st_size);
}

void LoadBlock(RecordPos start) {
  const RecordPos size = DataFileSize(W.DataFile);
  if (start > size || start < 0) {
    WriteLastMessage("R=" + std::to_string(start) + " S=" + std::to_string(size) + "\r\n");
    StopProgram(HaltLoadOutside);
  }
  std::memset(W.BlockBuffer, 0, sizeof W.BlockBuffer);
  W.AtTop = (start == 0);
  // A short read is normal; a read error counts what was read before it.
  std::size_t got = 0;
  while (got < sizeof W.BlockBuffer) {
    const ssize_t n = pread(W.DataFile, W.BlockBuffer + got, sizeof W.BlockBuffer - got,
                            static_cast<off_t>(start) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  W.PastEnd = (got == 0);
  W.LastBlock = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(got) >= size;
  W.BytesInBuffer = static_cast<std::uint16_t>(got);
  W.BlockStart = start;
  W.BlockEnd = start + static_cast<RecordPos>(got);
  W.CurrentPos = start;
}

void SyncWindow() {
  if (W.CurrentPos < W.BlockStart || (W.CurrentPos > W.BlockEnd - ReloadMargin && !W.PastEnd))
    LoadBlock(W.CurrentPos);
}

// The byte of the window at a file offset; zero outside the buffer.
static int ByteInWindow(RecordPos pos) {
  const std::int64_t i = static_cast<std::int64_t>(pos) - W.BlockStart;
  return (i >= 0 && i < BlockSize) ? W.BlockBuffer[i] : 0;
}

// Moves the window on when the position has reached its end; false when the
// data has ended.
static bool WindowHasPosition() {
  if (W.CurrentPos >= W.BlockEnd) {
    if (W.LastBlock)
      W.PastEnd = true;
    else
      LoadBlock(W.BlockEnd);
    if (W.PastEnd) return false;
  }
  return true;
}

bool FetchChar(unsigned char& c) {
  if (!WindowHasPosition()) return false;
  c = W.BlockBuffer[W.CurrentPos - W.BlockStart];
  ++W.CurrentPos;
  return true;
}

int CharAtPosition() {
  // At the window's end this is the byte the next fetch would return, never
  // a byte behind the buffer; looking does not end the data.
  if (W.CurrentPos >= W.BlockEnd) {
    if (W.LastBlock || W.PastEnd) return -1;
    LoadBlock(W.BlockEnd);
    if (W.PastEnd) return -1;
  }
  return ByteInWindow(W.CurrentPos);
}

bool PrevRecord() {
  W.AtTop = (FirstRecordOffset >= W.CurrentPos);
  W.CurrentPos -= 2;
  if (W.CurrentPos < 0) PrevBlock();
  bool found = false;
  while (W.CurrentPos >= 0 && !found && !W.AtTop) {
    --W.CurrentPos;
    if (W.CurrentPos < W.BlockStart) PrevBlock();
    if (!W.AtTop && ByteInWindow(W.CurrentPos) == '?') found = true;
  }
  W.PastEnd = false;
  return found;
}

void GoTop() {
  LoadBlock(0);
  SyncWindow();
  if (!ReadRecord()) StopProgram(HaltGoTop);
  W.AtTop = true;
}

void GoLast() {
  const RecordPos size = DataFileSize(W.DataFile);
  W.CurrentPos = size - LastBlockSize < 0 ? 0 : size - LastBlockSize;
  LoadBlock(W.CurrentPos);
  W.CurrentPos = W.CurrentPos + W.BytesInBuffer - 1;
  if (W.CurrentPos < 0) W.CurrentPos = 0;
  PrevRecord();
  ReadRecord();
}

void GoToMatch(int n) {
  const RecordPos keep = W.CurrentPos;
  W.CurrentPos = MatchList[n];
  SyncWindow();
  W.PastEnd = false;
  if (!ReadRecord()) {
    W.CurrentPos = keep;
    SyncWindow();
    ReadRecord();
  }
}

void StopProgram(int code) {
  std::string message;
  if (code == HaltGoTop) message += "GoTop error\r\n";
  message += "\aTarnlex Halted.\r\n";
  WriteLastMessage(message);
  EndProgram(0);
}
