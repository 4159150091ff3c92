// Prints how fast a search scans a large library catalogue: an exact keyword
// scan and a sound-alike scan for a word that occurs nowhere, both over the
// whole file, beside grep -c -i for the same word as a whole process on the
// same file, in the same run. For QUIXOTIC and TARNHAVEN no record up to the
// end can match, and the scan ends after one look through the rest of the
// file; the key of WOMBAT can be spelled somewhere in the file, so that
// scan walks every record and reads in full only those that may match.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "GeneratedCatalogue.h"
#include "PeerTiming.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "index/Progress.h"
#include "search/Matching.h"
#include "search/SearchEntry.h"

namespace {

// A small generator, so that every run searches the same catalogue.
unsigned Next(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7FFF;
}

// Words of catalogue descriptions, with every letter somewhere: the words
// searched for below occur nowhere, although their letters do.
const char* const Vocabulary[] = {
    "program", "utility", "disk", "file", "files", "modem", "printer", "terminal", "editor",
    "menu", "driven", "word", "processor", "mail", "merge", "spelling", "checker", "games",
    "arcade", "board", "chess", "database", "spreadsheet", "graphics", "CGA", "EGA", "Hercules",
    "memory", "resident", "popup", "calendar", "clock", "batch", "directory", "sort", "backup",
    "archive", "unpack", "PKXARC", "compiler", "Pascal", "BASIC", "assembler", "source",
    "included", "register", "with", "the", "author", "for", "a", "printed", "manual", "runs",
    "on", "any", "PC", "or", "compatible", "needs", "256K", "and", "DOS", "2.0", "later",
    "Hayes", "transfers", "Kermit", "Ymodem", "script", "language", "colour", "monochrome",
    "screen", "keyboard", "macros", "help", "tutorial", "beginners", "shows", "lists", "prints",
    "labels", "envelopes", "mailing", "address", "book", "recipes", "household", "budget",
    "finance", "loan", "calculator", "statistics", "chart", "plot", "drawing", "paint", "font",
    "laser", "dot-matrix", "Epson", "IBM", "codes", "setup", "install", "hard", "floppy",
    "format", "copy", "undelete", "recover", "erased", "sectors", "cluster", "fragment",
    "quick", "Xmodem", "zip", "exit", "text", "box", "equation", "quiz", "maximum", "zoom",
    "squeeze", "extract", "jukebox", "query", "hex", "lazy", "fixed", "quality", "toolbox",
};
constexpr int VocabularySize = sizeof Vocabulary / sizeof Vocabulary[0];

std::string Words(unsigned& seed, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i) s += ' ';
    s += Vocabulary[Next(seed) % VocabularySize];
  }
  return s;
}

// A library catalogue: a disk record then files, 16 to a disk, each with a
// series, a version, the shareware mark now and then and 2 to 9 lines.
std::string MakeCatalogue(int records) {
  unsigned seed = 1989;
  std::string bytes = "Title:   ZUV Bench Library\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  for (int i = 0; i < records; ++i) {
    char disk[16];
    std::snprintf(disk, sizeof disk, "%03d", 1 + i / 16);
    const bool diskDoc = i % 16 == 0;
    bytes += diskDoc ? std::string("?DISK DOC") : "?FILE" + std::to_string(i) + ".ARC";
    bytes += std::string("%") + disk + "\r\n^" + Words(seed, 2 + Next(seed) % 3) + "#" +
             (diskDoc ? "" : std::to_string(1 + Next(seed) % 4) + "." + std::to_string(Next(seed) % 10)) +
             "$" + (Next(seed) % 3 == 0 ? "Y" : "") + " \r\n@";
    const int lines = 2 + Next(seed) % 8;
    for (int l = 0; l < lines; ++l) {
      if (l) bytes += "\r\n";
      std::string line = Words(seed, 8 + Next(seed) % 4);
      if (line.size() > 61) line.resize(61);
      bytes += line;
    }
    bytes += "\r\n";
  }
  return bytes + "\x1A";
}

// One grep -c -i as a whole process; seconds.
double Grep(const std::string& word, const std::string& path, bool cLocale) {
  const double s = TimeGrep({"-c", "-i", word, path}, cLocale);
  if (s < 0) {
    std::fprintf(stderr, "tarnlex_search_bench: grep failed\n");
    std::exit(1);
  }
  return s;
}

// One scan pass from the first record to the end of the file; seconds.
double TimeScan(bool sound, int& records) {
  ApproxNow = sound;
  PartialRead = true;
  LoadBlock(0);
  DataWindow.CurrentPos = FirstRecordOffset;
  const auto start = BenchClock::now();
  const PassOutcome out = ScanPass(SearchCriteria);
  const double s = SecondsSince(start);
  PartialRead = false;
  if (out.Found || out.Cancelled) {
    std::fprintf(stderr, "tarnlex_search_bench: the word was found\n");
    std::exit(1);
  }
  // Count the records the scan went through.
  LoadBlock(0);
  DataWindow.CurrentPos = FirstRecordOffset;
  records = 0;
  while (ReadRecord()) ++records;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 16000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  const std::string word = "quixotic";
  const std::string dir = MakeBenchDirectory("tarnlex_search_bench");
  if (dir.empty()) return 1;
  const std::string bytes = MakeCatalogue(records);
  const std::string path = OpenBenchCatalogue("tarnlex_search_bench", dir, bytes);
  if (path.empty()) return 1;
  // The scan's own cost: the spinner and the busy message write nothing.
  ProgressShown = false;
  std::freopen("/dev/null", "w", stdout);
  FILE* report = fdopen(dup(2), "w");

  OrMode = false;

  for (const char* searched : {word.c_str(), "tarnhaven", "wombat"}) {
    const EntryResult e = CheckEntry(SearchKind::ByKeyword, searched, 2026);
    SearchCriteria = SearchCriteriaType();
    SearchCriteria.Kind = SearchKind::ByKeyword;
    FieldMask = FieldMaskFor(SearchKind::ByKeyword);
    SplitWords(SearchKind::ByKeyword, e.Text, SearchCriteria, FieldMask);
    PrepareWords(SearchCriteria);
    int scanned = 0;
    const double exact = Best(runs, [&] { return TimeScan(false, scanned); });
    const double sound = Best(runs, [&] { return TimeScan(true, scanned); });
    const double grepC = Best(runs, [&] { return Grep(searched, path, true); });
    const double grepL = Best(runs, [&] { return Grep(searched, path, false); });
    std::fprintf(report, "catalogue: %d records, %.1f MB; word %s (key %s), best of %d runs\n",
                 scanned, static_cast<double>(bytes.size()) / 1e6, searched,
                 SearchCriteria.Words[1].Key.Str().c_str(), runs);
    std::fprintf(report, "  grep -c -i, C locale:      %7.2f ms\n", grepC * 1e3);
    std::fprintf(report, "  grep -c -i, this locale:   %7.2f ms\n", grepL * 1e3);
    std::fprintf(report, "  exact keyword scan:        %7.2f ms, ratio %.2f (C locale grep), %.2f\n",
                 exact * 1e3, exact / grepC, exact / grepL);
    std::fprintf(report, "  sound-alike keyword scan:  %7.2f ms, ratio %.2f (C locale grep), %.2f\n",
                 sound * 1e3, sound / grepC, sound / grepL);
  }
  std::fclose(report);
  CloseCatalogFile();
  if (argc > 3) {
    std::fprintf(stderr, "catalogue kept: %s\n", path.c_str());
    return 0;
  }
  std::filesystem::remove_all(dir);
  return 0;
}
