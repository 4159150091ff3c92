// Helpers of the console tests: a fresh screen and console state, standard
// input fed from a string, and standard output caught in a string.
#pragma once

#include <functional>
#include <string>

// Settings as shipped, the direct-screen mode, a blank screen in attribute
// 7, the full-screen window, no keys waiting.
void ResetConsole();

// Standard input reads these bytes, then ends, until the guard goes.
struct StdinFeed {
  explicit StdinFeed(const std::string& bytes);
  ~StdinFeed();
  int Saved = -1;
};

// What run writes to standard output.
std::string CaptureStdout(const std::function<void()>& run);
