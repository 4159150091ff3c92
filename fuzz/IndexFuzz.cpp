// The word index of a small catalogue from arbitrary .IXP and .NDX bytes:
// loaded, then searched through the index (exact AND, OR, sound-alike) and
// by the whole escalation of a search. The input: a 16-bit little-endian
// length L, L bytes of the .IXP file, the rest the .NDX file. A loaded index
// must fit the catalogue, every record the search reads lies in the file,
// and every pass ends.
#include "FuzzTargets.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/ProgressWidget.h"
#include "index/WordIndex.h"
#include "screens/CatalogFiles.h"
#include "search/IndexPass.h"
#include "search/MatchList.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"

namespace {

constexpr const char* Catalogue = "ZUVFIX01.DTA";

std::string Record(const std::string& name, const std::string& disk, const std::string& title,
                   const std::string& description) {
  return "?" + name + "%" + disk + "\r\n^" + title + "#1.0$Y \r\n@" + description + "\r\n";
}

// The library the seeds' index was built for.
std::string Library() {
  return "Title: Pass library\r\nVersion: 42\r\n\r\n" +
         Record("MODEM.DOC", "001", "Modem guide", "Printer and modem setup") +
         Record("RKHUNTER", "001", "Rootkit checks", "scans for rootkits") +
         Record("PRINTERS.TXT", "002", "Printer list", "Printers by maker and setup") +
         Record("ZEBRA.ARC", "002", "Stripes", "Setup of many modem lines") +
         Record("LAST.TXT", "003", "The last one", "only here: ZXZXVMN") + "\x1A";
}

const std::string& Dir() {
  static const std::string dir = [] {
    const std::string d = FuzzDir() + "/index/";
    std::filesystem::create_directories(d);
    WriteFile(d + Catalogue, Library());
    return d;
  }();
  return dir;
}

void CheckLoaded(RecordPos size) {
  if (!IndexOK) return;
  if (RecordCount < 1 || RecordCount > MaxIndexRecords) FuzzFail("record count");
  if (PostingCount < 1 || IndexFile < 0) FuzzFail("loaded index without postings");
  for (int n = 1; n <= RecordCount; ++n)
    if (RecordPositions[n] < 0 || RecordPositions[n] >= size || (n > 1 && RecordPositions[n] <= RecordPositions[n - 1]))
      FuzzFail("record position table does not fit the catalogue");
}

void CheckRecord(RecordPos size) {
  if (DataWindow.RecordStart < 0 || DataWindow.RecordStart > size) FuzzFail("record outside the file");
}

// Sets a keyword search up from the top, as the search menu does.
SearchCriteriaType& Keyword(const char* typed) {
  SearchCriteriaType& c = SearchCriteria;
  SetUpSearch(SearchKind::ByKeyword, typed, 2026, c);
  BeginSearch(c, SearchKind::ByKeyword, true, IndexOK);
  return c;
}

// The offer after a pass runs out, answered yes (S where the choice is
// between the sound-alike index pass and the scan): as far as the pass
// table goes.
unsigned char GoOn(SearchCriteriaType& c) {
  const Offer offer = NextOffer(c);
  return AnswerOffer(c, offer, offer == Offer::SoundsOrAnywhere ? 'S' : 'Y');
}

void Search(RecordPos size) {
  for (const char* typed : {"MODEM SETUP", "MODEM OR ROOTKITS OR ZXZXVMN", "?PRINTR", "STRIPES PLEASE",
                            "PRINTERS OR SCANS OR LINES OR MAKER OR GUIDE"}) {
    // Each index pass alone, exact and sound-alike.
    for (const bool sound : {false, true}) {
      SearchCriteriaType& c = Keyword(typed);
      if (!IndexOK) break;
      ApproxNow = sound;
      PartialRead = true;
      for (int found = 0;; ++found) {
        if (found > MaxMatches) FuzzFail("index pass does not end");
        const PassOutcome out = IndexPass(c);
        CheckRecord(size);
        if (!out.Found) break;
        MatchList[++MatchCount] = RecordMarkOf(DataWindow.RecordStart);
        c.StartOver = false;
      }
      PartialRead = false;
    }
    // The whole search, every offer taken.
    SearchCriteriaType& c = Keyword(typed);
    for (int found = 0; FindNextMatch(c, GoOn); ++found) {
      if (found > MaxMatches) FuzzFail("search does not end");
      CheckRecord(size);
    }
  }
}

void Run(const std::uint8_t* data, std::size_t size) {
  std::size_t ixp = size < 2 ? 0 : (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8);
  const std::size_t rest = size < 2 ? 0 : size - 2;
  if (ixp > rest) ixp = rest;
  const std::string dir = Dir();
  WriteFile(dir + "ZUVFIX01.IXP", std::string(reinterpret_cast<const char*>(data + 2), ixp));
  WriteFile(dir + "ZUVFIX01.NDX", std::string(reinterpret_cast<const char*>(data + 2 + ixp), rest - ixp));

  CatalogName = Catalogue;
  String255 title;
  if (!OpenCatalogFile(dir + Catalogue, Catalogue, title)) FuzzFail("catalogue did not open");
  ReadFirstRecord();
  const RecordPos catalogSize = DataFileSize();
  if (!AllocRecordTable()) FuzzFail("no record table");
  LoadIndexFiles(FindIndexFiles(dir, Catalogue), catalogSize);
  CheckLoaded(catalogSize);
  Search(catalogSize);
}

// For its lifetime, standard input holds a few keys and then ends: the
// answer to "Index does not match data file!  Press any key.", which a
// search shows once before the index is switched off.
struct KeysOnInput {
  int saved = dup(STDIN_FILENO);
  KeysOnInput() {
    int fds[2];
    if (saved < 0 || pipe(fds) != 0) FuzzFail("no pipe for the keys");
    const ssize_t written = write(fds[1], "        ", 8);
    if (written != 8) FuzzFail("keys not written");
    close(fds[1]);
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
  }
  ~KeysOnInput() {
    dup2(saved, STDIN_FILENO);
    close(saved);
  }
};

}  // namespace

int FuzzIndex(const std::uint8_t* data, std::size_t size) {
  HaltTrap trap;
  KeysOnInput keys;
  InstallIndexSearch();
  ProgressShown = false;
  Settings.Bbs = true;
  DirectScreen = true;
  try {
    Run(data, size);
  } catch (const ProgramHalted&) {
    FuzzFail("searching the index ended the program");
  }
  SwitchIndexOff();
  CloseCatalogFile();
  ProgressShown = true;
  return 0;
}
