// Prints how fast the word index is built, loaded and searched, beside
// SQLite's FTS5 (the sqlite3 program) building a full-text table of the same
// records and answering the same word; the peak memory; the refusal of a
// 16,000-record catalogue; and the build of lines crafted to split many ways.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "GeneratedCatalogue.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "index/IndexBuilder.h"
#include "index/Progress.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "search/IndexPass.h"
#include "search/MatchList.h"
#include "search/SearchEntry.h"
#include "settings/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Record {
  std::string Name, Disk, Title, Version, Share;
  std::vector<std::string> Lines;
};

// Words of a made-up language, so that the catalogue has a vocabulary of
// its own: consonant and vowel syllables.
std::vector<std::string> Vocabulary(int n, std::mt19937& rng) {
  static const char* c = "BCDFGHKLMNPRSTVWZ";
  static const char* v = "AEIOU";
  std::vector<std::string> words;
  while (static_cast<int>(words.size()) < n) {
    std::string w;
    const int syllables = 2 + static_cast<int>(rng() % 3);
    for (int s = 0; s < syllables; ++s) {
      w += c[rng() % 17];
      w += v[rng() % 5];
    }
    if (rng() % 3 == 0) w += "S";
    words.push_back(w);
  }
  return words;
}

std::vector<Record> LibraryRecords(int count, unsigned seed) {
  std::mt19937 rng(seed);
  const std::vector<std::string> words = Vocabulary(6000, rng);
  // Common words come up far more often than rare ones, as in real text.
  auto word = [&] {
    const double u = std::uniform_real_distribution<double>(0, 1)(rng);
    return words[static_cast<std::size_t>(u * u * u * words.size())];
  };
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) {
    Record r;
    r.Name = word().substr(0, 8) + (i % 4 == 0 ? ".ARC" : ".EXE");
    r.Disk = std::to_string(1 + i / 12);
    if (r.Disk.size() < 3) r.Disk.insert(0, 3 - r.Disk.size(), '0');
    r.Title = word() + " " + word() + " " + word();
    r.Version = std::to_string(1 + i % 5) + "." + std::to_string(i % 10);
    r.Share = i % 3 == 0 ? "Y" : "";
    const int lines = 2 + static_cast<int>(rng() % 5);
    for (int l = 0; l < lines; ++l) {
      std::string line;
      while (line.size() < 50) line += (line.empty() ? "" : " ") + word();
      r.Lines.push_back(line.substr(0, 61));
    }
    records.push_back(r);
  }
  return records;
}

std::string CatalogueBytes(const std::vector<Record>& records) {
  std::string bytes = "Title:   ZUV Bench Library\r\nDate:    Sep 1989\r\nVersion: 07\r\n\r\n";
  for (const Record& r : records) {
    bytes += "?" + r.Name + "%" + r.Disk + "\r\n^" + r.Title + "#" + r.Version + "$" + r.Share + " \r\n@";
    for (const auto& l : r.Lines) bytes += l + "\r\n";
  }
  return bytes + "\x1A";
}

std::string Dir;

bool Open(const std::string& bytes) {
  if (OpenBenchCatalogue("tarnlex_index_bench", Dir, bytes).empty()) return false;
  ReadFirstRecord();
  return true;
}

BuildResult Build() {
  const IndexNames names = FindIndexFiles(Dir, "ZUVBENCH.DTA");
  BuildResult r = CheckRecordLimit();
  std::string failed;
  if (r == BuildResult::Done && OpenIndexFiles(names, failed) != IndexOpenResult::Opened)
    return BuildResult::WriteFailed;
  if (r == BuildResult::Done) r = IndexAllRecords(nullptr);
  if (r == BuildResult::Done) r = FinishIndexFiles();
  CloseIndexFiles();
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Wall time of a shell command in milliseconds.
double TimeCommand(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return Ms(start);
}

std::string SqlQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("''") : std::string(1, c);
  return q + "'";
}

// Sets up an exact keyword search from the top, as the search menu does.
SearchCriteriaType& KeywordSearch(const std::string& word) {
  SearchCriteriaType& c = SearchCriteria;
  c = SearchCriteriaType();
  OrMode = false;
  ApproxNow = false;
  std::uint8_t mask = FieldMaskFor(SearchKind::ByKeyword);
  SplitWords(SearchKind::ByKeyword, word, c, mask);
  FieldMask = mask;
  c.Kind = SearchKind::ByKeyword;
  c.FromTop = true;
  c.StartRecordNo = 1;
  PrepareWords(c);
  return c;
}

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  // "build N": only N builds of the largest catalogue, for a profiler.
  const bool buildsOnly = argc > 2 && std::string(argv[1]) == "build";
  ProgressShown = false;
  Settings.Bbs = true;  // no key is ever waiting
  DirectScreen = true;  // the busy messages go to the screen's cell array
  InstallIndexSearch();
  AllocRecordTable();
  Dir = MakeBenchDirectory("tarnlex_index_bench");
  if (Dir.empty()) return 1;

  // The largest catalogue of these records the format takes: records are
  // added while the postings stay below 65535.
  int count = 1000;
  std::vector<Record> records;
  for (;;) {
    std::vector<Record> more = LibraryRecords(count + 50, 89);
    if (!Open(CatalogueBytes(more)) || Build() != BuildResult::Done) break;
    records = more;
    count += 50;
  }
  const std::string bytes = CatalogueBytes(records);
  Open(bytes);
  std::vector<double> builds;
  for (int i = 0; i < 7; ++i) {
    const auto start = Clock::now();
    if (Build() != BuildResult::Done) {
      std::fprintf(stderr, "index bench: the build failed\n");
      return 1;
    }
    builds.push_back(Ms(start));
  }
  const double buildMs = Median(builds);
  std::vector<double> counts;
  for (int i = 0; i < 7; ++i) {
    const auto start = Clock::now();
    CheckRecordLimit();
    counts.push_back(Ms(start));
  }
  const double countMs = Median(counts);
  if (buildsOnly) {
    for (int i = 0; i < std::atoi(argv[2]); ++i) Build();
    std::printf("build: %.2f ms\n", buildMs);
    std::filesystem::remove_all(Dir);
    return 0;
  }

  std::vector<double> loads;
  for (int i = 0; i < 21; ++i) {
    const auto start = Clock::now();
    LoadIndexFiles(FindIndexFiles(Dir, "ZUVBENCH.DTA"), DataFileSize());
    loads.push_back(Ms(start));
  }
  const double loadMs = Median(loads);
  std::printf("catalogue: %zu records, %.0f KB, %u postings\n", records.size(), bytes.size() / 1024.0,
              static_cast<unsigned>(PostingCount));

  // The word searched for: in a few records, from the middle of the file.
  const Record& target = records[records.size() / 2];
  std::string word = target.Lines[0].substr(0, target.Lines[0].find(' '));
  for (auto& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  SearchCriteriaType& c = KeywordSearch(word);
  const int rounds = 2000;
  PartialRead = true;
  int found = 0;
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    c.StartOver = true;
    MatchCount = 0;
    if (IndexPass(c).Found) ++found;
  }
  const double searchMs = Ms(start) / rounds;
  PartialRead = false;
  // Every record holding the word, through the index: the whole pass.
  c.StartOver = true;
  MatchCount = 0;
  int all = 0;
  PartialRead = true;
  start = Clock::now();
  while (IndexPass(c).Found) {
    MatchList[++MatchCount] = RecordMarkOf(DataWindow.RecordStart);
    c.StartOver = false;
    ++all;
  }
  const double allMs = Ms(start);
  PartialRead = false;
  const long peak = PeakKb();

  // FTS5: the same records into a full-text table, and the same word.
  const std::string db = Dir + "fts.db", sql = Dir + "fts.sql", query = Dir + "query.sql",
                    empty = Dir + "empty.sql";
  {
    std::ofstream out(sql);
    out << "CREATE VIRTUAL TABLE t USING fts5(name, disk, title, version, share, descr);\nBEGIN;\n";
    for (const Record& r : records) {
      std::string d;
      for (const auto& l : r.Lines) d += l + "\n";
      out << "INSERT INTO t VALUES(" << SqlQuote(r.Name) << "," << SqlQuote(r.Disk) << "," << SqlQuote(r.Title)
          << "," << SqlQuote(r.Version) << "," << SqlQuote(r.Share == "Y" ? "SHAREWARE" : "") << ","
          << SqlQuote(d) << ");\n";
    }
    out << "COMMIT;\n";
    std::ofstream q(query), e(empty);
    for (int i = 0; i < rounds; ++i) {
      q << "SELECT rowid FROM t WHERE t MATCH " << SqlQuote("\"" + word + "\"") << " LIMIT 1;\n";
      e << "SELECT 1;\n";
    }
  }
  std::vector<double> ftsBuilds, starts;
  for (int i = 0; i < 5; ++i) {
    std::filesystem::remove(db);
    ftsBuilds.push_back(TimeCommand("sqlite3 " + db + " < " + sql + " > /dev/null"));
    starts.push_back(TimeCommand("sqlite3 " + Dir + "start.db 'SELECT 1;' > /dev/null"));
  }
  const double ftsBuildMs = Median(ftsBuilds) - Median(starts);
  std::vector<double> ftsQueries, ftsEmpty;
  for (int i = 0; i < 5; ++i) {
    ftsQueries.push_back(TimeCommand("sqlite3 " + db + " < " + query + " > /dev/null"));
    ftsEmpty.push_back(TimeCommand("sqlite3 " + db + " < " + empty + " > /dev/null"));
  }
  const double ftsQueryMs = (Median(ftsQueries) - Median(ftsEmpty)) / rounds;
  if (Median(ftsBuilds) < 0) std::printf("sqlite3 did not run: install the sqlite3 package\n");

  std::printf("build:  %.2f ms (the record count before it %.2f ms), FTS5 %.2f ms, ratio %.2f\n", buildMs,
              countMs, ftsBuildMs, buildMs / ftsBuildMs);
  std::printf("load:   %.3f ms\n", loadMs);
  std::printf("search: %s, first match %.4f ms (%d of %d found), FTS5 %.4f ms, ratio %.2f\n", word.c_str(),
              searchMs, found, rounds, ftsQueryMs, searchMs / ftsQueryMs);
  std::printf("        all %d records holding it through the index: %.3f ms\n", all, allMs);
  std::printf("peak memory: %.1f MB (the whole benchmark process)\n", peak / 1024.0);

  // The refusal of a catalogue of 16,000 records: it comes when the
  // postings pass their limit.
  const std::vector<Record> big = LibraryRecords(16000, 7);
  Open(CatalogueBytes(big));
  start = Clock::now();
  const BuildResult refused = Build();
  std::printf("16,000 records: %s after %.2f ms\n",
              refused == BuildResult::TooManyPostings ? "refused at the postings limit" : "not refused",
              Ms(start));

  // Lines crafted to split many ways at slashes, hyphens and full stops.
  std::vector<Record> crafted = LibraryRecords(500, 3);
  for (std::size_t i = 0; i < crafted.size(); ++i) {
    std::string line;
    for (int g = 0; line.size() + 6 <= 60; ++g)
      line += std::to_string((i + g) % 10) + "." + std::to_string(g % 10) + "-" + std::to_string((g + 1) % 10) + "/";
    for (auto& l : crafted[i].Lines) l = line;
  }
  Open(CatalogueBytes(crafted));
  start = Clock::now();
  const BuildResult craftedResult = Build();
  std::printf("500 records of crafted lines: %s in %.2f ms\n",
              craftedResult == BuildResult::Done ? "built" : "not built", Ms(start));
  SwitchIndexOff();
  CloseCatalogFile();
  std::filesystem::remove_all(Dir);
  return 0;
}
