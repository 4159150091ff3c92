#include "screens/Search.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "platform/LocalTime.h"
#include "screens/CommandKeys.h"
#include "screens/Help.h"
#include "screens/RecordDisplay.h"
#include "search/IndexHooks.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "search/SearchKinds.h"
#include "text/Strings.h"

namespace {

// Reads a key at a search dialog: the tag keys and the tag review do
// nothing there; help and the print menu work as at any prompt.
unsigned char ReadDialogKey(const KeySet& accepted) {
  SearchDialogKeys = true;
  const unsigned char k = ReadCommandKey(accepted);
  SearchDialogKeys = false;
  return k;
}

// The entry loop: until the entry is valid or empty. False when the user
// gave up (nothing typed, Esc).
bool ReadEntry(const SearchKindRow& row) {
  const String255 hint(DirectScreen ? "<F1> for Help." : "");
  const int year = Today().Year;
  bool valid;
  do {
    ApproxNow = false;
    ClearStatusWindow();
    PromptLine = row.Prompt;
    HelpTopic = row.Topic;
    if (!hint.Empty()) PromptLine = hint.Str() + " " + PromptLine.Str();
    EditAtPrompt(SearchText);
    const EntryResult entry = CheckEntry(row.Kind, SearchText, year);
    SearchText = entry.Text;
    valid = entry.Valid;
    if (SearchText.Empty()) break;
    OrMode = entry.OrMode;
    ApproxNow = entry.Approximate;
    if (!valid) {
      PromptLine = entry.Message.Str() + " <Press any key.>";
      ReadDialogKey(AnyKey());
    }
  } while (!valid);
  return SearchText.View() > std::string_view(" ");
}

// The search menu's help rows of the kinds, "name", a tab and what it
// finds, with the catalogue kind they show in: each catalogue's kinds in
// the order of their help places.
struct KindHelpLine {
  std::string Line;
  unsigned When;
};

std::vector<KindHelpLine> KindHelpLines() {
  std::vector<KindHelpLine> lines;
  for (const bool article : {true, false}) {
    std::vector<const SearchKindRow*> rows;
    for (const SearchKindRow& row : SearchKindRows())
      if (KindServes(row, article)) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SearchKindRow* a, const SearchKindRow* b) { return a->HelpPlace < b->HelpPlace; });
    for (const SearchKindRow* row : rows) {
      const char* text = !article && row->LibraryHelpText ? row->LibraryHelpText : row->HelpText;
      lines.push_back({std::string(row->HelpName) + '\t' + text, article ? SearchArticleIndex : SearchLibrary});
    }
  }
  return lines;
}

}  // namespace

MenuTable SearchMenuTable() {
  static const std::vector<KindHelpLine> help = KindHelpLines();
  static const std::vector<MenuItem> items = [] {
    // The help rows come first: they name no key, and stand before Repeat's.
    std::vector<MenuItem> v;
    for (const KindHelpLine& h : help) v.push_back({.Help = h.Line, .HelpWhen = h.When});
    v.push_back({.Label = "Search for "});
    for (const SearchKindRow& row : SearchKindRows()) {
      const unsigned when = row.Catalogue == KindCatalogue::ArticleIndex ? SearchArticleIndex
                            : row.Catalogue == KindCatalogue::Library    ? SearchLibrary
                                                                         : 0;
      v.push_back({.Label = row.Label, .Keys = Keys({row.Key}), .When = when});
    }
    v.push_back({.Label = "or "});
    v.push_back({.Label = "<R>epeat ", .Keys = Keys({'R'}), .When = SearchRepeat,
                 .Help = "Repeat Search\tUse same criteria as for last search.", .HelpWhen = SearchRepeat});
    v.push_back({.Label = "<H>elp "});
    v.push_back({.Label = "<M>ain menu", .Keys = Keys({'M'})});
    v.push_back({.Keys = Keys({KeyEsc}), .When = SearchDirect});
    return v;
  }();
  return items;
}

unsigned char SearchMenu() {
  SearchCriteriaType& c = SearchCriteria;
  HelpTopic = TopicSearchMenu;
  const unsigned state = (IsArticleIndex ? SearchArticleIndex : SearchLibrary) |
                         (LastSearchAvailable() ? SearchRepeat : 0) | (DirectScreen ? SearchDirect : 0);
  PromptLine = MenuPrompt(SearchMenuTable(), state);
  unsigned char key = ReadDialogKey(MenuKeys(SearchMenuTable(), state));
  ClearStatusWindow();
  ShowLastSearch = false;
  if (key == KeyEsc || key == 'M') return 0;

  SearchKind kind;
  if (key == 'R') {
    kind = c.Kind;
    ApproxNow = c.Approximate;
    FieldMask = SearchFieldMask(c);
  } else {
    for (auto& word : c.Words) word = SearchWord();
    kind = KindForKey(key, IsArticleIndex);
    const SearchKindRow& row = KindRow(kind);
    FieldMask = row.Fields;
    OrMode = false;
    if (!row.Prompt) {
      SearchText = row.FixedText;
      ApproxNow = false;
    } else if (!ReadEntry(row)) {
      return 0;
    }
    TakeWords(kind, SearchText, c);
  }

  bool fromTop = true;
  if (!FileJustOpened && !KindRow(kind).AlwaysFromTop) {
    HelpTopic = TopicFromTop;
    PromptLine = "Start from the top? ";
    fromTop = ReadDialogKey(Keys({'Y', 'N', KeyEnter})) == 'Y';
  }
  BeginSearch(c, kind, fromTop, IndexOK);
  ClearStatusWindow();
  FileJustOpened = false;
  if (FindNextMatch(c, OfferHarderSearch)) return BrowseMatches(c);
  // Nothing found: the record where the search began (the first record
  // from the top) is current again.
  ReadRecordBefore(c.StartPos);
  return 0;
}

unsigned char OfferHarderSearch(SearchCriteriaType& c) {
  ClearStatusWindow();
  if (!DirectScreen) EraseLine();
  HelpTopic = TopicNone;
  const Offer offer = NextOffer(c);
  if (offer == Offer::KindsEnd || offer == Offer::PressAnyKey) {
    String255 text = offer == Offer::PressAnyKey ? RunOutMessage(c) : String255();
    text.Append(OfferText(c, offer).View());
    WriteText(text);
    WaitForKey();
    ClearStatusWindow();
    return StopSearch;
  }
  PromptLine = RunOutMessage(c).Str() + OfferText(c, offer).Str();
  const KeySet keys =
      offer == Offer::SoundsOrAnywhere ? Keys({'M', 'Q', 'S'}) : Keys({'Y', 'N', KeyEnter});
  return AnswerOffer(c, offer, ReadDialogKey(keys));
}
