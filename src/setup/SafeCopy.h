// The safe copy of tarnset: tarnlexd's file is copied block by block to
// tarnlexd.$$$, and the copy takes the file's place only when it is whole
// and on disk, so that there is never a moment without a working program
// file. Every other end removes the copy and leaves the file as it was.
#pragma once

#include <string>

#include "setup/MarkerSearch.h"

// The executable being changed, in the current directory: "tarnlexd", or
// "tarnlex" when only that one is found.
extern std::string FileName;

// The temporary copy, always this name in the current directory.
extern const char* const TempName;

// One block of the file as read, positions counted from 1, and how many of
// its bytes hold the file.
extern unsigned char BlockBuffer[CopyBlockSize];
extern int BlockBytes;

// Opens "tarnlexd" for reading and writing, or "tarnlex" when that one
// cannot be opened; a file that cannot be opened so is reported as not
// found, and so is anything but a regular file. When neither opens, the
// run ends (exit code 0) after the messages. Sets FileName.
void OpenSource();

// Checks that the current directory's disk has room for a copy of the
// file, else ends the run (exit code 0) with the messages; then creates
// the empty copy under TempName with the file's permission bits.
void StartCopy();

// Reads up to want bytes of the file, fewer only at its end.
int ReadBlock(unsigned char* into, int want);

// Writes count bytes to the copy; a short write (a full disk) ends the run
// with the message that the file has not been changed.
void WriteBlock(const unsigned char* from, int count);

// Flushes the whole copy to disk and renames it over the file. A copy that
// cannot be flushed or closed is not whole on disk: it is removed, the
// file stays as it was, and the failure is reported, a full disk as a
// short write is, any other error as an input/output error.
void ReplaceSource();

// Removes the copy, if there is one; the file is never touched before the
// copy is whole, so every early end leaves it as it was.
void DropTemp();

// The same, with only async-signal-safe calls, for the signal handlers.
void DropTempFromSignal();

// Removes the copy and ends the run with exit code 0.
[[noreturn]] void EndSetup();
