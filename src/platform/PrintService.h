// The system's print service: a whole print job handed to `lp -s`, found on
// PATH and started without a shell, in a process group of its own, with the
// job on its standard input and its output and errors sent nowhere. Nothing
// of the job, the user's typing or a catalogue reaches its command line.
#pragma once

#include <string_view>

// How long one hand-over may take before lp is given up as not ready.
constexpr int PrintServiceTimeoutMs = 20000;

// Hands the job's bytes to lp; true when lp read them all and exited 0.
// False when lp cannot be started, exits non-zero or by a signal, closes
// its input early, or takes longer than timeoutMs (it is then killed).
bool SubmitToPrintService(std::string_view job, int timeoutMs = PrintServiceTimeoutMs);

// For the signal handlers: a job still being written to lp is dropped
// whole, lp and its process group killed before the end of the program
// closes the pipe (which lp would take for the end of a shorter job). A job
// written whole is left to lp. Async-signal-safe.
void DropJobFromSignal();
