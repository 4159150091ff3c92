#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "print/OrderForm.h"
#include "print/Printer.h"
#include "print/TagList.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"

#include <unistd.h>

namespace {

std::string U(int n) { return std::string(static_cast<std::size_t>(n), '_'); }
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

const OrderFormGroup Group = {{"The Group", "helping members"},
                              "The Group Inc",
                              {"Disk Library", "P.O. Box 1", "Town TX 75555"},
                              "(214) 555-0100",
                              "weekdays 9 to 5"};

// The lines of the built-in form, written from its two tables.
std::vector<std::string> ExpectedForm() {
  std::vector<std::string> banner = {
      "     ======= ==   == ==    ==",
      "         ==  ==   == ==    ==       The Group",
      "       ==    ==   ==  ==  ==        helping members",
      "     ==      ==   ==   ====",
      "     =======  =====     ==          Disk Library Order Form, version 3.07.",
  };
  std::vector<std::string> page(96, "");
  auto at = [&](int line) -> std::string& { return page[static_cast<std::size_t>(line - 1)]; };
  for (int i = 0; i < 5; ++i) at(1 + i) = banner[i];
  at(7) = "Disks: <attach the list of library disks you want to order>";
  at(9) = "Except for the TARNLEX catalog and ZUV DOS Starter disks, ZUV library";
  at(10) = "disks are available only to members.";
  at(12) = "Name: " + U(25) + "   Check one: __ ZUV member  __ New member";
  at(14) = "ZUV member Number: ______  Expires: ____";
  at(16) = "Member of which local group? " + U(43);
  at(18) = "Address: " + U(36);
  at(19) = at(20) = B(9) + U(36);
  at(22) = "Disk Format (check one):" + B(2) + "_ 5.25\" 360K" + B(3) + "_ 5.25\" Hi density" + B(2) +
           "_ 3.5\" 720K";
  at(24) = "Qty    Item" + B(35) + "Price ea.   Extension";
  at(25) = U(68);
  const struct { const char* item; const char* price; } items[] = {
      {"5.25\" 360K disks (9 or fewer)", "$4"},          {"5.25\" 360K disks (10 or more)", "$3"},
      {"5.25\" 1.2 Meg Hi density disks", "$5"},         {"3.5\"  720K disks", "$5"},
      {"Latest TARNLEX program/data disk set", "$10"}, {"ZUV DOS starter disk (we all need one!)", "$4"},
  };
  for (int i = 0; i < 6; ++i) {
    std::string line = " __    " + std::string(items[i].item);
    line += B(51 - static_cast<int>(line.size() + std::string(items[i].price).size())) + items[i].price;
    EXPECT_EQ(line.size(), 51u);  // the price ends at column 51
    at(26 + i) = line + B(11) + "___";
  }
  at(33) = B(42) + "Total for disks: $_____";
  at(34) = "       Shipping/handling";
  at(35) = B(18) + "($1 for each increment of $25 in order): $_____";
  at(36) = "       Membership";
  at(37) = B(13) + "(includes subscription to ZUVNEWS, BBS and";
  at(38) = B(14) + "library privileges, technical support, etc.";
  at(39) = B(14) + "                                   $30/year: $_____";
  at(41) = B(44) + "Total payment: $_____";
  at(43) = "For foreign orders or to order 1st class delivery of ZUVNEWS, please";
  at(44) = "contact the ZUV office for the current postal surcharges that apply.";
  at(46) = "Payment (check one):  __ Check  __ Money order  __ Visa  __ MasterCard";
  at(48) = " Credit card Number:  " + U(16) + " Expiration date: _____";
  at(50) = "Send to The Group Inc,";
  at(51) = B(8) + "Disk Library";
  at(52) = B(8) + "P.O. Box 1";
  at(53) = B(8) + "Town TX 75555";
  at(54) = " Phone  (214) 555-0100  weekdays 9 to 5";
  at(56) = "Especially if you are a new member, please be sure to complete the";
  at(57) = "survey on the following page.";
  at(58) = "\f";
  // Page 2 repeats the banner exactly, with its own title after it.
  for (int i = 0; i < 5; ++i) at(59 + i) = banner[i];
  at(63) = "     =======  =====     ==   " + B(13) + "Member Information";
  at(65) = "Note:  ZUV is a nonprofit self-help organization.  Members are users";
  at(66) = "       of personal computers and related software.  The information";
  at(67) = "       you give in this form will not be made public.  It will be";
  at(68) = "       used to update the statistics we keep about members' interests.";
  at(71) = "Name: " + U(37) + "     Member No. _________";
  at(73) = "Home Phone: " + U(21) + "  Work Phone: " + U(21);
  at(75) = "Computer type(s)? " + U(54);
  at(77) = "Modem type(s)? " + U(19) + " Printer type(s) " + U(21);
  at(79) = "Peripherals? " + U(59);
  at(81) = "Are you using computer(s) __ At home   __ At work   __ Both";
  at(83) = "Interests (check all that apply)";
  at(85) = "__ Word Processing      __ Spreadsheets      __ Data management";
  at(87) = "__ Education" + B(12) + "__ Business" + B(10) + "__ Modem communications";
  at(89) = "__ Graphics" + B(13) + "__ Statistics        __ Ham radio";
  at(91) = "__ Engineering" + B(10) + "__ Genealogy         __ Scientific";
  at(93) = "__ Programming language(s): " + U(40);
  at(95) = "__ Other: " + U(58);
  at(96) = "\f";
  return page;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

struct OrderForm : ::testing::Test {
  void SetUp() override {
    ResetProgramState();
    DirectScreen = false;
    DropPrintJob();
    PrintingOn = true;
    saved = OrderFormName;
    char cwd[4096];
    oldDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
    here = MakeTempDir();
    data = MakeTempDir() + "/";
    ASSERT_EQ(chdir(here.c_str()), 0);
    Settings.Path = data;
  }
  void TearDown() override {
    EXPECT_EQ(chdir(oldDir.c_str()), 0);
    OrderFormName = saved;
    LoadSettings();
    DropPrintJob();
  }
  // What PrintOrderForm prints, and what it says on the screen.
  std::string Printed(std::string* screen = nullptr) {
    DropPrintJob();
    const std::string out = CaptureStdout([] { PrintOrderForm(Group); });
    if (screen) *screen = out;
    return PrintJob;
  }
  ShortString<12> saved;
  std::string oldDir, here, data;
};

}  // namespace

TEST_F(OrderForm, BuiltInFormLineByLine) {
  const std::vector<std::string> expected = ExpectedForm();
  const std::vector<std::string> got = SplitLines(BuiltInOrderForm(Group));
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
  // The title of page 1 begins at column 37, the words of page 2 at 43.
  EXPECT_EQ(got[4].find("Disk Library Order Form"), 36u);
  EXPECT_EQ(got[62].find("Member Information"), 42u);
}

TEST_F(OrderForm, FileFoundHereThenInTheDataPath) {
  std::string screen;
  EXPECT_EQ(Printed(&screen), BuiltInOrderForm(Group));  // none anywhere
  EXPECT_EQ(screen, "Printing order/membership form...");
  WriteFile(data + "ordrform.doc", "data path\r\n");
  EXPECT_EQ(Printed(), "data path\r\n");  // an unpacked lower-case name
  WriteFile(here + "/ORDRFORM.DOC", "current\r\ndirectory");
  EXPECT_EQ(Printed(), "current\r\ndirectory\r\n");
  // With no name the built-in form is printed whatever files there are.
  OrderFormName = "";
  EXPECT_EQ(Printed(), BuiltInOrderForm(Group));
}

TEST_F(OrderForm, OnlyARegularFileCounts) {
  ASSERT_EQ(mkdir((here + "/ORDRFORM.DOC").c_str(), 0755), 0);
  EXPECT_EQ(Printed(), BuiltInOrderForm(Group));
  // A FIFO of that name would never give an end of file: it is passed over.
  ASSERT_EQ(mkfifo((data + "ORDRFORM.DOC").c_str(), 0644), 0);
  EXPECT_EQ(Printed(), BuiltInOrderForm(Group));
  // A regular file of the name in another letter case is.
  WriteFile(data + "OrdrForm.Doc", "beside the FIFO");
  EXPECT_EQ(Printed(), "beside the FIFO\r\n");
}

TEST_F(OrderForm, AHugeFileIsReadOnlyAsFarAsAFormCanGo) {
  // A sparse file of 64 MiB of NUL bytes: its first 4 MiB are printed.
  const std::string path = here + "/ORDRFORM.DOC";
  WriteFile(path, "");
  ASSERT_EQ(truncate(path.c_str(), 64 << 20), 0);
  const std::string printed = Printed();
  EXPECT_EQ(printed.size(), (4u << 20) + ((4u << 20) + 254) / 255 * 2);
}

TEST(OrderFormFile, LinesAsPrinted) {
  const std::string long300(300, 'a');
  const struct { const char* what; std::string bytes, printed; } cases[] = {
      {"CR LF, LF and a lone CR", "one\r\ntwo\nthree\rfour", "one\r\ntwo\r\nthree\r\nfour\r\n"},
      {"empty lines kept, none added at the end", "a\r\n\r\n\nb\r\n", "a\r\n\r\n\r\nb\r\n"},
      {"a ^Z ends the file", "kept\r\n\x1A" "dropped\r\n", "kept\r\n"},
      {"a form feed in the file is the file's", "page\f\r\n", "page\f\r\n"},
      {"a line over 255 in pieces of 255", long300 + "\r\nend",
       std::string(255, 'a') + "\r\n" + std::string(45, 'a') + "\r\nend\r\n"},
      {"NUL bytes stay", std::string("n\0l\r\n", 5), std::string("n\0l\r\n", 5)},
      {"empty file", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OrderFormFileText(c.bytes), c.printed) << c.what;
}

TEST(OrderFormFile, NameLiesInTheExecutableAfterItsLabel) {
  const std::string program = ReadFile(TarnlexdPath());
  const std::string stored = std::string("\x11Order form name: \x0C", 19) + "ORDRFORM.DOC";
  EXPECT_NE(program.find(stored), std::string::npos);
  EXPECT_EQ(OrderFormName.Str(), "ORDRFORM.DOC");
}

TEST(OrderList, HeadingWithTheMonthsName) {
  LoadSettings();
  EXPECT_EQ(OrderListHeading({1989, 9, 9}),
            "\r\n        Your name: " + U(15) + B(15) + "Sept. 9, 1989\r\n"
            "        Order list for ZUV Library disks. \r\n\n        ");
  EXPECT_NE(OrderListHeading({2026, 12, 31}).find("Dec. 31, 2026\r\n"), std::string::npos);
}

TEST(OrderList, FiveToALineAndANewHeadingAfter56Lines) {
  ResetProgramState();
  DirectScreen = false;
  DropPrintJob();
  PrintingOn = true;
  TagListInit();
  for (int i = 1; i <= 281; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "ZUVLIB%d.%03d", i / 1000, i % 1000);
    TagDisk(label);
  }
  WriteTagList(TagListDestination::Printer);
  const std::string job = PrintJob;
  const std::string heading = OrderListHeading(Today());
  ASSERT_EQ(job.substr(0, heading.size()), heading);
  const std::string firstLines =
      "ZUVLIB0.001   ZUVLIB0.002   ZUVLIB0.003   ZUVLIB0.004   ZUVLIB0.005 \r\n        ZUVLIB0.006";
  EXPECT_EQ(job.substr(heading.size(), firstLines.size()), firstLines);
  // Disk 281 starts the second page.
  const std::string pageBreak = "ZUVLIB0.280 \f\r\n" + heading + "ZUVLIB0.281   ";
  EXPECT_NE(job.find(pageBreak), std::string::npos);
  EXPECT_EQ(job.find('\f'), job.find(pageBreak) + 12);
  const std::string tail = "\r\n\n        Total: 281 disks.\f\r\n";
  EXPECT_EQ(job.substr(job.size() - tail.size()), tail);
  TagListDone();
  // Nothing tagged prints nothing and says so on the screen.
  DropPrintJob();
  const std::string screen = CaptureStdout([] { WriteTagList(TagListDestination::Printer); });
  EXPECT_EQ(screen, "\r\n\n\nNothing tagged.  ");
  EXPECT_TRUE(PrintJob.empty());
}
