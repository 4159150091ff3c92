// The word index of the open catalog file: its two files beside the
// catalogue, finding and testing them, the record positions loaded into
// memory, the .NDX file kept open for the index search, and writing both
// files for a build.
//
// .IXP: 4-byte little-endian entries; entry 0 is the two characters of
// CatalogVersion, "0" and "7"; entry n is the position from which record n
// is read (entry 1 is 0, entries ascend strictly).
// .NDX: 16-bit little-endian words; word 0 the two characters of
// CatalogVersion, word 1 the posting count P; then P postings of a word
// hash and a record number, ascending by hash and within a hash by record.
// Read in 4-byte entries, entry k (1 to P) is posting k.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/DataWindow.h"

// The most records the record-position table and the .IXP format hold.
constexpr int MaxIndexRecords = 16325;

// True while a word index that matches the open catalog file is loaded:
// RecordPositions holds its positions and IndexFile is open. False from
// the moment another file is opened, and after a mismatch is found.
extern bool IndexOK;

// Entries 1 to RecordCount hold the .IXP entries; null until
// AllocRecordTable, then MaxIndexRecords + 1 entries for the whole run.
extern RecordPos* RecordPositions;

// The entries loaded into RecordPositions; 0 when none.
extern std::uint16_t RecordCount;

// P of the loaded .NDX file; 0 when there is no usable index.
extern std::uint16_t PostingCount;

// The loaded .NDX file, open for reading while IndexOK; -1 when closed.
extern int IndexFile;

// Where the index files of a catalogue are, or are to be written.
struct IndexNames {
  std::string Dir;        // the data path ("" or ending in "/")
  std::string Base;       // Dir and the catalogue's name without its extension
  std::string Positions;  // the .IXP file: an existing one found ignoring case, else new
  std::string Words;      // the .NDX file, likewise
};

// The data path followed by the catalogue's name up to its extension, of
// any length.
std::string IndexBaseName(std::string_view dataPath, std::string_view catalogName);

// The index files of a catalogue: existing files are found ignoring letter
// case; new ones get ".ixp" and ".ndx" beside an all-lower-case ".dta",
// otherwise ".IXP" and ".NDX".
IndexNames FindIndexFiles(std::string_view dataPath, std::string_view catalogName);

// Allocates RecordPositions once; false (after writing "Not enough memory
// for rec index") when the memory is not there.
bool AllocRecordTable();

// Fills RecordPositions from an .IXP file and sets RecordCount; 0 when the
// file is missing, its header does not match CatalogVersion and format
// "0", or its entries do not fit the catalogue (entry 1 not 0, entries not
// ascending, one at or past catalogSize, a length that is not whole
// entries, more than MaxIndexRecords). Writes ":  Reading index file.  "
// over the full stop before it once the header matches, and the spinner.
// Reads CatalogVersion.
void ReadPositions(const std::string& name, RecordPos catalogSize);

// Sets PostingCount and opens IndexFile when the .NDX header matches
// CatalogVersion, the file is 4 x (P + 1) bytes, P is above 0 and every
// posting is in order with a record number from 1 to RecordCount; closes
// any IndexFile before. PostingCount stays 0 otherwise. The file is read
// whole for the test, and the bytes tested (at most 256 KB) are kept for
// ReadPosting. Reads CatalogVersion and RecordCount.
void CheckWordFile(const std::string& name);

// The computation of loading: ReadPositions and CheckWordFile of the
// files named, setting IndexOK. Reads CatalogVersion.
bool LoadIndexFiles(const IndexNames& names, RecordPos catalogSize);

// The number of the record at a position: of the last entry at or below
// it, or 1 when there is none; 0 when no positions are loaded. So a
// record's number is found from its entry and from its "?" alike.
std::uint16_t RecordNumberOf(RecordPos position);

// Entry k of IndexFile, from the bytes CheckWordFile tested, so that a
// search costs no read of the file; false when there is no such entry.
bool ReadPosting(std::uint32_t entry, std::uint16_t& hash, std::uint16_t& recordNo);

// Switches the index off until the next load: IndexOK false, IndexFile
// closed, PostingCount 0.
void SwitchIndexOff();

// What opening the index files for writing gave.
enum class IndexOpenResult : std::uint8_t { Opened, DiskFull, CreateFailed };

// Creates the two files of a build under temporary names beside names's
// files; DiskFull when the directory has less than 2000 bytes free (or
// cannot be asked). On CreateFailed, failedName is the file that could not
// be made. Closes the files of an earlier build first.
IndexOpenResult OpenIndexFiles(const IndexNames& names, std::string& failedName);

// Closes the two files being written, errors ignored, and removes them: a
// stopped or failed build leaves the index files as they were.
void CloseIndexFiles();

// Appends to the .IXP file: the header (CatalogVersion, "0", "7"), then one
// entry per record; false when a write failed.
bool WriteIndexHeader();
bool AppendRecordPosition(RecordPos position);

// Writes the word tree (WordTree.h) to the .NDX file under its temporary
// name, the header with CatalogVersion first: false,
// writing nothing, when the directory has less than 4 x (P + 2) bytes
// free, and false when a write fails.
bool WriteWordFile();

// Flushes and closes both files and renames them into place; false when
// any step fails (the temporaries are then removed; the old index files
// stay when the flush or the close failed, and a failed rename leaves no
// .IXP, so that no mix of old and new files ever loads).
bool CommitIndexFiles();
