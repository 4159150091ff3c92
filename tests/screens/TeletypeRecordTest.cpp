// The teletype layout of records as a BBS caller receives it: whole runs of
// tarnlexd on the sample catalogues, the record's lines checked byte for
// byte between the separator and the prompt that follows.
#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"

namespace {

// The text from the first occurrence of start up to the next prompt (the
// CR that begins it included), or "" when start is not in the output.
std::string RecordBlock(const std::string& out, const std::string& start) {
  const std::size_t from = out.find(start);
  if (from == std::string::npos) return "";
  const std::size_t to = out.find("\r<", from);
  return out.substr(from, to == std::string::npos ? std::string::npos : to - from + 1);
}

// n presses of N after entering browse mode with B, then back and quit.
std::string Nexts(int n) {
  std::string script = "\r\nb\r\n";
  for (int i = 0; i < n; ++i) script += "n\r\n";
  return script + "m\r\nq\r\n";
}

}  // namespace

TEST(TeletypeRecord, LibraryAndArticleLayouts) {
  const struct {
    const char* label;
    const char* catalog;
    const char* width;
    int nexts;
    const char* start;
    std::string expected;
  } cases[] = {
      {"disk record", "ZUVLIB01", "79", 0, "Disk ",
       "Disk ZUVLIB0.001    \r\n\r\n"
       "Terminal programs and file transfer utilities for modem users.  Everything \r\n"
       "on this disk runs on a 256K machine with DOS 2.0 or later and a Hayes \r\n"
       "compatible modem.  \r\n\r"},
      {"shareware record with an empty line between paragraphs", "ZUVLIB01", "79", 6,
       "\r\n   File: PCWRITE",
       "\r\n   File: PCWRITE.ARC on disk ZUVLIB0.002\r\n Series: Penwright Editor\r\n"
       "Version: 2.7\r\n\r\n"
       "Menu driven word processor with mail merge, footnotes and up to nine open \r\n"
       "documents. \r\n\r\n"
       "Unpack with PKXARC into an empty directory, then run PWSETUP to choose the \r\n"
       "printer. \r\n(ShareWare)\r\n\r"},
      {"record without a version, a backslash-n inside a word", "ZUVLIB01", "52", 44,
       "\r\n   File: MEETLIST",
       "\r\n   File: MEETLIST.TXT on disk ZUVLIB0.009\r\n Series: Meeting Programme 1989\r\n"
       "\r\n\r\n"
       "List of this years meetings and their topics.  \r\n"
       "Line breaks in the printed version are marked \r\n"
       "like this:\\nthe text after the mark starts a new \r\n"
       "line on paper.  \r\n\r"},
      {"article record", "ZUVNEWS1", "79", 0, "Author: ",
       "Author: Hartley, Joan\r\n Title: Getting Started with Modems \r\n Issue: \r\n"
       "VII N7, Sep 1988, p.3\r\n"
       "What a modem does, which speed to buy, and how to make your first call to \r\n"
       "the group bulletin board.  \r\n\r"},
  };
  for (const auto& c : cases) {
    const ProgramRun run =
        RunProgram(TarnlexdPath(), {c.catalog, "BBS", c.width}, Nexts(c.nexts), DataDir());
    EXPECT_EQ(run.ExitCode, 0) << c.label;
    EXPECT_EQ(RecordBlock(run.Output, c.start), c.expected) << c.label;
  }
}

TEST(TeletypeRecord, ParagraphsBreaksAndLongWordsOnAFixture) {
  // One record made for the cases the samples lack: a title of 60
  // characters, two description lines that flow together, a backslash-n
  // word, a word longer than the width (its line is kept to 61
  // characters), and empty lines at the end.
  const std::string dir = MakeTempDir();
  const std::string title = "Notes from a Long Evening with the Turbo Pascal Compiler 4.0";
  WriteFile(dir + "/ZUVFIX01.DTA",
            "Title: Fixture Zuvnews INDEX\r\nDate: Sep 1989\r\n?Writer, Amy%VIII N9\r\n^" + title + "#Oct 1989$12 \r\n@The quick brown\r\nfox jumps. \\n Over\r\n" +
                std::string(70, 'w') + "\r\n\r\n\r\n\x1A");
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVFIX01", "BBS", "52"}, "\r\nb\r\nm\r\nq\r\n", dir);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(RecordBlock(run.Output, "Author: "),
            "Author: Writer, Amy\r\n Title: Notes from a Long Evening with the Turbo \r\n"
            "Pascal Compiler 4.0 \r\n Issue: \r\n"
            "VIII N9, Oct 1989, p.12\r\n"
            "The quick brown fox jumps.  \r\n"
            "Over \r\n" + std::string(52, 'w') + "\r\n" + std::string(9, 'w') + " \r\n\r");
}
