// The help screens: every topic's text under the conditions it depends on,
// in the console modes and on the 80x25 cell array; the help window that
// fits its text; the screen and the dialogs' saved image put back after
// help; the wiring of the help keys in whole runs and on a real terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "console/Keyboard.h"
#include "console/Windows.h"
#include "index/WordIndex.h"
#include "platform/KeyInput.h"
#include "platform/Video.h"
#include "print/TagList.h"
#include "screens/CatalogFiles.h"
#include "screens/CommandKeys.h"
#include "screens/Help.h"
#include "screens/IndexScreens.h"
#include "screens/RecordDisplay.h"
#include "search/SearchCriteria.h"
#include "search/SearchKinds.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

using namespace std::string_literals;

namespace {

// Every topic with a text, and two without.
const int AllTopics[] = {TopicNone,      TopicMainMenu,   TopicBrowse,      TopicMatches,
                         TopicOneMatch,  TopicIndexPrompt, TopicQuitDialog, TopicSearchMenu,
                         TopicFromTop,   TopicTypingRules, TopicKeyword,    TopicItemName,
                         TopicDiskNumber, TopicIssue,      TopicAuthor,     TopicTitle,
                         TopicDate,      TopicFileChooser, TopicDataPath,   3,
                         999};

// The conditions a text depends on.
struct Conditions {
  bool Direct = false;
  bool Article = false;
  bool Tagged = false;
  bool Untagged = false;  // tagged, then untagged again
  std::string Disk = "123";
  bool NoRecord = false;  // a move found no record: none on hand
  bool Indexed = false;
  bool Searched = false;
  bool Print = false;
  bool Bbs = false;
  int Width = 79;
};

struct HelpTest : testing::Test {
  void SetUp() override { Apply({}); }
  void TearDown() override {
    TagListDone();
    ClearSearchCriteria();
    IndexOK = false;
    IsArticleIndex = false;
    HelpTopic = TopicNone;
    InHelp = false;
    ResetProgramState();
  }

  // A library catalogue ZUVLIB01.DTA with disk 123 on screen, or an article
  // index, and the rest as the conditions say.
  static void Apply(const Conditions& c) {
    ResetProgramState();
    DirectScreen = c.Direct;
    CatalogName = c.Article ? "ZUVNEWS1.DTA" : "ZUVLIB01.DTA";
    String255 title;
    ASSERT_TRUE(OpenCatalogFile(DataDir() + "/" + CatalogName.Str(), CatalogName.View(), title));
    ASSERT_TRUE(ReadFirstRecord());
    ASSERT_EQ(IsArticleIndex, c.Article);
    if (!c.Article) CatalogRecord.DiskOrIssue = c.Disk;
    if (c.NoRecord) CatalogRecord = CatalogRecordType();
    TagListDone();
    TagListInit();
    if (c.Tagged || c.Untagged) TagDisk(DiskLabel());
    if (c.Untagged) UntagDisk(DiskLabel());
    IndexOK = c.Indexed;
    ClearSearchCriteria();
    if (c.Searched) {
      SearchCriteria.Kind = SearchKind::ByKeyword;
      SearchCriteria.WordCount = 1;
      SearchCriteria.Words[1].Text = "MODEM";
    }
    Settings.Print = c.Print;
    Settings.Bbs = c.Bbs;
    Settings.Width = static_cast<std::uint8_t>(c.Width);
  }
};

// What ShowHelp writes in the console modes.
std::string ConsoleHelp(int topic) {
  HelpTopic = static_cast<HelpTopicNumber>(topic);
  return CaptureStdout([] { ShowHelp(); });
}

// The help text's rows on the cell array, from the first row of the text
// area (screen row 3) down to the last, columns 14 to 69, trailing blanks
// removed.
std::vector<std::string> ScreenRowsOfHelp() {
  std::vector<std::string> rows;
  for (int row = 3; row <= 24; ++row) {
    std::string text = RowText(row).substr(13, 56);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

// The lines of a text, split at each line end (CR LF, or LF).
std::vector<std::string> Lines(const std::string& s, std::string_view end = "\r\n") {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(end, from)) != std::string::npos; from = at + end.size())
    lines.push_back(s.substr(from, at - from));
  lines.push_back(s.substr(from));
  return lines;
}

// The help as the user reads it, lines joined by LF: what the console
// modes write, or the rows of the help window's text area on the direct
// screen, down to its last row that is not blank.
std::string HelpAsRead(const Conditions& c, int topic) {
  HelpTest::Apply(c);
  HelpTopic = static_cast<HelpTopicNumber>(topic);
  std::vector<std::string> lines;
  if (c.Direct) {
    DrawHelpScreen();
    lines = ScreenRowsOfHelp();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
  } else {
    lines = Lines(ConsoleHelp(topic));
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace


TEST_F(HelpTest, TextsByTopicAndConditions) {
  Conditions console, direct;
  direct.Direct = true;
  auto with = [](Conditions c, auto change) {
    change(c);
    return c;
  };
  const Conditions article = with(console, [](Conditions& c) { c.Article = true; });
  const Conditions tagged = with(direct, [](Conditions& c) { c.Tagged = true; });
  const Conditions searched = with(console, [](Conditions& c) { c.Searched = true; });
  const Conditions indexedDirect = with(direct, [](Conditions& c) { c.Indexed = true; });
  const Conditions indexedConsole = with(console, [](Conditions& c) { c.Indexed = true; });
  const Conditions bbs = with(console, [](Conditions& c) { c.Bbs = true; });
  const struct {
    const char* label;
    Conditions conditions;
    int topic;
    std::vector<std::string> has, lacks;
  } cases[] = {
      {"main menu, console: the heading first, every key of the menu, no wait", console, 1,
       {"\n== Help ==\n\nTarnlex Main Menu\n~~~~~~~~~~~~~~~~~\nPress the key corresponding to what you want:\n"
        "<A> to read about Tarnlex.\n<B> to browse back and forth through all the items\nin this guide.\n",
        "\n<C> to change to another library guide file.\n<H> for help on the screen you are in.\n"
        "<Q> to exit this program.\n\n"},
       {"You can also use:", "<F1>", "four", "Press any key"}},
      {"main menu, direct screen: the other keys and the wait", direct, 1,
       {"<Q> to exit this program.\n\nYou can also use:\n\n<F1> Help.\n<Alt-I>", "= Press any key ="},
       {"== Help =="}},
      {"browse, library, not tagged", direct, 4,
       {"Browse\n~~~~~~\nBrowsing moves back and forth, from one library\n"
        "item to the next.  The entries are organized by\ndisk number.\n",
        "\nUse <T>ag to tag the current disk.\n", "Use <F8> to review the list of tagged disks."},
       {"<U>ntag", "date of issue"}},
      {"browse, tagged disk", tagged, 4, {"\nUse <U>ntag to untag the current disk.\n"}, {"<T>ag"}},
      {"browse, article index, console: no tag lines", article, 4,
       {"organized by\ndate of issue.\n"}, {"disk number.", "<T>ag", "<F8>"}},
      {"browse, article index, direct: no tagging there, the review of tags made elsewhere",
       with(direct, [](Conditions& c) { c.Article = true; }), 4,
       {"date of issue.\n", "item found by a search.\n\nUse <F8> to review the list of tagged disks."},
       {"<T>ag", "a star"}},
      {"matches, article index, direct", with(direct, [](Conditions& c) { c.Article = true; }), 5,
       {"Other commands:\n<F8> to review the list of tagged items."}, {"<T>ag", "order form"}},
      {"matches, tagged, direct", tagged, 5,
       {"Your search was successful; you can now look for\n", "\n<U>ntag to untag the current item.\n",
        "<F8> to review the list of tagged items."},
       {"<T>ag"}},
      {"matches, console: no other commands", console, 5,
       {"<N> is not shown if there are no more matches.\n"}, {"Other commands", "<F8>"}},
      {"one match: M returns to the main menu", console, 6,
       {"\n\nOnly one item matched your search criteria.\n\nPress <B> to browse on from this item.\n"
        "Press <M> to return to the main menu.\n\n"},
       {"<Q>"}},
      {"the index prompts", console, 7,
       {"Word index\n~~~~~~~~~~\n", "Press <Alt-I> to build the index now; any other\nkey goes on without it.",
        "A file too large for the index files is refused\nat once, and its searches read the whole file.\n"},
       {}},
      {"the index prompts for a BBS caller, who cannot type Alt-I", bbs, 7,
       {"beside the catalog\nfile, and uses it whenever it matches the file.\n\nAny key goes on without it.\n"},
       {"Alt-I", "<Y>"}},
      {"quit dialog, nothing tagged", console, 10,
       {"Choose <P> to print a ZUV membership application\nand disk order form.\n",
        "If you had tagged items in this session, they\nwould get printed also when you choose <P>.\n"},
       {"You have tagged"}},
      {"quit dialog, a disk tagged", tagged, 10, {"\nYou have tagged some items in this session.\n"},
       {"If you had tagged"}},
      {"quit dialog, tagged and untagged again: nothing is promised",
       with(console, [](Conditions& c) { c.Untagged = true; }), 10, {"If you had tagged"},
       {"You have tagged"}},
      {"search menu, article index, before any search", article, 102,
       {"Search for     To find\n" + std::string(52, '-') + "\n",
        "\nAuthor         An article by author.\nTitle          An article by title.\n"
        "Issue          A specific issue number.\nDate           A specific month and year.\n"
        "Keyword        A matching word or part of word anywhere\n"
        "               in a record.  You can use either AND or\n"
        "               OR between keywords (but not both).\n\n"},
       {"Item name", "Disk ", "Shareware ", "Repeat"}},
      {"search menu, library, after a search", searched, 102,
       {"\nItem name      A specific file or program name, like\n               QEDIT.EXE",
        "\nDisk           A disk number in this library.\n",
        "\nKeyword        A matching word or part of word in the\n"
        "               name or in the description of an item.\n",
        "\nShareware      Shareware items.\nRepeat Search  Use same criteria as for last search.\n\n",
        "If you type \" please\" after the search words,\n"
        "Tarnlex will try to match even misspelled words.\nThis kind of search is much slower.\n"},
       {"Author", "Title ", "Issue ", "When an index"}},
      {"search notes with an index, direct screen", indexedDirect, 102,
       {"\nWhen an index is available, searches are much faster,\nbut only for whole words.\n"
        "If you type \" please\""},
       {}},
      {"search notes with an index, console: not told", indexedConsole, 203,
       {"Search for Author\n~~~~~~~~~~~~~~~~~\nEnter all or part of the author's name in any\norder.\n\n"
        "If you type"},
       {"When an index"}},
      {"the typing rules alone", console, 107,
       {"\n== Help ==\n\nUpper and lower case never matter in Tarnlex.\n\n"
        "If ^R is the first thing you type, Tarnlex will\nreuse your last entry and allow you to edit it.\n\n"
        "Press <Esc> if you don't want to enter anything.\n\n"},
       {"~"}},
      {"typing rules for a BBS caller: no ^R, no Esc", bbs, 107,
       {"Send an empty line if you want to enter nothing.\n"}, {"^R", "<Esc>"}},
      {"keyword entry", console, 108,
       {"Search by keyword\n~~~~~~~~~~~~~~~~~\n", "by the word \"and\"", "by the word \"or\"",
        "\nin the same search.  If you type more than one\n", "\"This or that\"", "\"This and that and them\"",
        "much slower.\n\nUpper and lower case"},
       {}},
      {"item name entry", console, 109,
       {"Search for Item\n~~~~~~~~~~~~~~~\n", "DISK DOC",
        "To find a disk by\nnumber, use <S>earch for <D>isk number instead.\n\nIf you type",
        "\nPress <Esc> if you don't want to enter anything.\n"},
       {}},
      {"disk number entry: the current record's label and number", console, 110,
       {"Search for Disk Number\n~~~~~~~~~~~~~~~~~~~~~~\nEnter only the digits for the disk you are looking\n"
        "for in the current file.\n",
        "\nFor instance, to look for \"ZUVLIB0.123\", you would\ntype \"123\".\n", "DISK DOC",
        "Upper and lower case"},
       {" please"}},
      {"disk number entry, a disk of four digits is typed whole",
       with(console, [](Conditions& c) { c.Disk = "1234"; }), 110, {"\"ZUVLIB0.1234\", you would\ntype \"1234\".\n"},
       {}},
      {"issue entry", article, 202,
       {"Search for Issue\n~~~~~~~~~~~~~~~~\n", "exactly as displayed by Tarnlex:\n",
        "\nExamples (note that case does not matter):\n       VIII N4        vii n7\n\nUpper"},
       {" please"}},
      {"title entry", article, 204,
       {"Enter all or part of the title. The word order\nmust be exactly the same as in the title you\n"
        "are looking for.\n\nIf you type"},
       {}},
      {"date entry", article, 205,
       {"Search for Date\n~~~~~~~~~~~~~~~\nEnter the month and year.  You must enter the\n"
        "first three letters of the month, a space, then\nthe year.  A year of two digits is the latest\n"
        "year ending in them that is not after this one:\nJun 88 searches for Jun 1988.\nExamples:\n        Aug 87       Jun 88\n\n"
        "Upper"},
       {" please"}},
      {"file chooser: NumLock is never on here", direct, 250,
       {"File selection\n~~~~~~~~~~~~~~\nTo select one of the files, simply use the arrow\n"
        "keys to choose a file, then press <Enter>.\n"},
       {"NumLock"}},
      {"data path", console, 251, {"File path\n~~~~~~~~~\nEnter the path to use to find the ZUV data files.\n"},
       {"DOS", "B:"}},
      {"topic 0", console, 0, {"\n== Help ==\n\nSorry, no help available here.\n\n"}, {}},
      {"an unknown topic", console, 3, {"\n== Help ==\n\nSorry, no help available here.\n\n"}, {}},
  };
  for (const auto& c : cases) {
    const std::string text = HelpAsRead(c.conditions, c.topic);
    for (const std::string& part : c.has) EXPECT_NE(text.find(part), std::string::npos) << c.label << "\n" << text;
    for (const std::string& part : c.lacks)
      EXPECT_EQ(text.find(part), std::string::npos) << c.label << ": " << part << "\n" << text;
  }
}

// Each named topic keeps its number and its text: the first line the user
// reads (a library catalogue, the console) names the screen it serves.
TEST_F(HelpTest, EachTopicNameKeepsItsNumberAndText) {
  const struct {
    HelpTopicNumber topic;
    int number;
    const char* firstLine;
  } cases[] = {
      {TopicNone, 0, "Sorry, no help available here."},
      {TopicMainMenu, 1, "Tarnlex Main Menu"},
      {TopicBrowse, 4, "Browse"},
      {TopicMatches, 5, "Your search was successful; you can now look for"},
      {TopicOneMatch, 6, "Only one item matched your search criteria."},
      {TopicIndexPrompt, 7, "Word index"},
      {TopicQuitDialog, 10, "Choose <P> to print a ZUV membership application"},
      {TopicSearchMenu, 102, "Search for     To find"},
      {TopicFromTop, 103, "Search"},
      {TopicTypingRules, 107, "Upper and lower case never matter in Tarnlex."},
      {TopicKeyword, 108, "Search by keyword"},
      {TopicItemName, 109, "Search for Item"},
      {TopicDiskNumber, 110, "Search for Disk Number"},
      {TopicIssue, 202, "Search for Issue"},
      {TopicAuthor, 203, "Search for Author"},
      {TopicTitle, 204, "Search for Title"},
      {TopicDate, 205, "Search for Date"},
      {TopicFileChooser, 250, "File selection"},
      {TopicDataPath, 251, "File path"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.topic), c.number) << c.firstLine;
    const std::string text = HelpAsRead(Conditions{}, c.number);
    EXPECT_EQ(text.find("\n== Help ==\n\n"s + c.firstLine + "\n"), 0u) << c.number << "\n" << text;
  }
}

// The print line is offered where Ctrl-P opens the print menu: printing
// allowed, not BBS mode, a record on hand, on the topics of the record
// screens and their dialogs (the index build's question among them); not
// at the search screens, the file selection, nor where there is no help.
// The search menu sets the entry's topic from the search layer's number
// for its kind: each must be the text of that kind, and no other.
TEST_F(HelpTest, EachSearchEntryShowsTheHelpOfItsKind) {
  const struct {
    SearchKind kind;
    bool article;
    const char* heading;
  } cases[] = {
      {SearchKind::ByAuthor, true, "Search for Author\n"},     {SearchKind::ByTitle, true, "Search for Title\n"},
      {SearchKind::ByDate, true, "Search for Date\n"},         {SearchKind::ByIssue, true, "Search for Issue\n"},
      {SearchKind::ByKeyword, false, "Search by keyword\n"},   {SearchKind::ByItemName, false, "Search for Item\n"},
      {SearchKind::ByDiskNumber, false, "Search for Disk Number\n"},
  };
  for (const auto& c : cases) {
    Conditions conditions;
    conditions.Article = c.article;
    const std::string text = HelpAsRead(conditions, KindRow(c.kind).Topic);
    EXPECT_EQ(text.find("\n== Help ==\n\n"s + c.heading), 0u) << c.heading << text;
  }
}

TEST_F(HelpTest, PrintLineWhereCtrlPWorks) {
  const std::string printLine = "\n\n<^P> for the print menu.\n";
  for (int topic : AllTopics)
    for (int print = 0; print < 2; ++print)
      for (int bbs = 0; bbs < 2; ++bbs)
        for (int direct = 0; direct < 2; ++direct) {
          if (bbs && direct) continue;
          Conditions c;
          c.Print = print;
          c.Bbs = bbs;
          c.Direct = direct;
          const bool expected = print && !bbs &&
                                (topic == 1 || topic == 4 || topic == 5 || topic == 6 || topic == 7 || topic == 10);
          const std::string text = HelpAsRead(c, topic);
          EXPECT_EQ(text.find(printLine) != std::string::npos, expected)
              << "topic " << topic << " print " << print << " bbs " << bbs << " direct " << direct << "\n"
              << text;
        }
  // Without a record on hand the print menu does not open.
  Conditions c;
  c.Print = true;
  c.NoRecord = true;
  for (int topic : {1, 4, 5, 6, 7, 10}) EXPECT_EQ(HelpAsRead(c, topic).find(printLine), std::string::npos) << topic;
}

// The two index prompts share their topic but not their keys: the build's
// question reads its key as every prompt does, so Ctrl-P opens the print
// menu there and help says so; at the missing-index prompt Ctrl-P is just
// another key that goes on, and help does not offer it.
TEST_F(HelpTest, PrintLineAtTheIndexPromptsAsTheirKeysAre) {
  Conditions c;
  c.Print = true;
  Apply(c);
  Settings.Path = DataDir() + "/";
  ScriptRawKeys("hn");
  bool built = true;
  std::string out = CaptureStdout([&] { built = BuildIndex(); });
  EXPECT_FALSE(built);
  EXPECT_NE(out.find("== Help ==\r\n\r\nWord index"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\n\r\n<^P> for the print menu.\r\n"), std::string::npos) << out;
  ASSERT_TRUE(AllocRecordTable());
  ScriptRawKeys("hx");
  out = CaptureStdout([] { LoadIndex(); });
  EXPECT_NE(out.find("== Help ==\r\n\r\nWord index"), std::string::npos) << out;
  EXPECT_EQ(out.find("print menu"), std::string::npos) << out;
  EXPECT_FALSE(IndexOK);
}

// Every text, under every condition it depends on, fits the help window
// without scrolling its heading away, and the console modes' lines fit the
// narrowest width.
TEST_F(HelpTest, EveryTextFitsTheWindowAndTheConsoleWidth) {
  for (int topic : AllTopics)
    for (int flags = 0; flags < 32; ++flags) {
      Conditions c;
      c.Article = flags & 1;
      c.Tagged = flags & 2;
      c.Indexed = flags & 4;
      c.Searched = flags & 8;
      c.Print = flags & 16;
      c.Width = 52;
      const std::vector<std::string> lines = Lines(HelpAsRead(c, topic), "\n");
      ASSERT_GE(lines.size(), 4u);
      for (const std::string& line : lines)
        EXPECT_LE(line.size(), 51u) << "topic " << topic << " flags " << flags << ": " << line;
      c.Direct = true;
      const std::string screen = HelpAsRead(c, topic);
      // The first row of the text area holds the text's first line: nothing
      // scrolled. The wait's line is on the window's last row or above it.
      EXPECT_EQ(screen.substr(0, lines[3].size()), lines[3]) << "topic " << topic << " flags " << flags << "\n"
                                                             << screen;
      EXPECT_NE(screen.find("= Press any key =\n"), std::string::npos) << "topic " << topic << "\n" << screen;
      EXPECT_EQ(RowText(5).substr(4, 5), " Help");
      EXPECT_EQ(RowText(25).substr(12, 57), std::string(57, '\xDF'));
    }
}

namespace {

struct ScreenState {
  WindowRect Window;
  int Column = 0, Row = 0, Attr = 0;
  bool operator==(const ScreenState& o) const {
    return Window.Left == o.Window.Left && Window.Top == o.Window.Top && Window.Right == o.Window.Right &&
           Window.Bottom == o.Window.Bottom && Column == o.Column && Row == o.Row && Attr == o.Attr;
  }
};

ScreenState StateNow() { return {OutputWindow, CursorColumn(), CursorRow(), CurrentAttr}; }

std::string Cells() { return std::string(reinterpret_cast<const char*>(VideoMemory), ScreenBytes); }

}  // namespace

// Help over a dialog that keeps the screen in ScreenSave: the screen, the
// dialog's window, cursor and colour, the saved image and the state saved
// with it are all as they were afterwards.
TEST_F(HelpTest, HelpPutsTheScreenBackAndLeavesTheDialogsImageAlone) {
  Conditions c;
  c.Direct = true;
  Apply(c);
  for (int i = 0; i < ScreenBytes; ++i) VideoMemory[i] = static_cast<unsigned char>(i * 7 + i / 160);
  SetOutputWindow(3, 4, 60, 20);
  MoveCursor(5, 6);
  CurrentAttr = 0x1E;
  const ScreenState saved = StateNow();
  SaveScreen(ScreenSave);
  const ScreenImage image = ScreenSave;
  DrawWindow(DialogWindow, true);
  UseWindow(DialogWindow);
  WriteText("the dialog");
  const ScreenState dialog = StateNow();
  const std::string before = Cells();
  for (HelpTopicNumber topic : {TopicMainMenu, TopicKeyword, TopicDataPath, TopicNone}) {
    HelpTopic = topic;
    ScriptRawKeys("x");
    ShowHelp();
    EXPECT_EQ(Cells(), before) << topic;
    EXPECT_TRUE(StateNow() == dialog) << topic;
    EXPECT_TRUE(ScreenSave == image) << topic;
    EXPECT_FALSE(InHelp);
  }
  RestoreScreen(ScreenSave);
  EXPECT_TRUE(StateNow() == saved);
}

// The arrow-key chooser with help called up in it ends with the same cells
// and the same saved image as without: help took its key (a blank, which
// would otherwise choose the file) and put the chooser back.
TEST_F(HelpTest, HelpOverTheFileChooserLeavesItIntact) {
  const std::string dir = MakeTempDir();
  for (const char* name : {"ZUVLIB01.DTA", "ZUVNEWS1.DTA"})
    WriteFile(dir + "/" + name, ReadFile(DataDir() + "/" + name));
  const std::string up("\0\x48", 2), down("\0\x50", 2), f1("\0\x3B", 2);
  std::string cells[2];
  ScreenImage images[2];
  const std::string keys[2] = {down + up + "\r", down + f1 + " " + up + "\r"};
  for (int run = 0; run < 2; ++run) {
    Conditions c;
    c.Direct = true;
    Apply(c);
    Settings.Path = dir + "/";
    ForgetDrawnPrompt();
    DrawWindow(StatusWindow, true);
    SaveScreen(ScreenSave);
    CatalogFileList list;
    FindCatalogFiles(list);
    ASSERT_EQ(list.Count, 2);
    DrawWindow(DialogWindow, true);
    UseWindow(DialogWindow);
    ScriptRawKeys(keys[run]);
    EXPECT_EQ(ChooseCatalogFile(list), 1) << run;
    EXPECT_EQ(HelpTopic, TopicFileChooser);
    cells[run] = Cells();
    images[run] = ScreenSave;
  }
  EXPECT_EQ(cells[1], cells[0]);
  EXPECT_TRUE(images[1] == images[0]);
}

// The key that ends help is read whole: an extended key's scan code goes
// with it, the next key stays for the screen. A second call while help is
// shown does nothing.
TEST_F(HelpTest, HelpTakesOneWholeKeyAndDoesNotNest) {
  Conditions c;
  c.Direct = true;
  Apply(c);
  HelpTopic = TopicBrowse;
  ScriptRawKeys("\0\x3Bq"s);
  ShowHelp();
  EXPECT_EQ(ReadRawKey(), 'q');
  InHelp = true;
  const std::string before = Cells();
  ShowHelp();  // no key is scripted: a wait would end the test program
  EXPECT_EQ(Cells(), before);
  DirectScreen = false;
  EXPECT_EQ(CaptureStdout([] { ShowHelp(); }), "");
  InHelp = false;
}

// The help keys of the command-key reader: H and F1 show the topic and the
// prompt comes back; with topic 0 they are keys like any other.
TEST_F(HelpTest, CommandKeysShowHelpForTheTopic) {
  Conditions c;
  Apply(c);
  PromptLine = "<S>earch <H>elp <M>ain menu";
  HelpTopic = TopicBrowse;
  ScriptRawKeys("h\0\x3Bm"s);
  unsigned char key = 0;
  std::string out = CaptureStdout([&] { key = ReadCommandKey(Keys({'M', 'S'})); });
  EXPECT_EQ(key, 'M');
  std::size_t helps = 0;
  for (std::size_t at = out.find("== Help ==\r\n\r\nBrowse\r\n"); at != std::string::npos;
       at = out.find("== Help ==\r\n\r\nBrowse\r\n", at + 1))
    ++helps;
  EXPECT_EQ(helps, 2u) << out;
  HelpTopic = TopicNone;
  ScriptRawKeys("hm");
  out = CaptureStdout([&] { key = ReadCommandKey(Keys({'M', 'S'})); });
  EXPECT_EQ(key, 'M');
  EXPECT_EQ(out.find("== Help =="), std::string::npos) << out;
}

// A BBS caller's help at the main menu and in browse mode: the console
// form, without the direct screen's keys, and never the print line, though
// the stored settings allow printing.
TEST(HelpRun, BbsCallerGetsHelpOnEveryScreen) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  const ProgramRun run =
      RunProgram(TarnlexdPath(), {"BBS"}, "\r\nh\r\nb\r\n?\r\nm\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string out = AfterAbout(run.Output);
  std::size_t at = 0;
  for (const char* heading : {"Tarnlex Main Menu\r\n~~~~~~~~~~~~~~~~~\r\n", "Browse\r\n~~~~~~\r\n"}) {
    at = out.find("\r\n== Help ==\r\n\r\n"s + heading, at);
    ASSERT_NE(at, std::string::npos) << heading << "\n" << out;
  }
  EXPECT_NE(out.find("organized by\r\ndisk number.\r\n"), std::string::npos);
  EXPECT_EQ(out.find("You can also use:"), std::string::npos);
  EXPECT_EQ(out.find("print menu"), std::string::npos);
  EXPECT_EQ(out.find("<T>ag to tag"), std::string::npos);
}

// F1 on a real terminal at the index offer, the main menu, in browse mode,
// at the search menu and at a search prompt: each shows its own text in the
// help window, and the key that ends help puts the screen back as it was.
TEST(HelpTerminal, F1OnEveryScreenShowsItsTopicAndPutsTheScreenBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " 2>/dev/null; echo END=$?; sleep 60"));
  ASSERT_TRUE(t.PastIntro()) << t.Screen();
  ASSERT_TRUE(t.WaitForText("continue without index")) << t.Screen();
  const auto helpAndBack = [&](const std::string& heading, const std::string& line) {
    const std::string before = t.Screen();
    if (!t.KeysUntil("F1", "= Press any key =")) return "no help window\n" + t.Screen();
    const std::string shown = t.Screen();
    if (shown.find(heading) == std::string::npos || shown.find(line) == std::string::npos ||
        shown.find(" Help") == std::string::npos)
      return "not the help of " + heading + "\n" + shown;
    t.Keys("Space");
    if (!t.WaitFor([&] { return t.Screen() == before; })) return "not put back\n" + before + t.Screen();
    return std::string();
  };
  EXPECT_EQ(helpAndBack("Word index", "Press <Alt-I> to build the index now"), "");
  ASSERT_TRUE(t.KeysUntil("n", "About Tarnlex")) << t.Screen();
  EXPECT_EQ(helpAndBack("Tarnlex Main Menu", "<A> to read about Tarnlex."), "");
  ASSERT_TRUE(t.KeysUntil("b", "Disk: ZUVLIB0.001")) << t.Screen();
  EXPECT_EQ(helpAndBack("Browse", "Use <T>ag to tag the current disk."), "");
  ASSERT_TRUE(t.KeysUntil("s", "Keyword")) << t.Screen();
  EXPECT_EQ(helpAndBack("Search for     To find", "Shareware      Shareware items."), "");
  ASSERT_TRUE(t.KeysUntil("k", "Enter up to five search keywords")) << t.Screen();
  EXPECT_EQ(helpAndBack("Search by keyword", "in the same search.  If you type more than one"), "");
  ASSERT_TRUE(t.KeysUntil("Escape", "About Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("q", "Exit Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("e", "END=0")) << t.Screen();
}
