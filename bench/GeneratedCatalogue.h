// The generated catalogue a benchmark times: written as ZUVBENCH.DTA in a
// directory of the run's own and opened as the program opens a catalogue.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "platform/Files.h"

// A fresh directory under the temporary directory, with its final "/", so
// that runs side by side and files already there never meet; "" after a
// message naming the benchmark when it cannot be made.
inline std::string MakeBenchDirectory(const char* bench) {
  std::string dir = (std::filesystem::temp_directory_path() / "tarnlex-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    std::fprintf(stderr, "%s: cannot make a temporary directory\n", bench);
    return "";
  }
  return dir + "/";
}

// Writes the catalogue's bytes as ZUVBENCH.DTA in dir and opens it (platform
// and catalog globals as OpenCatalogFile sets them); its path, or "" after a
// message naming the benchmark when it cannot be written or opened.
inline std::string OpenBenchCatalogue(const char* bench, const std::string& dir, const std::string& bytes) {
  const std::string path = dir + "ZUVBENCH.DTA";
  // A file that holds the bytes already is left as it is, not changed anew.
  std::ifstream in(path, std::ios::binary);
  if (!in || std::string(std::istreambuf_iterator<char>(in), {}) != bytes)
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  String255 title;
  if (!OpenCatalogFile(path, "ZUVBENCH.DTA", title)) {
    std::fprintf(stderr, "%s: cannot open %s\n", bench, path.c_str());
    return "";
  }
  return path;
}

// Waits, ten seconds at most, until the open catalogue has not changed for
// a few seconds, as a catalogue on a board has not: the index search holds
// the bytes of a file changed lately only for the pass that read them.
inline void WaitUntilSettled() {
  FileStamp stamp;
  for (int i = 0; i < 100 && StampOf(DataWindow.DataFile, stamp) && StampIsRecent(stamp); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Generated catalogues of a made-up language, so that a catalogue has a
// vocabulary of its own: words of two to four consonant and vowel syllables,
// a third of them ending in S, the common ones coming up far more often than
// the rare ones, as in real text. The same count and seed give the same
// bytes on every machine (integer arithmetic only).
struct GeneratedWords {
  std::uint32_t Seed;
  std::vector<std::string> Vocabulary;

  explicit GeneratedWords(std::uint32_t seed, int vocabulary = 6000) : Seed(seed) {
    static const char* const consonants = "BCDFGHKLMNPRSTVWZ";
    static const char* const vowels = "AEIOU";
    while (static_cast<int>(Vocabulary.size()) < vocabulary) {
      std::string w;
      for (std::uint32_t s = 2 + Next(3); s > 0; --s) {
        w += consonants[Next(17)];
        w += vowels[Next(5)];
      }
      if (Next(3) == 0) w += "S";
      Vocabulary.push_back(w);
    }
  }
  // A number below n.
  std::uint32_t Next(std::uint32_t n) {
    Seed = Seed * 1664525u + 1013904223u;
    return (Seed >> 8) % n;
  }
  // A word of the vocabulary: the position is u cubed for u evenly spread over [0, 1).
  const std::string& Word() {
    const std::uint64_t u = Next(1u << 20);
    const std::uint64_t cube = ((u * u) >> 20) * u >> 20;
    return Vocabulary[static_cast<std::size_t>(cube * Vocabulary.size() >> 20)];
  }
  // Words joined by blanks, up to most bytes.
  std::string Line(std::size_t most) {
    std::string line = Word();
    for (;;) {
      const std::string& w = Word();
      if (line.size() + 1 + w.size() > most) return line;
      line += " " + w;
    }
  }
};

// A library catalogue of `records` records: a file name and disk number,
// a title of three words, a version, the shareware mark on every third
// record, and two to six description lines.
inline std::string GeneratedLibraryCatalogue(int records, std::uint32_t seed) {
  GeneratedWords g(seed);
  std::string bytes = "Title:   ZUV Bench Library\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  for (int i = 0; i < records; ++i) {
    std::string disk = std::to_string(1 + i / 12);
    disk.insert(0, disk.size() < 3 ? 3 - disk.size() : 0, '0');
    bytes += "?" + g.Word().substr(0, 8) + (i % 4 == 0 ? ".ARC" : ".EXE") + "%" + disk + "\r\n^" +
             g.Line(40) + "#" + std::to_string(1 + i % 5) + "." + std::to_string(i % 10) + "$" +
             (i % 3 == 0 ? "Y" : "") + " \r\n@";
    for (std::uint32_t l = 2 + g.Next(5); l > 0; --l) bytes += g.Line(61) + "\r\n";
  }
  return bytes + "\x1A";
}

// An article index of `records` articles: an author, the issue, a title,
// the date and page, and one to four description lines.
inline std::string GeneratedArticleIndex(int records, std::uint32_t seed) {
  GeneratedWords g(seed);
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string bytes = "Title:   Zuvnews INDEX 1980-1989\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  for (int i = 0; i < records; ++i) {
    const int issue = i / 8;
    bytes += "?" + g.Word().substr(0, 10) + ", " + g.Word().substr(0, 8) + "%" + std::to_string(1 + issue / 12) +
             " N" + std::to_string(1 + issue % 12) + "\r\n^" + g.Line(50) + "#" + months[issue % 12] + " " +
             std::to_string(1980 + issue / 12 % 10) + "$" + std::to_string(1 + g.Next(30)) + " \r\n@";
    for (std::uint32_t l = 1 + g.Next(4); l > 0; --l) bytes += g.Line(61) + "\r\n";
  }
  return bytes + "\x1A";
}
