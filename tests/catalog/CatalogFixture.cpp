#include "catalog/CatalogFixture.h"

#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "screens/CatalogFiles.h"
#include "support/RunProgram.h"

std::string RecordText(const std::string& name, const std::string& disk, const std::string& title,
                       const std::string& version, const std::string& share,
                       const std::vector<std::string>& description) {
  std::string r = "?" + name + "%" + disk + "\r\n^" + title + "#" + version + "$" + share + " \r\n";
  for (std::size_t i = 0; i < description.size(); ++i)
    r += (i == 0 ? "@" : "") + description[i] + "\r\n";
  return r;
}

std::string RandomRecords(unsigned seed) {
  static const std::string alphabet = "??%%^#$@\r\n\r\n \x1A" "ABCabc-.";
  std::string bytes = "Title: Random\r\n?";
  unsigned r = seed;
  while (bytes.size() < (seed % 5 == 0 ? 40000u : 4000u)) {
    r = r * 1103515245u + 12345u;
    const unsigned k = (r >> 16) & 0x7FFF;
    if (k % 89 == 0)
      bytes += std::string(100 + k % 7000, 'x');
    else if (k % 4 == 0)
      bytes += "\r\n?NAME" + std::to_string(k % 50) + "%0" + std::to_string(k % 20) + "\r\n^Title " +
               std::to_string(k) + "#1.0$Y \r\n@a line\r\nand more\r\n";
    else
      bytes += alphabet[k % alphabet.size()];
  }
  return bytes;
}

std::string HeaderText(const std::string& title, const std::string& date, const std::string& version) {
  return "Title:   " + title + "\r\nDate:    " + date + "\r\nVersion: " + version + "\r\n\r\n";
}

std::string OpenCatalogBytes(const std::string& bytes, const std::string& name) {
  static std::string dir = MakeTempDir();
  const std::string path = dir + "/" + name;
  WriteFile(path, bytes);
  CatalogName = name;
  PartialRead = false;
  FieldMask = 0xFF;
  String255 title;
  if (!OpenCatalogFile(path, CatalogName, title)) return "(not opened)";
  return title.Str();
}

std::string ManyWordsCatalogue() {
  std::string bytes = HeaderText("Many words");
  for (int r = 0; r < 1000; ++r) {
    std::vector<std::string> lines;
    for (int l = 0; l < 9; ++l) {
      std::string line;
      for (int w = 0; w < 10; ++w) line += "W" + std::to_string((r * 9 + l) * 10 + w) + " ";
      lines.push_back(line);
    }
    bytes += RecordText("F" + std::to_string(r), "1", "T", "", "", lines);
  }
  return bytes;
}

RecordPos OpenCatalogPastPositions(const std::string& near, const std::string& across) {
  static const std::string dir = MakeTempDir();
  const std::string path = dir + "/ZUVHUGE1.DTA";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  const RecordPos nearAt = INT32_MAX - 100 - static_cast<RecordPos>(near.size());
  const std::string header = HeaderText() + RecordText("FIRST", "1", "Series", "1.0", "", {"first"});
  const bool made = ftruncate(fd, (std::int64_t{1} << 31) + 65536) == 0 &&
                    pwrite(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
                    pwrite(fd, near.data(), near.size(), nearAt) == static_cast<ssize_t>(near.size()) &&
                    pwrite(fd, across.data(), across.size(), INT32_MAX - 30) == static_cast<ssize_t>(across.size());
  close(fd);
  if (!made) return -1;
  CatalogName = "ZUVHUGE1.DTA";
  PartialRead = false;
  FieldMask = 0xFF;
  String255 title;
  return OpenCatalogFile(path, CatalogName, title) ? nearAt : -1;
}

bool OpenAndReadFirst(const std::string& bytes) {
  OpenCatalogBytes(bytes);
  return ReadFirstRecord();
}

std::vector<LongFirstRecord> LongFirstRecords() {
  std::vector<LongFirstRecord> cases;
  {
    // No LF anywhere: the second description line is looked for to the end.
    std::string b = "Title: Lone CR Library\rDate: Sep 1989\r";
    for (int i = 1; i <= 150; ++i) {
      const std::string n = std::to_string(100 + i);
      b += "?R" + n + ".COM%" + n + "\r^Series#1.0$Y \r@A line of text about this file\rAnother\r";
    }
    cases.push_back({"lone CR", b, "R101.COM"});
  }
  for (std::size_t length : {std::size_t(30000), std::size_t(2) << 20}) {
    const std::string b = HeaderText() + "?LONG.COM%001\r\n^Series#1$ \r\n@" + std::string(length, 'x') +
                          "\r\nline two\r\n" + RecordText("NEXT.COM", "002", "N", "2", "", {"n"});
    cases.push_back({std::to_string(length) + "-byte line", b, "LONG.COM"});
  }
  {
    // No "^", "#", "$" or at sign: the first record's title is looked for
    // to the end of the file.
    std::string b = HeaderText();
    for (int i = 1; i <= 300; ++i) {
      const std::string n = std::to_string(100 + i);
      b += "?M" + n + ".ARC%" + n + "\r\nA series without its markers, version 1.0\r\n";
    }
    cases.push_back({"missing markers", b, "M101.ARC"});
  }
  return cases;
}
