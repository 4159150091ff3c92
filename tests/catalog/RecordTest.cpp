#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "support/RunProgram.h"

namespace {

std::vector<std::string> DescriptionOf(const CatalogRecordType& r) {
  std::vector<std::string> lines;
  for (const auto& l : r.Description) lines.push_back(l.Str());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The record reader taken byte by byte, each byte through FetchChar: the
// reference the reader's runs of bytes must agree with.
void PlainReadField(String255& result, unsigned char marker, unsigned char terminator) {
  result.Clear();
  if (DataWindow.PastEnd) return;
  unsigned char c;
  do {
    if (!FetchChar(c)) return;
  } while (c != marker);
  for (;;) {
    if (result.Length() == 255) {
      --DataWindow.CurrentPos;
      return;
    }
    if (!FetchChar(c)) return;
    if (c == terminator || c == '\r' || c == '?') {
      --DataWindow.CurrentPos;
      return;
    }
    if (c == 26) return;
    result.Append(static_cast<char>(c));
  }
}

// A record as the plain reader reads it: true when it has a name.
bool PlainReadRecord(CatalogRecordType& r) {
  const std::uint8_t fields = PartialRead ? FieldMask : 0xFF;
  String255 field;
  r = CatalogRecordType();
  do {
    PlainReadField(field, '?', '%');
    r.Name = field;
  } while (!DataWindow.PastEnd && CharAtPosition() != '%');
  if (fields & FieldDiskOrIssue) PlainReadField(field, '%', '\r'), r.DiskOrIssue = field;
  if (fields & FieldTitle) PlainReadField(field, '^', '#'), r.Title = field;
  if (fields & FieldVersionOrDate) PlainReadField(field, '#', '$'), r.VersionOrDate = field;
  if (fields & FieldShareOrPage) {
    PlainReadField(field, '$', ' ');
    r.ShareOrPage = field;
    r.IsShareware = r.ShareOrPage == "Y";
  }
  if (fields & FieldDescription) {
    PlainReadField(field, '@', '?');
    r.Description[0] = field;
    int i = 1;
    while (!DataWindow.PastEnd && i < DescriptionLines && CharAtPosition() != '?') {
      PlainReadField(field, '\n', '?');
      r.Description[i++] = field;
    }
  }
  if (r.Title.Empty()) r.Title = r.Name;
  return r.Name.View() > std::string_view(" ");
}

// A record's fields joined by "|", and where reading it left the window.
std::string Joined(bool valid, const CatalogRecordType& r) {
  std::string all = std::to_string(valid) + " " + std::to_string(DataWindow.CurrentPos) + " " +
                    std::to_string(DataWindow.BlockStart) + " " + std::to_string(DataWindow.PastEnd) + " " +
                    r.Name.Str() + "|" + r.DiskOrIssue.Str() + "|" + r.Title.Str() + "|" + r.VersionOrDate.Str() +
                    "|" + r.ShareOrPage.Str() + (r.IsShareware ? "|Y" : "|N");
  for (const auto& line : r.Description) all += "|" + line.Str();
  return all;
}

}  // namespace

TEST(ReadHeader, TitleDateVersionAndKind) {
  const struct {
    const char* header;
    const char* title;
    const char* heading;
    const char* version;
    bool index;
    const char* newsletter;
  } cases[] = {
      {"Title:   Zuvnews INDEX 1989\r\nDate: Sep 1989\r\n", "Zuvnews INDEX 1989",
       "Zuvnews INDEX 1989\r\nSep 1989", "00", true, "Zuvnews"},
      {"Title:   zuvnews index 1989\r\n", "zuvnews index 1989", "zuvnews index 1989\r\n", "00", true,
       "zuvnews"},
      {"Title: INDEX of articles\r\nVersion: 123\r\n", "INDEX of articles", "INDEX of articles\r\n",
       "12", true, ""},
      // Without "Title:" the file's name stands in.
      {"Date: May 1990\r\nVersion:  07\r\n", "ZUVTEST1.DTA", "ZUVTEST1.DTA\r\nMay 1990", "07", false, ""},
      // The version is two bytes as they stand: a one-digit version keeps its CR.
      {"Version: 7\r\n", "ZUVTEST1.DTA", "ZUVTEST1.DTA\r\n", "7\r", false, ""},
      // The byte after the colon is skipped: here the CR, and the LF is trimmed.
      {"Title:\r\nSep 1989\r\n", "Sep 1989", "Sep 1989\r\n", "00", false, ""},
  };
  for (const auto& c : cases) {
    NewsletterName.Clear();
    const std::string bytes = std::string(c.header) + "\r\n" + RecordText("A", "1", "T", "", "", {"d"});
    EXPECT_EQ(OpenCatalogBytes(bytes), c.title) << c.header;
    EXPECT_EQ(CatalogHeading.Str(), c.heading) << c.header;
    EXPECT_EQ(CatalogVersion.Str(), c.version) << c.header;
    EXPECT_EQ(IsArticleIndex, c.index) << c.header;
    if (c.index) {
      EXPECT_EQ(NewsletterName.Str(), c.newsletter) << c.header;
    }
    EXPECT_EQ(FirstRecordOffset, static_cast<int>(std::string(c.header).size()) + 2) << c.header;
  }
}

TEST(ReadHeader, NoQuestionMarkInTheFirst255BytesHalts) {
  static std::string bytes;
  for (const std::string& b : {std::string(255, 'x') + "?A%1\r\n", std::string(), std::string("\x01\x02\xFF", 3)}) {
    bytes = b;
    const ProgramRun run = RunInChild([] { OpenCatalogBytes(bytes); });
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, "\aTarnlex Halted.\r\n");
  }
}

TEST(ReadRecord, FieldsOfOneRecord) {
  const struct {
    const char* label;
    std::string record;
    const char* name;
    const char* disk;
    const char* title;
    const char* version;
    const char* share;
    bool shareware;
    std::vector<std::string> description;
  } cases[] = {
      {"plain", RecordText("QMODEM.EXE", "001", "Quillmodem", "3.1a", "Y", {"one", "two"}),
       "QMODEM.EXE", "001", "Quillmodem", "3.1a", "Y", true, {"one", "two"}},
      {"empty title takes the name", RecordText("X.COM", "2", "", "1", "", {"d"}),
       "X.COM", "2", "X.COM", "1", "", false, {"d"}},
      {"Y ended by CR", "?N%1\r\n^T#1$Y\r\n@d\r\n", "N", "1", "T", "1", "Y", true, {"d"}},
      {"lower-case y", RecordText("N", "1", "T", "1", "y", {"d"}), "N", "1", "T", "1", "y", false, {"d"}},
      {"YES", RecordText("N", "1", "T", "1", "YES", {"d"}), "N", "1", "T", "1", "YES", false, {"d"}},
      {"long name and line cut", RecordText(std::string(30, 'n'), "1", "T", "1", "", {std::string(70, 'd')}),
       "nnnnnnnnnnnnnnnnnnnnnn", "1", "T", "1", "", false, {std::string(61, 'd')}},
      {"empty line inside", RecordText("N", "1", "T", "", "", {"a", "", "b"}),
       "N", "1", "T", "", "", false, {"a", "", "b"}},
      {"description runs into the next record", "?N%1\r\n^T#$ \r\n@last?M%2\r\n^U#$ \r\n@x\r\n",
       "N", "1", "T", "", "", false, {"last"}},
      {"^Z ends a line", "?N%1\r\n^T#$ \r\n@ab\x1A" "cd\r\nef\r\n", "N", "1", "T", "", "", false,
       {"ab", "ef"}},
      {"question-mark line without %", "?just a line\r\n?N%1\r\n^T#$ \r\n@d\r\n",
       "N", "1", "T", "", "", false, {"d"}},
      // A missing "^" is looked for in the next record, which lends its title.
      {"missing marker", "?N%1\r\n#1$ \r\n@d\r\n?M%2\r\n^Lent#2$ \r\n@e\r\n",
       "N", "1", "Lent", "2", "", false, {"e"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenAndReadFirst(HeaderText() + c.record)) << c.label;
    const CatalogRecordType& r = CatalogRecord;
    EXPECT_EQ(r.Name.Str(), c.name) << c.label;
    EXPECT_EQ(r.DiskOrIssue.Str(), c.disk) << c.label;
    EXPECT_EQ(r.Title.Str(), c.title) << c.label;
    EXPECT_EQ(r.VersionOrDate.Str(), c.version) << c.label;
    EXPECT_EQ(r.ShareOrPage.Str(), c.share) << c.label;
    EXPECT_EQ(r.IsShareware, c.shareware) << c.label;
    EXPECT_EQ(DescriptionOf(r), c.description) << c.label;
    EXPECT_EQ(DataWindow.RecordStart, FirstRecordOffset) << c.label;
  }
}

TEST(ReadRecord, KeepsNineLinesAndSkipsTheRest) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 12; ++i) lines.push_back("line " + std::to_string(i));
  ASSERT_TRUE(OpenAndReadFirst(HeaderText() + RecordText("A", "1", "T", "", "", lines) +
                               RecordText("B", "2", "U", "", "", {"b"})));
  EXPECT_EQ(DescriptionOf(CatalogRecord).size(), 9u);
  EXPECT_EQ(CatalogRecord.Description[8].Str(), "line 9");
  ASSERT_TRUE(ReadRecord());
  EXPECT_EQ(CatalogRecord.Name.Str(), "B");
}

TEST(ReadRecord, LineBreakBeforeTheNextRecordLeavesAnEmptyLastLine) {
  ASSERT_TRUE(OpenAndReadFirst(HeaderText() + RecordText("A", "1", "T", "", "", {"a", "b"}) +
                               RecordText("B", "2", "U", "", "", {"b"})));
  EXPECT_EQ(CatalogRecord.Description[1].Str(), "b");
  EXPECT_EQ(CatalogRecord.Description[2].Str(), "");
  EXPECT_EQ(CatalogRecord.Description[3].Str(), "");
  // The position lies on the next record's question mark.
  EXPECT_EQ(CharAtPosition(), '?');
}

TEST(ReadRecord, PartialReadFillsOnlyTheMaskedFields) {
  OpenCatalogBytes(HeaderText() + RecordText("NAME", "007", "Title", "2.0", "Y", {"text"}) +
                   RecordText("NEXT", "008", "Other", "", "", {"more"}));
  DataWindow.CurrentPos = FirstRecordOffset;
  PartialRead = true;
  FieldMask = FieldDiskOrIssue;
  ASSERT_TRUE(ReadRecord());
  EXPECT_EQ(CatalogRecord.Name.Str(), "NAME");
  EXPECT_EQ(CatalogRecord.DiskOrIssue.Str(), "007");
  EXPECT_EQ(CatalogRecord.Title.Str(), "NAME");
  EXPECT_EQ(CatalogRecord.VersionOrDate.Str(), "");
  EXPECT_FALSE(CatalogRecord.IsShareware);
  EXPECT_TRUE(DescriptionOf(CatalogRecord).empty());
  // The next partial read skips the unread fields and finds the next record.
  ASSERT_TRUE(ReadRecord());
  EXPECT_EQ(CatalogRecord.Name.Str(), "NEXT");
  PartialRead = false;
}

TEST(ReadRecord, EndOfDataAndInvalidNames) {
  EXPECT_FALSE(OpenAndReadFirst(HeaderText() + "? %1\r\n^T#$ \r\n@d\r\n"));  // a name of one blank
  ASSERT_TRUE(OpenAndReadFirst(HeaderText() + RecordText("A", "1", "T", "", "", {"d"}) + "\x1A"));
  EXPECT_FALSE(ReadRecord());
  EXPECT_TRUE(DataWindow.PastEnd);
  EXPECT_EQ(CatalogRecord.Name.Str(), "");
  EXPECT_EQ(DataWindow.RecordStart, FirstRecordOffset);  // kept from the last good read
  // A file cut inside a record yields what was found before the end.
  EXPECT_TRUE(OpenAndReadFirst(HeaderText() + "?CUT%12\r\n^Half a ti"));
  EXPECT_EQ(CatalogRecord.Title.Str(), "Half a ti");
}

TEST(ReadHeader, KeyEndingTheFirst255Bytes) {
  // The value of a key that ends the header text is empty.
  const std::string record = "?A%1\r\n";
  const struct {
    const char* key;
    const char* heading;
    const char* version;
  } cases[] = {
      {"Title:", "\r\n", "00"},
      {"Date:", "ZUVTEST1.DTA\r\n", "00"},
      {"Version:", "ZUVTEST1.DTA\r\n", ""},
  };
  for (const auto& c : cases) {
    const std::string key = c.key;
    const std::string bytes = record + std::string(255 - record.size() - key.size(), 'x') + key;
    ASSERT_EQ(bytes.size(), 255u);
    OpenCatalogBytes(bytes + "more text after the header block\r\n");
    EXPECT_EQ(CatalogHeading.Str(), c.heading) << c.key;
    EXPECT_EQ(CatalogVersion.Str(), c.version) << c.key;
    EXPECT_EQ(FirstRecordOffset, 0) << c.key;
  }
}

TEST(ReadFileTitle, LeavesTheOpenCatalogueAlone) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVNEWS9.DTA", "Title: Zuvnews INDEX 1990\r\nDate: Jan 1990\r\nVersion: 03\r\n?W%1\r\n");
  WriteFile(dir + "/ZUVNOMRK.DTA", std::string(300, 'x'));
  WriteFile(dir + "/ZUVSHORT.DTA", "?Q%1\r\n");
  OpenAndReadFirst(HeaderText("Open Library", "May 1989", "07") + "\r\n" +
                   RecordText("OPEN.COM", "1", "T", "", "", {"d"}));
  NewsletterName = "Kept";
  const std::int16_t offset = FirstRecordOffset;
  const std::string window(reinterpret_cast<const char*>(DataWindow.BlockBuffer), BlockSize);
  const struct {
    const char* name;
    bool opens;
    const char* title;
  } cases[] = {
      {"ZUVNEWS9.DTA", true, "Zuvnews INDEX 1990"},
      {"ZUVNOMRK.DTA", true, "ZUVNOMRK.DTA"},  // no record mark: the name stands in
      {"ZUVSHORT.DTA", true, "ZUVSHORT.DTA"},  // no title
      {"ZUVNONE.DTA", false, ""},
      {"", false, ""},  // the directory itself
  };
  String255 none;
  // A fallback without any bytes behind it is an empty title.
  ASSERT_TRUE(ReadFileTitle(dir + "/ZUVSHORT.DTA", std::string_view(), none));
  EXPECT_EQ(none.Str(), "");
  for (const auto& c : cases) {
    String255 title;
    EXPECT_EQ(ReadFileTitle(dir + "/" + c.name, c.name, title), c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(title.Str(), c.title) << c.name;
    }
  }
  EXPECT_EQ(CatalogHeading.Str(), "Open Library\r\nMay 1989");
  EXPECT_EQ(CatalogVersion.Str(), "07");
  EXPECT_FALSE(IsArticleIndex);
  EXPECT_EQ(NewsletterName.Str(), "Kept");
  EXPECT_EQ(FirstRecordOffset, offset);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(DataWindow.BlockBuffer), BlockSize), window);
  EXPECT_TRUE(CatalogFileOpen());
  EXPECT_EQ(CatalogRecord.Name.Str(), "OPEN.COM");
}

TEST(ReadRecord, ReadsAsTheByteByByteReaderReads) {
  // Random bytes rich in the markers, line ends and ^Z, with runs longer
  // than a field and than the window, read whole and field by field.
  for (unsigned seed = 1; seed <= 30; ++seed) {
    OpenCatalogBytes(RandomRecords(seed));
    for (std::uint8_t mask : {0xFF, 0x01, 0x04, 0x21, 0x10}) {
      PartialRead = mask != 0xFF;
      FieldMask = mask;
      std::vector<std::string> plain, read;
      for (std::vector<std::string>* out : {&plain, &read}) {
        LoadBlock(0);
        DataWindow.CurrentPos = FirstRecordOffset;
        for (int i = 0; i < 3000 && !DataWindow.PastEnd; ++i) {
          const RecordPos start = DataWindow.CurrentPos;
          CatalogRecordType record;
          const bool valid = out == &plain ? PlainReadRecord(record) : ReadRecord();
          if (out == &read) {
            record = CatalogRecord;
            if (valid) {
              ASSERT_EQ(DataWindow.RecordStart, start);
            }
          }
          out->push_back(Joined(valid, record));
        }
      }
      ASSERT_EQ(read, plain) << seed << " mask " << int(mask);
    }
  }
  PartialRead = false;
  FieldMask = 0xFF;
}
