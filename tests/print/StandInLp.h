// A stand-in lp put first on PATH for the printing tests: it appends each
// job it reads to a file, after a line "== job -s" naming its arguments,
// or fails as a print service that does not take the job.
#pragma once

#include <string>
#include <vector>

enum class LpKind {
  Copies,        // reads the job, appends it, exits 0
  Fails,         // reads the job and exits 1
  ClosesInput,   // exits 1 without reading (the pipe breaks)
  FailsTwice,    // fails on its first two runs, then copies
  Slow,          // writes its process id, sleeps (a second unless told) before it reads
                 // the job, then appends it whole, as lp submits a job
                 // only at the end of its input
};

// Installs the stand-in while the value lives; PATH is put back afterwards.
struct StandInLp {
  explicit StandInLp(LpKind kind, int slowSeconds = 1);
  ~StandInLp();
  StandInLp(const StandInLp&) = delete;
  StandInLp& operator=(const StandInLp&) = delete;

  // The jobs received so far, each without its "== job" line.
  std::vector<std::string> Jobs() const;
  // The arguments lp was started with, one entry per run.
  std::vector<std::string> Arguments() const;
  // How often it was started.
  int Runs() const;
  // The process id of the last Slow run; 0 before one has started.
  int SlowPid() const;

  std::string Dir;
  std::string SavedPath;
};

// A directory with no lp in it as the whole PATH, while the value lives.
struct NoLpOnPath {
  NoLpOnPath();
  ~NoLpOnPath();
  std::string SavedPath;
};
