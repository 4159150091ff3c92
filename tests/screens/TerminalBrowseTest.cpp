// A member's first session on a real terminal: no parameter, the chooser of
// the catalogues in the current directory, browsing with the PC keys,
// tagging and the review of the tags, then quitting.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/Tmux.h"

TEST(TerminalBrowse, ChooseBrowseTagReviewAndQuit) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  for (const char* name : {"ZUVLIB01.DTA", "ZUVNEWS1.DTA"})
    WriteFile(t.Dir + "/" + name, ReadFile(DataDir() + "/" + name));
  ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " 2>/dev/null; echo END=$?; sleep 60"));
  ASSERT_TRUE(t.PastIntro()) << t.Screen();

  // The chooser lists the titles, sorted by file name; Enter takes the
  // first, the library catalogue.
  ASSERT_TRUE(t.WaitForText("Use arrow keys to select file")) << t.Screen();
  EXPECT_LT(t.Screen().find("ZUV Software Library Catalogue"), t.Screen().find("Zuvnews INDEX"));
  ASSERT_TRUE(t.KeysUntil("Enter", "continue without index")) << t.Screen();
  ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
  ASSERT_TRUE(t.WaitForText("Disk: ZUVLIB0.001")) << t.Screen();
  EXPECT_NE(t.Screen().find("Sep 1989"), std::string::npos);

  ASSERT_TRUE(t.KeysUntil("PgDn", "File: QMODEM.EXE")) << t.Screen();
  EXPECT_NE(t.Screen().find("ShareWare"), std::string::npos);
  EXPECT_NE(t.Screen().find("\u2190 Previous \u2192 Next End"), std::string::npos) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("End", "File: BACKUP.BAT")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("PgUp", "Disk: ZUVLIB0.010")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("Home", "Disk: ZUVLIB0.001")) << t.Screen();

  // T tags the disk: the mark at the panel's corner and Untag in the menu.
  ASSERT_TRUE(t.KeysUntil("t", "Untag \u2192 Next End")) << t.Screen();
  EXPECT_NE(t.Screen().find("*"), std::string::npos);
  ASSERT_TRUE(t.KeysUntil("F8", "Press any key")) << t.Screen();
  EXPECT_NE(t.Screen().find("Tags"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen().find("ZUVLIB0.001"), std::string::npos) << t.Screen();
  t.Keys("x");
  ASSERT_TRUE(t.WaitFor([&] { return t.Screen().find("Press any key") == std::string::npos; })) << t.Screen();
  EXPECT_NE(t.Screen().find("Untag \u2192 Next End"), std::string::npos) << t.Screen();

  ASSERT_TRUE(t.KeysUntil("m", "About Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("q", "xit Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("e", "END=0")) << t.Screen();
  EXPECT_EQ(t.Format("#{alternate_on}#{cursor_flag}"), "01\n");
}
