#include "platform/FileIo.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "platform/Files.h"

bool ReadExactlyAt(int fd, std::int64_t offset, void* buffer, std::size_t n) {
  return fd >= 0 && offset >= 0 && ReadFileAt(fd, offset, buffer, n) == n;
}

namespace {

// The temporary files being written (an index build has two), by name, in
// fixed storage that a signal handler may read. A name too long for a slot
// is not kept.
struct TempSlot {
  char Name[4096];
  volatile sig_atomic_t Used;
};
TempSlot Temps[4];

void KeepTemp(const std::string& name) {
  if (name.size() >= sizeof Temps[0].Name) return;
  for (TempSlot& t : Temps)
    if (!t.Used) {
      std::memcpy(t.Name, name.c_str(), name.size() + 1);
      t.Used = 1;
      return;
    }
}

void ForgetTemp(const std::string& name) {
  for (TempSlot& t : Temps)
    if (t.Used && name == t.Name) t.Used = 0;
}

}  // namespace

void RemoveUnfinishedTemps() {
  for (TempSlot& t : Temps)
    if (t.Used) unlink(t.Name);
}

int CreateTempBeside(const std::string& path, std::string& tempPath) {
  std::vector<char> name(path.begin(), path.end());
  const std::string suffix = ".tmpXXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  tempPath.assign(name.data());
  KeepTemp(tempPath);
  // mkostemp makes the file private; an index file is as readable as any
  // other file the user creates.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return fd;
}

bool WriteAllBytes(int fd, const void* data, std::size_t n) {
  const auto* in = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = write(fd, in + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
  }
  return true;
}

bool SyncAndClose(int& fd) {
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  if (close(fd) != 0 && errno != EINTR) ok = false;
  fd = -1;
  return ok;
}

bool RenameOver(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  ForgetTemp(from);
  return true;
}

bool RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  ForgetTemp(path);
  return true;
}

bool FreeBytesIn(const std::string& dir, std::uint64_t& bytes) {
  struct statvfs vfs;
  if (statvfs(dir.empty() ? "." : dir.c_str(), &vfs) != 0) return false;
  bytes = static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
  return true;
}
