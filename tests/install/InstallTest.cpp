// cmake --install of this build into a temporary tree: the programs, the
// sample catalogues and the manual pages where Linux users look for them,
// the pages readable by man, and the installed tarnset still editing the
// installed tarnlexd.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

ProgramRun Shell(const std::string& command, const std::string& dir = "", int timeoutSeconds = 60) {
  RunOptions options;
  options.Dir = dir;
  options.TimeoutSeconds = timeoutSeconds;
  options.DiscardErrors = false;
  options.Environment = {"MANPAGER=cat", "PAGER=cat", "MANWIDTH=80", "LC_ALL=C.UTF-8"};
  return RunProgram("/bin/sh", {"-c", command}, "", options);
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool Have(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null").ExitCode == 0; }

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(Install, PutsEverythingWhereLinuxUsersLookAndTarnsetStillEditsTarnlexd) {
  const struct {
    const char* Label;
    bool DestDir;      // DESTDIR=<tree> with the prefix /usr, else --prefix <tree>
    const char* Extra; // more arguments of cmake --install
  } cases[] = {
      {"--prefix", false, ""},
      {"DESTDIR, stripped", true, " --strip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string tree = MakeTempDir();
    const std::string root = c.DestDir ? tree + "/usr" : tree;
    const std::string command =
        std::string(c.DestDir ? "DESTDIR=" + Quoted(tree) + " " : "") + Quoted(TARNLEX_CMAKE) +
        " --install " + Quoted(TARNLEX_BUILD_DIR) + " --prefix " +
        (c.DestDir ? std::string("/usr") : Quoted(tree)) + c.Extra + " 2>&1";
    const ProgramRun install = Shell(command);
    ASSERT_EQ(install.ExitCode, 0) << install.Output;

    const std::string bin = root + "/bin/", share = root + "/share/tarnlex/",
                      man = root + "/share/man/man1/";
    for (const std::string& program : {bin + "tarnlexd", bin + "tarnset"}) {
      EXPECT_TRUE(fs::is_regular_file(program)) << program;
      EXPECT_EQ(ModeOf(program), 0755u) << program;
    }
    for (const char* name : {"ZUVLIB01.DTA", "ZUVNEWS1.DTA"})
      EXPECT_TRUE(ReadFile(share + name) == ReadFile(DataDir() + "/" + name)) << name;
    // Nothing of the tests or the build's tools goes with them.
    for (const char* name : {"tarnlex_tests", "tarnset_seam", "tarnset_region"})
      EXPECT_FALSE(fs::exists(bin + name)) << name;

    // Both pages render without a warning and hold their sections.
    for (const char* page : {"tarnlexd.1", "tarnset.1"}) {
      const std::string path = man + page;
      ASSERT_TRUE(fs::is_regular_file(path)) << path;
      if (Have("man")) {
        const ProgramRun shown = Shell("man -l " + Quoted(path));
        EXPECT_EQ(shown.ExitCode, 0) << shown.Output;
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "EXIT STATUS"})
          EXPECT_NE(shown.Output.find(section), std::string::npos) << page << " " << section;
      }
      if (Have("groff")) {
        const ProgramRun warnings = Shell("groff -man -Tutf8 -ww -z " + Quoted(path) + " 2>&1");
        EXPECT_EQ(warnings.Output, "") << page;
      } else if (!Have("man")) {
        GTEST_SKIP() << "neither man nor groff is installed: the pages were not rendered";
      }
    }
    if (Have("man")) {
      const std::string tarnlexdPage = Shell("man -l " + Quoted(man + "tarnlexd.1")).Output;
      for (const char* part : {"CONSOLE PARAMETERS", "KEYS", "SEARCH SYNTAX", "PLEASE", "--door32"})
        EXPECT_NE(tarnlexdPage.find(part), std::string::npos) << part;
    }

    // The installed tarnset, run where the installed tarnlexd is, stores
    // the sample catalogues' directory, BBS mode and width 60 in it; the
    // program then runs in BBS mode from there without any parameter.
    const std::string before = ReadFile(bin + "tarnlexd");
    const ProgramRun setup = RunProgram(bin + "tarnset", {}, share + "\n\nY\n60\nS\n", bin, 60);
    ASSERT_NE(setup.Output.find("Done.\r\n"), std::string::npos) << setup.Output;
    EXPECT_EQ(setup.Output.find("Wrong version"), std::string::npos);
    const std::string after = ReadFile(bin + "tarnlexd");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    EXPECT_EQ(ModeOf(bin + "tarnlexd"), 0755u);
    EXPECT_FALSE(fs::exists(bin + "tarnlexd.$$$"));

    const std::string elsewhere = MakeTempDir();
    const ProgramRun run = RunProgram(bin + "tarnlexd", {}, "\n1\nn\nN\nM\nQ\nE\n", elsewhere, 60);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find(" 1. ZUVLIB01.DTA  ZUV Software Library Catalogue\r\n"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("\r" + std::string(59, '_') + "\r\n"), std::string::npos) << run.Output;
  }
}
