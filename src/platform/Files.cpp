#include "platform/Files.h"

#include "platform/AsciiText.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::int64_t Nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpCase(a[i]) != UpCase(b[i])) return false;
  }
  return true;
}

bool HoldsNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

// Calls visit with each name of a directory, in directory order.
template <typename Visit>
void ForEachName(const std::string& dir, Visit visit) {
  if (HoldsNul(dir)) return;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!visit(name)) break;
  }
  closedir(d);
}

}  // namespace

bool MatchesCatalogPattern(std::string_view name) {
  if (name.size() < 7 || name.size() > 12) return false;
  if (!SameIgnoringCase(name.substr(0, 3), "ZUV")) return false;
  if (!SameIgnoringCase(name.substr(name.size() - 4), ".DTA")) return false;
  return name.substr(3, name.size() - 7).find('.') == std::string_view::npos;
}

int OpenRegularFile(std::string_view path) {
  if (path.empty() || HoldsNul(path)) {
    errno = ENOENT;
    return -1;
  }
  const std::string name(path);
  // A device or FIFO is refused before it is opened, and again after the
  // open in case the name was changed in between.
  struct stat st;
  if (stat(name.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  int fd;
  do fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return -1;
  }
  // A regular file never blocks; the flag only kept the open itself from
  // waiting on a FIFO.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool IsReadableRegularFile(std::string_view path) {
  int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  CloseFile(fd);
  return true;
}

bool IsDirectory(std::string_view path) {
  if (path.empty() || HoldsNul(path)) return false;
  struct stat st {};
  return stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CloseFile(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool FileSizeOf(int fd, std::int64_t& size) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  size = static_cast<std::int64_t>(st.st_size);
  return true;
}

bool StampOf(int fd, FileStamp& stamp) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  stamp = FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                    static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  return true;
}

bool StampIsRecent(const FileStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now) - std::max(stamp.Modified, stamp.Changed) < 3000000000;
}

std::size_t ReadFileAt(int fd, std::int64_t offset, void* buffer, std::size_t count) {
  unsigned char* bytes = static_cast<unsigned char*>(buffer);
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = pread(fd, bytes + got, count - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

bool ReadRest(int fd, std::size_t most, std::string& text, int stop) {
  text.clear();
  char buf[65536];
  while (text.size() <= most) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (stop >= 0 && std::string_view(buf, static_cast<std::size_t>(n)).find(static_cast<char>(stop)) != std::string_view::npos)
      break;
  }
  return true;
}

std::vector<std::string> ListCatalogFiles(const std::string& dir) {
  std::vector<std::string> names;
  ForEachName(dir, [&](std::string_view name) {
    if (MatchesCatalogPattern(name) && IsReadableRegularFile(dir + std::string(name)))
      names.emplace_back(name);
    return true;
  });
  return names;
}

bool FindNameIgnoringCase(const std::string& dir, std::string_view name, std::string& found) {
  if (HoldsNul(dir) || HoldsNul(name)) return false;
  if (IsReadableRegularFile(dir + std::string(name))) {
    found = name;
    return true;
  }
  bool any = false;
  ForEachName(dir, [&](std::string_view entry) {
    if (!SameIgnoringCase(entry, name) || !IsReadableRegularFile(dir + std::string(entry))) return true;
    found = entry;
    any = true;
    return false;
  });
  return any;
}
