#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/Settings.h"
#include "support/RunProgram.h"

namespace {

std::string At(std::size_t offset, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(TarnlexSettingsBlock.data()) + offset, n);
}

}  // namespace

TEST(SettingsBlock, MarkersAndShippedValues) {
  using namespace SettingsLayout;
  const struct { std::size_t at; const char* marker; } markers[] = {
      {PrintMarker, "\x06PRINT="}, {WidthMarker, "\x06WIDTH="}, {PathMarker, "\x05PATH="},
      {BbsMarker, "\x04" "BBS="},  {CuteMarker, "\x05" "CUTE="}, {ForceBWMarker, "\x08" "ForceBW="},
      {ColorsMarker, "\x07" "Colors:"},
  };
  for (const auto& m : markers) EXPECT_EQ(At(m.at, std::strlen(m.marker)), m.marker) << m.marker + 1;
  EXPECT_EQ(TarnlexSettingsBlock[Print], 1);
  EXPECT_EQ(TarnlexSettingsBlock[Width], 80);
  EXPECT_EQ(At(Path, 81), std::string(81, '\0'));
  EXPECT_EQ(TarnlexSettingsBlock[Bbs], 0);
  EXPECT_EQ(TarnlexSettingsBlock[Cute], 1);
  EXPECT_EQ(TarnlexSettingsBlock[ForceBW], 0);
  EXPECT_EQ(HelpHint().Str(), "<F1> for Help.");
  EXPECT_EQ(MonthName(1).Str(), "Jan.");
  EXPECT_EQ(MonthName(9).Str(), "Sept.");
  EXPECT_EQ(MonthName(12).Str(), "Dec.");
  EXPECT_EQ(At(ColorTableAt, 4), std::string("\x04\x1F\x5E\x00", 4));
}

TEST(SettingsBlock, ColourTableHoldsTheWindows) {
  LoadSettings();
  const struct { const WindowDef& w; int x1, y1, x2, y2, style, margin, frame, text; } cases[] = {
      {HeaderWindow, 1, 1, 80, 6, 3, 1, 0x00, 0x70},    {RightPanel, 32, 6, 80, 22, 3, 1, 0x00, 0x1E},
      {LeftPanel, 1, 6, 30, 22, 3, 1, 0x00, 0x1F},      {StatusWindow, 1, 22, 80, 25, 0, 0, 0x00, 0x4F},
      {DialogWindow, 5, 3, 76, 22, 3, 2, 0x00, 0x60},   {SharewareBadge, 15, 18, 25, 20, 3, 0, 0x00, 0x2F},
      {HelpLabelWindow, 3, 2, 12, 7, 3, 1, 0x00, 0x5F}, {HelpWindow, 10, 1, 71, 25, 3, 1, 0x00, 0x2F},
      {AboutWindow, 12, 3, 69, 23, 2, 2, 0x2F, 0x2F},
  };
  for (const auto& c : cases) {
    const int got[] = {c.w.X1, c.w.Y1, c.w.X2, c.w.Y2, c.w.Style, c.w.Margin, c.w.FrameAttr, c.w.TextAttr};
    const int want[] = {c.x1, c.y1, c.x2, c.y2, c.style, c.margin, c.frame, c.text};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], want[i]) << c.x1 << "," << c.y1 << " field " << i;
    EXPECT_TRUE(c.w.Title.Empty());
  }
  EXPECT_EQ(ColorTable.BackgroundColor, 4);
  EXPECT_EQ(ColorTable.HighlightAttr, 0x1F);
}

TEST(SettingsBlock, ReadsAPatchedBlock) {
  auto block = TarnlexSettingsBlock;
  block[SettingsLayout::Width] = 40;
  block[SettingsLayout::Bbs] = 2;  // any byte but 0 counts as true
  block[SettingsLayout::Print] = 0;
  const char path[] = "\x05" "cats/";
  std::memcpy(&block[SettingsLayout::Path], path, 6);
  ReadSettingsBlock(block.data());
  EXPECT_EQ(Settings.Width, 40);
  EXPECT_EQ(ClampWidth(Settings.Width), 52);
  EXPECT_TRUE(Settings.Bbs);
  EXPECT_FALSE(Settings.Print);
  EXPECT_EQ(Settings.Path.Str(), "cats/");
  LoadSettings();
  EXPECT_FALSE(Settings.Bbs);
}

TEST(SettingsBlock, LiesWholeInTheBuiltProgram) {
  const std::string program = ReadFile(TarnlexdPath());
  const std::string block(reinterpret_cast<const char*>(TarnlexSettingsBlock.data()),
                          TarnlexSettingsBlock.size());
  EXPECT_NE(program.find(block), std::string::npos);
}
