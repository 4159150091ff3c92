// Which entries named like catalogues are catalogue files: regular files
// that open for reading. Directories, dangling links, FIFOs, unreadable
// files and paths holding a NUL byte are refused, and none of them blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include "catalog/CatalogFixture.h"
#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "platform/Files.h"
#include "support/RunProgram.h"

namespace {

const std::string Good = "Title: Good\r\n?G%1\r\n^T#$ \r\n@d\r\n";

// A directory holding one entry of each kind, all named like catalogues.
std::string MixedDirectory() {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ZUVGOOD.DTA", Good);
  mkdir((dir + "/ZUVDIR.DTA").c_str(), 0755);
  symlink("ZUVGOOD.DTA", (dir + "/ZUVLINK.DTA").c_str());
  symlink("ZUVGONE.DTA", (dir + "/ZUVDANG.DTA").c_str());
  mkfifo((dir + "/ZUVFIFO.DTA").c_str(), 0644);
  WriteFile(dir + "/ZUVLOCK.DTA", Good);
  chmod((dir + "/ZUVLOCK.DTA").c_str(), 0);
  return dir + "/";
}

// An unreadable file is readable all the same to the superuser.
bool LockedFileOpens() { return geteuid() == 0; }

}  // namespace

TEST(CatalogFileKinds, OnlyRegularReadableFilesOpen) {
  const std::string dir = MixedDirectory();
  const struct {
    std::string name;
    bool opens;
  } cases[] = {
      {"ZUVGOOD.DTA", true},
      {"ZUVLINK.DTA", true},
      {"ZUVDIR.DTA", false},
      {"ZUVDANG.DTA", false},
      {"ZUVFIFO.DTA", false},
      {"ZUVLOCK.DTA", LockedFileOpens()},
      {"ZUVNONE.DTA", false},
      // The system would cut the path at the NUL and open ZUVGOOD.DTA.
      {std::string("ZUVGOOD.DTA\0x", 13), false},
      {"", false},
  };
  for (const auto& c : cases) {
    String255 title;
    // A failed open leaves no catalogue open, even after a good one.
    ASSERT_TRUE(OpenCatalogFile(dir + "ZUVGOOD.DTA", "ZUVGOOD.DTA", title));
    EXPECT_EQ(OpenCatalogFile(dir + c.name, c.name, title), c.opens) << c.name;
    EXPECT_EQ(CatalogFileOpen(), c.opens) << c.name;
    EXPECT_EQ(IsReadableRegularFile(dir + c.name), c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(title.Str(), "Good");
    }
  }
}

TEST(CatalogFileKinds, ListingAndNameLookupSkipWhatDoesNotOpen) {
  const std::string dir = MixedDirectory();
  std::vector<std::string> names = ListCatalogFiles(dir);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"ZUVGOOD.DTA", "ZUVLINK.DTA"};
  if (LockedFileOpens()) expected.push_back("ZUVLOCK.DTA");
  EXPECT_EQ(names, expected);
  // A path holding a NUL lists nothing, wherever the NUL stands.
  EXPECT_TRUE(ListCatalogFiles(dir + std::string(1, '\0') + "x/").empty());
  EXPECT_TRUE(ListCatalogFiles(dir.substr(0, dir.size() - 1) + std::string(1, '\0') + "/").empty());

  const struct {
    std::string name;
    bool found;
    std::string onDisk;
  } cases[] = {
      {"zuvgood.dta", true, "ZUVGOOD.DTA"},
      {"ZuvLink.Dta", true, "ZUVLINK.DTA"},
      {"zuvdir.dta", false, ""},
      {"ZUVDANG.DTA", false, ""},
      {"zuvfifo.dta", false, ""},
      {std::string("zuvgood.dta\0", 12), false, ""},
  };
  for (const auto& c : cases) {
    std::string found;
    EXPECT_EQ(FindNameIgnoringCase(dir, c.name, found), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(found, c.onDisk) << c.name;
    }
  }
  // A directory that is an exact match gives way to a file in another case.
  const std::string other = MakeTempDir() + "/";
  mkdir((other + "ZUVX.DTA").c_str(), 0755);
  WriteFile(other + "zuvx.dta", Good);
  std::string found;
  EXPECT_TRUE(FindNameIgnoringCase(other, "ZUVX.DTA", found));
  EXPECT_EQ(found, "zuvx.dta");
}
