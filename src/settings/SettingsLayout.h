// The byte layout of the settings block and its marker table: the only
// thing tarnlexd and tarnset share. tarnlexd builds its block from it,
// tarnset searches a file for its markers, and the build's region tool
// checks a freshly linked tarnlexd against it. Header only, so that tarnset
// and the region tool, built apart from tarnlexd, compile the same table.
#pragma once

#include <cstddef>
#include <string_view>

// Byte offsets inside the block, counted from the length byte of the first
// marker. Each value lies directly behind the text of its marker.
namespace SettingsLayout {
constexpr std::size_t BlockSize = 1114;
constexpr std::size_t PrintMarker = 0, Print = 7;
constexpr std::size_t WidthMarker = 8, Width = 15;
constexpr std::size_t PathMarker = 16, Path = 22;  // length byte and 80 bytes
constexpr std::size_t BbsMarker = 104, Bbs = 109;
constexpr std::size_t CuteMarker = 110, Cute = 116;
constexpr std::size_t LastSearch = 118;  // string of at most 80
constexpr std::size_t LastSearchOr = 199;
constexpr std::size_t HelpHintAt = 200;    // string of at most 14
constexpr std::size_t MonthNames = 216;   // twelve strings of at most 10, 11 bytes each
constexpr std::size_t ForceBWMarker = 348, ForceBW = 357;
constexpr std::size_t ColorsMarker = 358, ColorTableAt = 366;
constexpr std::size_t WindowDefSize = 93;
constexpr std::size_t WindowCount = 8;
constexpr std::size_t ColorTableSize = 4 + WindowCount * WindowDefSize;
}  // namespace SettingsLayout

// The six settings that tarnset edits, in the order of its value positions.
enum SettingIndex { SetPrint, SetWidth, SetPath, SetBbs, SetForceBW, SetCute, SettingCount };

// A marker of the block: its text (stored behind a length byte), where the
// length byte lies, where the value behind the text begins, and how many
// bytes the value takes.
struct SettingMarker {
  std::string_view Text;
  std::size_t MarkerAt;
  std::size_t ValueAt;
  std::size_t ValueSize;
};

// The markers tarnset searches for, indexed by SettingIndex.
constexpr SettingMarker SettingMarkers[SettingCount] = {
    {"PRINT=", SettingsLayout::PrintMarker, SettingsLayout::Print, 1},
    {"WIDTH=", SettingsLayout::WidthMarker, SettingsLayout::Width, 1},
    {"PATH=", SettingsLayout::PathMarker, SettingsLayout::Path, 81},
    {"BBS=", SettingsLayout::BbsMarker, SettingsLayout::Bbs, 1},
    {"ForceBW=", SettingsLayout::ForceBWMarker, SettingsLayout::ForceBW, 1},
    {"CUTE=", SettingsLayout::CuteMarker, SettingsLayout::Cute, 1},
};

// The colour table's marker, which makes the table findable in the file;
// no tool edits what lies behind it.
constexpr SettingMarker ColorTableMarker = {"Colors:", SettingsLayout::ColorsMarker,
                                            SettingsLayout::ColorTableAt, SettingsLayout::ColorTableSize};

// Every value lies right behind its marker's length byte and text, and the
// colour table ends the block.
constexpr bool MarkersFitTheLayout() {
  for (const SettingMarker& m : SettingMarkers)
    if (m.MarkerAt + 1 + m.Text.size() != m.ValueAt || m.ValueAt + m.ValueSize > SettingsLayout::BlockSize)
      return false;
  return ColorTableMarker.MarkerAt + 1 + ColorTableMarker.Text.size() == ColorTableMarker.ValueAt &&
         ColorTableMarker.ValueAt + ColorTableMarker.ValueSize == SettingsLayout::BlockSize;
}
static_assert(MarkersFitTheLayout());
