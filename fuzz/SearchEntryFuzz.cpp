// Typed text through the search menu's computation: the entry check, the
// splitting into words, the keys and the pass table, then the run-out texts
// of every pass. What comes out must be a search the driver can run.
#include "FuzzTargets.h"

#include <string_view>

#include "index/WordIndex.h"
#include "search/IndexPass.h"
#include "search/SearchDriver.h"
#include "search/SearchEntry.h"
#include "search/SearchKinds.h"

namespace {

// Every kind of the table of search kinds, by its value in SearchKind (1
// to the number of kinds; None is 0), the order the stored inputs were
// found in.
SearchKind KindOf(std::uint8_t byte) {
  return static_cast<SearchKind>(1 + byte % SearchKindRows().size());
}

void CheckCriteria(const SearchCriteriaType& c) {
  if (c.WordCount < 1 || c.WordCount > MaxSearchWords) FuzzFail("word count");
  for (int i = 1; i <= c.WordCount; ++i)
    if (c.Words[i].Text.Length() > MaxWordLength || c.Words[i].Key.Length() > MaxWordLength)
      FuzzFail("word length");
  if (c.PassIndex < 1 || c.PassIndex > 4 || c.Passes[c.PassIndex] == PassNone) FuzzFail("first pass");
  for (int i = 1; i <= 4; ++i)
    if (c.Passes[i] > PassScanSound) FuzzFail("pass code");
}

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const SearchKind kind = KindOf(data[0]);
  const int thisYear = 1980 + data[1];
  // The line editor keeps at most MaxSearchText bytes of a line.
  std::string_view typed(reinterpret_cast<const char*>(data + 2), size - 2);
  if (typed.size() > MaxSearchText) typed = typed.substr(0, MaxSearchText);

  SearchCriteriaType& c = SearchCriteria;
  const EntryResult entry = SetUpSearch(kind, typed, thisYear, c);
  if (!entry.Valid && entry.Message.Empty()) FuzzFail("refused without a message");
  if (entry.Text.Length() > MaxSearchText) FuzzFail("entry too long");
  if (entry.Text.Empty() || !entry.Valid) return;
  c.Approximate = entry.Approximate;
  // Whether the index serves the search, as if one were loaded (no
  // posting is read to answer it).
  IndexOK = true;
  const bool serves = IndexServes(c);
  IndexOK = false;
  if (serves && !KindRow(kind).IndexServes) FuzzFail("the index serves a search it cannot");
  for (const bool indexServes : {false, true}) {
    SetPassTable(c, indexServes);
    CheckCriteria(c);
    const std::uint8_t first = c.PassIndex;
    for (int p = first; p <= 4 && c.Passes[p] != PassNone; ++p) {
      c.PassIndex = static_cast<std::uint8_t>(p);
      ApproxNow = c.Passes[p] == PassIndexSound || c.Passes[p] == PassScanSound;
      (void)RunOutMessage(c);
      (void)OfferText(c, NextOffer(c));
    }
    c.PassIndex = first;
  }
}

}  // namespace

int FuzzSearchEntry(const std::uint8_t* data, std::size_t size) {
  HaltTrap trap;
  InstallIndexSearch();
  try {
    Run(data, size);
  } catch (const ProgramHalted&) {
    FuzzFail("the search entry ended the program");
  }
  return 0;
}
