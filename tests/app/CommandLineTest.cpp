/*
 * Checks what a list of command-line parameters does to the program's global settings. Most tests
 * load the stored settings, apply one parameter list and compare the globals afterwards. Those
 * globals outlive a test, so the loading has to come first in each case, or a width or path left
 * by the case before would count as the starting value. The last test instead runs a patched copy
 * of the whole program and judges it by its output.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "console/ConsoleMode.h"
#include "screens/CatalogFiles.h"
#include "app/CommandLine.h"
#include "app/StartOptions.h"
#include "SettingsRegion.h"
#include "settings/Settings.h"
#include "support/RunProgram.h"

namespace {

struct Parsed {
  int Width;
  bool Bbs, Print, ForceBW;
  std::string Path, Catalog;
};

// The parameters are applied on top of freshly loaded settings, so a field they leave alone shows
// its stored value.
Parsed Parse(const std::vector<std::string>& params) {
  LoadSettings();
  ApplyCommandLine(ParseCommandLine(params));
  return {Settings.Width, Settings.Bbs, Settings.Print, Settings.ForceBW, Settings.Path.Str(),
          CatalogName.Str()};
}

}  // namespace

TEST(ParseCommandLine, WidthsAndWords) {
  // Numbers are held to 52 to 79: 40 and -5 give 52, 132 and 300 give 79. A parameter that is no
  // number leaves an earlier width standing, and BBS also turns printing off. ".DTA" is cut out
  // wherever it stands, so "6.dta0" reads as 60.
  const struct {
    std::vector<std::string> params;
    int width;
    bool bbs, print, bw;
  } cases[] = {
      {{}, 79, false, true, false},  // the shipped 80 is used as 79
      {{"40"}, 52, false, true, false},
      {{"132"}, 79, false, true, false},
      {{"60"}, 60, false, true, false},
      {{"300"}, 79, false, true, false},
      {{"-5"}, 52, false, true, false},
      {{"60", "99999"}, 60, false, true, false},  // too large for 16 bits: not a number
      {{"60", "7X"}, 60, false, true, false},
      {{"BBS"}, 79, true, false, false},
      {{"bBs", "bw"}, 79, true, false, true},
      {{"BW"}, 79, false, true, true},
      {{"a", "b", "c", "d", "e", "f", "BW"}, 79, false, true, false},  // a seventh is ignored
      {{"a", "b", "c", "d", "e", "BW"}, 79, false, true, true},
      // The words are tested without their ".DTA".
      {{"BBS.DTA"}, 79, true, false, false},
      {{"bw.dta"}, 79, false, true, true},
      {{"60.DTA"}, 60, false, true, false},
      {{"6.dta0"}, 60, false, true, false},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.params);
    const std::string label = c.params.empty() ? "(none)" : c.params[0] + "...";
    EXPECT_EQ(p.Width, c.width) << label;
    EXPECT_EQ(p.Bbs, c.bbs) << label;
    EXPECT_EQ(p.Print, c.print) << label;
    EXPECT_EQ(p.ForceBW, c.bw) << label;
    // Holds only while the working directory has no catalogue named like one of these words, such
    // as A.DTA.
    EXPECT_EQ(p.Catalog, "") << label;
  }
  // The console mode decision reads the command line's BBS with the rest.
  DirectScreen = true;
  // DirectScreen was set to true first, so the false expected below must come from these calls.
  StartOptions o;
  std::string error;
  ASSERT_TRUE(ParseStartOptions({"BBS"}, o, error));
  ChooseConsoleMode(o.Console, [] { return true; });
  EXPECT_FALSE(DirectScreen);
}

TEST(ParseCommandLine, PathsAndCatalogNames) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB89.DTA", "?A%1\r\n");
  WriteFile(dir + "/zuvnews2.dta", "?A%1\r\n");
  mkdir((dir + "/ZUVDIR.DTA").c_str(), 0755);
  mkfifo((dir + "/ZUVFIFO.DTA").c_str(), 0644);
  symlink("ZUVGONE.DTA", (dir + "/ZUVDANG.DTA").c_str());
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // Names without a slash are looked up in the current directory, so the test moves to its own
  // files and goes back at the end.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // A catalogue is found in either case and keeps its spelling on disk. When the last part names
  // no catalogue file, the whole parameter becomes the path, without ".DTA" and with one closing
  // slash: "/x/sub.DTA" gives "/x/sub/". Without any slash it is dropped.
  const struct {
    std::vector<std::string> params;
    std::string path, catalog;
  } cases[] = {
      {{"zuvlib89"}, "", "ZUVLIB89.DTA"},
      {{"ZuvLib89.dta"}, "", "ZUVLIB89.DTA"},
      {{"ZUVNEWS2.DTA"}, "", "zuvnews2.dta"},
      {{"ZUVNONE"}, "", ""},  // no such file: ignored
      {{dir + "/zuvlib89"}, dir + "/", "ZUVLIB89.DTA"},
      {{"elsewhere/cats"}, "elsewhere/cats/", ""},
      {{"elsewhere/"}, "elsewhere/", ""},
      {{"  spaced/  "}, "spaced/", ""},
      {{"/x/sub.DTA"}, "/x/sub/", ""},
      {{"elsewhere/cats.dta/"}, "elsewhere/cats/", ""},
      // Entries named like catalogues that are not files are no catalogues.
      {{"zuvdir"}, "", ""},
      {{"ZUVFIFO.DTA"}, "", ""},
      {{"zuvdang"}, "", ""},
      {{dir + "/zuvdir"}, dir + "/zuvdir/", ""},
  };
  // EXPECT, unlike ASSERT, lets the loop run on after a mismatch, so the return to the old
  // directory is still reached.
  for (const auto& c : cases) {
    const Parsed p = Parse(c.params);
    EXPECT_EQ(p.Path, c.path) << c.params[0];
    EXPECT_EQ(p.Catalog, c.catalog) << c.params[0];
  }
  ASSERT_EQ(chdir(cwd), 0);
}

TEST(ParseCommandLine, MistypedCatalogueNameIsToldByTheFirstSearch) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB89.DTA", "?A%1\r\n");
  const struct {
    std::vector<std::string> params;
    std::string message;
  } cases[] = {
      {{dir + "/zuvnope"}, "No catalogue named zuvnope in " + dir + "/."},
      {{dir + "/zuvnope", dir + "/"}, ""},  // the later path is used
      {{dir + "/zuvnope", dir + "/zuvlib89"}, ""},  // a catalogue is named
      {{dir + "/zuvnope", "60"}, "No catalogue named zuvnope in " + dir + "/."},
      {{dir}, ""},
  };
  for (const auto& c : cases) {
    // Only the global message matters here. The second case expects it empty right after the first
    // has set it, so a run must also clear an old message.
    Parse(c.params);
    EXPECT_EQ(FirstSearchMessage.Str(), c.message) << c.params.back();
  }
}

TEST(ParseCommandLine, StoredPathIsKeptNormalised) {
  const struct {
    const char* stored;
    const char* kept;
  } cases[] = {{"cats", "cats/"}, {"  cats/sub  ", "cats/sub/"}, {"cats/", "cats/"}, {"", ""}, {"   ", ""}};
  for (const auto& c : cases) {
    LoadSettings();
    Settings.Path = c.stored;
    // "60" names no path, so the stored one is what gets normalised.
    ApplyCommandLine(ParseCommandLine({"60"}));
    EXPECT_EQ(Settings.Path.Str(), c.kept) << c.stored;
    // The raw text is put back because the call above has rewritten it; DataPathPrefix must
    // normalise it by itself.
    Settings.Path = c.stored;
    EXPECT_EQ(DataPathPrefix(), c.kept) << c.stored;
  }
  LoadSettings();
}

TEST(ParseCommandLine, StoredPathWithoutSlashOpensTheNamedFile) {
  // A copy of tarnlexd whose stored data path is "cats", as typed into the
  // setup utility; the parameter is found in the current directory and the
  // file opened from the data path.
  const std::string dir = MakeTempDir();
  std::string program = ReadFile(TarnlexdPath());
  // A length byte of 4 and its four letters replace five bytes, so nothing behind them moves. The
  // literal is split because "\x04c" would take the c as a hex digit.
  program.replace(SettingsBlockOffset + SettingsLayout::Path, 5, std::string("\x04" "cats", 5));
  WriteFile(dir + "/tarnlexd", program);
  chmod((dir + "/tarnlexd").c_str(), 0755);
  mkdir((dir + "/cats").c_str(), 0755);
  WriteFile(dir + "/ZUVLIB01.DTA", "Title: Here\r\n?A%1\r\n^T#$ \r\n@d\r\n");
  WriteFile(dir + "/cats/ZUVLIB01.DTA", "Title: In Cats\r\n?A%1\r\n^T#$ \r\n@d\r\n");
  const ProgramRun run = RunProgram(dir + "/tarnlexd", {"zuvlib01", "BBS"}, "\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output.find("Oops - param error."), std::string::npos);
  // Both directories hold a ZUVLIB01.DTA, and only the title tells which one was opened.
  EXPECT_NE(run.Output.find(std::string(25, '\n') + "In Cats\r\n"), std::string::npos);
}
