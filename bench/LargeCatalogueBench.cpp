// Prints how a catalogue of 60,000 records (or as many as the first
// argument says) is browsed and refused an index: the first and the last
// record, every record forwards and backwards, and the record count at
// which an index build gives up; each in process beside reading the same
// file in process in the same run, with the ratio. The scans of a large
// catalogue beside grep are tarnlex_search_bench's (give it 60000).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "GeneratedCatalogue.h"
#include "PeerTiming.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ProgressWidget.h"
#include "index/IndexBuilder.h"
#include "index/WordIndex.h"

namespace {

// A library catalogue: a DISK DOC record and fifteen files to a disk, one
// to nine description lines of common words; the last record alone holds
// the word QUUXWORD.
std::string MakeCatalogue(int records) {
  static const char* const words[] = {"modem", "printer", "disk",   "utility", "game",   "editor", "basic",
                                      "pascal", "graphic", "sound", "music",   "archive", "backup", "memory",
                                      "screen", "colour",  "font",  "label",   "clock",  "shell",  "menu"};
  const unsigned count = sizeof words / sizeof words[0];
  unsigned seed = 1989;
  const auto word = [&] {
    seed = seed * 1103515245u + 12345u;
    return words[(seed >> 16) % count];
  };
  std::string bytes = "Title:   ZUV Bench Library\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  bytes.reserve(static_cast<std::size_t>(records) * 330);
  for (int i = 0; i < records; ++i) {
    char disk[16];
    std::snprintf(disk, sizeof disk, "%03d", 1 + i / 16);
    bytes += i % 16 == 0 ? std::string("?DISK DOC") : "?FILE" + std::to_string(i) + ".ARC";
    bytes += std::string("%") + disk + "\r\n^" + word() + " " + word() + "#1." + std::to_string(i % 10) + "$" +
             (i % 3 ? "" : "Y") + " \r\n@";
    for (int l = 0; l <= i % 9; ++l) {
      if (l) bytes += "\r\n";
      for (int w = 0; w < 8; ++w) bytes += std::string(w ? " " : "") + word();
    }
    bytes += "\r\n";
  }
  return bytes + "?LAST.ARC%999\r\n^Last program#1.0$ \r\n@The quuxword is here\r\n\x1A";
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "tarnlex_large_bench: %s\n", what);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 60000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string dir = MakeBenchDirectory("tarnlex_large_bench");
  if (dir.empty()) return 1;
  const std::string bytes = MakeCatalogue(records);
  const std::string path = OpenBenchCatalogue("tarnlex_large_bench", dir, bytes);
  if (path.empty()) return 1;
  // The computations' own cost: the spinner and the busy messages write
  // nothing anyone sees.
  ProgressShown = false;
  std::freopen("/dev/null", "w", stdout);
  FILE* report = fdopen(dup(2), "w");
  std::fprintf(report, "catalogue: %d records, %.1f MB, best of %d runs\n", records + 1,
               static_cast<double>(bytes.size()) / 1e6, runs);

  // Browsing.
  const double top = Best(runs, [] {
    const auto start = BenchClock::now();
    GoTop();
    return SecondsSince(start);
  });
  const double last = Best(runs, [] {
    const auto start = BenchClock::now();
    GoLast();
    return SecondsSince(start);
  });
  if (CatalogRecord.Name.Str() != "LAST.ARC") Fail("the last record is not LAST.ARC");
  int forwards = 0, backwards = 0;
  const double next = Best(runs, [&] {
    GoTop();
    forwards = 1;
    const auto start = BenchClock::now();
    while (ReadRecord()) ++forwards;
    return SecondsSince(start);
  });
  const double previous = Best(runs, [&] {
    GoLast();
    backwards = 1;
    const auto start = BenchClock::now();
    while (StepBack()) ++backwards;
    return SecondsSince(start);
  });
  if (forwards != records + 1 || backwards != records + 1) Fail("browsing missed records");
  const double reading = Best(runs, TimeRead);
  std::fprintf(report, "  first record:              %9.3f ms\n", top * 1e3);
  std::fprintf(report, "  last record:               %9.3f ms\n", last * 1e3);
  std::fprintf(report, "  reading the file (peer):   %9.2f ms\n", reading * 1e3);
  std::fprintf(report, "  every record, Next:        %9.2f ms, %.2f us a record, ratio %.2f\n", next * 1e3,
               next * 1e6 / forwards, next / reading);
  std::fprintf(report, "  every record, Previous:    %9.2f ms, %.2f us a record, ratio %.2f\n", previous * 1e3,
               previous * 1e6 / backwards, previous / reading);

  // The refusal to index: the records are counted up to one past the limit.
  BuildResult refusal = BuildResult::Done;
  const double limit = Best(runs, [&] {
    const auto start = BenchClock::now();
    refusal = CheckRecordLimit();
    return SecondsSince(start);
  });
  if (refusal != BuildResult::TooManyRecords) Fail("the index build was not refused");
  std::fprintf(report, "  index refused (%d records counted): %.2f ms, ratio %.2f to reading\n",
               MaxIndexRecords + 1, limit * 1e3, limit / reading);
  std::fclose(report);
  CloseCatalogFile();
  std::filesystem::remove_all(dir);
  return 0;
}
