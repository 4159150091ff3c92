#include <gtest/gtest.h>

#include "console/ConsoleMode.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "catalog/CatalogFixture.h"
#include "print/TagList.h"
#include "support/RunProgram.h"

namespace {

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const TagEntry* e = TagList; e; e = e->Next) keys.push_back(e->Key.Str());
  return keys;
}

}  // namespace

TEST(TagList, KeysOfLabels) {
  const struct { const char* label; const char* key; const char* shown; } cases[] = {
      {"ZUVLIB8.012", "LIB8012", "ZUVLIB8.012 "},
      {"ZUVLIB0.1234", "LIB0234", "ZUVLIB0.234 "},  // four digits keep the last three
      {"ZUVABCD.7", "ABCDD.7", "ZUVABCD.D.7 "},     // a short number takes the stop along
      {"ZUV.DTA.001", "001", "ZUV.001     "},      // a catalog name of three letters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TagKey(c.label).Str(), c.key) << c.label;
    EXPECT_EQ(TagDisplayForm(TagKey(c.label)).Str(), c.shown) << c.label;
  }
}

TEST(TagList, SortedUniqueAndApartByCatalogue) {
  TagListInit();
  for (const char* label : {"ZUVLIB0.030", "ZUVLIB0.010", "ZUVLIB0.020", "ZUVLIB0.010",
                            "ZUVNEWS.010", "ZUVLIB0.025"})
    TagDisk(label);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"LIB0010", "LIB0020", "LIB0025", "LIB0030", "NEWS010"}));
  EXPECT_TRUE(IsTagged("ZUVLIB0.025"));
  UntagDisk("ZUVLIB0.025");
  UntagDisk("ZUVLIB0.025");  // untagging what is not tagged does nothing
  UntagDisk("ZUVLIB0.010");  // the head of the list
  EXPECT_FALSE(IsTagged("ZUVLIB0.025"));
  EXPECT_FALSE(IsTagged("ZUVLIB0.010"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"LIB0020", "LIB0030", "NEWS010"}));
  TagListDone();
  EXPECT_EQ(TagList, nullptr);
  EXPECT_FALSE(IsTagged("ZUVLIB0.020"));
  UntagDisk("ZUVLIB0.020");
}

namespace {

int TagCount = 0;

// Tags TagCount disks and writes the list to standard output, with one key
// waiting on standard input for the pause.
void WriteList() {
  const std::string keys = MakeTempDir() + "/keys";
  WriteFile(keys, "xyz");
  const int fd = open(keys.c_str(), O_RDONLY);
  dup2(fd, 0);
  DirectScreen = false;  // the plain list, whatever a test before left
  TagListInit();
  for (int i = 1; i <= TagCount; ++i) {
    char label[32];
    std::snprintf(label, sizeof label, "ZUVLIB0.%03d", i);
    TagDisk(label);
  }
  WriteTagList();
  TagListDone();
  std::fflush(stdout);
  _exit(0);
}

}  // namespace

TEST(TagList, ScreenListInLinesOfThree) {
  TagCount = 0;
  EXPECT_EQ(RunInChild(WriteList).Output, "\r\n\n\nNothing tagged.  \r\n\n\r\n");
  TagCount = 4;
  EXPECT_EQ(RunInChild(WriteList).Output,
            "ZUVLIB0.001   ZUVLIB0.002   ZUVLIB0.003 \r\nZUVLIB0.004   \r\n\nTotal: 4 tagged disks.");
  TagCount = 60;
  const std::string out = RunInChild(WriteList).Output;
  const std::string more = "ZUVLIB0.057 \r\n\n          More - Press any key ZUVLIB0.058   ";
  EXPECT_NE(out.find(more), std::string::npos);
  EXPECT_EQ(out.find("More"), out.rfind("More"));
  const std::string tail = "ZUVLIB0.060 \r\n\r\n\nTotal: 60 tagged disks.";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}
