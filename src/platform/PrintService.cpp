#include "platform/PrintService.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The lp being handed a job, while the job is not yet all in its pipe.
volatile sig_atomic_t LpBeingFed = 0;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Writes the whole job into the pipe, waiting at most until the deadline;
// false when the pipe broke or the time ran out.
bool WriteJob(int fd, std::string_view job, Clock::time_point deadline) {
  while (!job.empty()) {
    const ssize_t n = write(fd, job.data(), job.size());
    if (n > 0) {
      job.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;  // EPIPE: lp stopped reading
    pollfd p{fd, POLLOUT, 0};
    const int left = MsLeft(deadline);
    if (left == 0) return false;
    if (poll(&p, 1, left) < 0 && errno != EINTR) return false;
  }
  return true;
}

// Waits for lp to end until the deadline; its exit status, or -1 when it
// had to be killed.
int WaitForExit(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0 && errno != EINTR) return -1;
    if (MsLeft(deadline) == 0) {
      // lp and whatever it started share its process group.
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

bool SubmitToPrintService(std::string_view job, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t files;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&files);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_adddup2(&files, in[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Nothing of this program but the three standard files goes along.
  posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  // A process group of its own, so that a hang-up of the terminal or a
  // Ctrl-C does not stop a job being handed over; the signals this program
  // ignores or blocks are the default ones again for lp.
  sigset_t defaults, none;
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  sigemptyset(&none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char name[] = "lp", silent[] = "-s";
  char* const argv[] = {name, silent, nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "lp", &files, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  close(in[0]);
  if (spawned != 0) {
    close(in[1]);
    return false;
  }
  // A broken pipe is an answer of lp, not the end of this program.
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved);
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  LpBeingFed = pid;
  const bool written = WriteJob(in[1], job, deadline);
  if (!written) {
    // Part of a job is no job: lp must not take the closing pipe for its end.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
  }
  LpBeingFed = 0;
  close(in[1]);
  sigaction(SIGPIPE, &saved, nullptr);
  const int status = WaitForExit(pid, written ? deadline : Clock::now() + std::chrono::milliseconds(2000));
  return written && status == 0;
}

void DropJobFromSignal() {
  const pid_t pid = LpBeingFed;
  if (pid <= 0) return;
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
}
