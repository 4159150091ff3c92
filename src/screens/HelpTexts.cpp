#include "screens/HelpTexts.h"

#include <string_view>

#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "index/WordIndex.h"
#include "platform/KeyInput.h"
#include "print/TagList.h"
#include "screens/CommandKeys.h"
#include "screens/MainMenu.h"
#include "screens/QuitDialog.h"
#include "screens/RecordDisplay.h"
#include "screens/Search.h"
#include "search/SearchCriteria.h"
#include "settings/Settings.h"
#include "text/Strings.h"

namespace {

// The search kinds' names stand in a field of this width; their
// descriptions go on indented by as much.
constexpr int KindColumn = 15;

void Add(TopicLines& t, std::string_view line, int hang = 0) { t.push_back({std::string(line), hang}); }

void Blank(TopicLines& t) { Add(t, ""); }

// A heading and its underline of tildes.
void Heading(TopicLines& t, std::string_view heading) {
  Add(t, heading);
  Add(t, std::string(heading.size(), '~'));
}

// A row of the table of search kinds: the kind's name, then its
// description, wrapped onto lines indented as far as the descriptions.
void AddKindLine(TopicLines& t, std::string_view kind, std::string_view text) {
  std::string line(kind);
  line.resize(KindColumn, ' ');
  Add(t, line + std::string(text), KindColumn);
}

// What speeds a search up and what makes it tolerant of misspellings.
void SearchNotes(TopicLines& t) {
  Blank(t);
  if (IndexOK && DirectScreen) {
    Add(t, "When an index is available, searches are much faster,");
    Add(t, "but only for whole words.");
  }
  Add(t, "If you type \" please\" after the search words,");
  Add(t, "Tarnlex will try to match even misspelled words.");
  Add(t, "This kind of search is much slower.");
}

// How an entry is typed. A BBS caller sends whole lines, so neither ^R nor
// Esc reaches the line editor there: an empty line gives up instead.
void TypingRules(TopicLines& t, bool afterText = true) {
  if (afterText) Blank(t);
  Add(t, "Upper and lower case never matter in Tarnlex.");
  Blank(t);
  if (Settings.Bbs) {
    Add(t, "Send an empty line if you want to enter nothing.");
    return;
  }
  Add(t, "If ^R is the first thing you type, Tarnlex will");
  Add(t, "reuse your last entry and allow you to edit it.");
  Blank(t);
  Add(t, "Press <Esc> if you don't want to enter anything.");
}

// The tag or untag key of the record on screen, as the menu bar offers it.
std::string TagKeyText() { return IsTagged(DiskLabel()) ? "<U>ntag to untag" : "<T>ag to tag"; }

// The key lines of a screen's menu in a state.
void MenuLines(TopicLines& t, MenuTable menu, unsigned state) {
  for (std::string_view line : MenuHelp(menu, state)) Add(t, line);
}

void MainMenuText(TopicLines& t) {
  Heading(t, "Tarnlex Main Menu");
  Add(t, "Press the key corresponding to what you want:");
  MenuLines(t, MainMenuItems(), DirectScreen ? MainMenuDirect : 0);
}

void BrowseText(TopicLines& t) {
  Heading(t, "Browse");
  Add(t, "Browsing moves back and forth, from one library");
  Add(t, "item to the next.  The entries are organized by");
  Add(t, IsArticleIndex ? "date of issue." : "disk number.");
  Add(t, "Browsing starts at the first item, or at the last");
  Add(t, "item found by a search.");
  // Disks are tagged in a library catalogue only; the review shows the
  // disks tagged in any catalogue of the run.
  if (DirectScreen) {
    Blank(t);
    if (!IsArticleIndex) {
      Add(t, "Use " + TagKeyText() + " the current disk.");
      Add(t, "The numbers of the tagged disks are printed with");
      Add(t, "an order form when you exit; a star marks the");
      Add(t, "items of a tagged disk.");
    }
    Add(t, "Use <F8> to review the list of tagged disks.");
  }
}

void MatchesText(TopicLines& t) {
  Add(t, "Your search was successful; you can now look for");
  Add(t, "every item which matches your search criteria.");
  MenuLines(t, MatchesMenu(), MatchesMany);
  if (DirectScreen) {
    Blank(t);
    Add(t, "Other commands:");
    if (!IsArticleIndex) {
      Add(t, TagKeyText() + " the current item.");
      Add(t, "Disk numbers of tagged items are printed with an");
      Add(t, "order form when you exit.");
    }
    Add(t, "<F8> to review the list of tagged items.");
  }
}

void OneMatchText(TopicLines& t) {
  Add(t, "Only one item matched your search criteria.");
  Blank(t);
  MenuLines(t, MatchesMenu(), MatchesSingle);
}

void IndexPromptText(TopicLines& t) {
  Heading(t, "Word index");
  Add(t, "A word index makes keyword searches much faster.");
  Add(t, "Tarnlex keeps it in two files beside the catalog");
  Add(t, "file, and uses it whenever it matches the file.");
  Blank(t);
  if (Settings.Bbs) {
    // A caller's lines never hold Alt-I: only the keyboard builds it.
    Add(t, "Any key goes on without it.");
    return;
  }
  Add(t, "Press <Alt-I> to build the index now; any other");
  Add(t, "key goes on without it.  Before a build, Tarnlex");
  Add(t, "tells you how long it may take: answer <Y> to");
  Add(t, "build the index, or <N> to leave it as it is.");
  Add(t, "A file too large for the index files is refused");
  Add(t, "at once, and its searches read the whole file.");
}

void QuitDialogText(TopicLines& t) {
  MenuLines(t, QuitMenu(), CallerSession() ? QuitCaller : QuitForm);
  if (CallerSession()) return;
  Blank(t);
  if (TagList) {
    Add(t, "You have tagged some items in this session.");
    Add(t, "With <P>, a list of the library disks that hold");
    Add(t, "them is printed with the order form.");
  } else {
    Add(t, "If you had tagged items in this session, they");
    Add(t, "would get printed also when you choose <P>.");
  }
}

void SearchMenuText(TopicLines& t) {
  Add(t, "Search for     To find");
  t.push_back({std::string(52, '-'), 0, true});
  const unsigned state = (IsArticleIndex ? SearchArticleIndex : SearchLibrary) |
                         (LastSearchAvailable() ? SearchRepeat : 0);
  for (std::string_view line : MenuHelp(SearchMenuTable(), state)) {
    const std::size_t tab = line.find('\t');
    AddKindLine(t, line.substr(0, tab), line.substr(tab + 1));
  }
  SearchNotes(t);
}

void FromTopText(TopicLines& t) {
  Heading(t, "Search");
  Add(t, "Answer Y to start searching from the beginning of");
  Add(t, "the file, N to start from where you are now.");
}

void KeywordText(TopicLines& t) {
  Heading(t, "Search by keyword");
  Add(t, "Keywords may be joined by the word \"and\", so that");
  Add(t, "all must match, or by the word \"or\", but not both");
  Add(t, "in the same search.  If you type more than one");
  Add(t, "keyword without either, \"and\" is assumed.");
  Add(t, "\"This or that\" finds items with either word;");
  Add(t, "\"This and that and them\" needs all three words.");
  SearchNotes(t);
  TypingRules(t);
}

void ItemNameText(TopicLines& t) {
  Heading(t, "Search for Item");
  Add(t, "An item is a file name, like QEDIT.EXE, or the");
  Add(t, "name of a series of files, like PC-FILE.");
  Add(t, "Every library disk has a record titled DISK DOC:");
  Add(t, "search for the item DISK DOC to list the heading");
  Add(t, "of every disk.  To find a disk by");
  Add(t, "number, use <S>earch for <D>isk number instead.");
  SearchNotes(t);
  TypingRules(t);
}

void DiskNumberText(TopicLines& t) {
  Heading(t, "Search for Disk Number");
  Add(t, "Enter only the digits for the disk you are looking");
  Add(t, "for in the current file.");
  Blank(t);
  // What to type is the disk's number as the record holds it (a number of
  // four digits is searched for as typed); the label's last three
  // characters only when the record holds none.
  const String255 label = DiskLabel();
  String255 digits = TrimBlanks(CatalogRecord.DiskOrIssue);
  if (digits.Empty()) digits = label.View().substr(label.Length() > 3 ? label.Length() - 3 : 0);
  Add(t, "For instance, to look for \"" + label.Str() + "\", you would");
  Add(t, "type \"" + digits.Str() + "\".");
  Blank(t);
  Add(t, "Every disk heading is found by a search for the");
  Add(t, "item DISK DOC.");
  TypingRules(t);
}

void IssueText(TopicLines& t) {
  Heading(t, "Search for Issue");
  Add(t, "Enter the volume and issue numbers, or the volume");
  Add(t, "only, exactly as displayed by Tarnlex:");
  Add(t, "the letter V, then the volume in roman numbers,");
  Add(t, "one space, the letter N, then the issue in arabic");
  Add(t, "numbers.  For every issue of one volume, enter the");
  Add(t, "volume and the N alone, as in \"VIII N\".");
  Add(t, "Examples (note that case does not matter):");
  Add(t, "       VIII N4        vii n7");
  TypingRules(t);
}

void AuthorText(TopicLines& t) {
  Heading(t, "Search for Author");
  Add(t, "Enter all or part of the author's name in any");
  Add(t, "order.");
  SearchNotes(t);
  TypingRules(t);
}

void TitleText(TopicLines& t) {
  Heading(t, "Search for Title");
  Add(t, "Enter all or part of the title. The word order");
  Add(t, "must be exactly the same as in the title you");
  Add(t, "are looking for.");
  SearchNotes(t);
  TypingRules(t);
}

void DateText(TopicLines& t) {
  Heading(t, "Search for Date");
  Add(t, "Enter the month and year.  You must enter the");
  Add(t, "first three letters of the month, a space, then");
  Add(t, "the year.  A year of two digits is the latest");
  Add(t, "year ending in them that is not after this one:");
  Add(t, "Jun 88 searches for Jun 1988.");
  Add(t, "Examples:");
  Add(t, "        Aug 87       Jun 88");
  TypingRules(t);
}

void FileChooserText(TopicLines& t) {
  Heading(t, "File selection");
  Add(t, "To select one of the files, simply use the arrow");
  Add(t, "keys to choose a file, then press <Enter>.");
  if (DirectScreen && NumLockOn()) {
    Add(t, "If the arrow keys don't work, try to press the");
    Add(t, "<NumLock> key once.");
  }
}

// Directories here have no drive names, and the letter case of a path
// counts.
void DataPathText(TopicLines& t) {
  Heading(t, "File path");
  Add(t, "Enter the path to use to find the ZUV data files.");
  Add(t, "This can be a directory name, such as");
  Add(t, "                  zuv       libinfo");
  Add(t, "or a directory and a subdirectory path, such as");
  Add(t, "                 /zuv/libinfo");
  Add(t, "A path that does not begin with / starts in the");
  Add(t, "directory Tarnlex was started in.  Upper and lower");
  Add(t, "case matter in a path.");
}

}  // namespace

bool TopicText(HelpTopicNumber topic, TopicLines& t) {
  switch (topic) {
    case TopicMainMenu: MainMenuText(t); break;
    case TopicBrowse: BrowseText(t); break;
    case TopicMatches: MatchesText(t); break;
    case TopicOneMatch: OneMatchText(t); break;
    case TopicIndexPrompt: IndexPromptText(t); break;
    case TopicQuitDialog: QuitDialogText(t); break;
    case TopicSearchMenu: SearchMenuText(t); break;
    case TopicFromTop: FromTopText(t); break;
    case TopicTypingRules: TypingRules(t, false); break;
    case TopicKeyword: KeywordText(t); break;
    case TopicItemName: ItemNameText(t); break;
    case TopicDiskNumber: DiskNumberText(t); break;
    case TopicIssue: IssueText(t); break;
    case TopicAuthor: AuthorText(t); break;
    case TopicTitle: TitleText(t); break;
    case TopicDate: DateText(t); break;
    case TopicFileChooser: FileChooserText(t); break;
    case TopicDataPath: DataPathText(t); break;
    default:
      Add(t, "Sorry, no help available here.");
      return false;
  }
  return true;
}

