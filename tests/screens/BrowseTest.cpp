// Browse mode and the main menu as a BBS caller meets them: whole runs with
// a script of keys, checking which records and prompts appear in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

const std::string MainPrompt =
    "\r<A>bout Tarnlex  <B>rowse  <S>earch  <C>hange file  <H>elp  <Q>uit < >?\b\b\b";
const std::string FirstPrompt = "\r<N>ext  <L>ast item  <S>earch  <H>elp  <M>ain menu < >?\b\b\b";
const std::string MiddlePrompt =
    "\r<1>st item  <P>revious  <N>ext  <L>ast item  <S>earch  <H>elp  <M>ain menu \r\n< >?\b\b\b";
const std::string EndPrompt = "\r<1>st item  <P>revious  <S>earch  <H>elp  <M>ain menu < >?\b\b\b";

// The records shown (by file name, or "DISK nnn") and the prompts, in the
// order they were written.
std::vector<std::string> Events(const std::string& out) {
  std::vector<std::string> events;
  const std::vector<std::string> prompts = {MainPrompt, FirstPrompt, MiddlePrompt, EndPrompt};
  const std::vector<std::string> names = {"MAIN", "FIRST", "MIDDLE", "END"};
  std::size_t i = 0;
  while (i < out.size()) {
    bool hit = false;
    for (std::size_t p = 0; p < prompts.size() && !hit; ++p)
      if (out.compare(i, prompts[p].size(), prompts[p]) == 0) {
        events.push_back(names[p]);
        i += prompts[p].size();
        hit = true;
      }
    if (hit) continue;
    if (out.compare(i, 9, "   File: ") == 0) {
      const std::size_t end = out.find(' ', i + 9);
      events.push_back(out.substr(i + 9, end - i - 9));
      i = end;
    } else if (out.compare(i, 13, "Disk ZUVLIB0.") == 0) {
      events.push_back("DISK " + out.substr(i + 13, 3));
      i += 16;
    } else {
      ++i;
    }
  }
  return events;
}

std::vector<std::string> RunScript(const std::string& script,
                                   const std::vector<std::string>& args = {"ZUVLIB01", "BBS"},
                                   const std::string& dir = DataDir()) {
  // The first line answers the about text's "Press Enter to continue.";
  // outside BBS mode a key then answers the offer to rebuild the missing
  // index.
  const bool bbs = args.size() > 1 && args[1] == "BBS";
  const ProgramRun run = RunProgram(TarnlexdPath(), args,
                                    "\r\n" + std::string(bbs ? "" : NoIndexKey) + script, dir);
  EXPECT_EQ(run.ExitCode, 0) << script;
  EXPECT_FALSE(run.TimedOut) << script;
  return Events(run.Output);
}

using Seq = std::vector<std::string>;

}  // namespace

TEST(Browse, KeysAndPromptsInOrder) {
  const struct {
    const char* label;
    const char* script;
    Seq events;
  } cases[] = {
      {"P is not accepted at the first record", "b\r\np\r\nn\r\nm\r\nq\r\n",
       {"MAIN", "DISK 001", "FIRST", "FIRST", "QMODEM.EXE", "MIDDLE", "MAIN"}},
      {"reading the last record reaches the file's end: no N, P goes back",
       "b\r\nl\r\nn\r\np\r\nm\r\nq\r\n",
       {"MAIN", "DISK 001", "FIRST", "BACKUP.BAT", "END", "END", "ZUVLOGO.ARC", "MIDDLE", "MAIN"}},
      {"N at the main menu browses from the next record", "n\r\nm\r\nq\r\n",
       {"MAIN", "QMODEM.EXE", "MIDDLE", "MAIN"}},
      {"L at the main menu browses from the last record", "l\r\n1\r\nm\r\nq\r\n",
       {"MAIN", "BACKUP.BAT", "END", "DISK 001", "FIRST", "MAIN"}},
      {"a line of blanks and a word, then an empty line and a word", "b\r\n  next\r\n\r\np\r\nm\r\nq\r\n",
       {"MAIN", "DISK 001", "FIRST", "QMODEM.EXE", "MIDDLE", "DISK 001", "FIRST", "MAIN"}},
      {"S in browse mode leaves for the search menu; its M is the main menu", "b\r\ns\r\nm\r\nq\r\n",
       {"MAIN", "DISK 001", "FIRST", "MAIN"}},
      {"keys outside the set are ignored at the main menu", "x\r\nt\r\nq\r\n",
       {"MAIN", "MAIN", "MAIN"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RunScript(c.script), c.events) << c.label;
}

TEST(Browse, NextFailsBeforeTheEndOfTheData) {
  // A question-mark line without a record after the last record: N on the
  // last record then fails, the record stays and the prompt drops N.
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVLIB01.DTA",
            "Title: Three\r\n\r\n?ONE.COM%001\r\n^One#$ \r\n@a\r\n?TWO.COM%001\r\n^Two#$ \r\n@b\r\n"
            "?THREE.COM%001\r\n^Three#$ \r\n@c\r\n?\r\n\x1A");
  EXPECT_EQ(RunScript("b\r\nn\r\nn\r\nn\r\nn\r\np\r\nm\r\nq\r\n", {"ZUVLIB01", "BBS"}, dir),
            (Seq{"MAIN", "ONE.COM", "FIRST", "TWO.COM", "MIDDLE", "THREE.COM", "MIDDLE", "END", "END",
                 "TWO.COM", "MIDDLE", "MAIN"}));
}

TEST(Browse, EscIsNotAKeyOfTheConsoleModes) {
  // Keys as single bytes on a pipe (the MSDOS console mode), each echoed.
  EXPECT_EQ(RunScript("b\x1bmq", {"ZUVLIB01", "MSDOS"}),
            (Seq{"MAIN", "DISK 001", "FIRST", "FIRST", "MAIN"}));
}
