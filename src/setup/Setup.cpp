#include "setup/Setup.h"

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "SettingsRegion.h"
#include "platform/AsciiText.h"
#include "setup/SetupConsole.h"

std::string FileName;
const char* const TempName = "tarnlexd.$$$";
unsigned char BlockBuffer[CopyBlockSize];
int BlockBytes = 0;
int ValuePositions[SettingCount] = {-1, -1, -1, -1, -1, -1};
bool Found = false;

namespace {

int SourceFile = -1;
int TempFile = -1;
volatile std::sig_atomic_t TempExists = 0;

std::string Hyphens() { return std::string(44, '-'); }

// Removes the temporary copy; the source file is never touched before the
// copy is whole, so every early end leaves it as it was.
void DropTemp() {
  if (TempFile >= 0) close(TempFile);
  TempFile = -1;
  if (TempExists) unlink(TempName);
  TempExists = 0;
}

void OnSignal(int sig) {
  if (TempExists) unlink(TempName);
  _exit(128 + sig);
}

[[noreturn]] void EndSetup() {
  DropTemp();
  std::exit(0);
}

[[noreturn]] void Cancel() {
  Put("Canceled.");
  Put(LineEnd);
  EndSetup();
}

// The end of standard input at a question cancels: a script that ran out
// or a caller that hung up must not change the program file.
[[noreturn]] void InputEnded() {
  Put(LineEnd);
  Cancel();
}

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

// The first character of an answer line, upper-cased, or a CR when the line
// is empty.
char ReadAnswer() {
  std::string line;
  if (!ReadLine(line, 255)) InputEnded();
  if (line.empty()) return '\r';
  return UpCase(line[0]);
}

// The first byte of a setting's value in the block buffer; the marker
// search found the whole value inside the bytes read.
unsigned char& ValueByte(SettingIndex setting) {
  assert(Found && ValuePositions[setting] >= 1 &&
         ValuePositions[setting] - 1 + static_cast<int>(SettingMarkers[setting].ValueSize) <= BlockBytes);
  return BlockBuffer[ValuePositions[setting] - 1];
}

// True when a marker text begins at the length byte or in the characters of
// a path field. Such a text (typed, or made of the length byte, the new
// characters and the old bytes behind them) would be found by the next run
// in place of the real marker, which would then change the path instead of
// the setting.
bool HoldsMarker(const unsigned char* field, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(field), size);
  for (const SettingMarker& m : SettingMarkers) {
    const std::size_t at = bytes.find(m.Text);
    if (at != std::string_view::npos && at <= field[0]) return true;
  }
  return false;
}

// The refusal of such a path, naming the six texts.
std::string MarkerInPath() {
  std::string text = "A path may not contain ";
  for (int s = 0; s < SettingCount; ++s) {
    if (s > 0) text += s == SettingCount - 1 ? " or " : ", ";
    text += SettingMarkers[s].Text;
  }
  return text + ".";
}

std::string StoredPath() {
  const unsigned char* at = &ValueByte(SetPath);
  const int n = at[0] < 80 ? at[0] : 80;
  if (n == 0) return "<empty>";
  return std::string(reinterpret_cast<const char*>(at + 1), static_cast<std::size_t>(n));
}

// Reads up to want bytes, fewer only at the end of the file.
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

void OpenSource() {
  if (OpenSourceAs("tarnlexd")) return;
  Put("Looking for tarnlex.");
  Put(LineEnd);
  if (OpenSourceAs("tarnlex")) return;
  Put("Please be sure it is in the default path.");
  Put(LineEnd);
  std::exit(0);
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

[[noreturn]] void WrongVersion() {
  Put("\n");
  Put("Wrong version.  This version of the setup program");
  Put(LineEnd);
  Put("does not match the version of Tarnlex.\a");
  Put(LineEnd);
  EndSetup();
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

// Flushes the whole copy to disk and renames it over the source, so that
// there is never a moment without a working program file. A copy that
// cannot be flushed or closed is not whole on disk: it is removed, the
// source stays as it was, and the failure is reported, a full disk as a
// short write is, any other error as an input/output error.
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

void CopyFile() {
  int counter = 0;
  for (;;) {
    BlockBytes = ReadBlock(BlockBuffer, counter == 0 ? FirstBlockSize : CopyBlockSize);
    if (counter >= SearchBlock && !Found) {
      Found = FindMarkers(BlockBuffer, BlockBytes, FirstWindow, LastWindow, ValuePositions);
      if (!Found) WrongVersion();
      Dialogue();
    }
    WriteBlock(BlockBuffer, BlockBytes);
    ++counter;
    if (BlockBytes == 0) break;
  }
  if (!Found) WrongVersion();
}

}  // namespace

void AskYesNo(SettingIndex setting, const char* question) {
  bool value = ValueByte(setting) == 1;
  Put(std::string(question) + (value ? "Yes" : "No") + ".\n");
  Put(LineEnd);
  Put("Enter Y or N: ");
  char answer;
  do answer = ReadAnswer();
  while (answer != 'Y' && answer != 'N' && answer != '\r');
  if (answer == 'Y') value = true;
  if (answer == 'N') value = false;
  ValueByte(setting) = value ? 1 : 0;
  Put(value ? "Yes" : "No");
  Put(LineEnd);
  Put(LineEnd);
  Put(LineEnd);
}

void AskWidth() {
  int value = ValueByte(SetWidth);
  Put("Screen width (BBS mode only): " + std::to_string(value) + ".");
  Put(LineEnd);
  do {
    Put("Enter new width for BBS mode (52..80): ");
    std::string typed;
    if (!ReadLine(typed, 3)) InputEnded();
    if (typed.empty()) {
      Put(std::to_string(value));
      Put(LineEnd);
      continue;
    }
    if (!ParseInt16(typed, value)) value = -1;
  } while (value < 52 || value > 80);
  ValueByte(SetWidth) = static_cast<unsigned char>(value);
  Put(LineEnd);
}

void AskPath() {
  Put("Default path for data files:");
  Put(LineEnd);
  Put(StoredPath());
  Put(LineEnd);
  for (;;) {
    Put("Enter new path, - for no path, or just Return for no change:");
    Put(LineEnd);
    std::string typed;
    if (!ReadLine(typed, 80)) InputEnded();
    if (typed.empty()) {
      Put(StoredPath());
      Put(LineEnd);
    }
    std::string_view text = typed;
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    if (text.empty()) break;
    if (text == "-" || text == "_") text = {};
    // Only the length byte and the new characters change: the bytes behind
    // a shorter path keep what they held, and tarnlexd reads no further than
    // the length says.
    unsigned char field[81];
    std::memcpy(field, &ValueByte(SetPath), sizeof field);
    assert(text.size() <= 80);  // the line was read with at most 80 bytes
    field[0] = static_cast<unsigned char>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) field[1 + i] = static_cast<unsigned char>(text[i]);
    if (!HoldsMarker(field, sizeof field)) {
      std::memcpy(&ValueByte(SetPath), field, sizeof field);
      break;
    }
    Put(MarkerInPath());
    Put(LineEnd);
  }
  Put(LineEnd);
}

void Dialogue() {
  for (;;) {
    AskPath();
    AskYesNo(SetCute, "Run Tarnlex on a true IBM PC or 100% compatible: ");
    AskYesNo(SetBbs, "Run Tarnlex in BBS mode: ");
    if (ValueByte(SetBbs) == 1) {
      AskWidth();
    } else {
      if (ValueByte(SetCute) == 1)
        AskYesNo(SetForceBW, "Run Tarnlex in monochrome only (no color effects): ");
      AskYesNo(SetPrint, "Printing allowed: ");
    }
    Put(LineEnd);
    Put("<S> to save changes, <C> to cancel, <R> to revise  < >\b\b");
    char answer;
    do answer = ReadAnswer();
    while (answer != 'C' && answer != 'R' && answer != 'S');
    Put(LineEnd);
    Put(LineEnd);
    if (answer == 'C') Cancel();
    if (answer == 'S') break;
  }
  Put("Saving changed file " + FileName + ".\n");
  Put(LineEnd);
}

int RunSetup() {
  std::signal(SIGXFSZ, SIG_IGN);  // a file size limit shows as a short write
  std::signal(SIGPIPE, SIG_IGN);  // a closed standard output is an error report, with the copy removed
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(sig, OnSignal);
  RuntimeErrorCleanup = DropTemp;

  Put(LineEnd);
  Put(Hyphens());
  Put(LineEnd);
  Put("Setup utility for tarnlexd version 3.07.");
  Put(LineEnd);
  Put(Hyphens());
  Put(LineEnd);
  Put("\n(last revised 9/14/89)\n\n");
  Put(LineEnd);
  Put("\nFile tarnlexd must be in the default path.");
  Put(LineEnd);
  Put("Will also work if tarnlexd has been renamed to tarnlex.");
  Put(LineEnd);
  Put(LineEnd);

  OpenSource();
  struct stat source;
  if (fstat(SourceFile, &source) != 0) RuntimeError(DosErrorFromErrno(errno, false));
  CheckFreeSpace(static_cast<long long>(source.st_size));
  CreateTemp(source);
  Put("Reading " + FileName + ".\n");
  Put(LineEnd);
  CopyFile();
  ReplaceSource();
  Put("Done.");
  Put(LineEnd);
  return 0;
}
