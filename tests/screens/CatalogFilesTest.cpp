// Finding and choosing catalog files: whole BBS runs over temporary data
// paths holding copies of the samples and small made-up files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "catalog/CatalogFixture.h"
#include "platform/Files.h"
#include "support/RunProgram.h"

namespace {

// A small library catalogue whose header carries the given title.
std::string Catalogue(const std::string& title, const std::string& comment = "") {
  return "Title: " + title + "\r\nDate: Sep 1989\r\n" + comment +
         "?ONLY.COM%001\r\n^Only#1.0$ \r\n@The one record.\r\n\x1A";
}

const std::string Choose = "\nChoose a number, or 0 to cancel: ";

}  // namespace

TEST(CatalogFiles, OneFileOpensWithoutAChooser) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/zuvnews1.dta", ReadFile(DataDir() + "/ZUVNEWS1.DTA"));
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output.find("Choose a number"), std::string::npos);
  EXPECT_NE(run.Output.find(std::string(25, '\n') + "Zuvnews INDEX 1988-1989\r\nSep 1989\r\n"),
            std::string::npos);
}

TEST(CatalogFiles, NumberedListIsSortedAndChoosesInThatOrder) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVB.DTA", Catalogue("Bravo"));
  WriteFile(dir + "/ZUVC.DTA", Catalogue("Charlie"));
  WriteFile(dir + "/ZUVA.DTA", Catalogue("Alpha"));
  WriteFile(dir + "/ZUVNOT.TXT", Catalogue("Not a catalogue"));
  // First a word and a number past the list (both ask again), then 2.
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\ntwo\r\n7\r\n2\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string list = " 1. ZUVA.DTA  Alpha\r\n 2. ZUVB.DTA  Bravo\r\n 3. ZUVC.DTA  Charlie\r\n";
  EXPECT_EQ(AfterAbout(run.Output).substr(0, list.size() + 2 * Choose.size()), list + Choose + Choose);
  EXPECT_EQ(Count(run.Output, list), 2u);  // shown again after 7
  EXPECT_NE(run.Output.find(std::string(25, '\n') + "Bravo\r\n"), std::string::npos);
}

TEST(CatalogFiles, TwentyOneFilesListTwenty) {
  const std::string dir = MakeTempDir();
  for (int i = 0; i < 21; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    WriteFile(dir + "/ZUVF" + n + ".DTA", Catalogue("File " + n));
  }
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\n0\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find("\r\n20. ZUVF"), std::string::npos);
  EXPECT_EQ(run.Output.find("21. "), std::string::npos);
  EXPECT_EQ(Count(run.Output, ".DTA  File "), 20u);
  // Cancel at start-up ends the run with no message: only the line ends of
  // the screen reset follow the question.
  const std::size_t last = run.Output.rfind(Choose);
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(run.Output.substr(last + Choose.size()).find_first_not_of("\r\n"), std::string::npos);
}

TEST(CatalogFiles, NumberedListKeepsWithinTheWidth) {
  // Each line is at most the width less one, 51 characters here: the
  // number, the name in a column as wide as the longest name, two blanks
  // and the title, cut to fit.
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVB.DTA", Catalogue("Bravo"));
  WriteFile(dir + "/ZUVLONG.DTA", Catalogue("The Very Long Title Of A Catalogue That Goes On And On"));
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS", "52"}, "\r\n0\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string list = " 1. ZUVB.DTA     Bravo\r\n 2. ZUVLONG.DTA  The Very Long Title Of A Catalogue\r\n";
  EXPECT_EQ(AfterAbout(run.Output).substr(0, list.size()), list);
}

TEST(CatalogFiles, HeadersAreReadFromEachFileItself) {
  // A header longer than 128 bytes shows its own title, never the previous
  // file's; a file with no record mark near its start is listed by name.
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVA.DTA", Catalogue("Alpha"));
  WriteFile(dir + "/ZUVB.DTA", "Date: Sep 1989\r\n" + std::string(150, '-') + "\r\nTitle: Late Title\r\n" +
                                   "?ONLY.COM%001\r\n^Only#1.0$ \r\n@Text.\r\n");
  WriteFile(dir + "/ZUVC.DTA", std::string(300, 'x'));
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\n1\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string list = " 1. ZUVA.DTA  Alpha\r\n 2. ZUVB.DTA  Late Title\r\n 3. ZUVC.DTA\r\n";
  EXPECT_EQ(AfterAbout(run.Output).substr(0, list.size() + 4), list + Choose.substr(0, 4));
}

TEST(CatalogFiles, PathPromptAnswers) {
  const std::string empty = MakeTempDir();
  const std::string prompt = "No data file in path .\r\nWhere are the data files?  <Enter> to quit: ";
  {
    const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\n\r\n", empty);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(AfterAbout(run.Output).substr(0, prompt.size()), prompt);
    // "OK" comes before the two line ends of the exit's screen reset.
    const std::string tail = "quit: \r\nOK\r\n\r\n\r\n";
    EXPECT_EQ(run.Output.substr(run.Output.size() - tail.size()), tail);
  }
  {
    // A directory name as the answer: its one catalogue opens, and the
    // answer keeps its letter case.
    const std::string sub = MakeTempDir();
    WriteFile(sub + "/ZUVONE.DTA", Catalogue("Found Below"));
    const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\n  " + sub + "  \r\nq\r\n", empty);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_NE(run.Output.find(std::string(25, '\n') + "Found Below\r\n"), std::string::npos);
  }
}

TEST(CatalogFiles, PathOnTheCommandLineThatIsAMistypedName) {
  // A last part that is no directory, in a directory that exists, is told
  // as a catalogue missing from that directory; the path prompt follows
  // as for any path without catalogues.
  const std::string top = MakeTempDir();
  mkdir((top + "/data").c_str(), 0755);
  mkdir((top + "/data/sub").c_str(), 0755);
  WriteFile(top + "/data/ZUVLIB.DTA", Catalogue("In Data"));
  const std::string ask = "\r\nWhere are the data files?  <Enter> to quit: ";
  const struct {
    std::vector<std::string> params;
    std::string first;
  } cases[] = {
      {{"BBS", "data/zuvnope"}, "No catalogue named zuvnope in data/."},
      {{"BBS", "data/zuvnope.dta"}, "No catalogue named zuvnope in data/."},
      {{"BBS", top + "/data/zuvnope"}, "No catalogue named zuvnope in " + top + "/data/."},
      {{"BBS", "data/sub"}, "No data file in path data/sub/."},
      {{"BBS", "data/zuvnope/"}, "No data file in path data/zuvnope/."},
      {{"BBS", "nowhere/zuvnope"}, "No data file in path nowhere/zuvnope/."},
      {{"BBS", "data/zuvnope", "data/sub"}, "No data file in path data/sub/."},
  };
  for (const auto& c : cases) {
    const std::string label = c.params.back();
    const ProgramRun run = RunProgram(TarnlexdPath(), c.params, "\r\ndata\r\nq\r\n", top, 10);
    EXPECT_EQ(run.ExitCode, 0) << label;
    EXPECT_EQ(AfterAbout(run.Output).substr(0, c.first.size() + ask.size()), c.first + ask) << label;
    EXPECT_NE(run.Output.find(std::string(25, '\n') + "In Data\r\n"), std::string::npos) << label;
  }
}

TEST(CatalogFiles, ChangeKeepsThePathAndCancelReopens) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  WriteFile(dir + "/ZUVNEWS1.DTA", ReadFile(DataDir() + "/ZUVNEWS1.DTA"));
  // Named at start; C, Enter keeps the path and lists both; 0 cancels, and
  // the library opens again; then C, Enter, 2 opens the article index.
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"},
                                    "\r\nc\r\n\r\n0\r\nc\r\n\r\n2\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string ask = "Where are the data files?  <Enter> for current path: ";
  EXPECT_EQ(Count(run.Output, ask), 2u);
  const std::string list = " 1. ZUVLIB01.DTA  ZUV Software Library Catalogue\r\n 2. ZUVNEWS1.DTA  Zuvnews INDEX 1988-1989\r\n";
  EXPECT_EQ(Count(run.Output, list), 2u);
  const std::size_t reopened = run.Output.find(list);
  ASSERT_NE(reopened, std::string::npos);
  const std::string lib = std::string(25, '\n') + "ZUV Software Library Catalogue\r\n";
  const std::string news = std::string(25, '\n') + "Zuvnews INDEX 1988-1989\r\n";
  EXPECT_NE(run.Output.find(lib, reopened), std::string::npos);
  EXPECT_NE(run.Output.find(news, reopened), std::string::npos);
  EXPECT_LT(run.Output.find(lib, reopened), run.Output.find(news, reopened));
}

namespace {

// Entries named like catalogues that are not catalogue files: a directory,
// a dangling link and a FIFO (and a file nobody may read, which only the
// superuser can read all the same).
void AddEntriesThatDoNotOpen(const std::string& dir) {
  mkdir((dir + "/ZUVDIR.DTA").c_str(), 0755);
  symlink("ZUVGONE.DTA", (dir + "/ZUVDANG.DTA").c_str());
  mkfifo((dir + "/ZUVFIFO.DTA").c_str(), 0644);
  if (geteuid() != 0) {
    WriteFile(dir + "/ZUVLOCK.DTA", Catalogue("Locked"));
    chmod((dir + "/ZUVLOCK.DTA").c_str(), 0);
  }
}

}  // namespace

TEST(CatalogFiles, EntriesThatDoNotOpenAreNeitherListedNorChosen) {
  const struct {
    const char* label;
    std::vector<std::string> good;
    std::string input;
    std::string expected;  // after the about text
  } cases[] = {
      // Input ends at the path prompt: the run ends there.
      {"none good", {}, "\r\n", "No data file in path .\r\nWhere are the data files?  <Enter> to quit: "},
      {"one good", {"Alpha"}, "\r\nq\r\n", std::string(25, '\n') + "Alpha\r\n"},
      {"two good", {"Alpha", "Bravo"}, "\r\n0\r\n", " 1. ZUVAlpha.DTA  Alpha\r\n 2. ZUVBravo.DTA  Bravo\r\n" + Choose},
  };
  for (const auto& c : cases) {
    const std::string dir = MakeTempDir();
    AddEntriesThatDoNotOpen(dir);
    for (const std::string& title : c.good) WriteFile(dir + "/ZUV" + title + ".DTA", Catalogue(title));
    const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, c.input, dir, 10);
    EXPECT_FALSE(run.TimedOut) << c.label;
    EXPECT_EQ(run.ExitCode, 0) << c.label;
    EXPECT_EQ(AfterAbout(run.Output).substr(0, c.expected.size()), c.expected) << c.label;
    EXPECT_EQ(run.Output.find("Oops"), std::string::npos) << c.label;
  }
}

TEST(CatalogFiles, FileTheUserMayNotReadIsNeitherListedNorFound) {
  // Run as an ordinary user, for whom a file of mode 0 does not open.
  static std::string dir;
  dir = MakeTempDir();
  chmod(dir.c_str(), 0755);
  WriteFile(dir + "/ZUVLOCK.DTA", Catalogue("Locked"));
  chmod((dir + "/ZUVLOCK.DTA").c_str(), 0);
  WriteFile(dir + "/ZUVGOOD.DTA", Catalogue("Good One"));
  RunOptions options;
  if (geteuid() == 0) options.UserId = 65534;
  const ProgramRun run = RunInChild(
      [] {
        std::string names, found;
        for (const std::string& name : ListCatalogFiles(dir + "/")) names += name + " ";
        const bool locked = FindNameIgnoringCase(dir + "/", "zuvlock.dta", found);
        std::printf("|%s| locked=%d|", names.c_str(), locked);
        std::fflush(stdout);
        _exit(42);
      },
      "", options);
  if (run.StartError == "user") GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(run.ExitCode, 42);
  EXPECT_EQ(run.Output, "|ZUVGOOD.DTA | locked=0|");
}

TEST(CatalogFiles, NamedEntryThatDoesNotOpenIsIgnored) {
  // The parameter names no catalog file, so the one file of the directory
  // is opened as at a start without parameters.
  for (const char* name : {"ZUVDIR", "zuvdir.dta", "ZUVDANG", "zuvfifo", "ZUVFIFO.DTA"}) {
    const std::string dir = MakeTempDir();
    AddEntriesThatDoNotOpen(dir);
    WriteFile(dir + "/ZUVGOOD.DTA", Catalogue("Good One"));
    const ProgramRun run = RunProgram(TarnlexdPath(), {name, "BBS"}, "\r\nq\r\n", dir, 10);
    EXPECT_FALSE(run.TimedOut) << name;
    EXPECT_EQ(run.ExitCode, 0) << name;
    EXPECT_EQ(run.Output.find("Oops"), std::string::npos) << name;
    EXPECT_NE(run.Output.find(std::string(25, '\n') + "Good One\r\n"), std::string::npos) << name;
  }
}

TEST(CatalogFiles, TypedPathWithANulNamesNoDirectory) {
  // The system would cut "../one" NUL "x" at the NUL and list ../one.
  const std::string top = MakeTempDir();
  mkdir((top + "/one").c_str(), 0755);
  mkdir((top + "/two").c_str(), 0755);
  WriteFile(top + "/one/ZUVONE.DTA", Catalogue("In One"));
  const std::string typed = std::string("../one") + '\0' + "x";
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\n" + typed + "\r\n\r\n", top + "/two", 10);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output.find("In One"), std::string::npos);
  // The NUL is shown in its caret form.
  EXPECT_NE(run.Output.find("No data file in path ../one^@x/.\r\n"), std::string::npos);
  EXPECT_EQ(run.Output.substr(run.Output.size() - 8), "OK\r\n\r\n\r\n");
}

TEST(CatalogFiles, NumberedChooserReadsTheWholeLine) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVA.DTA", Catalogue("Alpha"));
  WriteFile(dir + "/ZUVB.DTA", Catalogue("Bravo"));
  WriteFile(dir + "/ZUVC.DTA", Catalogue("Charlie"));
  const struct {
    std::string answer;
    const char* opened;
  } cases[] = {
      {std::string(9999, '0') + "2", "Bravo"},
      {std::string(300, ' ') + "3", "Charlie"},
      {"1" + std::string(300, ' '), "Alpha"},
      // Not a number as a whole: asked again, then 3.
      {"2" + std::string(300, ' ') + "x\r\n3", "Charlie"},
      // A line longer than any answer is not kept whole in memory: it is
      // no number, and the question comes again.
      {std::string(200000, '0') + "2\r\n1", "Alpha"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\n" + c.answer + "\r\nq\r\n", dir);
    EXPECT_EQ(run.ExitCode, 0) << c.opened;
    EXPECT_NE(run.Output.find(std::string(25, '\n') + c.opened + "\r\n"), std::string::npos) << c.opened;
  }
}

TEST(CatalogFiles, FirstRecordRunningPastTheFirstWindow) {
  // Start-up reads the first record again after the opening has moved the
  // window on; browse mode shows it.
  for (const LongFirstRecord& c : LongFirstRecords()) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/ZUVLONG.DTA", c.Bytes);
    const ProgramRun run =
        RunProgram(TarnlexdPath(), {"ZUVLONG", "BBS"}, "\r\nb\r\nm\r\nq\r\n", dir);
    EXPECT_EQ(run.ExitCode, 0) << c.Label;
    EXPECT_NE(run.Output.find("   File: " + c.First + " on disk ZUVLONG."), std::string::npos) << c.Label;
  }
}

TEST(CatalogFiles, TypedPathOfEightyCharacters) {
  // The data path holds 80 characters: a typed path of that length keeps
  // no room for its "/", and its files are opened all the same.
  std::string dir = MakeTempDir() + "/";
  ASSERT_LT(dir.size(), 80u);
  dir += std::string(80 - dir.size(), 'd');
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  WriteFile(dir + "/ZUVDEEP.DTA", Catalogue("Deep Down"));
  const ProgramRun run = RunProgram(TarnlexdPath(), {"BBS"}, "\r\n" + dir + "\r\nq\r\n", MakeTempDir(), 10);
  EXPECT_FALSE(run.TimedOut);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output.find("Oops"), std::string::npos);
  EXPECT_NE(run.Output.find(std::string(25, '\n') + "Deep Down\r\n"), std::string::npos);
}
