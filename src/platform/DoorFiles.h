// The files of a door behind a bulletin-board system: the drop file the
// board writes for each session, and the sysop's log the door appends to.
#pragma once

#include <cstddef>
#include <string>

// The largest drop file read; a longer file is not a drop file.
constexpr std::size_t DropFileLimit = 64 * 1024;

// Reads a drop file whole: a regular file (a FIFO or a device never blocks
// the program) of at most DropFileLimit bytes. False with the reason in
// error ("No such file or directory", "not a regular file", ...).
bool ReadDropFile(const std::string& path, std::string& text, std::string& error);

// Opens the sysop's log for appending only, creating it with mode 0600; a
// symbolic link, a FIFO, a directory or a device is refused. The
// descriptor, or -1 with the reason in error.
int OpenSessionLog(const std::string& path, std::string& error);

// Appends bytes to the log in one write; async-signal-safe, errors ignored
// (the log never stops the program).
void AppendSessionLog(int fd, const char* bytes, std::size_t count);
