#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalog/CatalogFixture.h"
#include "catalog/Record.h"
#include "console/ConsoleTestSupport.h"
#include "platform/KeyInput.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "screens/RecordDisplay.h"
#include "support/ProgramState.h"

namespace {

const std::string M(8, ' ');
const std::string Underline = M + std::string(65, '_') + "\r\n\n";
const std::string Equals = "\n" + M + std::string(65, '=') + "\r\n\n";

// The printed layout of the first record of a catalogue made of the records.
std::string Printed(const std::string& records, const std::string& title = "ZUV Test Library") {
  OpenAndReadFirst(HeaderText(title) + records);
  DropPrintJob();
  PrintOK = true;  // a job runs and its heading is out
  LinesOnPage = 0;
  ShowRecord(RecordOutput::Printer);
  const std::string text = PrintJob;
  EXPECT_EQ(LinesOnPage, PrintedRecordLines());
  EXPECT_EQ(LinesOnPage, std::count(text.begin(), text.end(), '\n'));
  DropPrintJob();
  return text;
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

TEST(PrintedRecord, Layouts) {
  ResetProgramState();
  TagDisk("ZUVTEST.002");
  const struct { const char* what; std::string records, title, printed; } cases[] = {
      {"library record, shareware with a version",
       RecordText("QMODEM.EXE", "001", "Quillmodem Terminal", " 3.1a ", "Y",
                  {"The quick brown", "fox jumps.", "", "Second paragraph."}),
       "ZUV Test Library",
       Underline + M + "   File: QMODEM.EXE on Disk ZUVTEST.001\r\n" + M +
           " Series: Quillmodem Terminal\r\n" + M + "Version: 3.1a" + std::string(40, ' ') +
           "(ShareWare)\r\n\r\n" + M + "The quick brown\r\n" + M + "fox jumps.\r\n" + M +
           "Second paragraph.\r\n"},
      {"shareware with an empty version: (ShareWare) at column 54 of the line",
       RecordText("EMPTY.COM", "001", "Nothing", "", "Y", {"x"}), "ZUV Test Library",
       Underline + M + "   File: EMPTY.COM on Disk ZUVTEST.001\r\n" + M + " Series: Nothing\r\n" + M +
           std::string(53, ' ') + "(ShareWare)\r\n\r\n" + M + "x\r\n"},
      {"no version and not shareware: no version line",
       RecordText("PLAIN.BAS", "001", "Plain", "", "N", {"y"}), "ZUV Test Library",
       Underline + M + "   File: PLAIN.BAS on Disk ZUVTEST.001\r\n" + M + " Series: Plain\r\n\r\n" + M +
           "y\r\n"},
      {"a tagged DISK DOC record: the = separator, no File and Series lines",
       RecordText("DISK DOC", "002", "Utilities Disk", "", "N", {"Disk two."}), "ZUV Test Library",
       Equals + M + "   Disk: ZUVTEST.002 *\r\n\r\n" + M + "Disk two.\r\n"},
      {"article record",
       RecordText("Ann Author", "VII N7", "Modems made plain", "Sep 1988", "12", {"About modems.", "", "More."}),
       "Zuvnews INDEX",
       Equals + M + " Author: Ann Author\r\n" + M + "  Title: Modems made plain\n\r\n" + M +
           "Zuvnews: VII N7, Sep 1988, Page 12\r\n\r\n" + M + "About modems.\r\n" + M + "More.\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printed(c.records, c.title), c.printed) << c.what;
  // An article record takes 8 lines before its description.
  EXPECT_EQ(Lines(cases[4].printed), 8 + 2);
  TagListDone();
}

TEST(PrintedRecord, FiftySixLinesToAPage) {
  ResetProgramState();
  // A record of 7 lines: separator, blank, file, series, version, blank and
  // one description line.
  OpenAndReadFirst(HeaderText() + RecordText("SEVEN.EXE", "001", "Seven", "1.0", "N", {"one"}));
  ASSERT_EQ(PrintedRecordLines(), 7);
  for (const int before : {49, 50}) {
    DropPrintJob();
    StartPrintJob();
    const std::string heading = PrintJob;
    LinesOnPage = static_cast<std::int16_t>(before);
    ShowRecord(RecordOutput::Printer);
    const bool newPage = before + 7 > 56;
    EXPECT_EQ(PrintJob.find('\f') != std::string::npos, newPage) << before;
    EXPECT_EQ(LinesOnPage, newPage ? 7 : before + 7) << before;
    if (newPage) {
      EXPECT_EQ(PrintJob.substr(heading.size(), 1 + heading.size()), "\f" + heading);
    }
  }
  DropPrintJob();
}

TEST(PrintedRecord, SixArticlesOfThreeLinesKeepToTheirPages) {
  ResetProgramState();
  std::string records;
  for (int i = 1; i <= 6; ++i)
    records += RecordText("Author " + std::to_string(i), "VII N" + std::to_string(i), "Title", "Sep 1988",
                          "3", {"one", "two", "three"});
  OpenAndReadFirst(HeaderText("Zuvnews INDEX") + records);
  DropPrintJob();
  StartPrintJob();
  int printed = 0;
  do {
    ShowRecord(RecordOutput::Printer);
    ++printed;
  } while (ReadRecord());
  ASSERT_EQ(printed, 6);
  // Five records of 11 lines fill a page; the sixth starts the next one.
  const std::size_t feed = PrintJob.find('\f');
  ASSERT_NE(feed, std::string::npos);
  EXPECT_EQ(PrintJob.find('\f', feed + 1), std::string::npos);
  EXPECT_NE(PrintJob.find("Author 5"), std::string::npos);
  EXPECT_LT(PrintJob.find("Author 5"), feed);
  EXPECT_GT(PrintJob.find("Author 6"), feed);
  const std::string heading = "\r\n        Zuvnews INDEX\r\n        Sep 1989\r\n\n";
  EXPECT_EQ(Lines(PrintJob.substr(0, feed)), Lines(heading) + 55);
  EXPECT_LE(Lines(PrintJob.substr(feed)), Lines(heading) + 56);
  DropPrintJob();
}

TEST(PrintedRecord, NothingButTheLineCountWhenTheJobDidNotStart) {
  ResetProgramState();
  OpenAndReadFirst(HeaderText() + RecordText("A.EXE", "001", "A", "", "N", {"a"}));
  DropPrintJob();
  PrintingOn = false;  // Esc in the wait box: written bytes are dropped
  ShowRecord(RecordOutput::Printer);
  EXPECT_TRUE(PrintJob.empty());
  EXPECT_EQ(LinesOnPage, 6);
  PrintingOn = true;
  DropPrintJob();
}
