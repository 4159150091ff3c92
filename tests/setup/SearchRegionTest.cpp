// The search region the build chooses for a tarnlexd, checked on files that
// hold the shipped settings block at chosen offsets.
#include <gtest/gtest.h>

#include <string>

#include "settings/Settings.h"
#include "setup/MarkerSearch.h"

using namespace SettingsLayout;

namespace {

struct Placed {
  std::string File;
  std::uint64_t Values[SettingCount];
};

Placed PlaceBlock(std::uint64_t at) {
  Placed p;
  p.File.assign(at + BlockSize + 3000, '\0');
  for (std::size_t i = 0; i < BlockSize; ++i) p.File[at + i] = static_cast<char>(TarnlexSettingsBlock[i]);
  const std::size_t values[SettingCount] = {Print, Width, Path, Bbs, ForceBW, Cute};
  for (int s = 0; s < SettingCount; ++s) p.Values[s] = at + values[s];
  return p;
}

}  // namespace

TEST(SearchRegion, FollowsTheBlockAndHoldsEveryMarker) {
  const struct {
    std::uint64_t BlockAt;
    int FirstBlockSize, SearchBlock, FirstWindow;
  } cases[] = {
      {97520, 25600, 3, 160},             // where the DOS build of 3.07 kept it
      {963424, 25600, 37, 125},
      {25600 * 40 + 300, 25600, 40, 1},   // near a block's start
      {25600 * 40 + 10, 12800, 40, 99},   // too near it: the first window would be 0
      {25600 * 40 - 700, 12800, 40, 93},  // the region would cross a block's end
      {25600 * 40 - 1200, 25600, 39, 189},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.BlockAt);
    const Placed p = PlaceBlock(c.BlockAt);
    const auto* bytes = reinterpret_cast<const unsigned char*>(p.File.data());
    SearchRegion r;
    ASSERT_TRUE(ChooseRegion(bytes, p.File.size(), c.BlockAt + PrintMarker + 1, p.Values, r));
    EXPECT_EQ(r.FirstBlockSize, c.FirstBlockSize);
    EXPECT_EQ(r.SearchBlock, c.SearchBlock);
    EXPECT_EQ(r.FirstWindow, c.FirstWindow);
    EXPECT_EQ(r.LastWindow, c.FirstWindow + 6);

    // The copy's blocks as tarnset reads them, and the search on the one
    // that holds the markers.
    const std::uint64_t start = CopyBlockStart(r, static_cast<std::uint64_t>(r.SearchBlock));
    const std::uint64_t end = CopyBlockStart(r, static_cast<std::uint64_t>(r.SearchBlock) + 1);
    EXPECT_EQ(end - start, static_cast<std::uint64_t>(r.SearchBlock == 0 ? r.FirstBlockSize : CopyBlockSize));
    unsigned char buffer[CopyBlockSize] = {};
    const std::string block = p.File.substr(start, CopyBlockSize);
    block.copy(reinterpret_cast<char*>(buffer), block.size());
    int positions[SettingCount];
    ASSERT_TRUE(FindMarkers(buffer, static_cast<int>(block.size()), r.FirstWindow, r.LastWindow, positions));
    for (int s = 0; s < SettingCount; ++s) EXPECT_EQ(start + positions[s] - 1, p.Values[s]) << s;

    // The same block one window later is outside the region.
    const Placed moved = PlaceBlock(c.BlockAt + 7 * WindowStride);
    const std::string later = moved.File.substr(start, CopyBlockSize);
    unsigned char buffer2[CopyBlockSize] = {};
    later.copy(reinterpret_cast<char*>(buffer2), later.size());
    EXPECT_FALSE(FindMarkers(buffer2, static_cast<int>(later.size()), r.FirstWindow, r.LastWindow, positions));
  }
}
