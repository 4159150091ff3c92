#include "settings/Settings.h"

#include <string_view>

namespace {

using Block = std::array<unsigned char, SettingsLayout::BlockSize>;
using namespace SettingsLayout;

constexpr void PutString(Block& b, std::size_t at, std::string_view text) {
  b[at] = static_cast<unsigned char>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) b[at + 1 + i] = static_cast<unsigned char>(text[i]);
}

constexpr void PutWord(Block& b, std::size_t at, int value) {
  b[at] = static_cast<unsigned char>(value & 0xFF);
  b[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

struct ShippedWindow {
  int X1, Y1, X2, Y2, Style, Margin, FrameAttr, TextAttr;
};

// HeaderWindow, RightPanel, LeftPanel, StatusWindow, DialogWindow,
// SharewareBadge, HelpLabelWindow, HelpWindow.
constexpr ShippedWindow ShippedWindows[WindowCount] = {
    {1, 1, 80, 6, 3, 1, 0x00, 0x70},   {32, 6, 80, 22, 3, 1, 0x00, 0x1E},
    {1, 6, 30, 22, 3, 1, 0x00, 0x1F},  {1, 22, 80, 25, 0, 0, 0x00, 0x4F},
    {5, 3, 76, 22, 3, 2, 0x00, 0x60},  {15, 18, 25, 20, 3, 0, 0x00, 0x2F},
    {3, 2, 12, 7, 3, 1, 0x00, 0x5F},   {10, 1, 71, 25, 3, 1, 0x00, 0x2F},
};

constexpr std::string_view ShippedMonths[12] = {"Jan.", "Feb.", "March", "April", "May",   "June",
                                                "July", "Aug.", "Sept.", "Oct.",  "Nov.", "Dec."};

constexpr Block BuildShippedBlock() {
  Block b{};
  for (const SettingMarker& m : SettingMarkers) PutString(b, m.MarkerAt, m.Text);
  PutString(b, ColorTableMarker.MarkerAt, ColorTableMarker.Text);
  b[Print] = 1;
  b[Width] = 80;
  b[Bbs] = 0;
  b[Cute] = 1;
  b[ForceBW] = 0;
  PutString(b, HelpHintAt, "<F1> for Help.");
  for (std::size_t m = 0; m < 12; ++m) PutString(b, MonthNames + 11 * m, ShippedMonths[m]);
  b[ColorTableAt + 0] = 4;     // BackgroundColor: red
  b[ColorTableAt + 1] = 0x1F;  // HighlightAttr
  b[ColorTableAt + 2] = 0x5E;
  b[ColorTableAt + 3] = 0;
  for (std::size_t w = 0; w < WindowCount; ++w) {
    const std::size_t at = ColorTableAt + 4 + WindowDefSize * w;
    const ShippedWindow& s = ShippedWindows[w];
    PutWord(b, at + 0, s.X1);
    PutWord(b, at + 2, s.Y1);
    PutWord(b, at + 4, s.X2);
    PutWord(b, at + 6, s.Y2);
    b[at + 89] = static_cast<unsigned char>(s.Style);
    b[at + 90] = static_cast<unsigned char>(s.Margin);
    b[at + 91] = static_cast<unsigned char>(s.FrameAttr);
    b[at + 92] = static_cast<unsigned char>(s.TextAttr);
  }
  return b;
}

String255 ReadString(const unsigned char* at, std::size_t max) {
  const std::size_t n = at[0] < max ? at[0] : max;
  return String255(std::string_view(reinterpret_cast<const char*>(at + 1), n));
}

std::int16_t ReadWord(const unsigned char* at) {
  return static_cast<std::int16_t>(at[0] | (at[1] << 8));
}

}  // namespace

// The array is written by tarnset in the executable file, so it must stay
// mutable data: a const array could be merged or placed where tarnset's
// build step does not look.
__attribute__((used, aligned(16))) constinit std::array<unsigned char, BlockSize>
    TarnlexSettingsBlock = BuildShippedBlock();

SettingsRecord Settings;
ColorTableRecord ColorTable;

const WindowDef AboutWindow = {12, 3, 69, 23, {}, 2, 2, 0x2F, 0x2F};

void ReadSettingsBlock(const unsigned char* block) {
  Settings.Print = block[Print] != 0;
  Settings.Width = block[Width];
  Settings.Path = ReadString(block + Path, 80);
  Settings.Bbs = block[Bbs] != 0;
  Settings.DirectScreenAllowed = block[Cute] != 0;
  Settings.ForceBW = block[ForceBW] != 0;

  const unsigned char* t = block + ColorTableAt;
  ColorTable.BackgroundColor = t[0];
  ColorTable.HighlightAttr = t[1];
  ColorTable.Reserved1 = t[2];
  ColorTable.Reserved2 = t[3];
  for (std::size_t w = 0; w < WindowCount; ++w) {
    const unsigned char* at = t + 4 + WindowDefSize * w;
    WindowDef& d = ColorTable.Windows[w];
    d.X1 = ReadWord(at + 0);
    d.Y1 = ReadWord(at + 2);
    d.X2 = ReadWord(at + 4);
    d.Y2 = ReadWord(at + 6);
    d.Title = ReadString(at + 8, 80);
    d.Style = at[89];
    d.Margin = at[90];
    d.FrameAttr = at[91];
    d.TextAttr = at[92];
  }
}

void LoadSettings() {
  // Read through a volatile pointer: the compiler must not assume the
  // values it initialised, since tarnset changes them in the file.
  unsigned char copy[BlockSize];
  const volatile unsigned char* block = TarnlexSettingsBlock.data();
  for (std::size_t i = 0; i < BlockSize; ++i) copy[i] = block[i];
  ReadSettingsBlock(copy);
}

String255 HelpHint() { return ReadString(TarnlexSettingsBlock.data() + SettingsLayout::HelpHintAt, 14); }

String255 MonthName(int month) {
  if (month < 1 || month > 12) return {};
  return ReadString(TarnlexSettingsBlock.data() + MonthNames + 11 * (month - 1), 10);
}

int ClampWidth(int width) {
  if (width > 79) return 79;
  if (width < 52) return 52;
  return width;
}
