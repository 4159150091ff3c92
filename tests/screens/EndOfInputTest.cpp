// Console-mode runs whose standard input ends at each kind of prompt: each ends
// as an orderly end, exit code 0, at once, without writing the prompt again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "support/RunProgram.h"

namespace fs = std::filesystem;

TEST(EndOfInput, AtEveryKindOfPromptEndsTheRunAtOnce) {
  const std::string dir = MakeTempDir();
  for (const char* name : {"ZUVLIB01.DTA", "ZUVNEWS1.DTA"}) fs::copy_file(DataDir() + "/" + name, dir + "/" + name);
  fs::create_directory(dir + "/empty");
  const std::string menu = "\r\n";  // past the about text
  const struct {
    const char* Prompt;  // the last thing written before the input ends
    std::vector<std::string> Args;
    std::string Script;
  } cases[] = {
      {"Press Enter to continue. ", {"ZUVLIB01", "BBS"}, ""},
      // The offer to build a missing index, which only the other console
      // modes make.
      {"continue without index:  < >?", {"ZUVLIB01", "MSDOS"}, "\r\n"},
      {"<H>elp  <Q>uit < >?", {"ZUVLIB01", "BBS"}, menu},
      {"<M>ain menu < >?", {"ZUVLIB01", "BBS"}, menu + "b\r\n"},
      {"<M>ain menu < >?", {"ZUVLIB01", "BBS"}, menu + "s\r\n"},
      {"<M>ain menu < >?", {"ZUVNEWS1", "BBS"}, menu + "s\r\n"},
      {"You can use either AND or OR.\r\n", {"ZUVLIB01", "BBS"}, menu + "s\r\nk\r\n"},
      {"All or part of author's name: ", {"ZUVNEWS1", "BBS"}, menu + "s\r\na\r\n"},
      // The last line counts without its line end.
      {"<M>ain Menu < >?", {"ZUVLIB01", "BBS"}, menu + "s\r\nk\r\nmod"},
      {"<Press any key.> < >?", {"ZUVLIB01", "BBS"}, menu + "s\r\nk\r\nmod*\r\n"},
      {"Search even harder?< >?", {"ZUVLIB01", "BBS"}, menu + "s\r\nk\r\nzzqqxx\r\n"},
      {"<M>ain Menu < >?", {"ZUVLIB01", "BBS"}, menu + "s\r\nk\r\nmodem\r\n"},
      {"Start from the top?< >?", {"ZUVLIB01", "BBS"}, menu + "s\r\nk\r\nmodem\r\nm\r\ns\r\nk\r\nmodem\r\n"},
      {"<H>elp  <Q>uit < >?", {"ZUVLIB01", "BBS"}, menu + "h\r\n"},
      {"Choose a number, or 0 to cancel: ", {"BBS", dir + "/"}, "\r\n"},
      {"Choose a number, or 0 to cancel: ", {"ZUVLIB01", "BBS"}, menu + "c\r\n" + dir + "/\r\n"},
      {"Where are the data files?  <Enter> for current path: ", {"ZUVLIB01", "BBS"}, menu + "c\r\n"},
      {"Where are the data files?  <Enter> to quit: ", {"BBS", dir + "/empty/"}, "\r\n"},
      // The quit command ends a console-mode run without a question.
      {"<H>elp  <Q>uit < >?", {"ZUVLIB01", "BBS"}, menu + "q\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Prompt + (" after " + c.Script));
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = RunProgram(TarnlexdPath(), c.Args, c.Script, dir);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string shown = c.Prompt;
    while (shown.back() == '\n' || shown.back() == '\r') shown.pop_back();
    std::printf("end of input at %-56s %.3f s\n", shown.c_str(), seconds);
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.Signal, 0);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_LT(seconds, 10.0);  // a bound that cannot flake; the figure above is the measure
    // The prompt was the last thing asked: after it come only the back
    // spaces into its "< >" and the line ends of the exit's screen reset.
    const std::size_t at = run.Output.rfind(c.Prompt);
    ASSERT_NE(at, std::string::npos) << run.Output;
    const std::string after = run.Output.substr(at + std::string(c.Prompt).size());
    EXPECT_EQ(after.find_first_not_of("\b\r\n "), std::string::npos) << after;
  }
}

TEST(EndOfInput, StandardInputClosedOrEmptyFromTheStart) {
  // Not a pipe that ends: no standard input at all, and /dev/null.
  for (const char* redirect : {"<&-", "</dev/null"}) {
    SCOPED_TRACE(redirect);
    const ProgramRun run = RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" ZUVLIB01 BBS " + std::string(redirect), TarnlexdPath()}, "", DataDir());
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_NE(run.Output.find("Press Enter to continue. "), std::string::npos) << run.Output;
  }
}
