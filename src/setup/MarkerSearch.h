// The search for the setting markers in one block of tarnlexd's file, as
// tarnset runs it and as the build runs it to check the region it gives
// tarnset. Header only, so that the build's region tool compiles it too.
#pragma once

#include <cstddef>
#include <cstring>

// The size of a block of the copy, and of the block buffer.
constexpr int CopyBlockSize = 25600;

// Positions in the block buffer count from 1, as the copy's design does.
// A window k is the 255 bytes from position 128k; a marker is accepted when
// its text starts at window position 1 to 128.
constexpr int WindowStride = 128;
constexpr int WindowLength = 255;

// The six settings, in the order of the value positions.
enum SettingIndex { SetPrint, SetWidth, SetPath, SetBbs, SetForceBW, SetCute, SettingCount };

// The marker texts searched for, and how many bytes each value takes behind
// its marker (the path is a length byte and 80 characters).
struct MarkerInfo {
  const char* Text;
  int Length;
  int ValueSize;
};
constexpr MarkerInfo Markers[SettingCount] = {
    {"PRINT=", 6, 1}, {"WIDTH=", 6, 1}, {"PATH=", 5, 81},
    {"BBS=", 4, 1},   {"ForceBW=", 8, 1}, {"CUTE=", 5, 1},
};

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
      const int n = Markers[s].Length;
      for (int p = 1; p + n - 1 <= length; ++p) {
        if (std::memcmp(window + p - 1, Markers[s].Text, static_cast<std::size_t>(n)) != 0) continue;
        if (p <= WindowStride) positions[s] = start + p - 1 + n;
        break;  // only the first occurrence in the window counts
      }
    }
  }
  for (int s = 0; s < SettingCount; ++s)
    if (positions[s] < 0 || positions[s] - 1 + Markers[s].ValueSize > bytesRead) return false;
  return true;
}
