#include "console/ConsoleTestSupport.h"

#include <cstdio>
#include <unistd.h>

#include "platform/StdIo.h"

StdinFeed::StdinFeed(const std::string& bytes) {
  int p[2];
  if (pipe(p) != 0) return;
  ssize_t ignored = write(p[1], bytes.data(), bytes.size());
  (void)ignored;
  close(p[1]);
  Saved = dup(STDIN_FILENO);
  dup2(p[0], STDIN_FILENO);
  close(p[0]);
  DropBufferedInput();
}

StdinFeed::~StdinFeed() {
  if (Saved < 0) return;
  DropBufferedInput();
  dup2(Saved, STDIN_FILENO);
  close(Saved);
}

std::string CaptureStdout(const std::function<void()>& run) {
  std::fflush(stdout);
  std::FILE* file = std::tmpfile();
  if (!file) return "";
  const int fd = fileno(file);
  const int saved = dup(STDOUT_FILENO);
  dup2(fd, STDOUT_FILENO);
  run();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::string out;
  lseek(fd, 0, SEEK_SET);
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  std::fclose(file);
  return out;
}
