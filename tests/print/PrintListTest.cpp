#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "platform/KeyInput.h"
#include "print/Printer.h"
#include "print/StandInLp.h"
#include "print/TagList.h"
#include "screens/PrintList.h"
#include "support/ProgramState.h"

namespace {

const std::string Heading = "\r\n        ZUV Test Library\r\n        Sep 1989\r\n\n";

std::string Library() {
  return HeaderText() + RecordText("DISK DOC", "001", "Disk One", "", "N", {"First disk."}) +
         RecordText("A.EXE", "001", "Alpha", "1.0", "N", {"Alpha program."}) +
         RecordText("DISK DOC", "002", "Disk Two", "", "N", {"Second disk."}) +
         RecordText("B.EXE", "002", "Beta", "2.0", "Y", {"Beta program.", "Second line."});
}

// The names of the printed records, in order: "File: X" or "Disk: Y".
std::vector<std::string> PrintedNames(const std::string& job) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while ((at = job.find(": ", at)) != std::string::npos) {
    const std::size_t start = job.rfind(' ', at - 1) + 1;
    const std::string label = job.substr(start, at - start);
    if (label == "File" || label == "Disk") {
      const std::size_t end = job.find_first_of(" \r", at + 2);
      names.push_back(job.substr(at + 2, end - at - 2));
    }
    at += 2;
  }
  return names;
}

struct PrintLists : ::testing::Test {
  void SetUp() override {
    ResetProgramState();
    DirectScreen = false;
    StartKeyInput(KeySource::StdinStream);
    PrintRetryMs = 5;
    Open(Library());
  }
  void TearDown() override {
    TagListDone();
    DropPrintJob();
    PrintRetryMs = 1000;
    PartialRead = false;
    FieldMask = 0xFF;
    ClearRawKeys();
  }
  // Opens a catalogue and makes its second record the current one.
  void Open(const std::string& bytes) {
    OpenAndReadFirst(bytes);
    ReadRecord();
    shown = CatalogRecord.Name.Str();
  }
  // Runs a print-menu choice, its screen output caught.
  std::string Choose(unsigned char key) {
    return CaptureStdout([&] { PrintChoice(key); });
  }
  std::string shown;
};

}  // namespace

TEST_F(PrintLists, EachKindIsOneJobOnItsOwnSheets) {
  StandInLp lp(LpKind::Copies);
  TagDisk("ZUVTEST.002");
  const struct { unsigned char key; const char* text; std::vector<std::string> names; } cases[] = {
      {'A', "Printing the whole list. <Esc>=stop. ", {"ZUVTEST.001", "A.EXE", "ZUVTEST.002", "B.EXE"}},
      {'T', "Printing the tagged items only. <Esc>=stop. ", {"ZUVTEST.002", "B.EXE"}},
      {'S', "Printing disk summaries only. <Esc>=stop. ", {"ZUVTEST.001", "ZUVTEST.002"}},
      {'I', nullptr, {"A.EXE"}},
  };
  std::size_t jobs = 0;
  for (const auto& c : cases) {
    const std::string screen = Choose(c.key);
    ASSERT_EQ(lp.Jobs().size(), ++jobs) << c.key;
    const std::string job = lp.Jobs().back();
    EXPECT_EQ(PrintedNames(job), c.names) << c.key;
    // Each job starts with its heading, no form feed before it, and ejects
    // its last page.
    EXPECT_EQ(job.substr(0, Heading.size()), Heading) << c.key;
    EXPECT_EQ(job.back(), '\f') << c.key;
    EXPECT_EQ(job.find('\f'), job.size() - 1) << c.key;
    if (c.text) {
      EXPECT_EQ(screen.substr(0, 2), "\r\n") << c.key;
      EXPECT_NE(screen.find(c.text), std::string::npos) << c.key << screen;
      EXPECT_NE(screen.find("100.0%\b\b\b\b\b\b"), std::string::npos) << c.key << screen;
    }
    // The record shown before is current again, and a new job starts at
    // the top of a page.
    EXPECT_EQ(CatalogRecord.Name.Str(), shown) << c.key;
    EXPECT_EQ(LinesOnPage, 0) << c.key;
    EXPECT_FALSE(PrintOK) << c.key;
  }
  // The whole list as printed, byte for byte.
  EXPECT_EQ(lp.Jobs()[1],
            Heading + "\n        " + std::string(65, '=') + "\r\n\n           Disk: ZUVTEST.002 *\r\n\r\n"
            "        Second disk.\r\n        " + std::string(65, '_') +
            "\r\n\n           File: B.EXE on Disk ZUVTEST.002 *\r\n         Series: Beta\r\n"
            "        Version: 2.0" + std::string(41, ' ') + "(ShareWare)\r\n\r\n"
            "        Beta program.\r\n        Second line.\r\n\f");
}

TEST_F(PrintLists, ListsThatFindNothingPrintTheHeadingOnly) {
  StandInLp lp(LpKind::Copies);
  Choose('T');  // nothing tagged
  Open(HeaderText("Zuvnews INDEX") + RecordText("Ann", "VII N1", "T", "Sep 1988", "1", {"a"}) +
       RecordText("Bob", "VII N2", "U", "Oct 1988", "2", {"b"}));
  Choose('S');  // an article index has no DISK DOC records
  ASSERT_EQ(lp.Jobs().size(), 2u);
  EXPECT_EQ(lp.Jobs()[0], Heading + "\f");
  EXPECT_EQ(lp.Jobs()[1], "\r\n        Zuvnews INDEX\r\n        Sep 1989\r\n\n\f");
  EXPECT_EQ(CatalogRecord.Name.Str(), "Bob");
}

TEST_F(PrintLists, EscBetweenRecordsInterruptsTheList) {
  StandInLp lp(LpKind::Copies);
  // Other keys are read and ignored; Esc after the second record stops.
  QueueRawKeys(std::string("x\0\x3B", 3) + "\x1b");
  Choose('A');
  ASSERT_EQ(lp.Jobs().size(), 1u);
  const std::string job = lp.Jobs()[0];
  EXPECT_EQ(PrintedNames(job), (std::vector<std::string>{"ZUVTEST.001", "A.EXE", "ZUVTEST.002"}));
  const std::string tail = "        Second disk.\r\n(Printing interrupted)\f";
  ASSERT_GE(job.size(), tail.size());
  EXPECT_EQ(job.substr(job.size() - tail.size()), tail);
  EXPECT_EQ(CatalogRecord.Name.Str(), shown);
}

TEST_F(PrintLists, EscBeforeAnythingWasPrintedSubmitsNothing) {
  StandInLp lp(LpKind::Copies);
  TagDisk("ZUVTEST.002");
  QueueRawKeys("\x1b");  // read after the first record, which is not tagged
  Choose('T');
  EXPECT_EQ(lp.Runs(), 0);
  EXPECT_EQ(CatalogRecord.Name.Str(), shown);
  // The next printout is a job of its own, from the top of a sheet.
  Choose('I');
  ASSERT_EQ(lp.Jobs().size(), 1u);
  EXPECT_EQ(lp.Jobs()[0].substr(0, Heading.size()), Heading);
}

TEST_F(PrintLists, RecordsReadInPartForASearchPrintWhole) {
  StandInLp lp(LpKind::Copies);
  // A search offering "Search harder? " reads names and disk numbers only.
  PartialRead = true;
  FieldMask = FieldName | FieldDiskOrIssue;
  DataWindow.CurrentPos = FirstRecordOffset;
  ReadRecord();
  ReadRecord();
  ASSERT_TRUE(CatalogRecord.Description[0].Empty());
  Choose('S');
  Choose('I');
  ASSERT_EQ(lp.Jobs().size(), 2u);
  EXPECT_NE(lp.Jobs()[0].find("First disk."), std::string::npos);
  EXPECT_NE(lp.Jobs()[0].find("Second disk."), std::string::npos);
  EXPECT_NE(lp.Jobs()[1].find("Series: Alpha"), std::string::npos) << lp.Jobs()[1];
  EXPECT_NE(lp.Jobs()[1].find("Alpha program."), std::string::npos);
  EXPECT_TRUE(PartialRead);
  EXPECT_EQ(FieldMask, FieldName | FieldDiskOrIssue);
  EXPECT_EQ(CatalogRecord.Name.Str(), "A.EXE");
}

TEST_F(PrintLists, JobNotTakenIsNeverPrinted) {
  StandInLp lp(LpKind::Fails);
  // The console mode reading a pipe: the wait ends by itself.
  Choose('A');
  EXPECT_EQ(lp.Runs(), PrintTriesWithoutKeys);
  EXPECT_TRUE(PrintJob.empty());
  EXPECT_EQ(CatalogRecord.Name.Str(), shown);
}
