// Prints how fast the word index is built and searched, beside SQLite's
// FTS5 (the SQLite library, porter tokenizer) doing the same work in the
// same process on the same records: the build of the index against the
// build of a full-text table, and the search to the first match against
// MATCH ... LIMIT 1, for a common word, a rare word near the end and words
// found nowhere; with the ratios. Then the peak memory of each build and
// search, each run in a fresh process of its own; and the refusal of a
// 16,000-record catalogue and the build of lines crafted to split many ways.
//
//   tarnlex_index_bench [runs]     the figures, best and median of runs
//   tarnlex_index_bench build N [C]    N builds of one catalogue only, for
//                                      a profiler: C is news, library,
//                                      articles, library500 or largest
//                                      (the default)
//   tarnlex_index_bench search N [C]   N searches of each word of one
//                                      catalogue only (library500 unless
//                                      named), for a profiler
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "GeneratedCatalogue.h"
#include "PeerTiming.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/ProgressWidget.h"
#include "index/IndexBuilder.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "search/IndexPass.h"
#include "search/MatchList.h"
#include "search/Matching.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "tarnlex_index_bench: %s\n", what.c_str());
  std::exit(1);
}

// The directory of the run on the disk; one on a memory file system
// (tmpfs), where flushing a file to the disk costs nothing, or "" when there
// is none; and the one that holds the catalogue opened.
std::string Dir, MemoryDir, DataPath;

// The fields of a record that the index takes, as FTS5 gets them: the
// name, disk or issue, title, version or date, SHAREWARE for a shareware
// record, and the description lines joined by line ends.
struct RecordText {
  std::string Fields[6];
};

void OpenCatalogue(const std::string& bytes, const std::string& dir) {
  DataPath = dir;
  if (OpenBenchCatalogue("tarnlex_index_bench", dir, bytes).empty()) Fail("cannot open the catalogue");
  ReadFirstRecord();
}

// Every record of the open catalogue, read by the program's own reader.
std::vector<RecordText> ReadAllRecords() {
  std::vector<RecordText> records;
  PartialRead = false;
  GoTop();
  do {
    const CatalogRecordType& r = CatalogRecord;
    RecordText t;
    t.Fields[0] = r.Name.Str();
    t.Fields[1] = r.DiskOrIssue.Str();
    t.Fields[2] = r.Title.Str();
    t.Fields[3] = r.VersionOrDate.Str();
    t.Fields[4] = r.IsShareware ? "SHAREWARE" : "";
    for (const auto& line : r.Description)
      if (!line.Empty()) t.Fields[5] += line.Str() + "\n";
    records.push_back(t);
  } while (ReadRecord());
  return records;
}

// The build as it runs once the member has answered Y: the record count,
// the two files made, every record indexed, the .NDX written, both files
// flushed to the disk and put in place.
BuildResult Build() {
  const BuildHooks none;
  std::string failed;
  return BuildIndexFiles(FindIndexFiles(DataPath, "ZUVBENCH.DTA"), none, failed);
}

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    Fail(std::string("sqlite: ") + (error ? error : "?"));
}

// FTS5 builds its table of the records, in one transaction: in a database
// file (name), flushed to the disk at the commit as SQLite does by default,
// or in memory (":memory:"). The database is closed afterwards unless keep
// is given.
void FtsBuild(const std::vector<RecordText>& records, const std::string& name, sqlite3** keep = nullptr) {
  if (name != ":memory:") {
    std::filesystem::remove(name);
    std::filesystem::remove(name + "-journal");
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(name.c_str(), &db) != SQLITE_OK) Fail("sqlite: cannot open " + name);
  Exec(db, "CREATE VIRTUAL TABLE t USING fts5(name, disk, title, version, share, descr, tokenize='porter')");
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t(rowid, name, disk, title, version, share, descr) VALUES(?,?,?,?,?,?,?)",
                     -1, &insert, nullptr);
  sqlite3_int64 rowid = 0;
  for (const RecordText& r : records) {
    sqlite3_bind_int64(insert, 1, ++rowid);
    for (int f = 0; f < 6; ++f)
      sqlite3_bind_text(insert, f + 2, r.Fields[f].data(), static_cast<int>(r.Fields[f].size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) Fail("sqlite: insert failed");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  if (keep)
    *keep = db;
  else
    sqlite3_close(db);
}

// A search for one keyword from the first record, set up as the search
// menu does it for the typed word.
void KeywordSearch(const std::string& word) {
  SetUpSearch(SearchKind::ByKeyword, word, 2026, SearchCriteria);
  SearchCriteria.FromTop = true;
  SearchCriteria.StartRecordNo = 1;
  ReadySearch(SearchCriteria);
}

// The index search to its first match, the search set up included: the
// record number found, 0 for none.
std::uint16_t IndexFirstMatch(const std::string& word) {
  KeywordSearch(word);
  PartialRead = true;
  const bool found = IndexPass(SearchCriteria).Found;
  PartialRead = false;
  return found ? RecordNumberOf(DataWindow.RecordStart) : 0;
}

// Every match of the index search, stepped through as N steps through
// them, without a display: how many.
int IndexAllMatches(const std::string& word) {
  KeywordSearch(word);
  PartialRead = true;
  int all = 0;
  while (IndexPass(SearchCriteria).Found) {
    ListMatch(RecordMarkOf(DataWindow.RecordStart));
    SearchCriteria.StartOver = false;
    ++all;
  }
  PartialRead = false;
  return all;
}

std::string FtsQuery(const std::string& word) { return "\"" + word + "\""; }

// FTS5's search for the word, prepared once: the rowid (record number) of
// its first match, 0 for none; with all, the number of matches.
sqlite3_int64 FtsSearch(sqlite3_stmt* statement, const std::string& word, bool all = false) {
  const std::string q = FtsQuery(word);
  sqlite3_bind_text(statement, 1, q.data(), static_cast<int>(q.size()), SQLITE_TRANSIENT);
  sqlite3_int64 result = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    if (!all) {
      result = sqlite3_column_int64(statement, 0);
      break;
    }
    ++result;
  }
  sqlite3_reset(statement);
  return result;
}

// Best and median of runs samples of f, each the seconds of one or more
// rounds divided by rounds.
struct Figure {
  double Best = 0, Median = 0;
};
Figure BestAndMedian(std::vector<double> s) {
  std::sort(s.begin(), s.end());
  return {s.front(), s[s.size() / 2]};
}
template <typename F>
Figure Sample(int runs, int rounds, F f) {
  std::vector<double> s;
  for (int i = 0; i < runs; ++i) {
    const auto start = BenchClock::now();
    for (int k = 0; k < rounds; ++k) f();
    s.push_back(SecondsSince(start) / rounds);
  }
  return BestAndMedian(s);
}

// The words searched for, picked from the records as the program splits
// them: the word of letters held by the most records, the one held by a
// single record nearest the end, and two found nowhere.
struct Words {
  std::string Common, Rare, Absent[2];
};

Words PickWords(const std::vector<RecordText>& records) {
  std::map<std::string, std::set<std::size_t>> holders;
  for (std::size_t n = 0; n < records.size(); ++n)
    for (const std::string& field : records[n].Fields) {
      std::string w;
      for (std::size_t i = 0; i <= field.size(); ++i) {
        const char c = i < field.size() ? field[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(c))) {
          w += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          continue;
        }
        if (w.size() >= 4 && w.size() < 20 && !IsStopWord(w)) holders[w].insert(n);
        w.clear();
      }
    }
  Words words;
  std::size_t most = 0, latest = 0;
  for (const auto& [w, in] : holders) {
    if (in.size() > most) most = in.size(), words.Common = w;
    if (in.size() == 1 && *in.begin() >= latest) latest = *in.begin(), words.Rare = w;
  }
  words.Absent[0] = "QUUXWORD";
  words.Absent[1] = "XYLOPHAGE";
  for (const std::string& a : words.Absent)
    if (holders.count(a)) Fail("the absent word " + a + " is in the catalogue");
  return words;
}

// The bench runs again as a fresh process that does one piece of work and
// reports a figure: its peak resident set (VmHWM) in KB, or the seconds of
// its first search. What it wrote.
std::string ChildReport(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"/proc/self/exe", "--child"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::string report = Dir + "child.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) Fail("cannot start a run in a fresh process");
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the run in a fresh process failed");
  std::ifstream in(report);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

long PeakOfChild(const std::vector<std::string>& args) { return std::atol(ChildReport(args).c_str()); }

// Best and median of the seconds that runs fresh processes report.
Figure SampleOfChild(int runs, const std::vector<std::string>& args) {
  std::vector<double> s;
  for (int i = 0; i < runs; ++i) s.push_back(std::atof(ChildReport(args).c_str()));
  return BestAndMedian(s);
}

// The peak resident set of this process so far, in KB.
long OwnPeak() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void Quiet() {
  ProgressShown = false;
  Settings.Bbs = true;  // no key is ever waiting
  DirectScreen = true;  // the busy messages go to the screen's cell array
  InstallIndexSearch();
  AllocRecordTable();
}

// The child of ChildReport: argv is --child, the work, the directory, then
// the words for a search. It prints its peak resident set, or for "first"
// and "firstfts5" the seconds of its first search for the word: ours with
// the index loaded (its search then reads the catalogue's bytes into
// memory), FTS5's with the database file opened (its search then reads the
// schema and the pages it needs).
int ChildRun(char** argv, int argc) {
  Quiet();
  const std::string work = argv[2];
  DataPath = argv[3];
  String255 title;
  if (!OpenCatalogFile(DataPath + "ZUVBENCH.DTA", "ZUVBENCH.DTA", title)) return 1;
  ReadFirstRecord();
  bool ok = true;
  if (work == "build") {
    ok = Build() == BuildResult::Done;
  } else if (work == "search") {
    ok = LoadIndexFiles(FindIndexFiles(DataPath, "ZUVBENCH.DTA"), DataFileSize());
    for (int i = 4; ok && i < argc; ++i) IndexAllMatches(argv[i]);
  } else if (work == "fts5") {
    const std::vector<RecordText> records = ReadAllRecords();
    sqlite3* db = nullptr;
    FtsBuild(records, DataPath + "fts5.db", &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ?1", -1, &s, nullptr);
    for (int i = 4; i < argc; ++i) FtsSearch(s, argv[i], true);
    sqlite3_finalize(s);
    sqlite3_close(db);
  } else if (work == "first") {
    ok = LoadIndexFiles(FindIndexFiles(DataPath, "ZUVBENCH.DTA"), DataFileSize()) && argc > 4;
    const auto start = BenchClock::now();
    if (ok) IndexFirstMatch(argv[4]);
    std::printf("%.9f\n", SecondsSince(start));
    return ok ? 0 : 1;
  } else if (work == "firstfts5") {
    sqlite3* db = nullptr;
    ok = sqlite3_open_v2((DataPath + "fts5.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
         argc > 4;
    const auto start = BenchClock::now();
    sqlite3_stmt* s = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ?1 LIMIT 1", -1, &s, nullptr) == SQLITE_OK;
    if (ok) FtsSearch(s, argv[4]);
    sqlite3_finalize(s);
    std::printf("%.9f\n", SecondsSince(start));
    sqlite3_close(db);
    return ok ? 0 : 1;
  } else {
    ok = work == "open";
  }
  std::printf("%ld\n", OwnPeak());
  return ok ? 0 : 1;
}

struct Catalogue {
  std::string Label;
  std::string Bytes;
};

void Report(const char* what, Figure ours, Figure peer, const char* peerName) {
  std::printf("  %-34s %9.3f / %9.3f ms   %-15s %9.3f / %9.3f ms   ratio %5.2f / %5.2f\n", what, ours.Best * 1e3,
              ours.Median * 1e3, peerName, peer.Best * 1e3, peer.Median * 1e3, ours.Best / peer.Best,
              ours.Median / peer.Median);
}

void BenchCatalogue(const Catalogue& c, int runs) {
  OpenCatalogue(c.Bytes, Dir);
  const std::vector<RecordText> records = ReadAllRecords();
  if (Build() != BuildResult::Done) Fail(c.Label + ": the build failed");
  LoadIndexFiles(FindIndexFiles(Dir, "ZUVBENCH.DTA"), DataFileSize());
  std::printf("%s: %zu records, %.1f KB, %u postings\n", c.Label.c_str(), records.size(), c.Bytes.size() / 1024.0,
              static_cast<unsigned>(PostingCount));
  SwitchIndexOff();

  // The builds, one after the other in turn, so that a change of the
  // machine's pace falls on all alike: on the disk, the index files and the
  // FTS5 database file each flushed to the disk at the end; on the memory
  // file system the same; and FTS5 in memory.
  const int rounds = records.size() < 200 ? 20 : 3;
  std::vector<double> disk, diskFts, memory, memoryFts, memoryDb, count;
  const auto time = [&](std::vector<double>& into, auto f) {
    const auto start = BenchClock::now();
    for (int k = 0; k < rounds; ++k) f();
    into.push_back(SecondsSince(start) / rounds);
  };
  const auto build = [] {
    if (Build() != BuildResult::Done) Fail("the build failed");
  };
  for (int i = 0; i < runs; ++i) {
    OpenCatalogue(c.Bytes, Dir);
    time(disk, build);
    time(diskFts, [&] { FtsBuild(records, Dir + "fts5.db"); });
    time(count, [] { CheckRecordLimit(); });
    if (MemoryDir.empty()) continue;
    OpenCatalogue(c.Bytes, MemoryDir);
    time(memory, build);
    time(memoryFts, [&] { FtsBuild(records, MemoryDir + "fts5.db"); });
    time(memoryDb, [&] { FtsBuild(records, ":memory:"); });
  }
  const auto figure = BestAndMedian;
  std::printf("  %-34s %-25s   %-15s %-25s\n", "", "    best / median", "", "    best / median");
  Report("build, files on the disk, flushed", figure(disk), figure(diskFts), "FTS5 file");
  if (!MemoryDir.empty()) {
    Report("build, files on tmpfs", figure(memory), figure(memoryFts), "FTS5 file");
    Report("build, files on tmpfs", figure(memory), figure(memoryDb), "FTS5 in memory");
  }
  std::printf("    the record count before the build: %.3f ms\n", figure(count).Best * 1e3);
  OpenCatalogue(c.Bytes, Dir);

  // The searches: the index loaded and the FTS5 table built and open.
  LoadIndexFiles(FindIndexFiles(Dir, "ZUVBENCH.DTA"), DataFileSize());
  WaitUntilSettled();
  sqlite3* db = nullptr;
  FtsBuild(records, Dir + "fts5.db", &db);
  sqlite3_stmt *first = nullptr, *all = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ?1 LIMIT 1", -1, &first, nullptr);
  sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ?1", -1, &all, nullptr);
  const Words words = PickWords(records);
  const struct {
    const char* Kind;
    std::string Word;
  } searches[] = {{"common", words.Common}, {"rare, near the end", words.Rare}, {"found nowhere", words.Absent[0]},
                  {"found nowhere", words.Absent[1]}};
  for (const auto& s : searches) {
    const std::uint16_t ourMatch = IndexFirstMatch(s.Word);
    const sqlite3_int64 ftsMatch = FtsSearch(first, s.Word);
    const Figure us = Sample(runs, 200, [&] { IndexFirstMatch(s.Word); });
    const Figure peer = Sample(runs, 200, [&] { FtsSearch(first, s.Word); });
    char what[80];
    std::snprintf(what, sizeof what, "first match, %s", s.Kind);
    std::printf("  %s %s: record %u, FTS5 rowid %lld\n", what, s.Word.c_str(), ourMatch,
                static_cast<long long>(ftsMatch));
    Report("", us, peer, "FTS5 LIMIT 1");
    Report("  the first, in a fresh process", SampleOfChild(runs, {"first", Dir, s.Word}),
           SampleOfChild(runs, {"firstfts5", Dir, s.Word}), "FTS5 first");
  }
  // What the search shows on the screen, which FTS5 does not: the busy
  // message in the status window.
  const Figure busy = Sample(runs, 200, [] { ShowBusy("Searching Index. "); });
  std::printf("    of each search above, the busy message on the screen: %.4f ms\n", busy.Best * 1e3);
  int ourAll = 0;
  sqlite3_int64 ftsAll = 0;
  const Figure us = Sample(runs, 5, [&] { ourAll = IndexAllMatches(words.Common); });
  const Figure peer = Sample(runs, 5, [&] { ftsAll = FtsSearch(all, words.Common, true); });
  std::printf("  every match of %s: %d records, FTS5 %lld rows\n", words.Common.c_str(), ourAll,
              static_cast<long long>(ftsAll));
  Report("", us, peer, "FTS5 all rows");
  sqlite3_finalize(first);
  sqlite3_finalize(all);
  sqlite3_close(db);
  SwitchIndexOff();

  // Peak memory, each piece of work in a fresh process.
  const std::vector<std::string> searchWords = {words.Common, words.Rare, words.Absent[0], words.Absent[1]};
  std::vector<std::string> search = {"search", Dir};
  search.insert(search.end(), searchWords.begin(), searchWords.end());
  std::vector<std::string> fts = {"fts5", Dir};
  fts.insert(fts.end(), searchWords.begin(), searchWords.end());
  std::printf("  peak memory (VmHWM, a fresh process each): catalogue opened %.1f MB, index build %.1f MB, "
              "index searches %.1f MB; FTS5 build and searches %.1f MB\n",
              PeakOfChild({"open", Dir}) / 1024.0, PeakOfChild({"build", Dir}) / 1024.0,
              PeakOfChild(search) / 1024.0, PeakOfChild(fts) / 1024.0);
}

std::string DataFile(const char* name) {
  std::ifstream in(std::string(TARNLEX_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) Fail(std::string("cannot read ") + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::string(argv[1]) == "--child") return ChildRun(argv, argc);
  // "build N" and "search N": only the work a profiler looks at.
  const bool buildsOnly = argc > 2 && std::string(argv[1]) == "build";
  const bool searchesOnly = argc > 2 && std::string(argv[1]) == "search";
  const int runs = !buildsOnly && !searchesOnly && argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
  Quiet();
  Dir = MakeBenchDirectory("tarnlex_index_bench");
  if (Dir.empty()) return 1;
  std::string memoryDir = "/dev/shm/tarnlex-bench-XXXXXX";
  if (std::filesystem::is_directory("/dev/shm") && mkdtemp(memoryDir.data())) MemoryDir = memoryDir + "/";

  // The largest library catalogue of these records the format takes:
  // records are added while the postings stay below 65535.
  const auto findLargest = [] {
    int largest = 1000;
    for (;; largest += 50) {
      OpenCatalogue(GeneratedLibraryCatalogue(largest + 50, 89), Dir);
      if (Build() != BuildResult::Done) return largest;
    }
  };
  if (buildsOnly || searchesOnly) {
    const std::string which = argc > 3 ? argv[3] : buildsOnly ? "largest" : "library500";
    const std::string bytes = which == "news"         ? DataFile("ZUVNEWS1.DTA")
                              : which == "library"    ? DataFile("ZUVLIB01.DTA")
                              : which == "articles"   ? GeneratedArticleIndex(500, 1988)
                              : which == "library500" ? GeneratedLibraryCatalogue(500, 1989)
                              : which == "largest"    ? GeneratedLibraryCatalogue(findLargest(), 89)
                                                      : "";
    if (bytes.empty()) Fail("no catalogue " + which);
    // On the memory file system when there is one: the flushes to the disk
    // are no work of the program's.
    OpenCatalogue(bytes, MemoryDir.empty() ? Dir : MemoryDir);
    const Words words = PickWords(ReadAllRecords());
    const int n = std::atoi(argv[2]);
    if (buildsOnly) {
      const auto start = BenchClock::now();
      for (int i = 0; i < n; ++i) Build();
      std::printf("build: %.3f ms\n", SecondsSince(start) * 1e3 / n);
    } else {
      if (Build() != BuildResult::Done) Fail("the build failed");
      LoadIndexFiles(FindIndexFiles(DataPath, "ZUVBENCH.DTA"), DataFileSize());
      WaitUntilSettled();
      for (const std::string& w : {words.Common, words.Rare, words.Absent[0], words.Absent[1]}) {
        const auto start = BenchClock::now();
        for (int i = 0; i < n; ++i) IndexFirstMatch(w);
        std::printf("%s: %.4f ms\n", w.c_str(), SecondsSince(start) * 1e3 / n);
      }
    }
    std::filesystem::remove_all(Dir);
    if (!MemoryDir.empty()) std::filesystem::remove_all(MemoryDir);
    return 0;
  }
  const int largest = findLargest();

  std::printf("Index build and search beside SQLite %s FTS5 (porter), same process, same records; "
              "best / median of %d runs\n\n",
              sqlite3_libversion(), runs);
  const Catalogue catalogues[] = {
      {"ZUVNEWS1.DTA (shipped article index)", DataFile("ZUVNEWS1.DTA")},
      {"ZUVLIB01.DTA (shipped library)", DataFile("ZUVLIB01.DTA")},
      {"generated article index of 500", GeneratedArticleIndex(500, 1988)},
      {"generated library of 500", GeneratedLibraryCatalogue(500, 1989)},
      {"generated library, the largest the format holds", GeneratedLibraryCatalogue(largest, 89)},
  };
  for (const Catalogue& c : catalogues) {
    BenchCatalogue(c, runs);
    std::printf("\n");
  }

  // The refusal of a catalogue of 16,000 records: it comes when the
  // postings pass their limit.
  OpenCatalogue(GeneratedLibraryCatalogue(16000, 7), Dir);
  auto start = BenchClock::now();
  const BuildResult refused = Build();
  std::printf("16,000 records: %s after %.2f ms\n",
              refused == BuildResult::TooManyPostings ? "refused at the postings limit" : "not refused",
              SecondsSince(start) * 1e3);

  // Lines crafted to split many ways at slashes, hyphens and full stops.
  std::string crafted = "Title:   ZUV Crafted\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  for (int i = 0; i < 500; ++i) {
    std::string line;
    for (int g = 0; line.size() + 6 <= 60; ++g)
      line += std::to_string((i + g) % 10) + "." + std::to_string(g % 10) + "-" + std::to_string((g + 1) % 10) + "/";
    crafted += "?F" + std::to_string(i) + ".ARC%001\r\n^Crafted#1.0$ \r\n@";
    for (int l = 0; l < 4; ++l) crafted += line + "\r\n";
  }
  OpenCatalogue(crafted + "\x1A", Dir);
  start = BenchClock::now();
  const BuildResult craftedResult = Build();
  std::printf("500 records of crafted lines: %s in %.2f ms\n",
              craftedResult == BuildResult::Done ? "built" : "not built", SecondsSince(start) * 1e3);
  SwitchIndexOff();
  CloseCatalogFile();
  std::filesystem::remove_all(Dir);
  if (!MemoryDir.empty()) std::filesystem::remove_all(MemoryDir);
  return 0;
}
