// Prints how fast a scan pass searches a catalogue, beside grep doing the
// same work on the same file in the same run: a word found nowhere (grep
// -c -i), a rare word whose one record lies near the end (grep -i -m 1) and
// every match of a common word (grep -c -i), each by an exact and by a
// sound-alike scan. Both sides run as whole processes, their output read to
// the end: the scan in a driver (this program started again with --driver,
// which opens the catalogue and runs the scan passes from the first record,
// writing nothing but the count), and in tarnlexd itself in BBS mode fed a
// script. In process, the scan is held against reading the file. Every
// figure is the best and the median of several runs taken in turn, with the
// ratios and the peak memory of each process.
//
// Arguments: the number of records of the generated catalogue (16000, about
// 6 MB), the runs (7); a third argument keeps the catalogue and names it.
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
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/ProgressWidget.h"
#include "search/Matching.h"
#include "search/SearchEntry.h"

namespace {

// A small generator, so that every run searches the same catalogue.
unsigned Next(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7FFF;
}

// Words of catalogue descriptions, with every letter somewhere: QUIXOTIC,
// WOMBAT and QUUXWORD occur nowhere in them, although their letters do.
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

// Writes a library catalogue: a disk record then files, 16 to a disk, each
// with a series, a version, the shareware mark now and then and 2 to 9
// lines. The third record from the end, RARE.ARC, alone holds the word
// QUUXWORD. Written record by record, so that this process stays small:
// the peak memory of a child it starts cannot be reported below its own.
void WriteCatalogue(int records, std::ostream& out) {
  unsigned seed = 1989;
  out << "Title:   ZUV Bench Library\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  std::string bytes;
  for (int i = 0; i < records; ++i) {
    char disk[16];
    std::snprintf(disk, sizeof disk, "%03d", 1 + i / 16);
    const bool diskDoc = i % 16 == 0;
    const bool rare = i == records - 3;
    bytes = rare ? std::string("?RARE.ARC") : diskDoc ? std::string("?DISK DOC") : "?FILE" + std::to_string(i) + ".ARC";
    bytes += std::string("%") + disk + "\r\n^" + Words(seed, 2 + Next(seed) % 3) + "#" +
             (diskDoc ? "" : std::to_string(1 + Next(seed) % 4) + "." + std::to_string(Next(seed) % 10)) +
             "$" + (Next(seed) % 3 == 0 ? "Y" : "") + " \r\n@";
    const int lines = 2 + Next(seed) % 8;
    for (int l = 0; l < lines; ++l) {
      if (l) bytes += "\r\n";
      std::string line = Words(seed, 8 + Next(seed) % 4);
      if (line.size() > 61) line.resize(61);
      if (rare && l == 1) line = "reads the quuxword tables";
      bytes += line;
    }
    bytes += "\r\n";
    out << bytes;
  }
  out << "\x1A";
}

// Sets the search up as the search menu does for a keyword entry.
void SetKeywordSearch(const std::string& typed) {
  SetUpSearch(SearchKind::ByKeyword, typed, 2026, SearchCriteria);
}

// What a pass writes goes to the screen's cell array, which no terminal
// paints: the scan's own work, without display.
void WriteNothing() {
  DirectScreen = true;
  ProgressShown = false;
}

// The scan's work from the first record, without the busy message each
// pass shows: scan passes until the first match,
// or (all) every match in turn, each pass going on from the record after
// the match before it, as the search does for Next. The matches found;
// first gets the first match's name.
int Scan(bool sound, bool all, std::string* first = nullptr) {
  ApproxNow = sound;
  PartialRead = true;
  LoadBlock(0);
  DataWindow.CurrentPos = FirstRecordOffset;
  int matches = 0;
  for (;;) {
    const PassOutcome out = ScanForMatch(SearchCriteria);
    if (!out.Found) break;
    if (matches++ == 0 && first) *first = CatalogRecord.Name.Str();
    if (!all) break;
  }
  PartialRead = false;
  return matches;
}

// Started as --driver sound all word path: opens the catalogue, runs Scan
// and writes the count and the first match's name.
int Driver(char** argv) {
  WriteNothing();
  String255 title;
  if (!OpenCatalogFile(argv[5], "ZUVBENCH.DTA", title)) return 2;
  SetKeywordSearch(argv[4]);
  std::string first;
  const int matches = Scan(argv[2][0] == '1', argv[3][0] == '1', &first);
  std::printf("%d %s\n", matches, first.c_str());
  CloseCatalogFile();
  return 0;
}

enum class Sought { Absent, Rare, Common };

struct Case {
  std::string Word;
  Sought What;
  std::string Note;   // what the word is in this catalogue
  std::string Shown;  // a text the exact search's first match shows in BBS mode
};

std::vector<std::string> GrepArgs(const Case& c, const std::string& path) {
  if (c.What == Sought::Rare) return {"-i", "-m", "1", c.Word, path};
  return {"-c", "-i", c.Word, path};
}

// The BBS session of a search for typed from the top of the file: the
// caller goes back to the main menu at the first match shown, or refuses
// the harder pass offered when there is none, and leaves the program.
std::string BbsScript(const std::string& typed, bool found) {
  return "\r\nx\r\ns\r\nk\r\n" + typed + (found ? "\r\nm" : "\r\nn\r\nx\r\nm") + "\r\nq\r\ny\r\nq\r\ny\r\n";
}

struct Side {
  explicit Side(const char* label) : Label(label) {}
  const char* Label;
  std::vector<double> Seconds;
  long MaxRssKb = 0;
  std::string Output;
};

// grep has checked its own run; every other process must end with code 0.
// grep has checked its own run; every other process must end with code 0.
void Record(Side& side, const ProcessRun& run, bool checked = false) {
  if (run.Seconds < 0 || (!checked && run.ExitCode != 0)) {
    std::fprintf(stderr, "tarnlex_search_bench: %s did not run\n", side.Label);
    std::exit(1);
  }
  side.Seconds.push_back(run.Seconds);
  side.Output = run.Output;
}

void PrintSide(FILE* report, const Side& s, const Timing& peer, const char* peerName) {
  const Timing t = Summarise(s.Seconds);
  std::fprintf(report, "    %-30s %8.2f ms %8.2f ms   ratio %5.2f %5.2f to %s", s.Label, t.Best * 1e3,
               t.Median * 1e3, t.Best / peer.Best, t.Median / peer.Median, peerName);
  if (s.MaxRssKb) std::fprintf(report, "   peak %.1f MB", s.MaxRssKb / 1024.0);
  std::fprintf(report, "\n");
}

void BenchCatalogue(FILE* report, const std::string& path, const std::string& dir, const std::vector<Case>& cases,
                    int runs) {
  String255 title;
  if (!OpenCatalogFile(path, "ZUVBENCH.DTA", title)) {
    std::fprintf(stderr, "tarnlex_search_bench: cannot open %s\n", path.c_str());
    std::exit(1);
  }
  int records = 0;
  LoadBlock(0);
  DataWindow.CurrentPos = FirstRecordOffset;
  while (ReadRecord()) ++records;
  const std::string name = path.substr(path.rfind('/') + 1);
  std::fprintf(report, "%s: %d records, %.2f MB; best and median of %d runs\n", name.c_str(), records,
               DataFileSize() / 1e6, runs);
  const std::string self = OwnExecutable(), tarnlexd = SiblingProgram("tarnlexd");
  for (const Case& c : cases) {
    SetKeywordSearch(c.Word);
    const std::string key = SearchCriteria.Words[1].Key.Str();
    const bool all = c.What == Sought::Common;
    const bool bbs = c.What != Sought::Common;
    Side grep{"grep"}, exactDriver{"exact scan, driver"}, soundDriver{"sound-alike scan, driver"},
        exactBbs{"exact scan, tarnlexd BBS"}, soundBbs{"sound-alike scan, tarnlexd BBS"},
        read{"reading the file, in process"}, exactIn{"exact scan, in process"},
        soundIn{"sound-alike scan, in process"};
    const std::string exactScript = dir + "exact.txt", soundScript = dir + "sound.txt";
    const bool found = c.What != Sought::Absent;
    std::ofstream(exactScript, std::ios::binary) << BbsScript(c.Word, found);
    std::ofstream(soundScript, std::ios::binary) << BbsScript("?" + c.Word, found);
    int exactCount = 0, soundCount = 0;
    std::string exactFirst, soundFirst;
    for (int r = 0; r < runs; ++r) {
      Record(grep, RunGrep(GrepArgs(c, path)), true);
      Record(exactDriver, RunProcess(self, {"--driver", "0", all ? "1" : "0", c.Word, path}));
      Record(soundDriver, RunProcess(self, {"--driver", "1", all ? "1" : "0", c.Word, path}));
      if (bbs) {
        Record(exactBbs, RunProcess(tarnlexd, {path, "BBS"}, exactScript));
        Record(soundBbs, RunProcess(tarnlexd, {path, "BBS"}, soundScript));
      }
      read.Seconds.push_back(TimeRead());
      SetKeywordSearch(c.Word);
      auto start = BenchClock::now();
      exactCount = Scan(false, all, &exactFirst);
      exactIn.Seconds.push_back(SecondsSince(start));
      start = BenchClock::now();
      soundCount = Scan(true, all, &soundFirst);
      soundIn.Seconds.push_back(SecondsSince(start));
    }
    // The peak memory of each process, from one more run of each.
    const std::string out = dir + "out.txt";
    grep.MaxRssKb = PeakOfRun("grep", GrepArgs(c, path), "", out);
    exactDriver.MaxRssKb = PeakOfRun(self, {"--driver", "0", all ? "1" : "0", c.Word, path}, "", out);
    soundDriver.MaxRssKb = PeakOfRun(self, {"--driver", "1", all ? "1" : "0", c.Word, path}, "", out);
    if (bbs) {
      exactBbs.MaxRssKb = PeakOfRun(tarnlexd, {path, "BBS"}, exactScript, out);
      soundBbs.MaxRssKb = PeakOfRun(tarnlexd, {path, "BBS"}, soundScript, out);
    }
    // Both sides found what they should, and the same in and out of process.
    if (exactDriver.Output != std::to_string(exactCount) + " " + exactFirst + "\n" ||
        soundDriver.Output != std::to_string(soundCount) + " " + soundFirst + "\n") {
      std::fprintf(stderr, "tarnlex_search_bench: the driver found other matches\n");
      std::exit(1);
    }
    if ((c.What == Sought::Absent) != (exactCount == 0) || (c.What == Sought::Absent && soundCount != 0)) {
      std::fprintf(stderr, "tarnlex_search_bench: %s was found, or not found\n", c.Word.c_str());
      std::exit(1);
    }
    const bool absent = c.What == Sought::Absent;
    if (bbs && (exactBbs.Output.find(absent ? "No matching word anywhere." : c.Shown) == std::string::npos ||
                soundBbs.Output.find(absent ? "No similar sounding matching word anywhere." : soundFirst) ==
                    std::string::npos)) {
      std::fprintf(stderr, "tarnlex_search_bench: tarnlexd did not show what it should for %s\n", c.Word.c_str());
      std::exit(1);
    }
    std::string grepSaid = grep.Output;
    if (!grepSaid.empty() && grepSaid.back() == '\n') grepSaid.pop_back();
    if (c.What == Sought::Rare) grepSaid = "a line";
    std::fprintf(report, "  %s (key %s), %s: exact %d, sound-alike %d record(s); grep: %s\n", c.Word.c_str(),
                 key.c_str(), c.Note.c_str(), exactCount, soundCount, grepSaid.c_str());
    const Timing peer = Summarise(grep.Seconds);
    const std::vector<std::string> args = GrepArgs(c, path);
    std::string peerName = "grep";
    for (std::size_t i = 0; i + 1 < args.size(); ++i) peerName += " " + args[i];
    std::fprintf(report, "    %-30s %8.2f ms %8.2f ms   peak %.1f MB\n", peerName.c_str(), peer.Best * 1e3,
                 peer.Median * 1e3, grep.MaxRssKb / 1024.0);
    PrintSide(report, exactDriver, peer, "grep");
    PrintSide(report, soundDriver, peer, "grep");
    if (bbs) {
      PrintSide(report, exactBbs, peer, "grep");
      PrintSide(report, soundBbs, peer, "grep");
    }
    const Timing reading = Summarise(read.Seconds);
    std::fprintf(report, "    %-30s %8.2f ms %8.2f ms\n", read.Label, reading.Best * 1e3, reading.Median * 1e3);
    PrintSide(report, exactIn, reading, "reading");
    PrintSide(report, soundIn, reading, "reading");
  }
  std::fprintf(report, "  peak memory of this process: %.1f MB\n", OwnMaxRssKb() / 1024.0);
  CloseCatalogFile();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "--driver") return Driver(argv);
  const int records = argc > 1 ? std::atoi(argv[1]) : 16000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  WriteNothing();
  const std::string dir = MakeBenchDirectory("tarnlex_search_bench");
  if (dir.empty()) return 1;
  const std::string path = dir + "ZUVBENCH.DTA";
  {
    std::ofstream out(path, std::ios::binary);
    WriteCatalogue(records, out);
  }
  FILE* report = stdout;
  BenchCatalogue(report, path, dir,
                 {{"quixotic", Sought::Absent, "found nowhere", ""},
                  {"wombat", Sought::Absent, "found nowhere, its key spelled in many records", ""},
                  {"quuxword", Sought::Rare, "in the third record from the end", "RARE.ARC"},
                  {"printer", Sought::Common, "common", ""}},
                 runs);
  const std::string data = TARNLEX_DATA_DIR;
  BenchCatalogue(report, data + "/ZUVLIB01.DTA", dir,
                 {{"quixotic", Sought::Absent, "found nowhere", ""},
                  {"directories", Sought::Rare, "in the last record", "BACKUP.BAT"},
                  {"the", Sought::Common, "common", ""}},
                 runs * 3);
  BenchCatalogue(report, data + "/ZUVNEWS1.DTA", dir,
                 {{"quixotic", Sought::Absent, "found nowhere", ""},
                  {"quicksort", Sought::Rare, "in the record before the last", "Sorting Algorithms Compared"},
                  {"the", Sought::Common, "common", ""}},
                 runs * 3);
  if (argc > 3) {
    std::fprintf(stderr, "catalogue kept: %s\n", path.c_str());
    return 0;
  }
  std::filesystem::remove_all(dir);
  return 0;
}
