#include "search/SearchEntry.h"

#include <string>
#include <utility>

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "platform/AsciiText.h"
#include "search/IndexHooks.h"
#include "search/SearchDriver.h"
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

String255 SearchMenuPrompt(bool articleIndex, bool repeat) {
  String255 p("Search for ");
  p.Append(articleIndex ? "<T>itle <A>uthor <D>ate <I>ssue <K>eyword"
                        : "<I>tem name <D>isk number <S>hareware <K>eyword");
  p.Append(" or ");
  if (repeat) p.Append("<R>epeat ");
  p.Append("<H>elp <M>ain menu");
  return p;
}

SearchKind KindForKey(unsigned char key, bool articleIndex) {
  if (key == 'K') return SearchKind::ByKeyword;
  if (articleIndex) {
    switch (key) {
      case 'A': return SearchKind::ByAuthor;
      case 'T': return SearchKind::ByTitle;
      case 'D': return SearchKind::ByDate;
      case 'I': return SearchKind::ByIssue;
      default: return SearchKind::None;
    }
  }
  switch (key) {
    case 'I': return SearchKind::ByItemName;
    case 'D': return SearchKind::ByDiskNumber;
    case 'S': return SearchKind::ByShareware;
    default: return SearchKind::None;
  }
}

std::uint8_t FieldMaskFor(SearchKind kind) {
  switch (kind) {
    case SearchKind::ByAuthor: return FieldName;
    case SearchKind::ByTitle: return FieldTitle;
    case SearchKind::ByDate: return FieldVersionOrDate;
    case SearchKind::ByIssue:
    case SearchKind::ByDiskNumber: return FieldDiskOrIssue;
    case SearchKind::ByKeyword:
      return FieldName | FieldDiskOrIssue | FieldTitle | FieldVersionOrDate | FieldDescription;
    case SearchKind::ByItemName: return FieldName | FieldTitle;
    case SearchKind::ByShareware: return FieldShareOrPage;
    case SearchKind::None: break;
  }
  return 0xFF;
}

String255 EntryPrompt(SearchKind kind) {
  switch (kind) {
    case SearchKind::ByAuthor: return String255("All or part of author's name: ");
    case SearchKind::ByTitle: return String255("All or part of the title: \r\n");
    case SearchKind::ByDate: return String255("Issue date (3 letters, space, year): ");
    case SearchKind::ByIssue: return String255("Issue volume and number (Vx Nx): ");
    case SearchKind::ByKeyword:
      return String255("Enter up to five search keywords. You can use either AND or OR.\r\n");
    case SearchKind::ByItemName: return String255("Name of library item: ");
    case SearchKind::ByDiskNumber: return String255(" Digits of disk number: ");
    case SearchKind::ByShareware:
    case SearchKind::None: break;
  }
  return String255();
}

HelpTopicNumber EntryHelpTopic(SearchKind kind) {
  switch (kind) {
    case SearchKind::ByAuthor: return TopicAuthor;
    case SearchKind::ByTitle: return TopicTitle;
    case SearchKind::ByDate: return TopicDate;
    case SearchKind::ByIssue: return TopicIssue;
    case SearchKind::ByKeyword: return TopicKeyword;
    case SearchKind::ByItemName: return TopicItemName;
    case SearchKind::ByDiskNumber: return TopicDiskNumber;
    case SearchKind::ByShareware:
    case SearchKind::None: break;
  }
  return TopicNone;
}

EntryResult CheckEntry(SearchKind kind, std::string_view typed, int thisYear) {
  EntryResult r;
  r.Text = TrimBlanks(UpStr(typed));
  if (r.Text.Empty()) return r;
  const std::string_view t = r.Text.View();
  switch (kind) {
    case SearchKind::ByDiskNumber: {
      int number = 0;
      if (!ReadDiskNumber(t, number)) {
        r.Message = "\r\nUse digits only.";
        r.Valid = false;
      } else {
        std::string digits = std::to_string(number);
        if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
        r.Text = digits;
      }
      break;
    }
    case SearchKind::ByIssue:
      if (t[0] != 'V' || !Has(t, " N")) {
        r.Message = "Must look like \"VII N7\"";
        r.Valid = false;
      }
      break;
    case SearchKind::ByKeyword:
      r.OrMode = Has(t, " OR ");
      if (r.OrMode && Has(t, " AND ")) {
        r.Message = "Cannot mix OR and AND.  Assuming AND.";
        r.Valid = false;
      }
      break;
    case SearchKind::ByDate:
      if (t.size() < 4 || t[3] != ' ') {
        r.Message = "\r\nDate must look like \"Sep 1988\".";
        r.Valid = false;
      } else if (t.size() == 6 && IsDigit(r.Text.At(4)) && IsDigit(r.Text.At(5))) {
        // The latest year with these two last digits that is not after
        // this year. Only a date typed as these six characters is widened:
        // one followed by PLEASE is searched for as typed.
        const int two = (r.Text.At(4) - '0') * 10 + (r.Text.At(5) - '0');
        const int year = thisYear - ((thisYear % 100 - two + 100) % 100);
        r.Text = std::string(t.substr(0, 4)) + std::to_string(year);
      }
      break;
    default:
      break;
  }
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
  if (kind != SearchKind::ByAuthor && kind != SearchKind::ByKeyword) {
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
  if (kind != SearchKind::ByKeyword) return;
  // The AND test stops at the first word not found, and a shareware record
  // stands in for the shareware word: it goes last.
  for (int k = 1; k <= c.WordCount; ++k) {
    if (!Has(c.Words[k].Text.View(), "SHAREW")) continue;
    fieldMask |= FieldShareOrPage;
    std::swap(c.Words[k], c.Words[c.WordCount]);
  }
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
  if (KindIgnoresSoundAlike(c.Kind)) {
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
