// The start-up screens and the about box: the colour or monochrome scheme
// on the cell array, the keys at the banner and at the about message, the
// console-mode text in a whole BBS run, and the colours on a real terminal.
#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "console/Windows.h"
#include "platform/KeyInput.h"
#include "platform/PcKeys.h"
#include "platform/Video.h"
#include "screens/About.h"
#include "screens/CommandKeys.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

using namespace std::string_literals;

namespace {

struct AboutScreenTest : testing::Test {
  void SetUp() override {
    ResetProgramState();
    StartupVideoMode = 3;
  }
  void TearDown() override {
    StartupVideoMode = 3;
    ResetProgramState();
  }
};

// Runs the start-up with one key typed during the banner and one pressed
// at the about message.
void StartWithKeys(const std::string& bannerKey, const std::string& aboutKey) {
  QueueRawKeys(bannerKey);
  ScriptRawKeys(aboutKey);
  StartupScreen();
}

bool ColourTableAsShipped() {
  return ColorTable.HighlightAttr == 0x1F && RightPanel.TextAttr == 0x1E && RightPanel.Style == 3 &&
         HeaderWindow.TextAttr == 0x70;
}

bool ScreenIs(unsigned char ch, unsigned char attr) {
  for (int row = 1; row <= 25; ++row)
    if (RowText(row) != std::string(80, static_cast<char>(ch)) ||
        RowAttrs(row) != std::string(80, static_cast<char>(attr)))
      return false;
  return true;
}

// The block the console modes write for the about text, up to the read.
std::string ConsoleAboutText() {
  std::string s = "\r\n" + std::string(52, '*') + "\r\n*" + std::string(50, ' ') + "*\r\n";
  for (std::string_view line : AboutText) s += "*" + std::string(line) + "*\r\n";
  s += "*" + std::string(50, ' ') + "*\r\n" + std::string(52, '*') + "\r\nPress Enter to continue. ";
  return s;
}

}  // namespace

TEST(AboutText, LinesAndBannerKeepTheirSizes) {
  for (std::string_view line : AboutText) EXPECT_EQ(line.size(), AboutLineWidth) << line;
  EXPECT_EQ(AboutText[11], GroupAddress);
  EXPECT_EQ(AboutText[12], BbsTelephone);
  for (std::string_view row : BannerBitmap) {
    EXPECT_LE(row.size(), 63u) << row;
    EXPECT_EQ(row.find_first_not_of("# "), std::string_view::npos) << row;
  }
}

TEST_F(AboutScreenTest, AboutBoxOnTheScreen) {
  WriteAboutText();
  // The double frame of the box, and each line between two blanks from
  // column 14 on, in bright white on green; the line end does not wrap.
  EXPECT_EQ(CellChar(12, 3), 0xC9);
  EXPECT_EQ(CellChar(69, 23), 0xBC);
  EXPECT_EQ(CellAttr(12, 3), 0x2F);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(RowText(6 + i).substr(14, 52), " " + std::string(AboutText[i]) + " ") << i;
    EXPECT_EQ(CellAttr(20, 6 + i), 0x2F) << i;
  }
  EXPECT_EQ(CursorRow(), 14);
  EXPECT_EQ(CursorColumn(), 1);
  // In monochrome the box takes attribute 7 for itself.
  ResetProgramState();
  Settings.ForceBW = true;
  WriteAboutText();
  EXPECT_EQ(CellChar(12, 3), 0xC9);
  EXPECT_EQ(CellAttr(12, 3), 7);
  EXPECT_EQ(CellAttr(20, 6), 7);
}

TEST_F(AboutScreenTest, KeysAtTheBannerAndAtTheAboutMessage) {
  const struct {
    const char* label;
    std::string bannerKey, aboutKey;
    bool forceBW;
    bool mono;
  } cases[] = {
      {"any key keeps the colours", "x", "x", false, false},
      {"M at the banner only ends its wait", "M", "x", false, false},
      {"an extended key at the banner is read whole", ExtendedKey(ScanRight), "x", false, false},
      {"M at the about message", "x", "M", false, true},
      {"m at the about message", "x", "m", false, true},
      {"forced monochrome, any key", "x", "x", true, true},
      {"forced monochrome, M still honoured", "x", "M", true, true},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    Settings.ForceBW = c.forceBW;
    StartWithKeys(c.bannerKey, c.aboutKey);
    EXPECT_EQ(Settings.ForceBW, c.mono) << c.label;
    EXPECT_EQ(ColourTableAsShipped(), !c.mono) << c.label;
    EXPECT_EQ(VideoCursorShape, 0x0E00) << c.label;
    const bool pressedM = c.aboutKey == "M" || c.aboutKey == "m";
    // The blank intro screen comes back: red in colour, grey on black in
    // monochrome; after M the screen is black, with nothing on it.
    EXPECT_TRUE(pressedM ? ScreenIs(0, 0) : ScreenIs(' ', c.mono ? 0x07 : 0x47)) << c.label;
    EXPECT_EQ(CurrentAttr, c.forceBW ? 0x07 : 0x47) << c.label;
  }
}

TEST_F(AboutScreenTest, MonochromeAfterM) {
  StartWithKeys("x", "m");
  for (std::size_t i = 0; i < SettingsLayout::WindowCount; ++i) {
    const WindowDef& w = ColorTable.Windows[i];
    EXPECT_EQ(w.Style, &w == &StatusWindow ? 0 : 1) << i;
    EXPECT_EQ(w.FrameAttr, &w == &HeaderWindow ? 0 : 7) << i;
    EXPECT_EQ(w.TextAttr, 7) << i;
  }
  DrawWindow(HeaderWindow, true);
  DrawWindow(DialogWindow, true);
  EXPECT_EQ(CellChar(1, 1), 0xDA);
  EXPECT_EQ(CellAttr(1, 1), 0x00);  // the heading's frame does not show
  EXPECT_EQ(CellChar(5, 3), 0xDA);
  EXPECT_EQ(CellAttr(5, 3), 0x07);
  EXPECT_EQ(CellChar(76, 22), 0xD9);
  EXPECT_EQ(CellAttr(76, 22), 0x07);
}

TEST_F(AboutScreenTest, VideoModeDecidesTheScheme) {
  // Mode 7: monochrome without a choice, menu letters in 0x0A. Mode 2:
  // monochrome forced. Mode 3: colour.
  const struct { int mode; bool mono, forceBW; int letterAttr, textAttr; } cases[] = {
      {7, true, false, 0x0A, 0x07}, {2, false, true, 0x70, 0x07}, {3, false, false, 0x1F, 0x4F}};
  for (const auto& c : cases) {
    ResetProgramState();
    StartupVideoMode = static_cast<std::uint8_t>(c.mode);
    StartWithKeys("x", "x");
    EXPECT_EQ(MonoAdapter, c.mono) << c.mode;
    EXPECT_EQ(Settings.ForceBW, c.forceBW) << c.mode;
    ForgetDrawnPrompt();
    PromptLine = "<A>bout Tarnlex <B>rowse <S>earch <C>hange file <H>elp <Q>uit ";
    ShowPrompt();
    EXPECT_EQ(RowText(23).substr(0, 16), "  About Tarnlex ") << c.mode;
    EXPECT_EQ(CellAttr(3, 23), c.letterAttr) << c.mode;
    EXPECT_EQ(CellAttr(4, 23), c.textAttr) << c.mode;
  }
}

TEST(AboutRun, ConsoleModeShowsTheFramedTextAtStartAndOnA) {
  // BBS: Enter after the about text, A at the main menu and Enter after
  // the about text again, then Q.
  const ProgramRun run = RunProgram(TarnlexdPath(), {"ZUVLIB01", "BBS"}, "\r\na\r\n\r\nq\r\n", DataDir());
  EXPECT_EQ(run.ExitCode, 0);
  const std::string text = ConsoleAboutText();
  // At start-up the text and a line end come first, before anything else.
  ASSERT_EQ(run.Output.substr(0, text.size() + 2), text + "\r\n");
  EXPECT_EQ(Count(run.Output, text), 2u);
  // On A: the same text, then the catalogue heading, then the main menu.
  const std::size_t again = run.Output.find(text, text.size());
  ASSERT_NE(again, std::string::npos);
  EXPECT_EQ(run.Output.substr(again + text.size(), 43),
            "ZUV Software Library Catalogue\r\nSep 1989\r\n\r");
  EXPECT_NE(run.Output.find("<Q>uit", again + text.size()), std::string::npos);
}

TEST(AboutTerminal, RedBackgroundInColourNoColoursWithBW) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const struct { const char* param; bool colours; const char* prompt; } cases[] = {
      {"", true, "Press any key, or M for no color"}, {" BW", false, "Press any key"}};
  for (const auto& c : cases) {
    Tmux t;
    WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
    ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " ZUVLIB01" + c.param + " 2>/dev/null; echo END=$?; sleep 60"));
    ASSERT_TRUE(t.WaitForText("presents...")) << c.param << t.Screen();
    // The block letters from column 9 of row 6 on; the background is red
    // (SGR 41) only in colour.
    const std::string banner = t.Screen();
    const std::size_t row6 = [&] {
      std::size_t at = 0;
      for (int i = 0; i < 5; ++i) at = banner.find('\n', at) + 1;
      return at;
    }();
    EXPECT_EQ(banner.substr(row6, 8 + 3 * 19), std::string(8, ' ') + "\u2580\u2580\u2580\u2580\u2580\u2580\u2580"
                                                  "\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580")
        << banner;
    EXPECT_EQ(t.Screen(true).find("41m") != std::string::npos, c.colours) << c.param << t.Screen(true);
    ASSERT_TRUE(t.KeysUntil("x", c.prompt)) << c.param << t.Screen();
    EXPECT_EQ(t.Screen().find("or M for no color") != std::string::npos, c.colours) << c.param;
    t.Keys("x");
    ASSERT_TRUE(t.PastIndexOffer()) << c.param << t.Screen();
    ASSERT_TRUE(t.WaitForText("About Tarnlex")) << c.param << t.Screen();
    // The record screen: colours in its windows, or none at all.
    const std::string screen = t.Screen(true);
    if (c.colours) {
      EXPECT_NE(screen.find("44m"), std::string::npos) << screen;
      // The About entry shows the box again, and a key goes back.
      ASSERT_TRUE(t.KeysUntil("a", "or M for no color")) << t.Screen();
      t.Keys("x");
      ASSERT_TRUE(t.WaitFor([&] { return t.Screen().find("or M for no color") == std::string::npos; }));
      EXPECT_NE(t.Screen().find("About Tarnlex"), std::string::npos) << t.Screen();
    } else {
      for (const char* background : {"41m", "42m", "44m", "46m"})
        EXPECT_EQ(screen.find(background), std::string::npos) << background << screen;
    }
    ASSERT_TRUE(t.KeysUntil("q", "xit Tarnlex")) << c.param << t.Screen();
    ASSERT_TRUE(t.KeysUntil("e", "END=0")) << c.param << t.Screen();
  }
}
