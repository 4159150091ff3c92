// The computation of an index build: the speed estimate, the words of a
// record's fields, and the pass over the catalogue that writes the .IXP
// entries and fills the word tree, then the .NDX file. The dialogue around
// it (the estimate's question, the progress panel, the messages) belongs to
// the screens; this module writes nothing but the spinner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "index/WordIndex.h"

// Build counters: the records read and the words handed to AddWord.
extern std::uint16_t BuildRecordCount;
extern std::uint32_t BuildWordCount;

// Asked between records and, every few hundred sub-texts, inside a record;
// true stops the build. Null: nothing stops it.
extern bool (*BuildStopPoll)();

// The speed calibration: the hundredths (seconds counting 60) an empty
// loop of 10000 rounds takes; at least 1.
int CalibrationTicks();

// The estimate of the question before a build: the file's size divided by
// 8500, divided by 28 / ticks, plus 1, as at most four digits.
std::string EstimateMinutes(std::int64_t fileSize, int ticks);

// Adds the keys of the words of a text for record number recordNo. The
// text is split at its first inner slash, hyphen and full stop and the
// parts indexed too; a text with an inner full stop is indexed only in its
// parts. With the filter on, stop words are left out and the words
// stripped of their suffix. Each distinct part is indexed once per record
// (its postings would be the same), so no text makes the splitting run
// away. False when the postings passed their limit or the stop poll asked
// for a stop.
bool IndexText(std::string_view text, bool filter, std::uint16_t recordNo);

// Forgets the parts indexed for the record before: called at each record.
void StartRecordWords();

// Indexes CatalogRecord as record recordNo: the name, title, disk or issue,
// version or date, SHAREWARE for a shareware record, and each non-empty
// description line. False as for IndexText.
bool IndexRecordFields(std::uint16_t recordNo);

// How a build ended.
enum class BuildResult : std::uint8_t {
  Done,             // both files written and in place
  Stopped,          // the user stopped it
  TooManyRecords,   // the catalogue has more records than the index holds
  TooManyPostings,  // the words of the catalogue passed the postings limit
  NoRoom,           // too little room for the .NDX file
  WriteFailed,      // a write, flush, close or rename failed
  DiskFull,         // less than 2000 bytes free where the files go
  CreateFailed,     // an index file could not be made
};

// Counts the catalogue's records up to one past the limit, reading names
// only; Stopped when the poll asked, TooManyRecords, or Done. A catalogue
// with no more question marks than the limit is Done at once, without the
// count. Moves the data window.
BuildResult CheckRecordLimit();

// What the index files could not hold, found before anything is written:
// the records counted as CheckRecordLimit counts them, then the postings,
// every record's words taken into a fresh word tree that is emptied again.
// Done, TooManyRecords, TooManyPostings, or Stopped when the poll asked.
// Moves the data window.
BuildResult CheckIndexLimits();

// Reads the catalogue from its first record, writing the .IXP header and
// entries and filling a fresh word tree. perRecord (may be null) is called
// for each record before it is indexed, with BuildRecordCount already
// counting it. The index files must be open (OpenIndexFiles). Done when
// every record was indexed; otherwise the files are still open.
BuildResult IndexAllRecords(void (*perRecord)());

// Writes the .NDX file and puts both files in place: Done, NoRoom or
// WriteFailed; the files are closed and the temporaries gone afterwards.
BuildResult FinishIndexFiles();

// The limit message for a result, or empty: the build refuses a catalogue
// too large for the index format.
std::string_view LimitMessage(BuildResult result);

// The hooks of a whole build, each may be null: Started once the files are
// open, PerRecord as for IndexAllRecords, Writing before the .NDX file is
// written (the word tree is whole then: TreePostingCount of WordTree.h).
// RecordsCounted: CheckIndexLimits has just passed the open catalogue, so
// its records are not counted again.
struct BuildHooks {
  void (*Started)() = nullptr;
  void (*PerRecord)() = nullptr;
  void (*Writing)() = nullptr;
  bool RecordsCounted = false;
};

// The whole build of the open catalogue's index into names's files, as
// Alt-I makes it once CheckIndexLimits has passed it: CheckRecordLimit
// unless hooks.RecordsCounted (a catalogue past both limits is refused for
// its records, as CheckIndexLimits refuses it), OpenIndexFiles, IndexAllRecords and
// FinishIndexFiles. Done when both files are in place; on CreateFailed,
// failedName is the file that could not be made. Whatever the outcome no
// temporary file is left and the files that were there stay unless Done.
// Moves the data window.
BuildResult BuildIndexFiles(const IndexNames& names, const BuildHooks& hooks,
                            std::string& failedName);
