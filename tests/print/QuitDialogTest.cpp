#include <gtest/gtest.h>

#include <string>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "platform/KeyInput.h"
#include "print/Printer.h"
#include "print/StandInLp.h"
#include "print/TagList.h"
#include "screens/CommandKeys.h"
#include "screens/QuitDialog.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

#include <unistd.h>

namespace {

void OpenSample() {
  OpenAndReadFirst(HeaderText() + RecordText("DISK DOC", "001", "Disk One", "", "N", {"First disk."}) +
                   RecordText("A.EXE", "001", "Alpha", "1.0", "N", {"Alpha program."}));
}

struct Quit : ::testing::Test {
  void SetUp() override {
    ResetProgramState();
    StartKeyInput(KeySource::StdinStream);
    PrintRetryMs = 5;
    OpenSample();
  }
  void TearDown() override {
    TagListDone();
    DropPrintJob();
    PrintRetryMs = 1000;
    ClearRawKeys();
  }
};

// The dialog in a child, ended as the program ends: its exit code, and
// "ended" or "cancelled" after what it wrote.
void DialogThenEnd() {
  const bool end = QuitDialog();
  std::fputs(end ? "ended" : "cancelled", stdout);
  std::fflush(stdout);
  _exit(CatalogFileOpen() ? 3 : 0);
}

}  // namespace

TEST_F(Quit, CancelKeepsTheCatalogueOpen) {
  ScriptRawKeys("xc");
  EXPECT_FALSE(QuitDialog());
  EXPECT_TRUE(CatalogFileOpen());
  EXPECT_EQ(HelpTopic, 10);
  EXPECT_EQ(PromptLine.Str(),
            "<P>rint a disk order/membership application form, or <C>ancel the quit command, or "
            "<H>elp, or <E>xit Tarnlex  ");
}

TEST_F(Quit, ExitEndsAnOpenJobAndSaysBye) {
  StandInLp lp(LpKind::Copies);
  StartPrintJob();
  WritePrinter("last page\r\n");
  LinesOnPage = 1;
  ScriptRawKeys("e");
  const ProgramRun run = RunInChild(DialogThenEnd);
  EXPECT_EQ(run.ExitCode, 0);  // the catalogue was closed
  EXPECT_NE(run.Output.find("Bye\r\nended"), std::string::npos) << run.Output;
  ASSERT_EQ(lp.Jobs().size(), 1u);
  EXPECT_NE(lp.Jobs()[0].find("last page\r\n\f"), std::string::npos);
}

TEST_F(Quit, PrintSendsTheOrderListAndTheFormAsOneJob) {
  StandInLp lp(LpKind::Copies);
  TagDisk("ZUVLIB0.012");
  TagDisk("ZUVLIB0.003");
  char cwd[4096];
  const std::string old = getcwd(cwd, sizeof cwd) ? cwd : ".";
  ASSERT_EQ(chdir(MakeTempDir().c_str()), 0);  // no order-form file here
  ScriptRawKeys("p");
  const ProgramRun run = RunInChild(DialogThenEnd);
  ASSERT_EQ(chdir(old.c_str()), 0);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Output.find("Bye\r\nended"), std::string::npos) << run.Output;
  ASSERT_EQ(lp.Jobs().size(), 1u);
  const std::string job = lp.Jobs()[0];
  EXPECT_EQ(job.find("\r\n        Your name: "), 0u);
  const std::size_t list = job.find("ZUVLIB0.003   ZUVLIB0.012   \r\n\n        Total: 2 disks.\f\r\n");
  const std::size_t form = job.find("Disk Library Order Form, version 3.07.");
  ASSERT_NE(list, std::string::npos) << job;
  EXPECT_GT(form, list);
  // The form names the group as the about text does.
  EXPECT_NE(job.find("Send to ZUV Computer User Group,\r\n"), std::string::npos) << job;
  EXPECT_NE(job.find("        P.O. Box 555\r\n        Tarnhaven TX 75555\r\n"), std::string::npos) << job;
}

TEST_F(Quit, ConsoleModesEndAtOnceWithoutAQuestion) {
  StandInLp lp(LpKind::Copies);
  DirectScreen = false;
  StartPrintJob();
  LinesOnPage = 1;
  bool end = false;
  const std::string out = CaptureStdout([&] { end = QuitDialog(); });
  EXPECT_TRUE(end);
  EXPECT_FALSE(CatalogFileOpen());
  std::string blank;
  for (int i = 0; i < 24; ++i) blank += "\r\n";
  EXPECT_EQ(out, blank);
  // A job still open is printed, its last page ejected.
  ASSERT_EQ(lp.Jobs().size(), 1u);
  EXPECT_EQ(lp.Jobs()[0].back(), '\f');
}

TEST(QuitRun, BbsModeEndsWithTwentyFourEmptyLines) {
  StandInLp lp(LpKind::Copies);
  const ProgramRun run = RunProgram(TarnlexdPath(), {"zuvlib01", "BBS"}, "\r\nq\r\n", DataDir());
  EXPECT_EQ(run.ExitCode, 0);
  // After the main menu's prompt: the quit's 24 line ends, then the two of
  // the screen reset that every end of the program runs.
  std::string blank;
  for (int i = 0; i < 24 + 2; ++i) blank += "\r\n";
  const std::string prompt = "<Q>uit < >?\b\b\b";
  ASSERT_NE(run.Output.rfind(prompt), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.substr(run.Output.rfind(prompt) + prompt.size()), blank);
  EXPECT_EQ(run.Output.find("Bye"), std::string::npos);
  EXPECT_EQ(lp.Runs(), 0);
}
