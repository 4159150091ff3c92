#include "platform/DoorFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIo.h"
#include "platform/Files.h"

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

}  // namespace

bool ReadDropFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  if (path.find('\0') != std::string::npos) {
    error = "the name holds a NUL byte";
    return false;
  }
  // OpenRegularFile refuses a directory, a FIFO or a device with EISDIR.
  int fd = OpenRegularFile(path);
  if (fd < 0) {
    error = errno == EISDIR ? "not a regular file" : ErrnoText(errno);
    return false;
  }
  std::int64_t size = 0;
  bool ok = FileSizeOf(fd, size);
  if (!ok) error = ErrnoText(errno);
  else if (size > static_cast<std::int64_t>(DropFileLimit)) error = "too large for a drop file", ok = false;
  else if (!ReadRest(fd, DropFileLimit, text)) error = ErrnoText(errno), ok = false;
  else if (text.size() > DropFileLimit) error = "too large for a drop file", ok = false;
  CloseFile(fd);
  return ok;
}

int OpenSessionLog(const std::string& path, std::string& error) {
  if (path.find('\0') != std::string::npos) {
    error = "the name holds a NUL byte";
    return -1;
  }
  // O_NONBLOCK: a FIFO without a reader is refused at once instead of
  // holding the start-up.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC |
                                        O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) {
    error = errno == ELOOP ? "a symbolic link" : ErrnoText(errno);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

void AppendSessionLog(int fd, const char* bytes, std::size_t count) { WriteAllBytes(fd, bytes, count); }
