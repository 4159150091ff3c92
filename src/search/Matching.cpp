#include "search/Matching.h"

#include <optional>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/Keyboard.h"
#include "console/ProgressWidget.h"
#include "console/Windows.h"
#include "platform/AsciiText.h"
#include "search/MatchMark.h"
#include "search/ScanFilter.h"
#include "search/SearchKinds.h"
#include "settings/Settings.h"
#include "text/SoundAlike.h"
#include "text/Strings.h"

namespace {

// The fields of a record in the order the tests look at them.
enum FieldCode : std::uint8_t {
  MarkName = 1, MarkDiskOrIssue = 2, MarkTitle = 3, MarkVersionOrDate = 4, MarkFirstLine = 7,
};

// A field's text and its sound-alike key, made at most once per record
// tested (and only then: a record's thirteen fields are set up for every
// record tested).
struct FieldForms {
  explicit FieldForms(std::string_view raw = {}) : Raw(raw) {}
  std::string_view Raw;
  std::optional<String255> Key;

  std::string_view Sound() {
    if (!Key) Key = SoundAlikeKey(Raw);
    return Key->View();
  }
};

// The word is in the field: by its text, or in a sound-alike pass by its key.
bool FieldHolds(FieldForms& field, const SearchWord& word, bool sound) {
  if (ContainsUpCased(word.Text, field.Raw)) return true;
  return sound && word.Key.Length() >= 2 && Contains(word.Key, field.Sound());
}

bool KeywordTest(SearchCriteriaType& c, bool sound) {
  const CatalogRecordType& r = CatalogRecord;
  FieldForms name(r.Name), title(r.Title), version(r.VersionOrDate), disk(r.DiskOrIssue);
  FieldForms lines[DescriptionLines];
  for (int l = 0; l < DescriptionLines; ++l) lines[l] = FieldForms(r.Description[l]);
  for (int i = 1; i <= c.WordCount; ++i) c.Words[i].Hits = 0;
  bool go = true;
  for (int i = 1; go && i <= c.WordCount && !KeyWaiting(); ++i) {
    SearchWord& w = c.Words[i];
    bool hit = FieldHolds(name, w, sound) || FieldHolds(title, w, sound) ||
               FieldHolds(version, w, sound) || FieldHolds(disk, w, false);
    for (int l = 0; !hit && l < DescriptionLines; ++l) hit = FieldHolds(lines[l], w, sound);
    w.Hits = hit ? 1 : 0;
    go = hit || OrMode;
  }
  int sum = 0;
  for (int i = 1; i <= c.WordCount; ++i) sum += c.Words[i].Hits;
  if ((FieldMask & FieldShareOrPage) && r.IsShareware) ++sum;
  return sum >= c.WordCount || (OrMode && sum > 0);
}

// Every search word is in the field; the test stops at the first missing.
bool AllWordsIn(const SearchCriteriaType& c, FieldForms& field, bool sound) {
  for (int i = 1; i <= c.WordCount; ++i)
    if (!FieldHolds(field, c.Words[i], sound)) return false;
  return true;
}

// Test t of WordFoundIn for one word of the text.
bool WordPasses(int test, std::string_view w, const SearchWord& word, bool sound) {
  auto passes = [test](std::string_view text, std::string_view part) {
    switch (test) {
      case 1: return text == part;
      case 2: return text.starts_with(part);
      default: return text.find(part) != std::string_view::npos;
    }
  };
  if (passes(w, word.Text)) return true;
  return sound && word.Key.Length() >= 2 && passes(SoundAlikeKey(w), word.Key);
}

}  // namespace

bool Contains(std::string_view part, std::string_view text) {
  if (text.empty()) return false;
  return text.find(part) != std::string_view::npos;
}

bool ContainsUpCased(std::string_view part, std::string_view text) {
  return !text.empty() && FindUpCased(part, text) != std::string_view::npos;
}

bool MatchesTitle(SearchCriteriaType& c, bool sound) {
  FieldForms title(CatalogRecord.Title);
  return FieldHolds(title, c.Words[1], sound);
}

bool MatchesItemName(SearchCriteriaType& c, bool sound) {
  FieldForms name(CatalogRecord.Name), title(CatalogRecord.Title);
  return FieldHolds(name, c.Words[1], sound) || FieldHolds(title, c.Words[1], sound);
}

bool MatchesAuthor(SearchCriteriaType& c, bool sound) {
  FieldForms name(CatalogRecord.Name);
  return AllWordsIn(c, name, sound);
}

bool MatchesDiskOrIssue(SearchCriteriaType& c, bool) {
  return ContainsUpCased(c.Words[1].Text, CatalogRecord.DiskOrIssue);
}

bool MatchesDate(SearchCriteriaType& c, bool) {
  return ContainsUpCased(c.Words[1].Text, CatalogRecord.VersionOrDate);
}

bool MatchesShareware(SearchCriteriaType&, bool) { return CatalogRecord.IsShareware; }

bool MatchesKeywords(SearchCriteriaType& c, bool sound) { return KeywordTest(c, sound); }

bool RecordMatches(SearchCriteriaType& criteria) {
  const auto matches = KindRow(criteria.Kind).Matches;
  return matches && matches(criteria, ApproxNow);
}

void ShowBusy(std::string_view message) {
  ClearStatusWindow();
  WriteChar('\r');
  WriteText(message);
  if (!Settings.Bbs) WriteText("(Press any key.\b to cancel) ");
}

PassOutcome ScanPass(SearchCriteriaType& criteria) {
  ShowBusy("Searching. ");
  return ScanForMatch(criteria);
}

PassOutcome ScanForMatch(SearchCriteriaType& criteria) {
  PassOutcome out;
  PrepareScanFilter(criteria, ApproxNow);
  for (;;) {
    Spinner();
    // Records that cannot match are passed over without reading their
    // fields; the keyboard is looked at after each record read in full.
    if (!SkipToPossibleMatch() || !ReadRecord()) break;
    if (RecordMatches(criteria)) {
      out.Found = true;
      break;
    }
    if (KeyWaiting()) {
      FlushKeyboard();
      WriteText("\rSearch canceled at your request. Press any key.");
      WaitForKey();
      ClearStatusWindow();
      out.Cancelled = true;
      break;
    }
  }
  return out;
}

int WordFoundIn(int test, std::string_view text, bool soundAlike, const SearchCriteriaType& c) {
  const String255 t = UpStr(text);
  if (!(t.View() > std::string_view(" "))) return 0;
  for (int i = 1; i <= c.WordCount; ++i) {
    std::size_t p = 0;
    while (p < t.Length()) {
      while (p < t.Length() && !IsAlnumByte(t.At(p))) ++p;
      if (p >= t.Length()) break;
      const std::size_t start = p;
      while (p < t.Length() && (IsAlnumByte(t.At(p)) || t.At(p) == 0xA8)) ++p;
      if (WordPasses(test, t.View().substr(start, p - start), c.Words[i], soundAlike))
        return static_cast<int>(start + 1);
    }
  }
  return 0;
}

void SetMatchMark(const SearchCriteriaType& c) {
  ClearMatchMark();
  if (c.Kind == SearchKind::None) return;
  const CatalogRecordType& r = CatalogRecord;
  // The fields the kind reads, in the order of the record; the disk or
  // issue, and every field of a kind that ignores sound-alike keys, are
  // compared as typed in every pass.
  const SearchKindRow& row = KindRow(c.Kind);
  struct Candidate {
    std::uint8_t Code;
    std::string_view Text;
    bool AsTyped;
  };
  Candidate fields[4 + DescriptionLines];
  int count = 0;
  auto add = [&](std::uint8_t field, std::uint8_t code, std::string_view text, bool asTyped) {
    if (row.Fields & field) fields[count++] = {code, text, asTyped || row.IgnoresSoundAlike};
  };
  add(FieldName, MarkName, r.Name, false);
  add(FieldDiskOrIssue, MarkDiskOrIssue, r.DiskOrIssue, true);
  add(FieldTitle, MarkTitle, r.Title, false);
  add(FieldVersionOrDate, MarkVersionOrDate, r.VersionOrDate, false);
  for (int l = 0; l < DescriptionLines; ++l)
    add(FieldDescription, static_cast<std::uint8_t>(MarkFirstLine + l), r.Description[l], false);
  for (int test = 1; test <= 3; ++test)
    for (int f = 0; f < count; ++f) {
      const int at = WordFoundIn(test, fields[f].Text, ApproxNow && !fields[f].AsTyped, c);
      if (at > 0) {
        MatchMark.Field = fields[f].Code;
        MatchMark.Position = static_cast<std::uint8_t>(at);
        return;
      }
    }
}
