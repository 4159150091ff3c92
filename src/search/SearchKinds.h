// The kinds of search, each described once: the menu key and the catalogue
// it serves, what the menu and the entry show, its help topic and its row
// in the search menu's help, the fields read, how the passes treat it, and
// the routines that check its entry and test a record. The search menu and
// its help, the entry, the passes, the driver and the search tool read
// this table. Adding a kind is a row here, its value of SearchKind, its
// record test (and entry check) beside the others', and, for a help topic
// of its own, the topic's name and text.
#pragma once

#include <cstdint>
#include <span>

#include "search/SearchCriteria.h"
#include "text/HelpTopics.h"

struct EntryResult;  // search/SearchEntry.h

// The catalogues whose search menu offers a kind.
enum class KindCatalogue : std::uint8_t { ArticleIndex, Library, Both };

struct SearchKindRow {
  SearchKind Kind = SearchKind::None;
  unsigned char Key = 0;                         // the menu key
  KindCatalogue Catalogue = KindCatalogue::Both;  // the catalogues whose menu offers it
  const char* Label = "";                        // its menu item, "<K>ey" first, a blank after
  const char* ToolField = "";                    // its name after --field of the search tool
  const char* Prompt = nullptr;                  // the entry prompt; null: there is no entry
  const char* FixedText = "";                    // without an entry, the text searched for
  HelpTopicNumber Topic = TopicNone;             // the help while the prompt is up
  // Its row in the search menu's help: the name, what it finds (in a
  // library catalogue LibraryHelpText where set), and its place among the
  // rows, the lowest first.
  const char* HelpName = "";
  const char* HelpText = "";
  const char* LibraryHelpText = nullptr;
  int HelpPlace = 0;
  std::uint8_t Fields = 0xFF;                    // FieldMask while it runs, before a shareware word
  bool Words = false;              // up to five words; else the whole text is one word
  bool SharewareWord = false;      // a word holding SHAREW stands for the shareware mark
  bool IgnoresSoundAlike = false;  // compared as typed in every pass: the exact scan only
  bool IndexServes = false;        // the word index can answer it (its words permitting)
  bool AlwaysFromTop = false;      // runs from the first record without asking
  bool QuietIndexBusy = false;     // the index pass writes the cancel hint only
  const char* Described = "";      // the search description's first words
  // When set, a pass that runs out ends the search with one of these (no
  // match yet, no further match) after a bell, and offers no other pass.
  const char* NoMatchEnd = nullptr;
  const char* NoMoreEnd = nullptr;
  // Checks and normalises the upper-cased, trimmed entry (thisYear for a
  // year of two digits); null: any entry is valid.
  void (*Check)(EntryResult& entry, int thisYear) = nullptr;
  // The record test of CatalogRecord against the words (search/Matching.h);
  // null: nothing matches.
  bool (*Matches)(SearchCriteriaType& criteria, bool soundAlike) = nullptr;
};

// Every kind, in the order of the menus: an article index's menu, then a
// library catalogue's, the kind both offer last.
std::span<const SearchKindRow> SearchKindRows();

// The row of a kind; None has a row of its own that no menu offers and no
// record matches.
const SearchKindRow& KindRow(SearchKind kind);

// True when the menu of the catalogue kind offers the kind.
bool KindServes(const SearchKindRow& row, bool articleIndex);
