// The fuzz targets: each takes one input of arbitrary bytes and drives a
// part of the program with it, stopping the process (abort) on anything
// the program must never do: a hang, a loop that makes no progress, a
// broken invariant. The sanitizers catch the rest. The same entry points
// run under libFuzzer (fuzz/FuzzMain.cpp) and in the test suite, which
// replays every stored input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/RunProgram.h"

// A catalog file: the header, every record forwards, then backwards from
// the end, then the last record and records at positions the input picks.
int FuzzCatalogReader(const std::uint8_t* data, std::size_t size);

// Typed text through the search menu's checking, splitting and key making.
int FuzzSearchEntry(const std::uint8_t* data, std::size_t size);

// tarnset on a program file of the input's bytes, with answer lines of the
// input, as a process.
int FuzzSetup(const std::uint8_t* data, std::size_t size);

// tarnlexd in BBS mode on a sample catalogue, standard input the input's
// bytes, as a process.
int FuzzBbsMode(const std::uint8_t* data, std::size_t size);

// An .IXP and an .NDX file of the input's bytes beside a small catalogue,
// loaded and searched through the index.
int FuzzIndex(const std::uint8_t* data, std::size_t size);

// One target as the replay and the run script name it.
struct FuzzTarget {
  const char* Name;  // also the folder of its seeds and findings
  int (*Entry)(const std::uint8_t* data, std::size_t size);
};

inline constexpr FuzzTarget FuzzTargets[] = {
    {"catalog_reader", FuzzCatalogReader}, {"search_entry", FuzzSearchEntry},
    {"setup", FuzzSetup},                  {"bbs_mode", FuzzBbsMode},
    {"index", FuzzIndex},
};

// Support shared by the targets (fuzz/FuzzSupport.cpp).

// Ends the process with a message on standard error: a finding.
[[noreturn]] void FuzzFail(const char* what);

// Thrown in place of the program's end while a HaltTrap is in force.
struct ProgramHalted {
  int Code;
};

// For its lifetime, a halt or an end of the program throws ProgramHalted
// instead of ending the process; the program's globals are reset on entry.
struct HaltTrap {
  HaltTrap();
  ~HaltTrap();
};

// Under libFuzzer, tells the fuzzer which lines a program run as a
// process wrote, as coverage of its own: the fuzzer sees no coverage of a
// child, and a new prompt or message is what a new path through it shows.
// Does nothing in the test suite's replay.
void NoteOutputLines(const std::string& output);

// A directory of this process's own for the files a target writes; made
// once, removed at the end.
const std::string& FuzzDir();

// Runs a program of this build as a process in the directory dir, with
// input on its standard input, under sanitizers that report with an exit
// code of their own, and notes its output lines. The input is a finding
// when the program does not start, does not end, ends by a signal, reports
// a sanitizer error, or ends with anything but 0 (every orderly end and
// every halt is 0; anything else is a run-time error). name names it in
// the finding.
ProgramRun RunProgramChecked(const char* name, const std::string& path, const std::vector<std::string>& args,
                             const std::string& input, const std::string& dir,
                             const std::vector<std::string>& environment = {});
