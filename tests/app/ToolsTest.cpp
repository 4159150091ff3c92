// The tools for sysops and scripts, in whole runs of tarnlexd: --build-index
// against the bytes Alt-I writes, --search against the match browser's
// matches, --check against small damaged catalogues; and a door session
// that goes on while its index is rebuilt under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Tools.h"
#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Navigation.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "index/WordIndex.h"
#include "platform/Exit.h"
#include "platform/KeyInput.h"
#include "screens/CatalogFiles.h"
#include "screens/IndexScreens.h"
#include "app/Startup.h"
#include "search/MatchList.h"
#include "settings/Settings.h"
#include "support/LargeCatalogue.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

namespace {

// A run of tarnlexd with its standard error after its standard output.
ProgramRun Tool(const std::vector<std::string>& args, const std::string& dir,
                const RunOptions& given = RunOptions()) {
  // The program is started through a shell only to join its two output streams. The options given
  // are copied and their Dir is replaced by dir, so a caller sets the directory by the argument
  // alone.
  std::string program = TarnlexdPath();
  if (given.UserId >= 0) {
    // An ordinary user may not reach the build tree: a copy of tarnlexd.
    const std::string tools = MakeTempDir();
    // The other user needs to enter this directory and run the copy, hence 0755 on both.
    chmod(tools.c_str(), 0755);
    std::filesystem::copy_file(program, tools + "/tarnlexd");
    program = tools + "/tarnlexd";
    chmod(program.c_str(), 0755);
  }
  // After -c and its script, the next word becomes $0 and the rest "$@", so arguments with spaces
  // or quotes arrive unsplit, an empty one included. The exec puts the program in the shell's
  // place, and its exit code is the one returned.
  std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" 2>&1", program};
  shell.insert(shell.end(), args.begin(), args.end());
  RunOptions options = given;
  options.Dir = dir;
  return RunProgram("/bin/sh", shell, "", options);
}

// A set, because a directory is listed in no fixed order. Temporary files left behind show up here
// too, which is how the tests notice them.
std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A last line counts with or without its LF: "a\nb" and "a\nb\n" both give two lines, and an empty
// text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A directory holding one catalogue.
std::string DirWith(const std::string& name, const std::string& bytes) {
  // The path ends in a slash, so callers append file names to it directly.
  const std::string dir = MakeTempDir() + "/";
  WriteFile(dir + name, bytes);
  return dir;
}

// Alt-I at the main menu of a console session in dir, answered Y; the exit code
// is 42 when it returned.
std::string AltIDir;
std::string AltIName;
// The function run in the child captures nothing, so the directory and the name reach it through
// the two globals, which must be set before the child starts.
ProgramRun AltI(const std::string& dir, const std::string& name) {
  AltIDir = dir;
  AltIName = name;
  return RunInChild(
      [] {
        ResetProgramState();
        // The MSDOS console mode: a caller in BBS mode builds no index.
        DirectScreen = false;
        StartKeyInput(KeySource::StdinStream);
        Settings.Path = AltIDir;
        CatalogName = AltIName;
        String255 title;
        // Code 100 sets a catalogue that did not open apart from a rebuild that returned without a
        // usable index, which gives 43.
        if (!OpenCatalogFile(AltIDir + AltIName, AltIName, title)) _exit(100);
        GoTop();
        AllocRecordTable();
        RebuildIndexFromMenu();
        _exit(IndexOK ? 42 : 43);
      },
      "yx");
}

std::string Library() { return ReadFile(DataDir() + "/ZUVLIB01.DTA"); }
std::string Articles() { return ReadFile(DataDir() + "/ZUVNEWS1.DTA"); }

}  // namespace

// Two directories get the same catalogue. One is indexed through the menu, the other by the tool,
// and both index files must then agree byte for byte.
TEST(BuildIndexTool, WritesTheBytesAltIWrites) {
  const struct {
    const char* name;
    std::string bytes;
    const char* ixp;
    const char* ndx;
  } cases[] = {
      {"ZUVLIB01.DTA", Library(), "ZUVLIB01.IXP", "ZUVLIB01.NDX"},
      {"ZUVNEWS1.DTA", Articles(), "ZUVNEWS1.IXP", "ZUVNEWS1.NDX"},
      {"zuvgen01.dta", GeneratedLibrary(600), "zuvgen01.ixp", "zuvgen01.ndx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string altI = DirWith(c.name, c.bytes), tool = DirWith(c.name, c.bytes);
    ASSERT_EQ(AltI(altI, c.name).ExitCode, 42);
    // Named as on the command line: any letter case, without .DTA.
    std::string named = std::string(c.name).substr(0, 8);
    // Turns the case of every letter round and leaves digits alone: ZUVLIB01 is asked for as
    // zuvlib01, and zuvgen01 as ZUVGEN01. The index files must still take the catalogue's own
    // letter case.
    for (char& ch : named) ch = static_cast<char>(std::islower(ch) ? std::toupper(ch) : std::tolower(ch));
    const ProgramRun run = Tool({"--build-index", tool + named}, "");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const std::string ixp = ReadFile(tool + c.ixp), ndx = ReadFile(tool + c.ndx);
    // Two empty texts would compare equal, so the tool's file must first be shown to hold
    // something.
    EXPECT_FALSE(ixp.empty());
    EXPECT_EQ(ixp, ReadFile(altI + c.ixp));
    EXPECT_EQ(ndx, ReadFile(altI + c.ndx));
    // Exactly these three names: a working file left by the build would fail here.
    EXPECT_EQ(FilesIn(tool), (std::set<std::string>{c.name, c.ixp, c.ndx}));
    // One line: the records and the postings the files hold, and the time.
    const std::size_t postings = static_cast<unsigned char>(ndx[2]) | static_cast<unsigned char>(ndx[3]) << 8;
    // The .IXP file has four bytes for each record and four more, so 2404 bytes give 2404 / 4 - 1
    // = 600 records. The postings are counted in bytes 2 and 3 of the .NDX file, low byte first;
    // without the casts to unsigned char a byte above 0x7F would be extended with its sign and
    // spoil the sum.
    const std::string figures = tool + c.name + ": " + std::to_string(ixp.size() / 4 - 1) + " records, " +
                                std::to_string(postings) + " postings, ";
    EXPECT_EQ(run.Output.compare(0, figures.size(), figures), 0) << run.Output;
    EXPECT_EQ(Lines(run.Output).size(), 1u) << run.Output;
    // The seconds differ from run to run, so only the end of the line after them is compared.
    EXPECT_EQ(run.Output.substr(run.Output.size() - 3), " s\n") << run.Output;
  }
}

TEST(BuildIndexTool, RefusalsAndErrorsLeaveNothingHalfMade) {
  std::string records = "Title: Many records\r\n\r\n";
  // Counting from 0 up to and including MaxIndexRecords makes one record more than the limit, the
  // smallest catalogue that must be refused.
  for (int r = 0; r <= MaxIndexRecords; ++r) records += "?A%1\r\n^#$ \r\n@\r\n";
  const struct {
    std::string bytes;
    int exit;
    const char* says;
  } cases[] = {
      {records, 1, "Aborted: this file has more than 16325 records, more than an index can hold."},
      {"Title: No records\r\n\r\nnothing here", 2, "no record mark \"?\" in its first 255 bytes"},
      {"Title: Nameless\r\n\r\n?%001\r\n^T#$ \r\n@x\r\n", 2, "no record with a name"},
      {"Title: Short version\r\n\r\n?A%1\r\n^T#$ \r\n@Version: 7", 1,
       "the version \"7\" has fewer than two characters, so no index of it ever loads: no index built"},
  };
  // Exit code 1 is for a catalogue that can be read but not indexed, 2 for one in which no usable
  // record is found. Either way one line is printed and the index files already there stay.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string dir = DirWith("ZUVFIX01.DTA", c.bytes);
    // These are no real index files. Their text only has to be recognisable, so that a build which
    // opened its output before checking the catalogue would be seen to have emptied it.
    WriteFile(dir + "ZUVFIX01.IXP", "old positions");
    WriteFile(dir + "ZUVFIX01.NDX", "old words");
    const ProgramRun run = Tool({"--build-index", "ZUVFIX01"}, dir);
    EXPECT_EQ(run.ExitCode, c.exit);
    EXPECT_NE(run.Output.find(c.says), std::string::npos) << run.Output;
    EXPECT_EQ(Lines(run.Output).size(), 1u) << run.Output;
    EXPECT_EQ(ReadFile(dir + "ZUVFIX01.IXP"), "old positions");
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"ZUVFIX01.DTA", "ZUVFIX01.IXP", "ZUVFIX01.NDX"}));
  }
  const ProgramRun missing = Tool({"--build-index", "ZUVNONE"}, MakeTempDir());
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_EQ(missing.Output, "tarnlexd: ZUVNONE: no such catalogue\n");

  // A directory the sysop's account may not write.
  RunOptions member;
  // Root may write to a directory whatever its permission bits say, so a test run as root hands
  // the tool to an ordinary user id.
  if (geteuid() == 0) member.UserId = 65534;
  const std::string dir = DirWith("ZUVLIB01.DTA", Library());
  // 0555 lets the catalogue be found and read but no file be created beside it. The write
  // permission comes back straight after the run, before any check or skip can leave the test.
  chmod(dir.c_str(), 0555);
  const ProgramRun run = Tool({"--build-index", dir + "ZUVLIB01"}, "", member);
  chmod(dir.c_str(), 0700);
  // Changing the user can itself fail, and then the tool did not run at all and there is nothing
  // to judge.
  if (run.StartError == "user") GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Output, "tarnlexd: " + dir + "ZUVLIB01.IXP: cannot be created: no index built\n");
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"ZUVLIB01.DTA"}));
}

namespace {

// The record numbers the match browser lists in a BBS session of the
// program in dir: the search menu's key and entry, then Next at every match,
// the offers answered as --search answers them (M; the sound-alike passes
// with sound), and M when Next is offered no more. The program's end prints
// the numbers of MatchList's entries.
bool BrowserSound = false;

// Runs as the program's end trap, in the child, while MatchList still holds the search's result.
// The entries count from 1 and are turned into record numbers, the form --search prints. The bars
// mark the list off from the screen output before it. The flush is needed because _exit writes out
// no stdio buffers.
[[noreturn]] void PrintMatches(int) {
  const std::vector<std::int32_t> starts = ReadRecordStarts();
  std::string numbers = "|";
  for (int k = 1; k <= MatchCount; ++k) numbers += std::to_string(RecordNumberAt(starts, MatchList[k])) + " ";
  numbers += "|";
  std::fputs(numbers.c_str(), stdout);
  std::fflush(stdout);
  _exit(0);
}

// Drops line ends and backspaces and shortens runs of spaces, so a prompt wrapped at the screen's
// edge is still recognised: "<N>ext \r\nmatch" becomes "<N>ext match".
std::string PromptText(const std::string& out, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '\r' || c == '\n' || c == '\b') continue;
    if (c == ' ' && !text.empty() && text.back() == ' ') continue;
    text += c;
  }
  return text;
}

// Plays the caller by answering each prompt as it appears. The callback gets the whole output so
// far each time, so handled remembers how much has been answered, and searching tells the main
// menu before the search from the one after it.
std::vector<std::string> BrowserMatches(const std::string& dir, const std::string& name, char key,
                                        const std::string& words, bool sound) {
  BrowserSound = sound;
  RunOptions options;
  options.Dir = dir;
  options.KeepInputOpen = true;
  options.TimeoutSeconds = 60;
  std::size_t handled = 0;
  bool searching = false;
  options.OnOutput = [&](RunningProgram& p, const std::string& out) {
    // The three backspaces bring the cursor from behind "< >?" to the space between the brackets.
    // With them the prompt is seven characters long.
    const std::string prompt = "< >?\b\b\b", anyKey = "Press any key.";
    const auto endsWith = [&out](const std::string& end) {
      return out.size() >= end.size() && out.compare(out.size() - end.size(), end.size(), end) == 0;
    };
    // The end of the last pass waits for a key without a prompt.
    if (searching && endsWith(anyKey) && handled < out.size()) {
      // Marked as handled before the key is sent; otherwise the next call could answer the same
      // text again.
      handled = out.size();
      return p.Send("\r\n");
    }
    // Output arrives in pieces of any size, so nothing is answered until a whole prompt stands at
    // the end.
    if (!endsWith(prompt)) return;
    // The search for the previous prompt begins one character before the present one: with 100
    // characters of output the present prompt is at 93 and the search starts at 92. The text to
    // judge begins after that earlier prompt, or at handled if that is later, so old menus do not
    // decide the answer.
    std::size_t start = out.rfind(prompt, out.size() - prompt.size() - 1);
    start = start == std::string::npos || start < handled ? handled : start + prompt.size();
    const std::string text = PromptText(out, start);
    handled = out.size();
    if (text.find("Alt-I to rebuild index") != std::string::npos) return p.Send("x\r\n");
    // The first main menu gets the search key, the field's key and the words in one go. A
    // shareware search asks for no words, so none are sent: a spare line would answer the next
    // prompt.
    if (!searching && text.find("<Q>uit") != std::string::npos) {
      searching = true;
      return p.Send(std::string("s\r\n") + key + "\r\n" + (key == 's' ? "" : words + "\r\n"));
    }
    // The search menu's own prompt, answered by the keys sent with the
    // main menu's; its output may come together with the first match's.
    if (!searching || text.find("<K>eyword") != std::string::npos) return;
    if (text.find("<N>ext match") != std::string::npos) return p.Send("n\r\n");
    if (text.find("<Q>uit searching?") != std::string::npos) return p.Send("m\r\n");
    // The two sound-alike offers follow the case's sound flag, while "Search harder?" below is
    // accepted in every case.
    if (text.find("sounds similar?") != std::string::npos || text.find("even harder?") != std::string::npos)
      return p.Send(BrowserSound ? "y\r\n" : "n\r\n");
    if (text.find("Search harder?") != std::string::npos) return p.Send("y\r\n");
    // The matches end (or there were none): the main menu, then the end of
    // the input ends the run.
    if (text.find("<M>ain Menu") != std::string::npos) p.Send("m\r\n");
    p.CloseInput();
  };
  // A static can be used in the child's function without a capture. It is assigned on a line of
  // its own because an initialiser would run only at the first call and keep that call's name.
  static std::string catalogue;
  catalogue = name;
  const ProgramRun run = RunInChild(
      [] {
        // The trap is set before the program starts, since RunTarnlex is left through the
        // program's end and the list is printed there. The arguments are writable arrays ending in
        // a zero byte, as those of main are.
        SetEndTrap(PrintMatches);
        char program[] = "tarnlexd", bbs[] = "BBS";
        std::vector<char> cat(catalogue.begin(), catalogue.end());
        cat.push_back(0);
        char* argv[] = {program, cat.data(), bbs, nullptr};
        RunTarnlex(3, argv);
      },
      "\r\n", options);
  EXPECT_FALSE(run.TimedOut) << run.Output;
  // The closing bar is the last character, so the search starts one before it and finds the
  // opening bar. From "|3 7 |" the part between is "3 7 ", four characters; from "||", no matches,
  // it is empty and so is the list.
  const std::size_t bar = run.Output.rfind('|', run.Output.size() - 2);
  EXPECT_NE(bar, std::string::npos) << run.Output;
  if (bar == std::string::npos) return {};
  std::vector<std::string> numbers;
  std::istringstream in(run.Output.substr(bar + 1, run.Output.size() - bar - 2));
  for (std::string n; in >> n;) numbers.push_back(n);
  return numbers;
}

// The record numbers --search writes, and its exit code.
std::vector<std::string> ToolMatches(const std::string& dir, const std::vector<std::string>& args, int& exit) {
  // The record number is the text before the first tab. A line without a tab is kept whole, so an
  // error message turns up in the comparison instead of being lost.
  const ProgramRun run = Tool(args, dir);
  exit = run.ExitCode;
  std::vector<std::string> numbers;
  for (const std::string& line : Lines(run.Output)) numbers.push_back(line.substr(0, line.find('\t')));
  return numbers;
}

}  // namespace

// Each search runs in a directory without index files and in one with them, and each time the
// tool's list must equal the browser's, order included.
TEST(SearchTool, FindsWhatTheMatchBrowserFindsInItsOrder) {
  const std::string bare = DirWith("ZUVLIB01.DTA", Library());
  WriteFile(bare + "ZUVNEWS1.DTA", Articles());
  const std::string indexed = DirWith("ZUVLIB01.DTA", Library());
  WriteFile(indexed + "ZUVNEWS1.DTA", Articles());
  ASSERT_EQ(Tool({"--build-index", indexed + "ZUVLIB01"}, "").ExitCode, 0);
  ASSERT_EQ(Tool({"--build-index", indexed + "ZUVNEWS1"}, "").ExitCode, 0);
  const struct {
    const char* catalogue;
    const char* field;
    char key;
    const char* words;
    bool sound;
    int matches;  // at least, in the sample catalogues
  } cases[] = {
      {"ZUVLIB01", "keyword", 'k', "modem", false, 2},
      {"ZUVLIB01", "keyword", 'k', "printer", false, 5},
      {"ZUVLIB01", "keyword", 'k', "printer", true, 10},
      {"ZUVLIB01", "keyword", 'k', "printer and disk", false, 2},
      {"ZUVLIB01", "keyword", 'k', "modem or printer", false, 8},
      {"ZUVLIB01", "keyword", 'k', "prnter please", false, 5},
      {"ZUVLIB01", "keyword", 'k', "?mdoem", true, 1},
      {"ZUVLIB01", "keyword", 'k', "games shareware", false, 1},
      {"ZUVLIB01", "keyword", 'k', "zzqqxx", true, 0},
      {"ZUVLIB01", "item", 'i', "calc", false, 1},
      {"ZUVLIB01", "disk", 'd', "6", false, 2},
      {"ZUVLIB01", "shareware", 's', "", false, 5},
      {"ZUVNEWS1", "keyword", 'k', "modem", false, 1},
      {"ZUVNEWS1", "title", 't', "disk", true, 1},
      {"ZUVNEWS1", "author", 'a', "hartly please", false, 5},
      {"ZUVNEWS1", "author", 'a', "hartly", true, 5},
      {"ZUVNEWS1", "author", 'a', "okonkwo", false, 3},
      {"ZUVNEWS1", "date", 'd', "sep 89", false, 1},
      {"ZUVNEWS1", "issue", 'i', "vii n1", false, 1},
  };
  for (const std::string& dir : {bare, indexed}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.catalogue) + " " + c.field + " " + c.words + (c.sound ? " sound" : "") +
                   (dir == indexed ? " indexed" : " bare"));
      std::vector<std::string> args = {"--search", c.words, std::string("--field=") + c.field, c.catalogue};
      if (c.sound) args.push_back("--sound");
      int exit = -1;
      const std::vector<std::string> tool = ToolMatches(dir, args, exit);
      EXPECT_EQ(tool, BrowserMatches(dir, c.catalogue, c.key, c.words, c.sound));
      // Two empty lists are equal as well, so a least number of matches shows that the search
      // found something. Only the nonsense word zzqqxx may find nothing, and then the exit code
      // must be 1.
      EXPECT_GE(static_cast<int>(tool.size()), c.matches);
      EXPECT_EQ(exit, tool.empty() ? 1 : 0);
    }
  }
}

namespace {

// The disk, version and share mark stay the same, so a test record differs only in what its case
// is about.
std::string Rec(const std::string& name, const std::string& title = "Series",
                const std::vector<std::string>& description = {"A line."}) {
  return RecordText(name, "001", title, "1.0", "Y", description);
}

// The byte at which part first occurs in text, as --check writes it.
std::string ByteOf(const std::string& text, const std::string& part) {
  // Gives the first occurrence, counted from 0, so part must be text that does not occur earlier,
  // in the header for example. That is why record names are looked up with their "?".
  const std::size_t at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  return std::to_string(at);
}

}  // namespace

// The offsets expected are worked out from the bytes of each case, so a header of another length
// needs no change here. Record numbers are written out, as they depend only on the order of the
// records.
TEST(CheckTool, ReportsWhatToMendWithRecordAndByte) {
  const std::string head = HeaderText();
  const std::string nameless = "?%002\r\n^Lost#$ \r\n@x\r\n";
  // Each is longer than what is kept: 30 against 22 for a name, 70 against 60 for a title and 70
  // against 61 for a description line.
  const std::string longName(30, 'N'), longTitle(70, 'T'), longLine(70, 'L');
  const std::string unmarked = "?NOMARK.COM%001\r\nSeries without its marker#1.0$Y \r\n@A line.\r\n";
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<std::string> findings;  // the lines after "ZUVFIX01.DTA: "
  };
  std::vector<Case> cases;
  cases.push_back({"clean", head + Rec("ONE.COM") + Rec("TWO.COM") + "\x1a", {}});
  {
    // The nameless record stops both directions, so the records on its two sides are each out of
    // reach from the far end. It gets no number itself: TWO.COM behind it is record 2.
    const std::string b = head + Rec("ONE.COM") + nameless + Rec("TWO.COM");
    cases.push_back({"a record without a name", b,
                     {"record 1, byte " + ByteOf(b, "?ONE.COM") +
                          ": reading backwards from the last record never reaches this record",
                      "byte " + ByteOf(b, "?%002") + ": a record without a name (after record 1): "
                      "reading forwards ends here",
                      "record 2, byte " + ByteOf(b, "?TWO.COM") +
                          ": reading forwards from the first record never reaches this record"}});
  }
  {
    const std::string b = head + Rec("ONE.COM") + Rec(longName) + Rec("TWO.COM", longTitle) +
                          Rec("THREE.COM", "Series", {"Short.", longLine, "Short."});
    cases.push_back({"over-long fields and lines", b,
                     {"record 2, byte " + ByteOf(b, "?" + longName) + ": name of 30 characters: 22 are kept",
                      "record 3, byte " + ByteOf(b, longTitle) + ": title of 70 characters: 60 are kept",
                      "record 4, byte " + ByteOf(b, longLine) +
                          ": description line 2 of 70 characters: 61 are kept"}});
  }
  {
    // Unlike a nameless record, this one keeps its number: NOMARK.COM is record 2 and TWO.COM
    // record 3. Since the reader goes on to the next "^", it passes over TWO.COM's start.
    const std::string b = head + Rec("ONE.COM") + unmarked + Rec("TWO.COM");
    cases.push_back({"a missing marker", b,
                     {"record 2, byte " + ByteOf(b, "?NOMARK") +
                      ": no \"^\" before the title: the reader takes it, and what follows, from the next "
                      "record",
                      "record 3, byte " + ByteOf(b, "?TWO.COM") +
                          ": reading forwards from the first record never reaches this record"}});
  }
  {
    // The ^Z alone is no finding, as the clean case ends with one too. What counts is the text
    // behind it, and both places are reported.
    const std::string b = head + Rec("ONE.COM") + "\x1a" + "Notes of the editor.\r\n";
    cases.push_back({"text after ^Z", b,
                     {"byte " + ByteOf(b, "\x1a") + ": text after ^Z (at byte " + ByteOf(b, "Notes") + ")"}});
  }
  {
    // The version is the last text of the first 255 bytes, so it is one
    // character long.
    std::string b = "Title:   Short version\r\n\r\n?ONE.COM%001\r\n^Series#1.0$Y \r\n@A line.\r\n";
    while (255 - 10 - b.size() >= 52) b += std::string(48, 'x') + "\r\n";
    // "Version: 7" has 10 characters, so it must begin at byte 245 to end with the 255th. The loop
    // adds lines of 50 while at least 52 bytes are left before that, so at least 2 remain for the
    // last CR LF and the count of x cannot fall below 0: 52 left becomes 2, and no x at all.
    b += std::string(255 - 10 - 2 - b.size(), 'x') + "\r\nVersion: 7\r\n" + Rec("TWO.COM");
    cases.push_back({"a one-character version", b,
                     {"byte " + ByteOf(b, "Version:") +
                      ": header: the version \"7\" has fewer than two characters: no index of this catalogue "
                      "loads"}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string dir = DirWith("ZUVFIX01.DTA", c.bytes);
    const ProgramRun run = Tool({"--check", "ZUVFIX01"}, dir);
    // The findings must be the whole output, in this order. For the clean case that means no
    // output and exit code 0.
    std::string expected;
    for (const std::string& f : c.findings) expected += "ZUVFIX01.DTA: " + f + "\n";
    EXPECT_EQ(run.Output, expected);
    EXPECT_EQ(run.ExitCode, c.findings.empty() ? 0 : 1);
  }
}

TEST(CheckTool, FindsAnIndexThatDoesNotMatch) {
  const std::string dir = DirWith("ZUVLIB01.DTA", Library());
  ASSERT_EQ(Tool({"--build-index", "ZUVLIB01"}, dir).ExitCode, 0);
  const std::string ixp = ReadFile(dir + "ZUVLIB01.IXP"), ndx = ReadFile(dir + "ZUVLIB01.NDX");
  // The index just built must pass first; otherwise the findings below could come from the build
  // and not from the damage.
  EXPECT_EQ(Tool({"--check", "ZUVLIB01"}, dir).ExitCode, 0);
  const std::string stale = "ZUVLIB01.DTA: index: ZUVLIB01.IXP and ZUVLIB01.NDX load but do not match the "
                            "catalogue: rebuild them (tarnlexd --build-index)\n";
  const std::string unused = "ZUVLIB01.DTA: index: ZUVLIB01.IXP and ZUVLIB01.NDX do not match the catalogue "
                             "and are not used: rebuild them (tarnlexd --build-index)\n";
  // Both words have ten letters, so no record moves and the version stays as it was. The index
  // therefore still loads, and only a comparison of its words with the catalogue shows the
  // difference.
  std::string renamed = Library();
  renamed.replace(renamed.find("Quillmodem"), 10, "Quillphone");
  std::string otherVersion = Library();
  otherVersion.replace(otherVersion.find("Version: 07"), 11, "Version: 08");
  std::string swapped = ndx;
  // Exchanges bytes 4 to 7 with the last four. The length and the count in front stay right, so
  // only the order of the postings can give the damage away.
  std::swap_ranges(swapped.begin() + 4, swapped.begin() + 8, swapped.end() - 4);
  const struct {
    const char* label;
    std::string catalogue, positions, words;
    std::string says;
  } cases[] = {
      {"a word changed, the same version", renamed, ixp, ndx, stale},
      {"another version", otherVersion, ixp, ndx, unused},
      {"postings out of order", Library(), ixp, swapped, unused},
      {"no .NDX", Library(), ixp, "", "ZUVLIB01.DTA: index: ZUVLIB01.NDX is missing: searches read the whole file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // All the cases share one directory, so each writes every file anew. The .NDX is removed first
    // and written only when the case has one; an empty text stands for no file.
    WriteFile(dir + "ZUVLIB01.DTA", c.catalogue);
    WriteFile(dir + "ZUVLIB01.IXP", c.positions);
    std::filesystem::remove(dir + "ZUVLIB01.NDX");
    if (!c.words.empty()) WriteFile(dir + "ZUVLIB01.NDX", c.words);
    const ProgramRun run = Tool({"--check", "ZUVLIB01"}, dir);
    EXPECT_EQ(run.Output, c.says);
    EXPECT_EQ(run.ExitCode, 1);
  }
  // Several catalogues: each is checked; one that cannot be opened is an
  // error, and the others are still checked.
  WriteFile(dir + "ZUVNEWS1.DTA", Articles());
  // The last case left ZUVLIB01 without its .NDX, and its finding must appear although the name
  // before it could not be opened. The exit code is then 2, not the 1 of findings alone.
  const ProgramRun several = Tool({"--check", "ZUVNEWS1", "ZUVNONE", "ZUVLIB01"}, dir);
  EXPECT_EQ(several.ExitCode, 2);
  EXPECT_NE(several.Output.find("tarnlexd: ZUVNONE: no such catalogue\n"), std::string::npos) << several.Output;
  EXPECT_NE(several.Output.find("ZUVLIB01.NDX is missing"), std::string::npos) << several.Output;
}

namespace {

// A BBS session of tarnlexd on ZUVLIB01 in dir: the about text, a keyword
// search stepped through its matches and on through the offers, browse,
// and the end of the input. At the main menu, before the search, pause
// runs (when given): the sysop's work while the caller is online. The
// output from the main menu on, which shows every record the caller sees.
std::string CallerSession(const std::string& dir, const std::function<void()>& pause = nullptr) {
  // The script has a fixed number of steps and goes out in one piece, so two sessions that are
  // shown the same records give the same output and can be compared as text.
  std::string script = "s\r\nk\r\nmodem or printer\r\ny\r\n";
  for (int i = 0; i < 12; ++i) script += "n\r\n";
  script += "m\r\n";
  for (int i = 0; i < 6; ++i) script += "n\r\n";
  script += "b\r\nn\r\nn\r\np\r\nm\r\n";
  RunOptions options;
  options.Dir = dir;
  options.KeepInputOpen = true;
  bool paused = false;
  options.OnOutput = [&](RunningProgram& p, const std::string& out) {
    // The callback is called again for later output, which still contains the first menu, so the
    // flag keeps the script from being sent twice.
    if (paused || out.find("<C>hange file") == std::string::npos) return;
    paused = true;
    // pause runs before any key is sent: the session has its catalogue open and waits at the menu
    // until the work on the files is done.
    if (pause) pause();
    p.Send(script);
    p.CloseInput();
  };
  // This first Enter leaves the about text; the rest of the input waits for the main menu.
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"}, "\r\n", options);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  const std::size_t menu = run.Output.find("<A>bout");
  EXPECT_NE(menu, std::string::npos) << run.Output;
  return menu == std::string::npos ? run.Output : run.Output.substr(menu);
}

}  // namespace

TEST(BuildIndexTool, ACallerOnlineSeesTheRightRecordsWhileTheIndexIsRebuilt) {
  // The new week's catalogue: a record in front moves every other one.
  std::string next = Library();
  const std::size_t first = next.find("?DISK DOC");
  // The new record goes in front of the first one, so an old index's positions would lead into the
  // wrong records of the new catalogue. It also holds the word "modem", which the session searches
  // for.
  next.insert(first, RecordText("NEWMODEM.COM", "011", "New modem tools", "1.0", "Y", {"A modem dialer."}));
  const std::string before = DirWith("ZUVLIB01.DTA", Library()), after = DirWith("ZUVLIB01.DTA", next);
  ASSERT_EQ(Tool({"--build-index", "ZUVLIB01"}, before).ExitCode, 0);
  ASSERT_EQ(Tool({"--build-index", "ZUVLIB01"}, after).ExitCode, 0);
  const std::string seenBefore = CallerSession(before), seenAfter = CallerSession(after);
  // If both catalogues looked the same to the caller, the comparisons below could not tell which
  // one a session had used.
  ASSERT_NE(seenBefore, seenAfter);
  ASSERT_NE(seenBefore.find("QMODEM.EXE"), std::string::npos) << seenBefore;

  // The same catalogue's index rebuilt under a session that has it loaded.
  const std::string dir = DirWith("ZUVLIB01.DTA", Library());
  ASSERT_EQ(Tool({"--build-index", "ZUVLIB01"}, dir).ExitCode, 0);
  EXPECT_EQ(CallerSession(dir, [&] { EXPECT_EQ(Tool({"--build-index", "ZUVLIB01"}, dir).ExitCode, 0); }),
            seenBefore);

  // The weekly script: the old .IXP goes, the new catalogue is renamed over
  // the old one and its index rebuilt. The session online goes on with the
  // catalogue and the index it opened; one that starts before the build
  // ends searches without an index; one that starts after uses the new.
  std::string between;
  EXPECT_EQ(CallerSession(dir,
                          [&] {
                            // The new bytes first get a name of their own. Written straight over
                            // ZUVLIB01.DTA they would change the file the session holds open,
                            // while the rename gives the name to another file and leaves the
                            // opened one as it was.
                            WriteFile(dir + ".ZUVLIB01.new", next);
                            std::filesystem::remove(dir + "ZUVLIB01.IXP");
                            std::filesystem::rename(dir + ".ZUVLIB01.new", dir + "ZUVLIB01.DTA");
                            // A second caller, run from start to end while the first still waits
                            // at the menu: the new catalogue is in place and its index not yet
                            // built.
                            between = CallerSession(dir);
                            EXPECT_EQ(Tool({"--build-index", "ZUVLIB01"}, dir).ExitCode, 0);
                          }),
            seenBefore);
  EXPECT_EQ(CallerSession(dir), seenAfter);
  EXPECT_EQ(ReadFile(dir + "ZUVLIB01.NDX"), ReadFile(after + "ZUVLIB01.NDX"));
  // Without the index the search runs its scan passes: the records the
  // caller is shown are those of the new catalogue.
  const std::string bare = DirWith("ZUVLIB01.DTA", next);
  EXPECT_EQ(between, CallerSession(bare));
  EXPECT_NE(between.find("NEWMODEM.COM"), std::string::npos) << between;
  // No findings: after the exchange the catalogue and its rebuilt index belong together.
  EXPECT_EQ(Tool({"--check", "ZUVLIB01"}, dir).Output, "");
}

TEST(SearchTool, WritesUtf8OrCp437AndShowsControlBytesInTheirCaretForm) {
  const std::string esc = "\x1b";
  // 0x82 is é in code page 437, and the escape sequence would clear the screen if a terminal got
  // it raw. The second record lacks the word searched for, so one line is expected.
  const std::string bytes = HeaderText() +
                            RecordText("CAF\x82.COM", "001", "Caf\x82 \"menu\" " + esc + "[2J\\", "1.0", "Y",
                                       {"Modem\tdialer.", "Line two."}) +
                            RecordText("OTHER.COM", "001", "Other", "", "", {"Nothing."});
  const std::string dir = DirWith("ZUVFIX01.DTA", bytes);
  const struct {
    const char* locale;
    bool json;
    std::string line;
  } cases[] = {
      {"C.UTF-8", false, "1\tCAF\xc3\xa9.COM\t001\tCaf\xc3\xa9 \"menu\" ^[[2J\\\n"},
      {"C", false, "1\tCAF\x82.COM\t001\tCaf\x82 \"menu\" ^[[2J\\\n"},
      {"C.UTF-8", true,
       "{\"record\":1,\"name\":\"CAF\xc3\xa9.COM\",\"diskOrIssue\":\"001\",\"title\":\"Caf\xc3\xa9 \\\"menu\\\" "
       "\\u001b[2J\\\\\",\"versionOrDate\":\"1.0\",\"shareOrPage\":\"Y\",\"shareware\":true,"
       "\"description\":[\"Modem\\u0009dialer.\",\"Line two.\"]}\n"},
      {"C", true,
       "{\"record\":1,\"name\":\"CAF\\u00e9.COM\",\"diskOrIssue\":\"001\",\"title\":\"Caf\\u00e9 \\\"menu\\\" "
       "\\u001b[2J\\\\\",\"versionOrDate\":\"1.0\",\"shareOrPage\":\"Y\",\"shareware\":true,"
       "\"description\":[\"Modem\\u0009dialer.\",\"Line two.\"]}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + (c.json ? " json" : ""));
    RunOptions options;
    // LC_ALL overrides the other locale variables, so the settings of the machine running the
    // tests do not matter.
    options.Environment = {std::string("LC_ALL=") + c.locale};
    std::vector<std::string> args = {"--search", "modem", "ZUVFIX01"};
    if (c.json) args.push_back("--json");
    const ProgramRun run = Tool(args, dir, options);
    EXPECT_EQ(run.Output, c.line);
    EXPECT_EQ(run.ExitCode, 0);
  }
  // A tab or a line end in a field would break the line into others.
  std::string tabbed = bytes;
  // The tab takes the place of the A. Being character 9, it is shown as ^ and character 9 + 64 =
  // 73, an I, so the line keeps its four fields.
  tabbed.replace(tabbed.find("CAF\x82.COM"), 3, "C\tF");
  WriteFile(dir + "ZUVFIX01.DTA", tabbed);
  RunOptions cp437;
  cp437.Environment = {"LC_ALL=C"};
  EXPECT_EQ(Tool({"--search", "modem", "ZUVFIX01"}, dir, cp437).Output, "1\tC^IF\x82.COM\t001\tCaf\x82 \"menu\" ^[[2J\\\n");
}

// 0 means that something was found, 1 that nothing was, and 2 that the request could not be
// carried out.
TEST(SearchTool, ExitsAsGrepDoes) {
  const std::string dir = DirWith("ZUVLIB01.DTA", Library());
  WriteFile(dir + "ZUVNEWS1.DTA", Articles());
  const struct {
    std::vector<std::string> args;
    int exit;
    const char* says;  // the message on standard error; empty: none
  } cases[] = {
      {{"--search", "modem", "ZUVLIB01"}, 0, ""},
      {{"--search", "zzqqxx", "--sound", "ZUVLIB01"}, 1, ""},
      {{"--search", "modem or printer and disk", "ZUVLIB01"}, 2, "tarnlexd: Cannot mix OR and AND.  Assuming AND.\n"},
      {{"--search", "", "ZUVLIB01"}, 2, "tarnlexd: nothing to search for\n"},
      {{"--search", "xx", "--field=date", "ZUVNEWS1"}, 2, "tarnlexd: Date must look like \"Sep 1988\".\n"},
      {{"--search", "prnter please", "--exact", "ZUVLIB01"}, 2,
       "tarnlexd: --exact, but the words ask for approximate spelling (PLEASE, \"?\")\n"},
      {{"--search", "calc", "--field=author", "ZUVLIB01"}, 2,
       "tarnlexd: --field author: not a search of a library catalogue (item, disk, shareware, keyword)\n"},
      {{"--search", "calc", "--field=colour", "ZUVLIB01"}, 2,
       "tarnlexd: option --field: not one of keyword, title, author, date, issue, item, disk, shareware: colour\n"},
      {{"--search", "calc", "--exact", "--sound", "ZUVLIB01"}, 2, "tarnlexd: --exact and --sound exclude each other\n"},
      {{"--search", "calc", "ZUVLIB01", "ZUVNEWS1"}, 2, "tarnlexd: one catalogue at a time (--check takes several)\n"},
      {{"--search", "calc", "ZUVNONE"}, 2, "tarnlexd: ZUVNONE: no such catalogue\n"},
      {{"--search", "calc", "--width=40", "ZUVLIB01"}, 2,
       "tarnlexd: option --width is not one of the tools' (see tarnlexd --help)\n"},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& a : c.args) label += a + " ";
    SCOPED_TRACE(label);
    // The exit code with standard error apart, and the message alone.
    RunOptions options;
    options.Dir = dir;
    const ProgramRun quiet = RunProgram(TarnlexdPath(), c.args, "", options);
    EXPECT_EQ(quiet.ExitCode, c.exit);
    const ProgramRun both = Tool(c.args, dir);
    // The joined run shows the message and the other an empty standard output, so a script reading
    // the results does not take an error for a match. Finding nothing prints no message at all.
    if (c.exit == 2) {
      EXPECT_EQ(both.Output, c.says);
      EXPECT_EQ(quiet.Output, "");
    }
    if (c.exit == 1) {
      EXPECT_EQ(both.Output, "");
    }
    if (c.exit == 0) {
      EXPECT_FALSE(quiet.Output.empty());
    }
  }
}

TEST(BuildIndexTool, ShowsItsProgressOnATerminal) {
  // The progress bar needs a real terminal, which tmux provides; the sleep in the command keeps
  // the screen there to be read after the tool has ended.
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  WriteFile(t.Dir + "/zuvgen01.dta", GeneratedLibrary(2000));
  // Standard output to a file, standard error on the terminal.
  ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " --build-index zuvgen01 >built.txt; echo END=$?; sleep 60"));
  ASSERT_TRUE(t.WaitForText("END=0")) << t.Screen();
  // The full bar has 40 marks, and END=0 directly below it shows that the tool left the cursor at
  // the start of a new line.
  const std::string bar = "[" + std::string(40, '#') + "] 2000 records\nEND=0";
  EXPECT_NE(t.Screen().find(bar), std::string::npos) << t.Screen();
  const std::string built = ReadFile(t.Dir + "/built.txt");
  const std::string line = "zuvgen01.dta: 2000 records, ";
  EXPECT_EQ(built.compare(0, line.size(), line), 0) << built;
  // The file holds just the summary line, so nothing of the progress bar went to standard output.
  EXPECT_EQ(Lines(built).size(), 1u) << built;
}
