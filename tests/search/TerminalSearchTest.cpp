// A search on a real terminal: the search menu, a keyword, the matched word
// highlighted in the description panel, the next match, and browse mode
// from there.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/Tmux.h"

TEST(TerminalSearch, KeywordNextAndBrowse) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  ASSERT_TRUE(t.Start(Quote(TarnlexdPath()) + " ZUVLIB01 2>/dev/null; echo END=$?; sleep 60"));
  ASSERT_TRUE(t.PastIntro()) << t.Screen();
  ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
  ASSERT_TRUE(t.WaitForText("Disk: ZUVLIB0.001")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("s", "Keyword")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("k", "Enter up to five search keywords")) << t.Screen();
  t.Keys("modem Enter");
  // The first match, the disk's own record, with the word highlighted
  // (black on light grey) and the text around it unchanged.
  ASSERT_TRUE(t.WaitForText("Next match")) << t.Screen();
  EXPECT_NE(t.Screen().find("utilities for modem"), std::string::npos) << t.Screen();
  EXPECT_NE(t.Screen(true).find("for \x1b[30m\x1b[47mmodem\x1b[93m\x1b[44m"), std::string::npos)
      << t.Screen(true);
  ASSERT_TRUE(t.KeysUntil("n", "File: QMODEM.EXE")) << t.Screen();
  EXPECT_NE(t.Screen().find("Previous match"), std::string::npos) << t.Screen();
  // B leaves the matches for browse mode at the match shown.
  ASSERT_TRUE(t.KeysUntil("b", "Home \u2190 Previous \u2192 Next End Search")) << t.Screen();
  EXPECT_NE(t.Screen().find("File: QMODEM.EXE"), std::string::npos) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("Right", "File: KITELINK.COM")) << t.Screen();
  // S from browse mode: the search menu shows the last search and offers
  // Repeat; the next search asks where to start.
  ASSERT_TRUE(t.KeysUntil("s", "Repeat")) << t.Screen();
  EXPECT_NE(t.Screen().find("Last search was for"), std::string::npos) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("r", "Start from the top?")) << t.Screen();
  // From KITELINK.COM on no record holds MODEM.
  t.Keys("n");
  ASSERT_TRUE(t.WaitForText("No matching word anywhere.  Search even harder?")) << t.Screen();
  t.Keys("n");
  ASSERT_TRUE(t.WaitForText("About Tarnlex")) << t.Screen();
  // The record where the search began is current again.
  ASSERT_TRUE(t.KeysUntil("b", "File: KITELINK.COM")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("m", "About Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("q", "xit Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("e", "END=0")) << t.Screen();
}
