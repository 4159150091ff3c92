// Plain files for the program's own binary files (the word index), beside
// platform/Files, which opens, sizes and closes them: reading exactly at an
// offset, writing under a temporary name beside the final one and renaming
// it into place, and the free space of a directory. Every routine reports
// failure instead of ending the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads exactly n bytes at an offset; false on an error or a short read.
bool ReadExactlyAt(int fd, std::int64_t offset, void* buffer, std::size_t n);

// Creates a new file beside path under a fresh temporary name (path plus a
// suffix) with the permission bits a new file gets; -1 on failure. The name
// is returned in tempPath, and kept until RenameOver or RemoveFile takes
// the file away, so that a signal that ends the program removes it.
int CreateTempBeside(const std::string& path, std::string& tempPath);

// Writes all n bytes; false on any error (a full disk, EIO). It makes no
// call but write, so a signal handler may use it.
bool WriteAllBytes(int fd, const void* data, std::size_t n);

// Flushes the file to the disk and closes it; false when either fails.
// The descriptor is closed in every case and set to -1.
bool SyncAndClose(int& fd);

// Renames a file over another in the same directory; false on failure.
bool RenameOver(const std::string& from, const std::string& to);

// Removes a file; false when it could not be removed (a missing file
// counts as removed).
bool RemoveFile(const std::string& path);

// Removes the temporary files of CreateTempBeside still in the making, on
// every way out of the program (platform/Exit); async-signal-safe.
void RemoveUnfinishedTemps();

// The bytes an ordinary user may still write in a directory ("" is the
// current one), from statvfs; false when it cannot be asked.
bool FreeBytesIn(const std::string& dir, std::uint64_t& bytes);
