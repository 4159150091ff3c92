// Printing on a real terminal, with a stand-in lp first on PATH: a record
// from the print menu, then the order list and the form from the quit
// question; and the wait box while lp does not take a job.
#include <gtest/gtest.h>

#include "print/StandInLp.h"
#include "support/RunProgram.h"
#include "support/Tmux.h"

namespace {

// Starts tarnlexd on the sample library catalogue, copied into the window's
// directory, with the stand-in lp first on PATH.
bool Start(const Tmux& t, const StandInLp& lp) {
  WriteFile(t.Dir + "/ZUVLIB01.DTA", ReadFile(DataDir() + "/ZUVLIB01.DTA"));
  return t.Start("PATH=" + Quote(lp.Dir) + ":\"$PATH\" " + Quote(TarnlexdPath()) +
                 " ZUVLIB01 2>/dev/null; echo END=$?; sleep 60");
}

}  // namespace

TEST(TerminalPrint, RecordThenOrderFormAtQuit) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  StandInLp lp(LpKind::Copies);
  Tmux t;
  ASSERT_TRUE(Start(t, lp));
  ASSERT_TRUE(t.PastIntro()) << t.Screen();
  ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
  ASSERT_TRUE(t.WaitForText("Disk: ZUVLIB0.001")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("t", "*  Disk: ZUVLIB0.001")) << t.Screen();  // for the order list
  ASSERT_TRUE(t.KeysUntil("C-p", "Item")) << t.Screen();
  EXPECT_NE(t.Screen().find("Tagged items only"), std::string::npos) << t.Screen();
  t.Keys("i");
  ASSERT_TRUE(t.WaitFor([&] { return lp.Jobs().size() == 1; })) << t.Screen();
  ASSERT_TRUE(t.WaitForText("About Tarnlex")) << t.Screen();
  EXPECT_NE(lp.Jobs()[0].find("   Disk: ZUVLIB0.001 *\r\n"), std::string::npos) << lp.Jobs()[0];

  ASSERT_TRUE(t.KeysUntil("q", "xit Tarnlex")) << t.Screen();
  t.Keys("p");
  ASSERT_TRUE(t.WaitForText("END=0")) << t.Screen();
  EXPECT_NE(t.Screen().find("Bye"), std::string::npos) << t.Screen();
  ASSERT_EQ(lp.Jobs().size(), 2u);
  const std::string order = lp.Jobs()[1];
  EXPECT_NE(order.find("Order list for ZUV Library disks."), std::string::npos) << order;
  EXPECT_NE(order.find("ZUVLIB0.001"), std::string::npos) << order;
  EXPECT_LT(order.find("Total: 1 disks."), order.find("Disk Library Order Form"));
  EXPECT_NE(order.find("Member Information"), std::string::npos);
  // The job ends with the form's own last form feed.
  EXPECT_EQ(order.substr(order.size() - 3), "\f\r\n");
}

TEST(TerminalPrint, WaitBoxUntilEsc) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  StandInLp lp(LpKind::Fails);
  Tmux t;
  ASSERT_TRUE(Start(t, lp));
  ASSERT_TRUE(t.PastIntro()) << t.Screen();
  ASSERT_TRUE(t.PastIndexOffer()) << t.Screen();
  ASSERT_TRUE(t.WaitForText("Disk: ZUVLIB0.001")) << t.Screen();
  ASSERT_TRUE(t.WaitForText("About Tarnlex")) << t.Screen();
  const std::string before = t.Screen();
  ASSERT_TRUE(t.KeysUntil("C-p", "Item")) << t.Screen();
  t.Keys("i");
  ASSERT_TRUE(t.WaitForText("Waiting for printer.")) << t.Screen();
  EXPECT_NE(t.Screen().find("press Esc to cancel printing"), std::string::npos);
  // It offers the job again while it waits.
  ASSERT_TRUE(t.WaitFor([&] { return lp.Runs() >= 2; }));
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor([&] { return t.Screen().find("Waiting for printer.") == std::string::npos; }))
      << t.Screen();
  ASSERT_TRUE(t.WaitForText("About Tarnlex")) << t.Screen();
  // The record's screen is back as it was under the box.
  EXPECT_EQ(t.Screen(), before);
  const int runs = lp.Runs();
  ASSERT_TRUE(t.KeysUntil("q", "xit Tarnlex")) << t.Screen();
  ASSERT_TRUE(t.KeysUntil("e", "END=0")) << t.Screen();
  EXPECT_EQ(lp.Runs(), runs);
  EXPECT_TRUE(lp.Jobs().empty());
}
