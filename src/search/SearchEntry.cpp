#include "search/SearchEntry.h"

#include <string>
#include <utility>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "platform/AsciiText.h"
#include "search/IndexHooks.h"
#include "search/SearchDriver.h"
#include "search/SearchKinds.h"
#include "text/SoundAlike.h"
#include "text/Strings.h"

namespace {

bool Has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The decimal number of a text of digits only (no sign), when it fits 16
// bits signed.
bool ReadDiskNumber(std::string_view text, int& number) {
  return !text.empty() && IsDigit(static_cast<unsigned char>(text.front())) && ParseInt16(text, number);
}

// PLEASE asks for approximate spelling where it begins a word after the
// text; it is cut off with the blanks and punctuation before it.
bool CutPlease(ShortString<MaxSearchText>& text) {
  const std::string_view t = text.View();
  for (std::size_t at = t.find("PLEASE", 1); at != std::string_view::npos;
       at = t.find("PLEASE", at + 1)) {
    if (IsAlnumByte(static_cast<unsigned char>(t[at - 1]))) continue;
    text.Truncate(at);
    while (!text.Empty() && static_cast<unsigned char>(text.Last()) < 0x2D)
      text.Truncate(text.Length() - 1);
    return true;
  }
  return false;
}

}  // namespace

SearchKind KindForKey(unsigned char key, bool articleIndex) {
  for (const SearchKindRow& row : SearchKindRows())
    if (row.Key == key && KindServes(row, articleIndex)) return row.Kind;
  return SearchKind::None;
}

void CheckDiskNumber(EntryResult& r, int) {
  int number = 0;
  if (!ReadDiskNumber(r.Text.View(), number)) {
    r.Message = "\r\nUse digits only.";
    r.Valid = false;
    return;
  }
  std::string digits = std::to_string(number);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  r.Text = digits;
}

void CheckIssue(EntryResult& r, int) {
  const std::string_view t = r.Text.View();
  if (t[0] != 'V' || !Has(t, " N")) {
    r.Message = "Must look like \"VII N7\"";
    r.Valid = false;
  }
}

void CheckKeywords(EntryResult& r, int) {
  const std::string_view t = r.Text.View();
  r.OrMode = Has(t, " OR ");
  if (r.OrMode && Has(t, " AND ")) {
    r.Message = "Cannot mix OR and AND.  Assuming AND.";
    r.Valid = false;
  }
}

void CheckDate(EntryResult& r, int thisYear) {
  const std::string_view t = r.Text.View();
  if (t.size() < 4 || t[3] != ' ') {
    r.Message = "\r\nDate must look like \"Sep 1988\".";
    r.Valid = false;
  } else if (t.size() == 6 && IsDigit(r.Text.At(4)) && IsDigit(r.Text.At(5))) {
    // The latest year with these two last digits that is not after this
    // year. Only a date typed as these six characters is widened: one
    // followed by PLEASE is searched for as typed.
    const int two = (r.Text.At(4) - '0') * 10 + (r.Text.At(5) - '0');
    const int year = thisYear - ((thisYear % 100 - two + 100) % 100);
    r.Text = std::string(t.substr(0, 4)) + std::to_string(year);
  }
}

EntryResult CheckEntry(SearchKind kind, std::string_view typed, int thisYear) {
  EntryResult r;
  r.Text = TrimBlanks(UpStr(typed));
  if (r.Text.Empty()) return r;
  if (const auto check = KindRow(kind).Check) check(r, thisYear);
  if (CutPlease(r.Text)) r.Approximate = true;
  if (!r.Text.Empty() && r.Text[0] == '?') {
    r.Approximate = true;
    r.Text = TrimBlanks(r.Text.View().substr(1));
  }
  if (r.Valid && Has(r.Text.View(), "*")) {
    r.Message = "\r\nSorry. No wild cards.";
    r.Valid = false;
  }
  return r;
}

void SplitWords(SearchKind kind, std::string_view text, SearchCriteriaType& c,
                std::uint8_t& fieldMask) {
  const SearchKindRow& row = KindRow(kind);
  if (!row.Words) {
    c.Words[1].Text = text.substr(0, MaxWordLength);
    c.WordCount = 1;
    return;
  }
  std::uint8_t p = 1;
  int i = 1;
  while (p > 0 && i <= MaxSearchWords) {
    String255 w = NextWord(p, text);
    w.Truncate(MaxWordLength);
    w = TrimNonAlnum(w);
    c.Words[i].Text = w;
    if (!w.Empty() && !(w == "OR") && !(w == "AND")) ++i;
  }
  c.WordCount = static_cast<std::uint8_t>(i - 1);
  if (!row.SharewareWord) return;
  // The AND test stops at the first word not found, and a shareware record
  // stands in for the shareware word: it goes last.
  for (int k = 1; k <= c.WordCount; ++k) {
    if (!Has(c.Words[k].Text.View(), "SHAREW")) continue;
    fieldMask |= FieldShareOrPage;
    std::swap(c.Words[k], c.Words[c.WordCount]);
  }
}

bool HoldsSharewareWord(const SearchCriteriaType& c) {
  for (int i = 1; i <= c.WordCount; ++i)
    if (Has(c.Words[i].Text.View(), "SHAREW")) return true;
  return false;
}

std::uint8_t SearchFieldMask(const SearchCriteriaType& c) {
  const SearchKindRow& row = KindRow(c.Kind);
  std::uint8_t mask = row.Fields;
  if (row.SharewareWord && HoldsSharewareWord(c)) mask |= FieldShareOrPage;
  return mask;
}

void TakeWords(SearchKind kind, std::string_view text, SearchCriteriaType& c) {
  for (auto& word : c.Words) word = SearchWord();
  std::uint8_t mask = KindRow(kind).Fields;
  SplitWords(kind, text, c, mask);
  FieldMask = mask;
}

EntryResult SetUpSearch(SearchKind kind, std::string_view typed, int thisYear, SearchCriteriaType& c) {
  c = SearchCriteriaType();
  c.Kind = kind;
  OrMode = false;
  const SearchKindRow& row = KindRow(kind);
  EntryResult entry;
  if (row.Prompt)
    entry = CheckEntry(kind, typed, thisYear);
  else
    entry.Text = row.FixedText;
  if (!entry.Valid || entry.Text.Empty()) return entry;
  SearchText = entry.Text;
  OrMode = entry.OrMode;
  ApproxNow = entry.Approximate;
  TakeWords(kind, SearchText.View(), c);
  PrepareWords(c);
  return entry;
}

void PrepareWords(SearchCriteriaType& c) {
  if (c.WordCount == 0) c.WordCount = 1;
  for (int i = 1; i <= c.WordCount; ++i) {
    SearchWord& w = c.Words[i];
    w.Key = SoundAlikeKey(StripSuffix(w.Text));
    w.Bucket = WordHashHook ? WordHashHook(w.Key) : 0;
  }
}

void SetPassTable(SearchCriteriaType& c, bool indexServes) {
  for (auto& pass : c.Passes) pass = PassNone;
  if (KindRow(c.Kind).IgnoresSoundAlike) {
    c.Passes[3] = PassScanExact;
    c.PassIndex = 3;
  } else if (indexServes) {
    c.Passes[1] = PassIndexExact;
    c.Passes[2] = PassScanExact;
    c.Passes[3] = PassIndexSound;
    c.Passes[4] = PassScanSound;
    c.PassIndex = c.Approximate ? 3 : 1;
  } else {
    c.Passes[3] = PassScanExact;
    c.Passes[4] = PassScanSound;
    c.PassIndex = c.Approximate ? 4 : 3;
  }
}

void BeginSearch(SearchCriteriaType& c, SearchKind kind, bool fromTop, bool indexLoaded) {
  DataWindowRecord& w = DataWindow;
  c.Kind = kind;
  c.Approximate = ApproxNow;
  c.StartPos = w.CurrentPos;
  c.FromTop = fromTop;
  if (fromTop) {
    GoTop();
    c.StartRecordNo = 1;
    c.StartPos = w.CurrentPos;
  } else {
    c.StartRecordNo = indexLoaded && RecordNumberHook ? RecordNumberHook(w.RecordStart) : 0;
  }
  ReadySearch(c);
  SetPassTable(c, indexLoaded && IndexServesHook && IndexServesHook(c));
  ++SearchesRun;
}
