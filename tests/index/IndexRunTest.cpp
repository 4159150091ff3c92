// The word index in whole runs of the program: an index built beside a
// catalogue is loaded at start and searched; a stale one is found out and
// the search goes on without it; the offer at a missing index, which BBS
// mode does not make.
#include <gtest/gtest.h>

#include <fstream>

#include "index/IndexFixture.h"
#include "support/RunProgram.h"

namespace {

// The sample library in a fresh directory with its index built beside it.
IndexedCatalogue IndexedLibrary(const std::string& catalogue = ReadFile(DataDir() + "/ZUVLIB01.DTA")) {
  QuietProgress quiet;
  IndexedCatalogue c = OpenFixture(catalogue, "ZUVLIB01.DTA");
  EXPECT_EQ(BuildFixtureIndex(c), BuildResult::Done);
  return c;
}

}  // namespace

TEST(IndexRun, LoadedAtStartAndSearchedFirst) {
  const IndexedCatalogue c = IndexedLibrary();
  // S, K, the word; the first match; N for the next; M; Q.
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"},
                                    "\r\ns\r\nk\r\nxmodem\r\nn\r\nm\r\nq\r\n", c.Dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::size_t loaded = run.Output.find("One moment, please.\b:  Reading index file.  ");
  ASSERT_NE(loaded, std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find(" OK\r\n", loaded), std::string::npos);
  EXPECT_EQ(run.Output.find("Missing or mismatched index."), std::string::npos);
  const std::size_t searched = run.Output.find("Searching Index. ");
  ASSERT_NE(searched, std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("QMODEM.EXE", searched), std::string::npos) << run.Output;
}

TEST(IndexRun, AStaleIndexIsFoundOutAndTheSearchGoesOn) {
  // The index of the library as it was; then one byte more in the first
  // record's description move every later record.
  std::string bytes = ReadFile(DataDir() + "/ZUVLIB01.DTA");
  const IndexedCatalogue c = IndexedLibrary(bytes);
  bytes.insert(bytes.find("for modem"), "X");
  WriteFile(c.Dir + "ZUVLIB01.DTA", bytes);
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"},
                                    "\r\ns\r\nk\r\nmodem\r\nn\r\nx\r\nm\r\nq\r\n", c.Dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find(" OK\r\n"), std::string::npos) << run.Output;
  const std::size_t stale = run.Output.find("\aIndex does not match data file!\a  Press any key.");
  ASSERT_NE(stale, std::string::npos) << run.Output;
  // The scan takes over and finds the next record with the word.
  EXPECT_NE(run.Output.find("QMODEM.EXE", stale), std::string::npos) << run.Output;
}

TEST(IndexRun, TheOfferAtAMissingIndexIsWrappedToTheWidth) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  // Keys one byte each from a pipe (the MSDOS console mode, which echoes
  // them): n answers the offer.
  const struct { const char* width; const char* shown; } cases[] = {
      {"79", "One moment, please.\rMissing or mismatched index.  Alt-I to rebuild index, any other key to \r\n"
             "continue without index:  < >?\b\b\bN\r\nOK"},
      {"52", "One moment, please.\rMissing or mismatched index.  Alt-I to rebuild \r\n"
             "index, any other key to continue without index:  \r\n< >?\b\b\bN\r\nOK"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "MSDOS", c.width}, "\r\nnq", dir);
    EXPECT_EQ(run.ExitCode, 0) << c.width;
    EXPECT_NE(run.Output.find(c.shown), std::string::npos) << c.width << run.Output;
  }
  EXPECT_FALSE(std::ifstream(dir + "/ZUVLIB01.IXP").good());
}

TEST(IndexRun, ABbsCallerIsToldThatSearchesReadTheWholeFile) {
  // A typed line cannot carry Alt-I: no offer, and no line is read for
  // one. The first line after the about text is the main menu's.
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS", "52"}, "\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  const std::string out = AfterAbout(run.Output);
  const std::size_t told = out.find("One moment, please.\rNo word index, so searches read the whole file.  \r\n");
  ASSERT_NE(told, std::string::npos) << out;
  EXPECT_EQ(out.find("Alt-I"), std::string::npos) << out;
  // The main menu once, answered by Q: the quit's empty lines follow it.
  EXPECT_EQ(Count(out, "<Q>uit < >?"), 1u) << out;
  EXPECT_NE(out.find("<Q>uit < >?\b\b\b\r\n\r\n", told), std::string::npos) << out;
  EXPECT_FALSE(std::ifstream(dir + "/ZUVLIB01.IXP").good());
}
