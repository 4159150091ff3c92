#include "index/WordIndex.h"

#include <cassert>
#include <new>
#include <vector>

#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ProgressWidget.h"
#include "index/WordTree.h"
#include "platform/FileIo.h"
#include "platform/Files.h"

bool IndexOK = false;
RecordPos* RecordPositions = nullptr;
std::uint16_t RecordCount = 0;
std::uint16_t PostingCount = 0;
int IndexFile = -1;

namespace {

// The build's files: temporary names until CommitIndexFiles.
struct WrittenFile {
  int Fd = -1;
  std::string Temp;   // the temporary name written
  std::string Final;  // the name it takes when complete
};
WrittenFile PositionsOut, WordsOut;
std::string WriteDir;
std::vector<unsigned char> PositionBuffer;  // .IXP bytes not yet written
// The bytes of the loaded .NDX file, read and checked once at the load:
// the search reads its postings here, never the file again.
std::vector<unsigned char> LoadedWords;
bool WriteFailed = false;

constexpr std::size_t PositionFlushBytes = 4096;

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::uint16_t Get16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t Get32(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

// True when the two version bytes of a header are CatalogVersion; a
// version shorter than two characters never matches.
bool VersionMatches(const unsigned char* p) {
  return CatalogVersion.Length() == 2 && p[0] == CatalogVersion.At(0) &&
         p[1] == CatalogVersion.At(1);
}

bool FlushPositions() {
  if (PositionBuffer.empty()) return !WriteFailed;
  if (!WriteFailed && !WriteAllBytes(PositionsOut.Fd, PositionBuffer.data(), PositionBuffer.size()))
    WriteFailed = true;
  PositionBuffer.clear();
  return !WriteFailed;
}

void RemoveTemp(WrittenFile& f) {
  CloseFile(f.Fd);
  if (!f.Temp.empty()) RemoveFile(f.Temp);
  f.Temp.clear();
}

bool ExtensionIsLower(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  return name.substr(dot) == ".dta";
}

std::string FindOrNew(const std::string& dir, const std::string& name) {
  std::string found;
  if (FindNameIgnoringCase(dir, name, found)) return dir + found;
  return dir + name;
}

}  // namespace

std::string IndexBaseName(std::string_view dataPath, std::string_view catalogName) {
  const std::size_t dot = catalogName.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? catalogName : catalogName.substr(0, dot);
  return std::string(dataPath) + std::string(stem);
}

IndexNames FindIndexFiles(std::string_view dataPath, std::string_view catalogName) {
  IndexNames names;
  names.Dir = std::string(dataPath);
  names.Base = IndexBaseName(dataPath, catalogName);
  const std::string stem = names.Base.substr(names.Dir.size());
  const bool lower = ExtensionIsLower(catalogName);
  names.Positions = FindOrNew(names.Dir, stem + (lower ? ".ixp" : ".IXP"));
  names.Words = FindOrNew(names.Dir, stem + (lower ? ".ndx" : ".NDX"));
  return names;
}

bool AllocRecordTable() {
  if (!RecordPositions) RecordPositions = new (std::nothrow) RecordPos[MaxIndexRecords + 1]();
  if (!RecordPositions) {
    WriteLine("Not enough memory for rec index");
    return false;
  }
  return true;
}

void ReadPositions(const std::string& name, RecordPos catalogSize) {
  RecordCount = 0;
  if (!RecordPositions) return;
  int fd = OpenRegularFile(name);
  if (fd < 0) return;
  unsigned char header[4];
  if (!ReadExactlyAt(fd, 0, header, 4) || !VersionMatches(header) || header[2] != '0') {
    CloseFile(fd);
    return;
  }
  WriteProgress("\b:  Reading index file.  ");
  std::int64_t size = -1;
  FileSizeOf(fd, size);
  const std::int64_t entries = size / 4 - 1;
  std::vector<unsigned char> bytes;
  bool ok = size % 4 == 0 && entries >= 1 && entries <= MaxIndexRecords;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    ok = ReadExactlyAt(fd, 0, bytes.data(), bytes.size());
  }
  CloseFile(fd);
  if (!ok) return;
  RecordPos before = -1;
  for (std::int64_t n = 1; n <= entries; ++n) {
    if (n % 15 == 0) Spinner();
    const RecordPos p = Get32(&bytes[static_cast<std::size_t>(4 * n)]);
    // The first record is read from the start of the file; every later one
    // from a position after the one before, inside the catalogue.
    if ((n == 1 && p != 0) || p <= before || p >= catalogSize) return;
    RecordPositions[n] = p;
    before = p;
  }
  RecordCount = static_cast<std::uint16_t>(entries);
}

void CheckWordFile(const std::string& name) {
  PostingCount = 0;
  CloseFile(IndexFile);
  std::vector<unsigned char>().swap(LoadedWords);
  int fd = OpenRegularFile(name);
  if (fd < 0) return;
  unsigned char header[4];
  if (!ReadExactlyAt(fd, 0, header, 4) || !VersionMatches(header)) {
    CloseFile(fd);
    return;
  }
  const std::uint32_t p = Get16(header + 2);
  std::int64_t size = -1;
  if (!FileSizeOf(fd, size) || p == 0 || size != 4 * (static_cast<std::int64_t>(p) + 1)) {
    CloseFile(fd);
    return;
  }
  // The postings are read once, so that the search can rely on their order
  // and on every record number naming a loaded record.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (!ReadExactlyAt(fd, 0, bytes.data(), bytes.size())) {
    CloseFile(fd);
    return;
  }
  std::uint32_t last = 0;  // hash << 16 | record number of the posting before
  for (std::uint32_t k = 1; k <= p; ++k) {
    const std::uint16_t hash = Get16(&bytes[4 * k]);
    const std::uint16_t rec = Get16(&bytes[4 * k + 2]);
    const std::uint32_t both = (static_cast<std::uint32_t>(hash) << 16) | rec;
    if (rec == 0 || rec > RecordCount || (k > 1 && both <= last)) {
      CloseFile(fd);
      return;
    }
    last = both;
  }
  IndexFile = fd;
  PostingCount = static_cast<std::uint16_t>(p);
  LoadedWords.swap(bytes);
}

bool LoadIndexFiles(const IndexNames& names, RecordPos catalogSize) {
  ReadPositions(names.Positions, catalogSize);
  IndexOK = RecordCount > 0;
  if (IndexOK) {
    CheckWordFile(names.Words);
    IndexOK = PostingCount > 0;
  } else {
    SwitchIndexOff();
  }
  return IndexOK;
}

std::uint16_t RecordNumberOf(RecordPos position) {
  if (RecordCount == 0 || !RecordPositions) return 0;
  // The last entry at or below the position: a record read from the end
  // of the record before (its entry) and from its own "?" is one record.
  int low = 1, high = RecordCount;
  if (position < RecordPositions[1]) return 1;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (RecordPositions[middle] <= position)
      low = middle;
    else
      high = middle - 1;
  }
  return static_cast<std::uint16_t>(low);
}

bool ReadPosting(std::uint32_t entry, std::uint16_t& hash, std::uint16_t& recordNo) {
  if (IndexFile < 0 || entry > PostingCount) return false;
  assert(LoadedWords.size() == 4 * (static_cast<std::size_t>(PostingCount) + 1));
  const unsigned char* p = &LoadedWords[4 * static_cast<std::size_t>(entry)];
  hash = Get16(p);
  recordNo = Get16(p + 2);
  return true;
}

void SwitchIndexOff() {
  IndexOK = false;
  PostingCount = 0;
  CloseFile(IndexFile);
  std::vector<unsigned char>().swap(LoadedWords);
}

IndexOpenResult OpenIndexFiles(const IndexNames& names, std::string& failedName) {
  CloseIndexFiles();
  std::uint64_t free = 0;
  if (!FreeBytesIn(names.Dir, free) || free < 2000) return IndexOpenResult::DiskFull;
  WriteDir = names.Dir;
  PositionsOut.Final = names.Positions;
  WordsOut.Final = names.Words;
  PositionsOut.Fd = CreateTempBeside(names.Positions, PositionsOut.Temp);
  if (PositionsOut.Fd < 0) {
    PositionsOut.Temp.clear();
    failedName = names.Positions;
    return IndexOpenResult::CreateFailed;
  }
  WordsOut.Fd = CreateTempBeside(names.Words, WordsOut.Temp);
  if (WordsOut.Fd < 0) {
    WordsOut.Temp.clear();
    RemoveTemp(PositionsOut);
    failedName = names.Words;
    return IndexOpenResult::CreateFailed;
  }
  return IndexOpenResult::Opened;
}

void CloseIndexFiles() {
  RemoveTemp(PositionsOut);
  RemoveTemp(WordsOut);
  PositionBuffer.clear();
  WriteFailed = false;
}

bool WriteIndexHeader() {
  assert(PositionsOut.Fd >= 0);
  PositionBuffer.push_back(static_cast<unsigned char>(CatalogVersion.Length() > 0 ? CatalogVersion.At(0) : 0));
  PositionBuffer.push_back(static_cast<unsigned char>(CatalogVersion.Length() > 1 ? CatalogVersion.At(1) : 0));
  PositionBuffer.push_back('0');
  PositionBuffer.push_back('7');
  return !WriteFailed;
}

bool AppendRecordPosition(RecordPos position) {
  assert(PositionsOut.Fd >= 0);
  Put32(PositionBuffer, static_cast<std::uint32_t>(position));
  if (PositionBuffer.size() >= PositionFlushBytes) return FlushPositions();
  return !WriteFailed;
}

bool WriteWordFile() {
  assert(WordsOut.Fd >= 0);
  const std::vector<std::uint32_t> postings = PostingsInHashOrder();
  const auto p = static_cast<std::uint32_t>(postings.size());
  assert(p <= MaxPostings);
  std::uint64_t free = 0;
  if (!FreeBytesIn(WriteDir, free) || free < 4 * (static_cast<std::uint64_t>(p) + 2)) return false;
  std::vector<unsigned char> bytes(4 * (static_cast<std::size_t>(p) + 1));
  bytes[0] = static_cast<unsigned char>(CatalogVersion.Length() > 0 ? CatalogVersion.At(0) : 0);
  bytes[1] = static_cast<unsigned char>(CatalogVersion.Length() > 1 ? CatalogVersion.At(1) : 0);
  bytes[2] = static_cast<unsigned char>(p & 0xFF);
  bytes[3] = static_cast<unsigned char>(p >> 8);
  // Each posting is its hash, then its record number, as 16-bit
  // little-endian words; the spinner turns once every 100 postings.
  unsigned char* out = bytes.data() + 4;
  std::uint32_t left = p;
  for (const std::uint32_t posting : postings) {
    out[0] = static_cast<unsigned char>(posting >> 16);
    out[1] = static_cast<unsigned char>(posting >> 24);
    out[2] = static_cast<unsigned char>(posting);
    out[3] = static_cast<unsigned char>(posting >> 8);
    out += 4;
    if (--left % 100 == 0) Spinner();
  }
  return WriteAllBytes(WordsOut.Fd, bytes.data(), bytes.size());
}

bool CommitIndexFiles() {
  bool ok = FlushPositions();
  ok = SyncAndClose(PositionsOut.Fd) && ok;
  ok = SyncAndClose(WordsOut.Fd) && ok;
  // Both files are complete before either takes its place. A new .IXP
  // beside the old .NDX, or the old .IXP beside the new .NDX, would pass
  // the tests of a load and point the postings at the wrong records; so the
  // old .IXP goes first, the new .NDX takes its place and the new .IXP
  // comes last. Whenever the program stops on the way (a failed rename, a
  // kill), there is no .IXP and the index does not load.
  ok = ok && RemoveFile(PositionsOut.Final);
  ok = ok && RenameOver(WordsOut.Temp, WordsOut.Final);
  if (ok) WordsOut.Temp.clear();
  ok = ok && RenameOver(PositionsOut.Temp, PositionsOut.Final);
  if (ok) PositionsOut.Temp.clear();
  CloseIndexFiles();
  return ok;
}
