// The sysop's log of a door: one line for each session, written at every
// way out of the program, a signal's included.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Exit.h"

// The facts of one session's log line.
struct SessionLogFacts {
  long long Start = 0, End = 0;  // local time, seconds since the epoch
  int Node = -1;                 // -1: no drop file
  const char* Alias = nullptr;   // nullptr: no drop file
  SessionEnd How = SessionEnd::Quit;
  int Detail = 0;                // the signal or the error number
  unsigned Searches = 0;
};

// Writes the log line, LF at its end, into out (cut to fit) and returns its
// length: "start=2026-12-22T08:10:03 end=2026-12-22T08:25:40 node=3
// alias="Bob" ended=quit searches=2". Bytes of the alias below 32, 127, a
// double quote and a backslash become "?". Async-signal-safe.
std::size_t FormatSessionLine(char* out, std::size_t capacity, const SessionLogFacts& facts);

// Opens the log (OpenSessionLog of platform/DoorFiles) and has its line
// written at every way out (SetSessionEndHook of platform/Exit), with the
// session's start taken now and the caller's node and alias given (node
// -1, alias nullptr: no drop file). False with the reason in error.
bool StartSessionLog(const std::string& path, int node, const char* alias, std::string& error);
