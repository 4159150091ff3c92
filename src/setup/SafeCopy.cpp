#include "setup/SafeCopy.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "setup/SetupConsole.h"

std::string FileName;
const char* const TempName = "tarnlexd.$$$";
unsigned char BlockBuffer[CopyBlockSize];
int BlockBytes = 0;

namespace {

int SourceFile = -1;
int TempFile = -1;
volatile std::sig_atomic_t TempExists = 0;

// A block that cannot be written in full (a full disk): the copy must not
// take the place of the program file.
[[noreturn]] void CopyIncomplete() {
  Put("\a");
  Put("Cannot write the whole file " + std::string(TempName) + "; the disk may be full.");
  Put(LineEnd);
  Put(FileName + " has not been changed.");
  Put(LineEnd);
  EndSetup();
}

bool IsFullDisk(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

// Opens the program file for reading and writing under a name; a file that
// cannot be opened so is reported as not found, and so is anything but a
// regular file (a FIFO would block the copy for ever, a device never end).
// The open itself does not wait for a FIFO's other end.
bool OpenSourceAs(const char* name) {
  FileName = name;
  SourceFile = open(FileName.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY);
  struct stat st;
  if (SourceFile >= 0 && (fstat(SourceFile, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(SourceFile);
    SourceFile = -1;
  }
  if (SourceFile >= 0) {
    const int flags = fcntl(SourceFile, F_GETFL);
    if (flags < 0 || fcntl(SourceFile, F_SETFL, flags & ~O_NONBLOCK) != 0)
      RuntimeError(DosErrorFromErrno(errno, false));
    return true;
  }
  Put("Cannot find file " + FileName + ".");
  Put(LineEnd);
  return false;
}

void CheckFreeSpace(long long size) {
  std::error_code ec;
  const std::filesystem::space_info space = std::filesystem::space(".", ec);
  if (ec || static_cast<unsigned long long>(size) <= space.available) return;
  const long long k = (size / 4096 + 1) * 4;
  Put("\a");
  Put("Not enough space on disk to set up " + FileName + ".\n");
  Put(LineEnd);
  Put("I need at least " + std::to_string(k) + "K of free space on the disk.\n");
  Put(LineEnd);
  Put("Please copy the file " + FileName + " to another disk with at least that much\r\n");
  Put("room and try again.\n");
  Put(LineEnd);
  std::exit(0);
}

// The copy takes the source's permission bits (and, where allowed, its
// owner), so that the program stays runnable after the rename.
void CreateTemp(const struct stat& source) {
  // An old copy is removed rather than written through, so that a link
  // left under the temporary name cannot make the copy land elsewhere.
  if (unlink(TempName) != 0 && errno != ENOENT) RuntimeError(DosErrorFromErrno(errno, true));
  TempFile = open(TempName, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (TempFile < 0) RuntimeError(DosErrorFromErrno(errno, true));
  TempExists = 1;
  if (fchown(TempFile, source.st_uid, source.st_gid) != 0) {
    // Only root may give the file away; the copy is then the user's own.
  }
  if (fchmod(TempFile, source.st_mode & 07777) != 0) RuntimeError(DosErrorFromErrno(errno, true));
}

// The flush and the close of the copy. A disk that fails them cannot be
// had on demand, so the tests build tarnset once more with
// TARNSET_FAULT_SEAM, in which TARNSET_FAIL ("fsync=5", "close=28": the
// call, then an errno value) makes that call fail as a failing disk would.
#ifdef TARNSET_FAULT_SEAM
int InjectedError(std::string_view call) {
  const char* fail = std::getenv("TARNSET_FAIL");
  if (!fail) return 0;
  const std::string_view wanted = fail;
  if (wanted.substr(0, call.size()) != call || wanted.substr(call.size(), 1) != "=") return 0;
  return std::atoi(fail + call.size() + 1);
}
#else
int InjectedError(std::string_view) { return 0; }
#endif

int SyncCopy(int fd) {
  if (const int err = InjectedError("fsync")) {
    errno = err;
    return -1;
  }
  return fsync(fd);
}

int CloseCopy(int fd) {
  const int result = close(fd);
  if (const int err = InjectedError("close")) {
    errno = err;
    return -1;
  }
  return result;
}

}  // namespace

void OpenSource() {
  if (OpenSourceAs("tarnlexd")) return;
  Put("Looking for tarnlex.");
  Put(LineEnd);
  if (OpenSourceAs("tarnlex")) return;
  Put("Please be sure it is in the default path.");
  Put(LineEnd);
  std::exit(0);
}

void StartCopy() {
  struct stat source;
  if (fstat(SourceFile, &source) != 0) RuntimeError(DosErrorFromErrno(errno, false));
  CheckFreeSpace(static_cast<long long>(source.st_size));
  CreateTemp(source);
}

int ReadBlock(unsigned char* into, int want) {
  int got = 0;
  while (got < want) {
    const ssize_t n = read(SourceFile, into + got, static_cast<std::size_t>(want - got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      RuntimeError(DosErrorFromErrno(errno, false));
    }
    got += static_cast<int>(n);
  }
  return got;
}

void WriteBlock(const unsigned char* from, int count) {
  int done = 0;
  while (done < count) {
    const ssize_t n = write(TempFile, from + done, static_cast<std::size_t>(count - done));
    if (n == 0) CopyIncomplete();
    if (n < 0) {
      if (errno == EINTR) continue;
      if (IsFullDisk(errno)) CopyIncomplete();
      RuntimeError(DosErrorFromErrno(errno, true));
    }
    done += static_cast<int>(n);
  }
}

void ReplaceSource() {
  if (close(SourceFile) != 0) RuntimeError(DosErrorFromErrno(errno, false));
  SourceFile = -1;
  const int fd = TempFile;
  TempFile = -1;  // closed below whatever happens
  int error = SyncCopy(fd) == 0 ? 0 : errno;
  if (CloseCopy(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    if (IsFullDisk(error)) CopyIncomplete();
    RuntimeError(DosErrorFromErrno(error, true));
  }
  if (rename(TempName, FileName.c_str()) != 0) RuntimeError(DosErrorFromErrno(errno, true));
  TempExists = 0;
  const int dir = open(".", O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    if (fsync(dir) != 0) {
      // The rename is made; making it durable at once is only a courtesy.
    }
    close(dir);
  }
}

void DropTemp() {
  if (TempFile >= 0) close(TempFile);
  TempFile = -1;
  if (TempExists) unlink(TempName);
  TempExists = 0;
}

void DropTempFromSignal() {
  if (TempExists) unlink(TempName);
}

[[noreturn]] void EndSetup() {
  DropTemp();
  std::exit(0);
}
