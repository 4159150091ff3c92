// The search for the setting markers in one block of tarnlexd's file, as
// tarnset runs it and as the build runs it to check the region it gives
// tarnset. Header only, so that the build's region tool compiles it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "settings/SettingsLayout.h"

// The size of a block of the copy, and of the block buffer.
constexpr int CopyBlockSize = 25600;

// Positions in the block buffer count from 1, so that a window's number
// times 128 is the position of its first byte. A window k is the 255 bytes
// from position 128k; a marker is accepted when its text starts at window
// position 1 to 128.
constexpr int WindowStride = 128;
constexpr int WindowLength = 255;

// Searches windows first..last of the block buffer, of which only the first
// bytesRead bytes hold the file, and sets each setting's value position (1
// based, -1 when not found; a later window overwrites an earlier one).
// True when all six were found with their whole value inside the bytes read.
inline bool FindMarkers(const unsigned char* buffer, int bytesRead, int first, int last,
                        int positions[SettingCount]) {
  for (int s = 0; s < SettingCount; ++s) positions[s] = -1;
  for (int k = first; k <= last; ++k) {
    const int start = WindowStride * k;  // 1-based position of the window's first byte
    if (start < 1 || start > bytesRead) continue;
    int length = bytesRead - start + 1;
    if (length > WindowLength) length = WindowLength;
    const unsigned char* window = buffer + start - 1;
    for (int s = 0; s < SettingCount; ++s) {
      const int n = static_cast<int>(SettingMarkers[s].Text.size());
      for (int p = 1; p + n - 1 <= length; ++p) {
        if (std::memcmp(window + p - 1, SettingMarkers[s].Text.data(), static_cast<std::size_t>(n)) != 0)
          continue;
        if (p <= WindowStride) positions[s] = start + p - 1 + n;
        break;  // only the first occurrence in the window counts
      }
    }
  }
  for (int s = 0; s < SettingCount; ++s)
    if (positions[s] < 0 || positions[s] - 1 + static_cast<int>(SettingMarkers[s].ValueSize) > bytesRead)
      return false;
  return true;
}

// Where one build of tarnlexd keeps the markers, as tarnset is compiled
// with it: the copy's first block size (every later one is CopyBlockSize),
// the block of the copy that holds the markers, and its windows.
struct SearchRegion {
  int FirstBlockSize = CopyBlockSize;
  int SearchBlock = 0;
  int FirstWindow = 0, LastWindow = 0;
};

// The file offset at which block number counter of the copy begins.
inline std::uint64_t CopyBlockStart(const SearchRegion& region, std::uint64_t counter) {
  if (counter == 0) return 0;
  return static_cast<std::uint64_t>(region.FirstBlockSize) + (counter - 1) * CopyBlockSize;
}

// Chooses the region for a file whose first setting marker text begins at
// file offset firstMarker and whose setting values begin at valueOffsets. The windows start one window before
// the one that holds the first marker. Where that region would cross the end
// of a copy block, the copy starts with a half block, which moves every later
// block by half a block and so puts the region well inside one. The region
// is then checked by running the search on the file's bytes exactly as
// tarnset will. False when no region finds every value where it is.
inline bool ChooseRegion(const unsigned char* file, std::uint64_t size, std::uint64_t firstMarker,
                         const std::uint64_t valueOffsets[SettingCount], SearchRegion& region) {
  static unsigned char buffer[CopyBlockSize];
  for (const int firstBlockSize : {CopyBlockSize, CopyBlockSize / 2}) {
    SearchRegion r;
    r.FirstBlockSize = firstBlockSize;
    const std::uint64_t size0 = static_cast<std::uint64_t>(firstBlockSize);
    r.SearchBlock = firstMarker < size0 ? 0 : static_cast<int>(1 + (firstMarker - size0) / CopyBlockSize);
    const std::uint64_t start = CopyBlockStart(r, static_cast<std::uint64_t>(r.SearchBlock));
    r.FirstWindow = static_cast<int>((firstMarker - start + 1) / WindowStride) - 1;
    r.LastWindow = r.FirstWindow + 6;
    if (r.FirstWindow < 1 || WindowStride * r.LastWindow + WindowLength - 1 > CopyBlockSize) continue;
    if (start >= size) continue;
    const std::uint64_t left = size - start;
    const int bytesRead = static_cast<int>(left < CopyBlockSize ? left : CopyBlockSize);
    std::memset(buffer, 0, sizeof buffer);
    std::memcpy(buffer, file + start, static_cast<std::size_t>(bytesRead));
    int positions[SettingCount];
    if (!FindMarkers(buffer, bytesRead, r.FirstWindow, r.LastWindow, positions)) continue;
    bool right = true;
    for (int s = 0; s < SettingCount; ++s)
      right = right && start + static_cast<std::uint64_t>(positions[s]) - 1 == valueOffsets[s];
    if (!right) continue;
    region = r;
    return true;
  }
  return false;
}
