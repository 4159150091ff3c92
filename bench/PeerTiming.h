// Timing beside the peer: grep started as a whole process on the same file
// in the same run, and the best of several runs of a timed step.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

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

// Runs grep with args as a whole process, its output thrown away, in the C
// locale (cLocale) or in this process's own; the seconds it took, or -1
// when it could not be started or failed (grep -c exits 0 when it counted
// lines and 1 when there were none).
inline double TimeGrep(const std::vector<std::string>& args, bool cLocale = true) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!cLocale || (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG", 4) != 0)) env.emplace_back(*e);
  if (cLocale) env.emplace_back("LC_ALL=C");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {"grep"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = BenchClock::now();
  pid_t pid;
  const bool started = posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), envp.data()) == 0;
  int status = 0;
  if (started) waitpid(pid, &status, 0);
  const double s = SecondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  if (!started || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
  return s;
}
