#include "search/SearchKinds.h"

#include "catalog/Record.h"
#include "search/Matching.h"
#include "search/SearchEntry.h"

namespace {

using K = SearchKind;
using C = KindCatalogue;

const SearchKindRow Rows[] = {
    {.Kind = K::ByTitle, .Key = 'T', .Catalogue = C::ArticleIndex,
     .Label = "<T>itle ", .ToolField = "title",
     .Prompt = "All or part of the title: \r\n",
     .Topic = TopicTitle, .HelpName = "Title", .HelpText = "An article by title.", .HelpPlace = 2,
     .Fields = FieldTitle,
     .Matches = MatchesTitle},
    {.Kind = K::ByAuthor, .Key = 'A', .Catalogue = C::ArticleIndex,
     .Label = "<A>uthor ", .ToolField = "author",
     .Prompt = "All or part of author's name: ",
     .Topic = TopicAuthor, .HelpName = "Author", .HelpText = "An article by author.", .HelpPlace = 1,
     .Fields = FieldName, .Words = true,
     .Matches = MatchesAuthor},
    {.Kind = K::ByDate, .Key = 'D', .Catalogue = C::ArticleIndex,
     .Label = "<D>ate ", .ToolField = "date",
     .Prompt = "Issue date (3 letters, space, year): ",
     .Topic = TopicDate, .HelpName = "Date", .HelpText = "A specific month and year.", .HelpPlace = 4,
     .Fields = FieldVersionOrDate, .IgnoresSoundAlike = true,
     .Check = CheckDate, .Matches = MatchesDate},
    {.Kind = K::ByIssue, .Key = 'I', .Catalogue = C::ArticleIndex,
     .Label = "<I>ssue ", .ToolField = "issue",
     .Prompt = "Issue volume and number (Vx Nx): ",
     .Topic = TopicIssue, .HelpName = "Issue", .HelpText = "A specific issue number.", .HelpPlace = 3,
     .Fields = FieldDiskOrIssue, .IgnoresSoundAlike = true,
     .Check = CheckIssue, .Matches = MatchesDiskOrIssue},
    {.Kind = K::ByItemName, .Key = 'I', .Catalogue = C::Library,
     .Label = "<I>tem name ", .ToolField = "item",
     .Prompt = "Name of library item: ",
     .Topic = TopicItemName, .HelpName = "Item name",
     .HelpText = "A specific file or program name, like QEDIT.EXE or PC-FILE.", .HelpPlace = 1,
     .Fields = FieldName | FieldTitle,
     .Described = "Item ",
     .Matches = MatchesItemName},
    {.Kind = K::ByDiskNumber, .Key = 'D', .Catalogue = C::Library,
     .Label = "<D>isk number ", .ToolField = "disk",
     .Prompt = " Digits of disk number: ",
     .Topic = TopicDiskNumber, .HelpName = "Disk", .HelpText = "A disk number in this library.",
     .HelpPlace = 2,
     .Fields = FieldDiskOrIssue, .IgnoresSoundAlike = true, .AlwaysFromTop = true,
     .QuietIndexBusy = true, .Described = "Disk ",
     .NoMatchEnd = "No such disk number in file. Press any key.",
     .NoMoreEnd = "No other item for that disk number. Press any key.",
     .Check = CheckDiskNumber, .Matches = MatchesDiskOrIssue},
    {.Kind = K::ByShareware, .Key = 'S', .Catalogue = C::Library,
     .Label = "<S>hareware ", .ToolField = "shareware",
     .FixedText = "Shareware",
     .HelpName = "Shareware", .HelpText = "Shareware items.", .HelpPlace = 10,
     .Fields = FieldShareOrPage, .IgnoresSoundAlike = true,
     .Matches = MatchesShareware},
    {.Kind = K::ByKeyword, .Key = 'K', .Catalogue = C::Both,
     .Label = "<K>eyword ", .ToolField = "keyword",
     .Prompt = "Enter up to five search keywords. You can use either AND or OR.\r\n",
     .Topic = TopicKeyword, .HelpName = "Keyword",
     .HelpText = "A matching word or part of word anywhere in a record.  You can use either AND or "
                 "OR between keywords (but not both).",
     .LibraryHelpText = "A matching word or part of word in the name or in the description of an "
                        "item.  For example, \"edit\" matches QEDIT and Editor.  You can use "
                        "either AND or OR between keywords (but not both).",
     .HelpPlace = 9,
     .Fields = FieldName | FieldDiskOrIssue | FieldTitle | FieldVersionOrDate | FieldDescription,
     .Words = true, .SharewareWord = true, .IndexServes = true,
     .Check = CheckKeywords, .Matches = MatchesKeywords},
};

// No search yet: every field is read, no menu offers it, nothing matches.
const SearchKindRow NoKind;

}  // namespace

std::span<const SearchKindRow> SearchKindRows() { return Rows; }

const SearchKindRow& KindRow(SearchKind kind) {
  for (const SearchKindRow& row : Rows)
    if (row.Kind == kind) return row;
  return NoKind;
}

bool KindServes(const SearchKindRow& row, bool articleIndex) {
  if (row.Kind == SearchKind::None) return false;
  return row.Catalogue == KindCatalogue::Both ||
         row.Catalogue == (articleIndex ? KindCatalogue::ArticleIndex : KindCatalogue::Library);
}
