#include "index/IndexBuilder.h"

#include <cassert>
#include <string>
#include <vector>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "platform/AsciiText.h"
#include "platform/Files.h"
#include "platform/LocalTime.h"
#include "text/SoundAlike.h"
#include "text/Strings.h"

std::uint16_t BuildRecordCount = 0;
std::uint32_t BuildWordCount = 0;
bool (*BuildStopPoll)() = nullptr;

namespace {

// A table of texts of at most 255 bytes, each with the filter flag it was
// met with and a value: open addressing on a power-of-two table, the bytes
// kept in one buffer, so that a lookup costs one pass over the text and no
// allocation. Emptied by a new generation, so that emptying it costs nothing
// however large a record made it.
struct TextTable {
  struct Slot {
    std::uint32_t Code = 0;        // the text's hash
    std::uint32_t Offset = 0;      // where its bytes are in Bytes
    std::uint32_t Generation = 0;  // the slot is empty unless this is the table's
    std::uint16_t Value = 0;
    std::uint8_t Length = 0;
    std::uint8_t Flags = 0;  // FlagFilter, FlagStop
  };
  static constexpr std::uint8_t FlagFilter = 1, FlagStop = 2;

  std::vector<Slot> Slots;
  std::string Bytes;
  std::uint32_t Generation = 1;
  std::size_t Used = 0;

  static std::uint32_t CodeOf(std::string_view text, bool filter) {
    std::uint32_t h = filter ? 0x811C9DC5u : 0x050C5D1Fu;  // FNV-1a
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  }

  // The slot of the text, made (Value 0, Flags the filter) when it is new.
  Slot& Find(std::string_view text, bool filter, bool& made) {
    assert(text.size() <= 255);
    if (2 * (Used + 1) > Slots.size()) Grow();
    const std::uint32_t code = CodeOf(text, filter);
    const std::uint8_t flag = filter ? FlagFilter : 0;
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t i = code & mask;; i = (i + 1) & mask) {
      Slot& s = Slots[i];
      if (s.Generation != Generation) {
        s = Slot{code, static_cast<std::uint32_t>(Bytes.size()), Generation, 0,
                 static_cast<std::uint8_t>(text.size()), flag};
        Bytes.append(text);
        ++Used;
        made = true;
        return s;
      }
      if (s.Code == code && s.Length == text.size() && (s.Flags & FlagFilter) == flag &&
          std::string_view(Bytes).substr(s.Offset, s.Length) == text) {
        made = false;
        return s;
      }
    }
  }

  void Grow() {
    std::vector<Slot> old(Slots.size() < 64 ? 64 : 2 * Slots.size());
    old.swap(Slots);
    const std::size_t mask = Slots.size() - 1;
    for (const Slot& s : old) {
      if (s.Generation != Generation) continue;
      std::size_t i = s.Code & mask;
      while (Slots[i].Generation == Generation) i = (i + 1) & mask;
      Slots[i] = s;
    }
  }

  void Clear() {
    Bytes.clear();
    Used = 0;
    if (++Generation == 0) {
      for (Slot& s : Slots) s.Generation = 0;
      Generation = 1;
    }
  }

  void Release() {
    std::vector<Slot>().swap(Slots);
    std::string().swap(Bytes);
    Used = 0;
  }
};

// The parts of the current record already indexed.
TextTable SeenParts;
std::uint32_t PartsSincePoll = 0;
bool StopAsked = false;
bool PostingsFull = false;

constexpr std::uint32_t PartsPerPoll = 256;

// Each word met in this build, without and with the filter: its hash, or
// with the filter whether it is a stop word. A catalogue says the same
// words again and again, so each is made once per build.
TextTable KnownWords;

void ForgetKnownHashes() {
  KnownWords.Release();
  SeenParts.Release();
}

bool Interrupted() { return StopAsked || PostingsFull; }

// Cuts s at its first sep when that lies inside it (not first, not last),
// indexing both parts; true when it did.
bool SplitAt(std::string_view v, char sep, bool filter, std::uint16_t recordNo, int depth);

void IndexPart(std::string_view text, bool filter, std::uint16_t recordNo, int depth) {
  // UpStr into a buffer of this call's own: the parts are views of it, and
  // already upper case.
  char upper[255];
  const std::size_t n = text.size() < sizeof upper ? text.size() : sizeof upper;
  bool separated = false;
  if (depth == 0) {
    for (std::size_t i = 0; i < n; ++i) {
      const char c = UpCase(text[i]);
      upper[i] = c;
      separated = separated || c == '/' || c == '-' || c == '.';
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) separated = separated || text[i] == '/' || text[i] == '-' || text[i] == '.';
  }
  const std::string_view v = depth == 0 ? std::string_view(upper, n) : text.substr(0, n);
  if (depth > 0 || separated) {
    bool made = false;
    SeenParts.Find(v, filter, made);
    if (!made) return;
  }
  if (++PartsSincePoll >= PartsPerPoll) {
    PartsSincePoll = 0;
    if (BuildStopPoll && BuildStopPoll()) StopAsked = true;
  }
  if (Interrupted()) return;
  if (separated) {
    SplitAt(v, '/', filter, recordNo, depth);
    SplitAt(v, '-', filter, recordNo, depth);
    if (SplitAt(v, '.', filter, recordNo, depth)) return;
  }
  if (Interrupted()) return;
  // The blank-delimited words (NextWord), each trimmed of bytes outside the
  // alphanumeric class (TrimNonAlnum), taken as views of the part.
  std::size_t i = 0;
  while (i < v.size()) {
    while (i < v.size() && static_cast<unsigned char>(v[i]) <= 32) ++i;
    std::size_t end = i;
    while (end < v.size() && static_cast<unsigned char>(v[end]) > 32) ++end;
    std::size_t first = i, last = end;
    i = end;
    while (first < last && !IsAlnumByte(static_cast<unsigned char>(v[first]))) ++first;
    while (last > first && !IsAlnumByte(static_cast<unsigned char>(v[last - 1]))) --last;
    if (first == last) continue;
    const std::string_view word = v.substr(first, last - first);
    bool made = false;
    TextTable::Slot& known = KnownWords.Find(word, filter, made);
    if (made) {
      if (filter && IsStopWord(word)) {
        known.Flags |= TextTable::FlagStop;
      } else {
        char key[255];
        const std::size_t length = MakeSoundAlikeKey(filter ? word.substr(0, StrippedLength(word)) : word, key);
        known.Value = WordHash(std::string_view(key, length));
      }
    }
    if (known.Flags & TextTable::FlagStop) continue;
    if (!AddWordHash(known.Value, recordNo)) {
      PostingsFull = true;
      return;
    }
    ++BuildWordCount;
  }
}

bool SplitAt(std::string_view v, char sep, bool filter, std::uint16_t recordNo, int depth) {
  const std::size_t at = v.find(sep);
  if (at == std::string_view::npos || at == 0 || at + 1 >= v.size()) return false;
  IndexPart(v.substr(0, at), filter, recordNo, depth + 1);
  IndexPart(v.substr(at + 1), filter, recordNo, depth + 1);
  return true;
}

}  // namespace

int CalibrationTicks() {
  const TimeOfDay start = ReadTimeOfDay();
  volatile int rounds = 0;
  while (rounds < 10000) rounds = rounds + 1;
  const TimeOfDay took = TimeBetween(start, ReadTimeOfDay());
  const int t = 60 * took.Second + took.Hundredths;
  return t <= 0 ? 1 : t;
}

std::string EstimateMinutes(std::int64_t fileSize, int ticks) {
  const double speed = 28.0 / (ticks <= 0 ? 1 : ticks);
  const auto minutes = static_cast<std::int64_t>(static_cast<double>(fileSize / 8500) / speed) + 1;
  return std::to_string(minutes).substr(0, 4);
}

void StartRecordWords() {
  SeenParts.Clear();
  PartsSincePoll = 0;
}

bool IndexText(std::string_view text, bool filter, std::uint16_t recordNo) {
  IndexPart(text, filter, recordNo, 0);
  return !Interrupted();
}

bool IndexRecordFields(std::uint16_t recordNo) {
  const CatalogRecordType& r = CatalogRecord;
  IndexText(r.Name, false, recordNo);
  IndexText(r.Title, true, recordNo);
  IndexText(r.DiskOrIssue, false, recordNo);
  IndexText(r.VersionOrDate, false, recordNo);
  if (r.IsShareware) IndexText("SHAREWARE", false, recordNo);
  for (const auto& line : r.Description)
    if (!line.Empty()) IndexText(line, true, recordNo);
  return !Interrupted();
}

namespace {

// True when the catalogue holds no more question marks than an index holds
// records: every record read takes a question mark of its own (the one
// before its name), so it cannot hold more records either. The file is
// read in pieces and only until the marks pass the limit.
bool FewerMarksThanTheLimit() {
  char piece[32768];
  const RecordPos size = DataFileSize();
  int marks = 0;
  for (std::int64_t at = 0; at < size;) {
    const std::size_t got = ReadFileAt(DataWindow.DataFile, at, piece, sizeof piece);
    if (got == 0) return false;
    for (std::size_t i = 0; i < got; ++i) marks += piece[i] == RecordMark;
    if (marks > MaxIndexRecords) return false;
    at += static_cast<std::int64_t>(got);
  }
  return true;
}

}  // namespace

BuildResult CheckRecordLimit() {
  if (FewerMarksThanTheLimit()) return BuildResult::Done;
  const bool partial = PartialRead;
  const std::uint8_t mask = FieldMask;
  PartialRead = true;
  FieldMask = FieldName;
  GoTop();
  int count = 1;
  BuildResult result = BuildResult::Done;
  while (ReadRecord()) {
    if (++count > MaxIndexRecords) {
      result = BuildResult::TooManyRecords;
      break;
    }
    if (count % 1024 == 0 && BuildStopPoll && BuildStopPoll()) {
      result = BuildResult::Stopped;
      break;
    }
  }
  PartialRead = partial;
  FieldMask = mask;
  return result;
}

namespace {

// The pass of a build over every record, filling the word tree; with
// writeFiles the .IXP header and entries go to the open files.
BuildResult IndexRecords(void (*perRecord)(), bool writeFiles) {
  const bool partial = PartialRead;
  PartialRead = false;
  ClearWordTree();
  ForgetKnownHashes();
  StopAsked = false;
  PostingsFull = false;
  BuildRecordCount = 0;
  BuildWordCount = 0;
  GoTop();
  BuildResult result = BuildResult::Done;
  if (writeFiles && !WriteIndexHeader()) result = BuildResult::WriteFailed;
  bool more = true;
  while (result == BuildResult::Done && more) {
    if (BuildRecordCount >= MaxIndexRecords) {
      result = BuildResult::TooManyRecords;
      break;
    }
    ++BuildRecordCount;
    if (perRecord) perRecord();
    if (writeFiles && !AppendRecordPosition(DataWindow.RecordStart)) {
      result = BuildResult::WriteFailed;
      break;
    }
    StartRecordWords();
    IndexRecordFields(BuildRecordCount);
    if (PostingsFull) {
      result = BuildResult::TooManyPostings;
      break;
    }
    if (!StopAsked && BuildStopPoll && BuildStopPoll()) StopAsked = true;
    more = ReadRecord();
    if (StopAsked) result = BuildResult::Stopped;
  }
  StartRecordWords();
  ForgetKnownHashes();
  PartialRead = partial;
  return result;
}

}  // namespace

BuildResult CheckIndexLimits() {
  BuildResult result = CheckRecordLimit();
  if (result == BuildResult::Done) result = IndexRecords(nullptr, false);
  ClearWordTree();
  return result;
}

BuildResult IndexAllRecords(void (*perRecord)()) { return IndexRecords(perRecord, true); }

BuildResult FinishIndexFiles() {
  BuildResult result = BuildResult::Done;
  if (!WriteWordFile())
    result = BuildResult::NoRoom;
  else if (!CommitIndexFiles())
    result = BuildResult::WriteFailed;
  CloseIndexFiles();
  ClearWordTree();
  return result;
}

std::string_view LimitMessage(BuildResult result) {
  switch (result) {
    case BuildResult::TooManyRecords:
      return "Aborted: this file has more than 16325 records, more than an index can hold.";
    case BuildResult::TooManyPostings:
      return "Aborted: this file has more words than an index can hold (65535).";
    default:
      return {};
  }
}

BuildResult BuildIndexFiles(const IndexNames& names, const BuildHooks& hooks,
                            std::string& failedName) {
  BuildResult result = hooks.RecordsCounted ? BuildResult::Done : CheckRecordLimit();
  if (result == BuildResult::Done) {
    switch (OpenIndexFiles(names, failedName)) {
      case IndexOpenResult::Opened: break;
      case IndexOpenResult::DiskFull: result = BuildResult::DiskFull; break;
      case IndexOpenResult::CreateFailed: result = BuildResult::CreateFailed; break;
    }
  }
  if (result == BuildResult::Done) {
    if (hooks.Started) hooks.Started();
    result = IndexAllRecords(hooks.PerRecord);
  }
  if (result == BuildResult::Done) {
    if (hooks.Writing) hooks.Writing();
    result = FinishIndexFiles();
  }
  CloseIndexFiles();
  ClearWordTree();
  return result;
}
