// Files and directories as the program meets them on Linux: names are
// case-sensitive on disk, while catalog names are matched as DOS did. Every
// system call on a file (open, fstat, pread, opendir) is made here. A path
// holding a NUL byte names no file: the system would cut it at the NUL and
// reach another one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True when a name matches ZUV?????.DTA in any letter case: ZUV, zero to
// five characters other than a full stop, then .DTA.
bool MatchesCatalogPattern(std::string_view name);

// Opens a regular file for reading without waiting (a FIFO or a device
// named like a file never blocks the program); the descriptor, or -1 when
// the path holds a NUL, does not open or is not a regular file. Errors are
// not reported.
int OpenRegularFile(std::string_view path);

// True when OpenRegularFile would open the path.
bool IsReadableRegularFile(std::string_view path);

// True when the path names a directory (a link to one included).
bool IsDirectory(std::string_view path);

// Closes a descriptor of OpenRegularFile, errors ignored; fd becomes -1.
void CloseFile(int& fd);

// The size of an open file in bytes; false (errno set) when fstat fails.
bool FileSizeOf(int fd, std::int64_t& size);

// What tells one state of an open file from another: which file it is, its
// size, and when its bytes and its inode last changed (nanoseconds).
struct FileStamp {
  std::uint64_t Device = 0, Inode = 0;
  std::int64_t Size = -1, Modified = 0, Changed = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of an open file; false when fstat fails.
bool StampOf(int fd, FileStamp& stamp);

// True when the file of the stamp changed less than three seconds before
// now. File times move in ticks (a few milliseconds, two seconds on a DOS
// disk): a second change within the tick of the first leaves the stamp as
// it was, so bytes read while their stamp is recent may change unseen.
bool StampIsRecent(const FileStamp& stamp);

// Reads up to count bytes at a file offset, as many as the file holds there;
// a read error counts what was read before it.
std::size_t ReadFileAt(int fd, std::int64_t offset, void* buffer, std::size_t count);

// Reads an open file from where it stands to its end into text (cleared
// first). It stops early once text holds more than most bytes, or after
// the read that brought the byte stop, so that text may hold a little past
// either; the caller cuts it. False (errno set) on a read error, text
// holding what was read before it.
bool ReadRest(int fd, std::size_t most, std::string& text, int stop = -1);

// The names in a directory ("" is the current one) that match the catalog
// pattern and are regular files that open for reading, in the order the
// directory lists them. A directory, a dangling link, a FIFO or an
// unreadable file named like a catalogue is left out.
std::vector<std::string> ListCatalogFiles(const std::string& dir);

// Finds a regular file that opens for reading in a directory, ignoring
// letter case; an exact match wins. On success found is the name as it is
// on disk.
bool FindNameIgnoringCase(const std::string& dir, std::string_view name, std::string& found);
