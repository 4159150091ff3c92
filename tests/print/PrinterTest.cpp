#include <gtest/gtest.h>

#include <string>

#include "catalog/CatalogFixture.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "platform/KeyInput.h"
#include "platform/Video.h"
#include "print/Printer.h"
#include "print/StandInLp.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

namespace {

struct Printing : ::testing::Test {
  void SetUp() override {
    ResetProgramState();
    StartKeyInput(KeySource::StdinStream);
    OpenCatalogBytes(HeaderText("ZUV Test Library", "Sep 1989") +
                     RecordText("A.EXE", "001", "Series", "1.0", "N", {"one"}));
    DropPrintJob();
    PrintingOn = true;
    PrintRetryMs = 5;
  }
  void TearDown() override {
    DropPrintJob();
    PrintingOn = true;
    PrintRetryMs = 1000;
    ClearRawKeys();
  }
};

// The screen as one string of characters and attributes.
std::string Cells() { return std::string(reinterpret_cast<const char*>(VideoMemory), ScreenBytes); }

// Something on the screen under the box, in several attributes.
void FillScreen() {
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      PutCell(column, row, static_cast<unsigned char>('A' + (row + column) % 26),
              static_cast<unsigned char>(row * 3 + column));
}

}  // namespace

TEST_F(Printing, PageHeadingFormFeedAndJobEnd) {
  EXPECT_TRUE(StartPrintJob());
  EXPECT_TRUE(PrintOK);
  const std::string heading = "\r\n        ZUV Test Library\r\n        Sep 1989\r\n\n";
  EXPECT_EQ(PrintJob, heading);
  LinesOnPage = 30;
  EXPECT_TRUE(NewPage());
  EXPECT_EQ(LinesOnPage, 0);
  EXPECT_EQ(PrintJob, heading + "\f" + heading);
  // Nothing printed on the page since its heading: no form feed.
  EndPrintJob();
  EXPECT_FALSE(PrintOK);
  EXPECT_EQ(PrintJob, heading + "\f" + heading);
  LinesOnPage = 1;
  EndPrintJob();
  EXPECT_EQ(PrintJob, heading + "\f" + heading + "\f");
  EXPECT_EQ(LinesOnPage, 0);
  // With printing cancelled everything written is dropped.
  PrintingOn = false;
  WritePrinter("lost");
  EXPECT_EQ(PrintJob.find("lost"), std::string::npos);
}

TEST_F(Printing, JobGoesWholeToLpAsUtf8) {
  StandInLp lp(LpKind::Copies);
  StartPrintJob();
  WritePrinter("Disk \xC4\xC4 caf\x82\r\nline\f");
  LinesOnPage = 3;
  const PrintJobResult r = SendPrintJob();
  EXPECT_TRUE(r.Taken);
  EXPECT_FALSE(r.Waited);
  EXPECT_EQ(r.Tries, 1);
  ASSERT_EQ(lp.Jobs().size(), 1u);
  // The open job was ended with its form feed; line ends and form feeds
  // stay as they are, bytes from 128 become their glyphs.
  EXPECT_EQ(lp.Jobs()[0], "\r\n        ZUV Test Library\r\n        Sep 1989\r\n\n"
                          "Disk \u2500\u2500 caf\u00e9\r\nline\f\f");
  EXPECT_EQ(lp.Arguments(), std::vector<std::string>{"-s"});
  EXPECT_TRUE(PrintJob.empty());
  EXPECT_FALSE(PrintOK);
  EXPECT_EQ(LinesOnPage, 0);
  // An empty job is not handed over, and BBS mode never prints.
  EXPECT_TRUE(SendPrintJob().Taken);
  Settings.Bbs = true;
  StartPrintJob();
  EXPECT_FALSE(SendPrintJob().Taken);
  Settings.Bbs = false;
  EXPECT_EQ(lp.Runs(), 1);
  EXPECT_TRUE(PrintJob.empty());
}

TEST_F(Printing, WaitBoxOnTheCellArray) {
  FillScreen();
  const std::string before = Cells();
  ShowPrintWaitBox();
  const char* const lines[] = {"     Waiting for printer.      ", "   Fix printer problem or      ",
                               " press Esc to cancel printing  ", "  (system may not recognize    ",
                               "    Esc for a few seconds).    "};
  for (int row = 1; row <= ScreenRows; ++row) {
    const bool boxRow = row >= 11 && row <= 15;
    for (int column = 1; column <= ScreenColumns; ++column) {
      const bool inBox = boxRow && column >= 26 && column <= 56;
      if (inBox) {
        EXPECT_EQ(CellChar(column, row), static_cast<unsigned char>(lines[row - 11][column - 26])) << row << "," << column;
        EXPECT_EQ(CellAttr(column, row), 0x8F) << row << "," << column;
      } else {
        EXPECT_EQ(CellAttr(column, row), static_cast<unsigned char>(row * 3 + column)) << row << "," << column;
      }
    }
  }
  TakeDownPrintWaitBox();
  EXPECT_EQ(Cells(), before);
  // Taking it down twice puts back nothing old.
  PutCell(30, 12, 'x', 7);
  TakeDownPrintWaitBox();
  EXPECT_EQ(CellChar(30, 12), 'x');
}

TEST_F(Printing, WaitBoxOnlyInTextModes) {
  const struct { std::uint8_t mode; bool box; } cases[] = {{2, true}, {3, true}, {7, true}, {4, false}, {19, false}};
  for (const auto& c : cases) {
    ResetVideoMemory();
    const std::uint8_t saved = VideoMode;
    VideoMode = c.mode;
    ShowPrintWaitBox();
    EXPECT_EQ(CellAttr(26, 11) == 0x8F, c.box) << int(c.mode);
    TakeDownPrintWaitBox();
    EXPECT_EQ(CellAttr(26, 11), 7) << int(c.mode);
    VideoMode = saved;
  }
}

TEST_F(Printing, JobNotTakenWaitsUntilEsc) {
  const struct { const char* name; LpKind kind; } services[] = {
      {"exits 1", LpKind::Fails}, {"breaks the pipe", LpKind::ClosesInput}};
  for (const auto& service : services) {
    StandInLp lp(service.kind);
    FillScreen();
    const std::string before = Cells();
    StartPrintJob();
    // A job larger than a pipe holds, so that a service that does not read
    // breaks the pipe.
    WritePrinter(std::string(200000, 'x'));
    // Esc comes after two other keys; the ones after it are dropped.
    QueueRawKeys("ab\x1b" "cd");
    const PrintJobResult r = SendPrintJob();
    EXPECT_FALSE(r.Taken) << service.name;
    EXPECT_TRUE(r.Waited) << service.name;
    EXPECT_EQ(r.Tries, 1) << service.name;
    EXPECT_FALSE(RawKeyWaiting()) << service.name;
    EXPECT_EQ(Cells(), before) << service.name;
    EXPECT_FALSE(PrintingOn) << service.name;
    EXPECT_TRUE(PrintJob.empty()) << service.name;
    PrintingOn = true;
  }
}

TEST_F(Printing, ServiceThatComesBackTakesTheJob) {
  StandInLp lp(LpKind::FailsTwice);
  FillScreen();
  const std::string before = Cells();
  StartPrintJob();
  WritePrinter("record\r\n");
  LinesOnPage = 1;
  // No key can come from a pipe, but the service takes the third offer.
  const PrintJobResult r = SendPrintJob();
  EXPECT_TRUE(r.Taken);
  EXPECT_TRUE(r.Waited);
  EXPECT_EQ(r.Tries, 3);
  EXPECT_EQ(Cells(), before);
  ASSERT_EQ(lp.Jobs().size(), 1u);
  EXPECT_NE(lp.Jobs()[0].find("record\r\n\f"), std::string::npos);
  EXPECT_TRUE(PrintingOn);
}

TEST_F(Printing, NoKeyCanComeEndsTheWaitAfterTenTries) {
  // The console mode reading a pipe: the box's lines and two bells on
  // standard output, ten offers, and the job is not printed.
  StandInLp lp(LpKind::Fails);
  DirectScreen = false;
  StartPrintJob();
  PrintJobResult r;
  const std::string out = CaptureStdout([&] { r = SendPrintJob(); });
  EXPECT_FALSE(r.Taken);
  EXPECT_EQ(r.Tries, PrintTriesWithoutKeys);
  EXPECT_EQ(lp.Runs(), PrintTriesWithoutKeys);
  EXPECT_EQ(out, "\a\r\n     Waiting for printer.      \r\n   Fix printer problem or      \r\n"
                 " press Esc to cancel printing  \r\n  (system may not recognize    \r\n"
                 "    Esc for a few seconds).    \r\n\a");
  EXPECT_TRUE(lp.Jobs().empty());
}

TEST_F(Printing, LpMissingFromPathIsNotReady) {
  NoLpOnPath none;
  StartPrintJob();
  const PrintJobResult r = SendPrintJob();
  EXPECT_FALSE(r.Taken);
  EXPECT_EQ(r.Tries, PrintTriesWithoutKeys);
}
