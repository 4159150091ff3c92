// --search: the search menu's search, its matches written a line each.
#include <string>

#include "app/Tools.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "index/WordIndex.h"
#include "platform/LocalTime.h"
#include "platform/StdIo.h"
#include "screens/CatalogFiles.h"
#include "search/IndexPass.h"
#include "search/MatchList.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "search/SearchKinds.h"

namespace {

// The passes after the exact ones run only with --sound (or for an entry
// that asked for approximate spelling, which starts with them).
bool SoundPasses = false;

// The offers answered without a question: after the exact index pass the
// scan for the words anywhere in any word (M), then the sound-alike passes
// only when they are wanted.
unsigned char AnswerWithoutAsking(SearchCriteriaType& c) {
  const Offer offer = NextOffer(c);
  switch (offer) {
    case Offer::SoundsOrAnywhere: return AnswerOffer(c, offer, 'M');
    case Offer::SoundsSimilar:
    case Offer::EvenHarder: return AnswerOffer(c, offer, SoundPasses ? 'Y' : 'N');
    case Offer::Harder: return AnswerOffer(c, offer, 'Y');
    case Offer::KindsEnd:
    case Offer::PressAnyKey: break;
  }
  return AnswerOffer(c, offer, 0);
}

// The kind of search a --field asks of the open catalogue; None when its
// menu does not offer it.
SearchKind KindOfField(const std::string& field) {
  for (const SearchKindRow& row : SearchKindRows())
    if (KindServes(row, IsArticleIndex) && field == row.ToolField) return row.Kind;
  return SearchKind::None;
}

// The --field names the open catalogue's menu offers: "title, author, ...".
std::string FieldNames() {
  std::string names;
  for (const SearchKindRow& row : SearchKindRows()) {
    if (!KindServes(row, IsArticleIndex)) continue;
    if (!names.empty()) names += ", ";
    names += row.ToolField;
  }
  return names;
}

// A message of the entry without the line ends it starts with on screen.
std::string MessageLine(std::string_view m) {
  while (!m.empty() && (m.front() == '\r' || m.front() == '\n')) m.remove_prefix(1);
  return std::string(m);
}

}  // namespace

std::string MatchLine(std::uint32_t recordNo, bool utf8) {
  const CatalogRecordType& r = CatalogRecord;
  return std::to_string(recordNo) + '\t' + ShownText(r.Name, utf8) + '\t' +
         ShownText(r.DiskOrIssue, utf8) + '\t' + ShownText(r.Title, utf8);
}

std::string MatchJson(std::uint32_t recordNo, bool utf8) {
  const CatalogRecordType& r = CatalogRecord;
  std::string out = "{\"record\":" + std::to_string(recordNo) +
                    ",\"name\":" + JsonString(r.Name, utf8) +
                    ",\"diskOrIssue\":" + JsonString(r.DiskOrIssue, utf8) +
                    ",\"title\":" + JsonString(r.Title, utf8) +
                    ",\"versionOrDate\":" + JsonString(r.VersionOrDate, utf8) +
                    ",\"shareOrPage\":" + JsonString(r.ShareOrPage, utf8) +
                    ",\"shareware\":" + (r.IsShareware ? "true" : "false") + ",\"description\":[";
  int lines = DescriptionLines;
  while (lines > 0 && r.Description[lines - 1].Empty()) --lines;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) out += ',';
    out += JsonString(r.Description[i], utf8);
  }
  return out + "]}";
}

int RunSearchTool(const ToolOptions& o) {
  std::string error;
  if (!OpenToolCatalog(o.Catalogs.front(), error)) {
    PutStderrLine("tarnlexd: " + error);
    return ToolError;
  }
  const SearchKind kind = KindOfField(o.Field);
  if (kind == SearchKind::None) {
    PutStderrLine(std::string("tarnlexd: --field ") + o.Field + ": not a search of " +
                  (IsArticleIndex ? "an article index (" : "a library catalogue (") + FieldNames() + ")");
    return ToolError;
  }
  AllocRecordTable();
  LoadIndexFiles(FindIndexFiles(DataPathPrefix(), CatalogName), DataFileSize());
  InstallIndexSearch();
  const std::vector<std::int32_t> starts = ReadRecordStarts();

  // The entry as the search menu takes it.
  SearchCriteriaType& c = SearchCriteria;
  ApproxNow = false;
  const EntryResult entry = SetUpSearch(kind, o.Words, Today().Year, c);
  if (!entry.Valid) {
    PutStderrLine("tarnlexd: " + MessageLine(entry.Message.View()));
    return ToolError;
  }
  if (!(entry.Text.View() > std::string_view(" "))) {
    PutStderrLine("tarnlexd: nothing to search for");
    return ToolError;
  }
  if (ApproxNow && o.Exact) {
    PutStderrLine("tarnlexd: --exact, but the words ask for approximate spelling (PLEASE, \"?\")");
    return ToolError;
  }
  SoundPasses = o.Sound;
  BeginSearch(c, kind, true, IndexOK);

  const bool utf8 = Utf8Locale();
  DataWindowRecord& w = DataWindow;
  int matches = 0;
  bool found = FindNextMatch(c, AnswerWithoutAsking);
  while (found) {
    ++matches;
    const std::uint32_t n = RecordNumberAt(starts, w.RecordStart);
    PutStdout((o.Json ? MatchJson(n, utf8) : MatchLine(n, utf8)) + "\n");
    // The next match as the match browser's Next looks for it: only while a
    // record follows the last match, from the record after it.
    if (w.PastEnd || !RecordFollows()) break;
    GoToMatch(MatchList[MatchCount]);
    found = ReadRecord() && FindNextMatch(c, AnswerWithoutAsking);
  }
  return matches > 0 ? ToolSuccess : ToolNothing;
}
