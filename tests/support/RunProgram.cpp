#include "support/RunProgram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The tests may be started with standard input closed; the pipes made for
// the programs must not take its place, so 0 to 2 are opened on /dev/null
// when they are closed.
const bool StandardFilesOpen = [] {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1) {
      const int opened = open("/dev/null", O_RDWR);
      if (opened >= 0 && opened != fd) {
        dup2(opened, fd);
        close(opened);
      }
    }
  return true;
}();

// Removed at the end of the test program, and only by the process that
// made them: a forked child that exits must leave them alone.
struct TempDirs {
  std::vector<std::string> Dirs;
  pid_t Owner = getpid();
  ~TempDirs() {
    if (getpid() != Owner) return;
    std::error_code ec;
    for (const auto& d : Dirs) std::filesystem::remove_all(d, ec);
  }
};
TempDirs Temps;

// Where a forked child makes its temporary directories: one directory the
// parent made before the fork and removes itself, since a child ends
// without removing what it made.
std::string ChildTempRoot;

}  // namespace

void RunningProgram::Kill(int sig) const {
  if (Pid > 0) kill(Pid, sig);
}

namespace {

[[noreturn]] void FailStart(int statusPipe, char why) {
  const ssize_t ignored = write(statusPipe, &why, 1);
  (void)ignored;
  _exit(127);
}

// In the child: standard input and output on the pipes, the directory, the
// user and the environment; then the program or the body. A failure before
// that is reported through the status pipe, which an exec closes.
[[noreturn]] void StartChild(int in[2], int out[2], int status[2], const RunOptions& options,
                             const std::function<void()>& body) {
  dup2(in[0], 0);
  dup2(out[1], 1);
  if (options.DiscardErrors) {
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
  }
  close(in[0]); close(in[1]); close(out[0]); close(out[1]); close(status[0]);
  signal(SIGPIPE, SIG_DFL);
  if (!options.Dir.empty() && chdir(options.Dir.c_str()) != 0) FailStart(status[1], 'd');
  if (options.UserId >= 0 &&
      (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(options.UserId)) != 0 ||
       setuid(static_cast<uid_t>(options.UserId)) != 0))
    FailStart(status[1], 'u');
  for (const std::string& e : options.Environment) putenv(const_cast<char*>(e.c_str()));
  body();  // execs, or runs the test's code
  FailStart(status[1], 'x');
}

ProgramRun RunChild(const std::function<void()>& body, const std::string& input, const RunOptions& options,
                    bool bodyIsExec) {
  ProgramRun run;
  int in[2], out[2], status[2];
  if (pipe(in) != 0) return run;
  if (pipe(out) != 0 || pipe2(status, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return run;
  }
  std::fflush(stdout);
  if (!bodyIsExec && getpid() == Temps.Owner) ChildTempRoot = MakeTempDir();
  const pid_t pid = fork();
  if (pid == 0) {
    if (bodyIsExec) StartChild(in, out, status, options, body);
    StartChild(in, out, status, options, [&] {
      close(status[1]);  // started: nothing more to report
      body();
      std::fflush(stdout);
      _exit(99);
    });
  }
  close(in[0]);
  close(out[1]);
  close(status[1]);
  signal(SIGPIPE, SIG_IGN);
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  RunningProgram child;
  child.Pid = pid;
  child.Pending = input;
  child.InputEnds = !options.KeepInputOpen;
  auto closeInput = [&] {
    if (in[1] >= 0) close(in[1]);
    in[1] = -1;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.TimeoutSeconds);
  char buf[4096];
  for (;;) {
    if (in[1] >= 0 && child.Pending.empty() && child.InputEnds) closeInput();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      run.TimedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    const bool writing = in[1] >= 0 && !child.Pending.empty();
    pollfd fds[2] = {{out[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    const int n = poll(fds, writing ? 2 : 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (writing && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t w = write(in[1], child.Pending.data(), child.Pending.size());
      if (w > 0) child.Pending.erase(0, static_cast<std::size_t>(w));
      if (w < 0 && errno != EAGAIN && errno != EINTR) {
        child.Pending.clear();  // the child no longer reads
        closeInput();
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t r = read(out[0], buf, sizeof buf);
      if (r <= 0) break;
      run.Output.append(buf, static_cast<std::size_t>(r));
      if (options.OnOutput) options.OnOutput(child, run.Output);
    }
  }
  closeInput();
  close(out[0]);
  int wait = 0;
  waitpid(pid, &wait, 0);
  if (WIFEXITED(wait)) run.ExitCode = WEXITSTATUS(wait);
  if (WIFSIGNALED(wait)) {
    run.Signal = WTERMSIG(wait);
    run.ExitCode = 128 + run.Signal;
  }
  char why = 0;
  if (read(status[0], &why, 1) == 1)
    run.StartError = why == 'd' ? "directory" : why == 'u' ? "user" : "exec";
  close(status[0]);
  return run;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const RunOptions& options) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return RunChild([&] { execv(program.c_str(), argv.data()); }, input, options, true);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::string& dir, int timeoutSeconds) {
  RunOptions options;
  options.Dir = dir;
  options.TimeoutSeconds = timeoutSeconds;
  return RunProgram(program, args, input, options);
}

pid_t StartInBackground(const std::string& program, const std::vector<std::string>& args,
                        const RunOptions& options) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) return -1;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    int in[2] = {open("/dev/null", O_RDONLY), -1}, out[2] = {-1, open("/dev/null", O_WRONLY)};
    RunOptions quiet = options;
    quiet.DiscardErrors = true;
    StartChild(in, out, status, quiet, [&] { execv(program.c_str(), argv.data()); });
  }
  close(status[1]);
  char why = 0;
  const bool failed = pid < 0 || read(status[0], &why, 1) == 1;
  close(status[0]);
  if (failed && pid > 0) waitpid(pid, nullptr, 0);
  return failed ? -1 : pid;
}

ProgramRun RunInChild(const std::function<void()>& body, const std::string& input, RunOptions options) {
  return RunChild(body, input, options, false);
}

std::size_t Count(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string ForbiddenControlBytes(std::string_view text) {
  std::string found;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c < 32 && c != '\r' && c != '\n' && c != '\b' && c != '\a') || c == 127) found += std::to_string(c) + " ";
  }
  return found;
}

std::string TarnlexdPath() { return TARNLEXD_PATH; }
std::string DataDir() { return TARNLEX_DATA_DIR; }

std::string MakeTempDir() {
  const std::filesystem::path base =
      getpid() != Temps.Owner && !ChildTempRoot.empty() ? std::filesystem::path(ChildTempRoot) : std::filesystem::temp_directory_path();
  std::string pattern = (base / "tarnlex-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  Temps.Dirs.push_back(pattern);
  return pattern;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  // Read in large pieces: the tests read whole programs of several
  // megabytes, which byte by byte under the sanitizers takes seconds.
  std::ifstream f(path, std::ios::binary);
  std::string bytes;
  char piece[1 << 16];
  while (f.read(piece, sizeof piece) || f.gcount() > 0) bytes.append(piece, static_cast<std::size_t>(f.gcount()));
  return bytes;
}

char ProcessState(int pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The name in parentheses may hold blanks and parentheses of its own.
  const std::size_t paren = stat.rfind(')');
  return paren == std::string::npos || paren + 2 >= stat.size() ? 0 : stat[paren + 2];
}

std::string AfterAbout(const std::string& output) {
  const std::string end = "Press Enter to continue. \r\n";
  const std::size_t at = output.find(end);
  return at == std::string::npos ? output : output.substr(at + end.size());
}
