#include "search/SearchDriver.h"

#include <cassert>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/Windows.h"
#include "search/IndexHooks.h"
#include "search/MatchList.h"
#include "search/Matching.h"
#include "search/SearchEntry.h"
#include "search/SearchKinds.h"

bool TooManyMatches = false;

namespace {

bool IsIndexPass(std::uint8_t pass) { return pass == PassIndexExact || pass == PassIndexSound; }

// Runs the pass now due; a scan passes over records already listed.
PassOutcome RunPass(SearchCriteriaType& c, RecordPos& mark) {
  const std::uint8_t pass = c.Passes[c.PassIndex];
  assert(pass != PassNone);
  PassOutcome out;
  if (IsIndexPass(pass)) {
    if (IndexPassHook) {
      out = IndexPassHook(c);
    } else {
      BackToSearchStart(c);
    }
    if (out.Found) mark = RecordMarkOf(DataWindow.RecordStart);
    return out;
  }
  for (;;) {
    out = ScanPass(c);
    if (!out.Found) return out;
    mark = RecordMarkOf(DataWindow.RecordStart);
    if (!MatchAlreadyListed(mark)) return out;
  }
}

}  // namespace

void ReadySearch(SearchCriteriaType& c) {
  ClearMatchList();
  PrepareWords(c);
  c.NoMatchYet = true;
  c.StartOver = true;
}

void BackToSearchStart(const SearchCriteriaType& c) {
  if (c.FromTop) GoTop();
  // A pass that ran to the end left PastEnd set; the next one reads again.
  GoToPosition(c.FromTop ? DataWindow.RecordStart : c.StartPos);
}

bool RecordFollows() {
  const ReadingPlace place = SavePlace();
  const CatalogRecordType record = CatalogRecord;
  const bool partial = PartialRead;
  const std::uint8_t mask = FieldMask;
  PartialRead = true;
  FieldMask = FieldName;
  const bool follows = !DataWindow.PastEnd && ReadRecord();
  RestorePlace(place);
  CatalogRecord = record;
  PartialRead = partial;
  FieldMask = mask;
  return follows;
}

bool FindNextMatch(SearchCriteriaType& c, OfferRoutine offer) {
  assert(MatchCount >= 0 && MatchCount <= MaxListedMatches);
  TooManyMatches = false;
  PartialRead = true;
  const RecordPos saved = BackOntoCurrentRecord();
  ClearStatusWindow();
  bool found = false;
  unsigned char stop = 0;
  RecordPos mark = 0;
  if (c.StartOver) BackToSearchStart(c);
  bool describe = true;
  do {
    assert(c.PassIndex >= 1 && c.PassIndex <= 4);
    const std::uint8_t pass = c.Passes[c.PassIndex];
    ApproxNow = pass == PassIndexSound || pass == PassScanSound;
    if (describe) WriteSearchDescription(c, ApproxNow);
    describe = false;
    const PassOutcome out = RunPass(c, mark);
    found = out.Found;
    if (out.Cancelled) {
      stop = StopSearch;
    } else if (!found) {
      stop = offer(c);
      if (stop != StopSearch) {
        assert(c.PassIndex < 4 && c.Passes[c.PassIndex + 1] != PassNone);
        ++c.PassIndex;
        c.StartOver = true;
        BackToSearchStart(c);
        describe = true;
      }
    }
  } while (!found && stop != StopSearch);
  PartialRead = false;
  if (!DirectScreen) EraseLine();
  ClearStatusWindow();
  if (found) {
    SetMatchMark(c);
    c.StartOver = false;
    c.NoMatchYet = false;
    if (ListMatch(mark)) {
      TooManyMatches = true;
      if (!DirectScreen) WriteLine("Too many matches.  Be more specific.");
    }
  } else {
    MatchList[MatchCount + 1] = -1;
  }
  ClearStatusWindow();
  // The match is read whole; after none, the record the search began at.
  if (found) ReadRecordAt(mark);
  else ReadRecordStayingAt(saved);
  return found;
}

String255 RunOutMessage(const SearchCriteriaType& c) {
  String255 m(c.NoMatchYet ? "No" : "No more");
  if (ApproxNow) m.Append(" similar sounding");
  m.Append(" matching word");
  if (c.WordCount > 1 || !c.NoMatchYet) m.Append('s');
  m.Append(IsIndexPass(c.Passes[c.PassIndex]) ? " in index." : " anywhere.");
  return m;
}

Offer NextOffer(const SearchCriteriaType& c) {
  if (KindRow(c.Kind).NoMatchEnd) return Offer::KindsEnd;
  const int p = c.PassIndex;
  auto pass = [&c](int i) { return i <= 4 ? c.Passes[i] : PassNone; };
  if (p >= 4 || pass(p + 1) == PassNone) return Offer::PressAnyKey;
  if (pass(p) == PassIndexExact && p < 3 && pass(p + 1) == PassScanExact &&
      pass(p + 2) == PassIndexSound)
    return Offer::SoundsOrAnywhere;
  if ((pass(p) == PassIndexExact || pass(p) == PassScanExact) &&
      (pass(p + 1) == PassIndexSound || pass(p + 1) == PassScanSound))
    return pass(p + 1) == PassScanSound ? Offer::EvenHarder : Offer::SoundsSimilar;
  return Offer::Harder;
}

bool PassLeft(const SearchCriteriaType& c) {
  const Offer offer = NextOffer(c);
  return offer != Offer::KindsEnd && offer != Offer::PressAnyKey;
}

String255 OfferText(const SearchCriteriaType& c, Offer offer) {
  switch (offer) {
    case Offer::KindsEnd: {
      const SearchKindRow& row = KindRow(c.Kind);
      String255 text("\a");
      text.Append(c.NoMatchYet || !row.NoMoreEnd ? row.NoMatchEnd : row.NoMoreEnd);
      return text;
    }
    case Offer::PressAnyKey: return String255("  Press any key.");
    case Offer::SoundsOrAnywhere:
      return String255("  Search for <S>omething that sounds similar, "
                       "<M>atch anywhere in any word, or <Q>uit searching? ");
    case Offer::SoundsSimilar: return String255("  Search for something that sounds similar? ");
    case Offer::EvenHarder: return String255("  Search even harder? ");
    case Offer::Harder: return String255("  Search harder? ");
  }
  return String255();
}

unsigned char AnswerOffer(SearchCriteriaType& c, Offer offer, unsigned char answer) {
  switch (offer) {
    case Offer::KindsEnd:
    case Offer::PressAnyKey:
      return StopSearch;
    case Offer::SoundsOrAnywhere:
      if (answer == 'Q') return StopSearch;
      if (answer == 'S') {
        c.NoMatchYet = true;
        const int p = c.PassIndex;
        std::swap(c.Passes[p + 1], c.Passes[p + 2]);
      }
      return GoOnSearching;
    case Offer::SoundsSimilar:
    case Offer::EvenHarder:
      c.NoMatchYet = true;
      return answer == 'N' ? StopSearch : GoOnSearching;
    case Offer::Harder:
      return answer == 'N' ? StopSearch : GoOnSearching;
  }
  return StopSearch;
}

void WriteSearchDescription(const SearchCriteriaType& c, bool approximate, std::string_view heading) {
  if (DirectScreen) {
    // The whole inside, as the record drew it: a wrapped name reaches the
    // column beside the shadow, right of the text area.
    DrawWindow(LeftPanel, true);
    UseWindow(LeftPanel);
  }
  WriteText(heading);
  if (const std::string_view described = KindRow(c.Kind).Described; !described.empty()) {
    WriteText(described);
    if (DirectScreen) WriteLine();
  }
  WriteText(c.Words[1].Text);
  for (int i = 2; i <= c.WordCount; ++i) {
    WriteText(OrMode ? " or " : " and ");
    if (DirectScreen) {
      WriteChar('\n');
      WriteLine();
    }
    WriteText(c.Words[i].Text);
  }
  if (approximate) {
    WriteChar('\n');
    WriteLine();
    if (DirectScreen) WriteChar(' ');
    WriteText("(approximate spelling)");
  } else {
    WriteLine();
  }
}
