// Helpers of the console tests: standard input fed from a string, and
// standard output caught in a string. A fresh state for every module is
// ResetProgramState (support/ProgramState.h).
#pragma once

#include <functional>
#include <string>

// Standard input reads these bytes, then ends, until the guard goes.
struct StdinFeed {
  explicit StdinFeed(const std::string& bytes);
  ~StdinFeed();
  int Saved = -1;
};

// What run writes to standard output.
std::string CaptureStdout(const std::function<void()>& run);
