// --check: a catalogue read as the program reads it, and what a sysop
// should mend in it, a finding a line.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Tools.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "index/IndexBuilder.h"
#include "index/WordIndex.h"
#include "platform/Files.h"
#include "platform/StdIo.h"
#include "screens/CatalogFiles.h"
#include "search/MatchList.h"

namespace {

// The catalogue's bytes.
std::string ReadAllBytes(const std::string& path) {
  std::string bytes;
  int fd = OpenRegularFile(path);
  if (fd < 0) return bytes;
  ReadRest(fd, static_cast<std::size_t>(INT32_MAX), bytes);
  CloseFile(fd);
  return bytes;
}

// The raw record from its "?" at Start to the next "?" (or the end), its
// fields measured as the record reader takes them: each field from its
// marker up to its terminator, a CR, a "?" or a ^Z.
struct RawRecord {
  const std::string& Bytes;
  std::size_t Start, End;  // [Start, End): the record's bytes
  std::uint32_t Number;
  std::vector<CheckFinding>& Out;

  void Note(std::size_t at, std::string what) const {
    Out.push_back({Number, static_cast<std::int64_t>(at), std::move(what)});
  }
  // The length of the field from just after at up to its end; pos is left
  // on the end (after a ^Z, which ends the field and is passed over).
  std::size_t Field(std::size_t& pos, char terminator) const {
    const std::size_t first = pos;
    while (pos < End) {
      const char c = Bytes[pos];
      if (c == terminator || c == Cr || c == RecordMark) return pos - first;
      if (c == CtrlZ) {
        ++pos;
        return pos - 1 - first;
      }
      ++pos;
    }
    return pos - first;
  }
  // Finds a marker from pos within the record; false (noted) when the
  // reader would take it from the next record.
  bool Marker(std::size_t& pos, char marker, const char* field) const {
    while (pos < End && Bytes[pos] != marker) ++pos;
    if (pos < End) {
      ++pos;
      return true;
    }
    Note(Start, std::string("no \"") + marker + "\" before " + field +
                    ": the reader takes it, and what follows, from the next record");
    return false;
  }
  void Length(std::size_t at, std::size_t length, std::size_t kept, const std::string& field) const {
    if (length > kept)
      Note(at, field + " of " + std::to_string(length) + " characters: " + std::to_string(kept) +
                   " are kept");
  }

  void Check() const {
    std::size_t pos = Start + 1;
    Length(Start, Field(pos, NameField.Terminator), 22, "name");
    ++pos;  // the "%"
    std::size_t at = pos;
    Length(at, Field(pos, DiskOrIssueField.Terminator), 10, "disk or issue");
    // The fields after the first two, each found by its marker: what the
    // finding of a missing marker names, the length the reader keeps of
    // the field and the field's name in a finding of its length.
    const struct {
      const char* Before;
      FieldFormat Format;
      std::size_t Kept;
      const char* Name;
    } marked[] = {
        {"the title", TitleField, 60, "title"},
        {"the version or date", VersionOrDateField, 10, "version or date"},
        {"the shareware mark or page", ShareOrPageField, 4, "shareware mark or page"},
        {"the description", {FirstLineField.Marker, Cr}, 61, "description line 1"},
    };
    for (const auto& f : marked) {
      if (!Marker(pos, f.Format.Marker, f.Before)) return;
      at = pos;
      Length(at, Field(pos, f.Format.Terminator), f.Kept, f.Name);
    }
    int line = 1;
    while (pos < End && Bytes[pos] != RecordMark && line < DescriptionLines) {
      while (pos < End && Bytes[pos] != Lf) ++pos;
      if (pos >= End) return;
      at = ++pos;
      ++line;
      Length(at, Field(pos, Cr), 61, "description line " + std::to_string(line));
    }
    for (std::size_t i = pos; i < End; ++i)
      if (static_cast<unsigned char>(Bytes[i]) > 32 && Bytes[i] != CtrlZ) {
        Note(i, "text after the 9th description line: it is never shown");
        return;
      }
  }
};

// True when a "?" at p begins a record as the reader takes one: its name
// field ends at a "%".
bool BeginsRecord(const std::string& b, std::size_t p) {
  for (std::size_t i = p + 1; i < b.size() && i <= p + MaxField; ++i) {
    const char c = b[i];
    if (c == NameField.Terminator) return true;
    if (c == Cr || c == RecordMark) return false;
    if (c == CtrlZ) return false;
  }
  return false;
}

std::string NameOf(const std::string& b, std::size_t p) {
  std::string name;
  for (std::size_t i = p + 1; i < b.size() && b[i] != NameField.Terminator; ++i) name += b[i];
  return name;
}

// The marks of the records read forwards from the first, and backwards
// from the last, through the data window.
std::vector<RecordPos> ReadForwards() {
  std::vector<RecordPos> marks;
  GoTop();
  do marks.push_back(RecordMarkOf(DataWindow.RecordStart));
  while (ReadRecord());
  return marks;
}

std::vector<RecordPos> ReadBackwards(std::size_t most) {
  std::vector<RecordPos> marks;
  GoLast();
  if (!(CatalogRecord.Name.View() > std::string_view(" "))) return marks;
  do marks.push_back(RecordMarkOf(DataWindow.RecordStart));
  while (marks.size() <= most && StepBack());
  std::reverse(marks.begin(), marks.end());
  return marks;
}

// The index files as a build would write them now, in a directory of their
// own, compared with those beside the catalogue.
void CheckIndex(std::vector<CheckFinding>& out) {
  const IndexNames names = FindIndexFiles(DataPathPrefix(), CatalogName);
  const bool positions = IsReadableRegularFile(names.Positions);
  const bool words = IsReadableRegularFile(names.Words);
  if (!positions && !words) return;
  if (positions != words) {
    out.push_back({0, -1, "index: " + (positions ? names.Words : names.Positions) +
                              " is missing: searches read the whole file"});
    return;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarnlex-check-XXXXXX";
  if (!mkdtemp(dir.data())) {
    PutStderrLine("tarnlexd: no temporary directory for the index comparison: " + dir);
    return;
  }
  dir += '/';
  const IndexNames fresh = FindIndexFiles(dir, CatalogName);
  std::string failed;
  const BuildResult built = BuildIndexFiles(fresh, BuildHooks(), failed);
  const bool same = built == BuildResult::Done &&
                    ReadAllBytes(fresh.Positions) == ReadAllBytes(names.Positions) &&
                    ReadAllBytes(fresh.Words) == ReadAllBytes(names.Words);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (same) return;
  if (built != BuildResult::Done && !LimitMessage(built).empty()) {
    out.push_back({0, -1, "index: the catalogue is too large for an index (" +
                              std::string(LimitMessage(built)) + "): remove " + names.Positions +
                              " and " + names.Words});
    return;
  }
  if (built != BuildResult::Done) {
    PutStderrLine("tarnlexd: the index could not be built for the comparison in " + dir);
    return;
  }
  AllocRecordTable();
  const bool loads = LoadIndexFiles(names, DataFileSize());
  SwitchIndexOff();
  out.push_back({0, -1, "index: " + names.Positions + " and " + names.Words +
                            (loads ? " load but do not match the catalogue"
                                   : " do not match the catalogue and are not used") +
                            ": rebuild them (tarnlexd --build-index)"});
}

}  // namespace

std::vector<CheckFinding> CheckOpenCatalogue() {
  std::vector<CheckFinding> out;
  const std::string bytes = ReadAllBytes(DataPathPrefix() + CatalogName.Str());
  const std::string head = bytes.substr(0, HeaderLength);
  if (CatalogVersion.Length() < 2) {
    const std::size_t at = head.find("Version:");
    out.push_back({0, at == std::string::npos ? -1 : static_cast<std::int64_t>(at),
                   "header: the version \"" + CatalogVersion.Str() +
                       "\" has fewer than two characters: no index of this catalogue loads"});
  }

  // The records as they lie in the file.
  std::vector<std::size_t> starts;
  for (std::size_t p = bytes.find(RecordMark); p != std::string::npos; p = bytes.find(RecordMark, p + 1))
    if (BeginsRecord(bytes, p)) starts.push_back(p);
  std::vector<std::size_t> named;
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t next = bytes.find(RecordMark, starts[i] + 1);
    const std::size_t end = next == std::string::npos ? bytes.size() : next;
    const std::string name = NameOf(bytes, starts[i]);
    if (!(std::string_view(name) > std::string_view(" "))) {
      out.push_back({0, static_cast<std::int64_t>(starts[i]),
                     "a record without a name (after record " + std::to_string(number) +
                         "): reading forwards ends here"});
      continue;
    }
    ++number;
    named.push_back(starts[i]);
    RawRecord{bytes, starts[i], end, number, out}.Check();
  }

  // Text after a ^Z.
  for (std::size_t z = bytes.find(CtrlZ); z != std::string::npos; z = bytes.find(CtrlZ, z + 1)) {
    const auto text = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(z) + 1, bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) > 32 && c != CtrlZ; });
    if (text != bytes.end()) {
      out.push_back({0, static_cast<std::int64_t>(z), "text after ^Z (at byte " +
                                                         std::to_string(text - bytes.begin()) + ")"});
      break;
    }
  }

  // Forwards and backwards, through the program's own moves: a record that
  // one way passes over is one that a caller stepping that way never sees.
  const std::vector<RecordPos> forwards = ReadForwards();
  std::vector<RecordPos> backwards = ReadBackwards(forwards.size() + starts.size());
  std::vector<RecordPos> seenForwards = forwards;
  std::sort(seenForwards.begin(), seenForwards.end());
  std::sort(backwards.begin(), backwards.end());
  const auto firstUnseen = [&](const std::vector<RecordPos>& seen, const char* how) {
    for (std::size_t k = 0; k < named.size(); ++k)
      if (!std::binary_search(seen.begin(), seen.end(), static_cast<RecordPos>(named[k]))) {
        out.push_back({static_cast<std::uint32_t>(k + 1), static_cast<std::int64_t>(named[k]),
                       std::string("reading ") + how + " never reaches this record"});
        return;
      }
  };
  firstUnseen(seenForwards, "forwards from the first record");
  firstUnseen(backwards, "backwards from the last record");
  CheckIndex(out);
  std::stable_sort(out.begin(), out.end(), [](const CheckFinding& a, const CheckFinding& b) {
    const auto key = [](const CheckFinding& f) { return f.Byte < 0 ? INT64_MAX : f.Byte; };
    return key(a) < key(b);
  });
  ReadFirstRecord();
  return out;
}

int RunCheckTool(const ToolOptions& o) {
  int code = ToolSuccess;
  for (const std::string& named : o.Catalogs) {
    std::string error;
    if (!OpenToolCatalog(named, error)) {
      PutStderrLine("tarnlexd: " + error);
      code = ToolError;
      continue;
    }
    const std::string path = DataPathPrefix() + CatalogName.Str();
    for (const CheckFinding& f : CheckOpenCatalogue()) {
      std::string line = path + ": ";
      if (f.Record > 0) line += "record " + std::to_string(f.Record) + ", ";
      if (f.Byte >= 0) line += "byte " + std::to_string(f.Byte) + ": ";
      PutStdout(line + ShownText(f.What, false) + "\n");
      if (code == ToolSuccess) code = ToolNothing;
    }
    CloseCatalogFile();
  }
  return code;
}
