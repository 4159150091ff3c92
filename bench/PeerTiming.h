// Timing beside the peer: a program run as a whole process on the same file
// in the same run, its standard output read to its end through a pipe (so
// that grep cannot see /dev/null and stop at its first match, and counts
// or prints everything it finds), its peak memory taken from the kernel;
// and the best and the median of several runs of a timed step.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "catalog/DataWindow.h"
#include "platform/Files.h"

extern char** environ;

using BenchClock = std::chrono::steady_clock;

// The seconds since a point of the benchmark's clock.
inline double SecondsSince(BenchClock::time_point since) {
  return std::chrono::duration<double>(BenchClock::now() - since).count();
}

// The shortest of runs calls of f, each returning the seconds it took.
template <typename F>
double Best(int runs, F f) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) best = std::min(best, f());
  return best;
}

// The best and the median of a set of timings.
struct Timing {
  double Best = 0, Median = 0;
};

inline Timing Summarise(std::vector<double> seconds) {
  Timing t;
  if (seconds.empty()) return t;
  std::sort(seconds.begin(), seconds.end());
  t.Best = seconds.front();
  const std::size_t n = seconds.size();
  t.Median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
  return t;
}

// What one whole-process run gave.
struct ProcessRun {
  double Seconds = -1;  // from before the start to the end of the wait; -1 when it could not start
  long MaxRssKb = 0;    // the child's peak resident memory
  int ExitCode = -1;    // -1 when it did not exit by itself
  std::string Output;   // all of its standard output
};

// Runs program (found on PATH when it holds no "/") with args, standard
// input from inputPath ("" for /dev/null), standard output read to its end
// through a pipe, errors thrown away; in the C locale when cLocale.
inline ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& inputPath = "", bool cLocale = true) {
  ProcessRun run;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!cLocale || (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG", 4) != 0)) env.emplace_back(*e);
  if (cLocale) env.emplace_back("LC_ALL=C");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.empty() ? "/dev/null" : inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = BenchClock::now();
  pid_t pid;
  const bool started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  close(out[1]);
  if (started) {
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n > 0) run.Output.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) break;
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.Seconds = SecondsSince(start);
      run.MaxRssKb = usage.ru_maxrss;
      if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
    }
  }
  close(out[0]);
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The peak resident memory in KB of one more run of program, as RunProcess
// runs it but with its output going to outputPath: read from the kernel's
// count for that program alone (VmHWM) as it ends. The kernel's figure for
// a child never comes out below the peak of the process that started it;
// this one does. 0 when it cannot be taken.
inline long PeakOfRun(const std::string& program, const std::vector<std::string>& args,
                      const std::string& inputPath, const std::string& outputPath) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    const int in = open(inputPath.empty() ? "/dev/null" : inputPath.c_str(), O_RDONLY);
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setenv("LC_ALL", "C", 1);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execvp(program.c_str(), argv.data());
    _exit(127);
  }
  long peak = 0;
  int status = 0;
  bool first = true;
  while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int signal = WSTOPSIG(status);
    if (first) {  // stopped at the start of the program
      ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
      first = false;
      signal = 0;
    } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::ifstream procStatus("/proc/" + std::to_string(pid) + "/status");
      std::string line;
      while (std::getline(procStatus, line))
        if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6);
      signal = 0;
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
  }
  return peak;
}

// grep with args as a whole process in the C locale. It must succeed (exit
// code 0, or 1 when it found nothing): the benchmark stops otherwise.
inline ProcessRun RunGrep(const std::vector<std::string>& args) {
  ProcessRun run = RunProcess("grep", args);
  if (run.Seconds < 0 || run.ExitCode < 0 || run.ExitCode > 1) {
    std::fprintf(stderr, "grep failed\n");
    std::exit(1);
  }
  return run;
}

// The seconds of one grep as a whole process, as RunGrep runs it.
inline double TimeGrep(const std::vector<std::string>& args) { return RunGrep(args).Seconds; }

// The path of this program's own executable, to start it again as a child.
inline std::string OwnExecutable() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// A program built beside this one (tarnlexd).
inline std::string SiblingProgram(const std::string& name) {
  const std::string self = OwnExecutable();
  const std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? name : self.substr(0, slash + 1) + name;
}

// This process's own peak resident memory so far, in KB.
inline long OwnMaxRssKb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Reads the whole open catalogue in 64 KiB pieces, in process: the speed of
// reading the file, the peer of work done in process. Seconds.
inline double TimeRead() {
  static unsigned char buffer[65536];
  const auto start = BenchClock::now();
  const RecordPos size = DataFileSize();
  for (std::int64_t at = 0; at < size;) {
    const std::size_t got = ReadFileAt(DataWindow.DataFile, at, buffer, sizeof buffer);
    if (got == 0) break;
    at += static_cast<std::int64_t>(got);
  }
  return SecondsSince(start);
}
