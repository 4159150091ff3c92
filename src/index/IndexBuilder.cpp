#include "index/IndexBuilder.h"

#include <string>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "index/Progress.h"
#include "index/WordIndex.h"
#include "index/WordTree.h"
#include "platform/AsciiText.h"
#include "text/SoundAlike.h"
#include "text/Strings.h"

std::uint16_t BuildRecordCount = 0;
std::uint32_t BuildWordCount = 0;
bool (*BuildStopPoll)() = nullptr;

namespace {

// The parts of the current record already indexed, the filter flag first.
std::unordered_set<std::string> SeenParts;
std::uint32_t PartsSincePoll = 0;
bool StopAsked = false;
bool PostingsFull = false;

constexpr std::uint32_t PartsPerPoll = 256;

// The hash of each word met in this build, without and with the filter.
struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using HashesByWord = std::unordered_map<std::string, std::uint16_t, ViewHash, std::equal_to<>>;
HashesByWord KnownHashes[2];

void ForgetKnownHashes() {
  for (auto& known : KnownHashes) HashesByWord().swap(known);
}

bool Interrupted() { return StopAsked || PostingsFull; }

// Cuts s at its first sep when that lies inside it (not first, not last),
// indexing both parts; true when it did.
bool SplitAt(std::string_view v, char sep, bool filter, std::uint16_t recordNo, int depth);

void IndexPart(std::string_view text, bool filter, std::uint16_t recordNo, int depth) {
  // UpStr into a buffer of this call's own: the parts are views of it.
  char upper[255];
  const std::size_t n = text.size() < sizeof upper ? text.size() : sizeof upper;
  for (std::size_t i = 0; i < n; ++i) upper[i] = UpCase(text[i]);
  const std::string_view v(upper, n);
  bool separated = false;
  for (char c : v) separated = separated || c == '/' || c == '-' || c == '.';
  if (depth > 0 || separated) {
    std::string key;
    key.reserve(v.size() + 1);
    key.push_back(filter ? '1' : '0');
    key.append(v);
    if (!SeenParts.insert(std::move(key)).second) return;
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
    if (filter && IsStopWord(word)) continue;
    // A catalogue says the same words again and again: each word's hash is
    // made once per build.
    auto& known = KnownHashes[filter ? 1 : 0];
    auto found = known.find(word);
    if (found == known.end()) {
      const String255 key = filter ? SoundAlikeKey(StripSuffix(word).View()) : SoundAlikeKey(word);
      found = known.emplace(std::string(word), WordHash(key.View())).first;
    }
    if (!AddWordHash(found->second, recordNo)) {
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
  SeenParts.clear();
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

BuildResult CheckRecordLimit() {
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

BuildResult IndexAllRecords(void (*perRecord)()) {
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
  if (!WriteIndexHeader()) result = BuildResult::WriteFailed;
  bool more = true;
  while (result == BuildResult::Done && more) {
    if (BuildRecordCount >= MaxIndexRecords) {
      result = BuildResult::TooManyRecords;
      break;
    }
    ++BuildRecordCount;
    if (perRecord) perRecord();
    if (!AppendRecordPosition(DataWindow.RecordStart)) {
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
