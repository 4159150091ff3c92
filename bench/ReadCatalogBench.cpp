// Prints how fast the record reader moves through a large catalogue:
// forwards record by record, backwards, and a partial read of one field.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GeneratedCatalogue.h"
#include "PeerTiming.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"

namespace {

std::string MakeCatalogue(int records) {
  std::string bytes = "Title:   ZUV Bench Library\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  for (int i = 0; i < records; ++i) {
    bytes += "?FILE" + std::to_string(i) + ".ARC%" + std::to_string(i % 900) +
             "\r\n^A program series with a title#1.0$Y \r\n@";
    for (int l = 0; l < 1 + i % 6; ++l)
      bytes += "Description line of a catalogue record, sixty or so chars\r\n";
  }
  return bytes + "\x1A";
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 200000;
  const std::string dir = MakeBenchDirectory("tarnlex_bench");
  if (dir.empty()) return 1;
  const std::string bytes = MakeCatalogue(records);
  const std::string path = OpenBenchCatalogue("tarnlex_bench", dir, bytes);
  if (path.empty()) {
    std::filesystem::remove_all(dir);
    return 1;
  }
  const double mb = static_cast<double>(bytes.size()) / 1e6;

  auto start = BenchClock::now();
  DataWindow.CurrentPos = FirstRecordOffset;
  int n = 0;
  while (ReadRecord()) ++n;
  double s = SecondsSince(start);
  std::printf("forwards:  %d records, %.1f MB in %.3f s: %.0f records/s, %.1f MB/s\n", n, mb, s, n / s, mb / s);

  // The peer on the same file in the same run: grep counting the lines
  // that begin a record, which reads the file once as the forward pass does.
  // Its count is read back (grep writing to /dev/null would stop at the
  // first match).
  const std::string grep = "grep -c '^?' '" + path + "'";
  start = BenchClock::now();
  long grepCount = -1;
  if (std::FILE* p = popen(grep.c_str(), "r")) {
    if (std::fscanf(p, "%ld", &grepCount) != 1) grepCount = -1;
    if (pclose(p) != 0) grepCount = -1;
  }
  const double g = SecondsSince(start);
  if (grepCount >= 0)
    std::printf("peer:      grep -c '^?' %ld lines in %.3f s, ratio forwards/grep %.2f\n", grepCount, g, s / g);
  else
    std::printf("peer:      grep could not be run\n");

  GoLast();
  start = BenchClock::now();
  int back = 1;
  for (;;) {
    if (!StepBack()) break;
    ++back;
  }
  s = SecondsSince(start);
  std::printf("backwards: %d records in %.3f s: %.0f records/s\n", back, s, back / s);

  PartialRead = true;
  FieldMask = FieldDiskOrIssue;
  start = BenchClock::now();
  LoadBlock(0);
  DataWindow.CurrentPos = FirstRecordOffset;
  n = 0;
  while (ReadRecord()) ++n;
  s = SecondsSince(start);
  std::printf("partial:   %d records (disk number only) in %.3f s: %.1f MB/s\n", n, s, mb / s);
  CloseCatalogFile();
  std::filesystem::remove_all(dir);
  return 0;
}
