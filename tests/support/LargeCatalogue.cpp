#include "support/LargeCatalogue.h"

#include <cstdio>

namespace {

const char* const Words[] = {"modem",   "printer", "disk",     "utility", "game",   "editor", "basic",
                             "pascal",  "graphic", "sound",    "music",   "archive", "backup", "memory",
                             "keyboard", "screen", "colour",   "font",    "label",  "database", "calendar",
                             "clock",   "shell",   "menu",     "batch",   "driver", "terminal", "spreadsheet"};
constexpr unsigned WordCount = sizeof Words / sizeof Words[0];

const std::string Heading = "Title:   ZUV Generated Library\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";

std::string Disk(int record) {
  char disk[16];
  std::snprintf(disk, sizeof disk, "%03d", 1 + record / 16);
  return disk;
}

}  // namespace

std::string GeneratedLibrary(int records, const std::string& lastWord) {
  std::string bytes = Heading;
  bytes.reserve(static_cast<std::size_t>(records) * 400);
  unsigned seed = 1989;
  const auto word = [&] {
    seed = seed * 1103515245u + 12345u;
    return Words[(seed >> 16) % WordCount];
  };
  for (int i = 0; i < records; ++i) {
    bytes += i % 16 == 0 ? std::string("?DISK DOC") : "?FILE" + std::to_string(i) + ".ARC";
    bytes += "%" + Disk(i) + "\r\n^";
    bytes += std::string(word()) + " " + word() + "#1." + std::to_string(i % 10) + "$" + (i % 3 ? "" : "Y") +
             " \r\n@";
    for (int l = 0; l <= i % 9; ++l) {
      if (l) bytes += "\r\n";
      for (int w = 0; w < 8; ++w) bytes += std::string(w ? " " : "") + word();
    }
    bytes += "\r\n";
  }
  if (!lastWord.empty())
    bytes += "?LAST.ARC%" + Disk(records) + "\r\n^Last program#1.0$ \r\n@The " + lastWord + " is here\r\n";
  return bytes + "\x1A";
}

std::string SparseLibrary(int records) {
  std::string bytes = Heading;
  for (int i = 0; i < records; ++i)
    bytes += "?F" + std::to_string(i) + "%" + Disk(i) + "\r\n^Tool#$ \r\n@Tool\r\n";
  return bytes + "\x1A";
}
