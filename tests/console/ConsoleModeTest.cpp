// The console mode decision from the parameters, the stored settings and
// the machine test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"

namespace {

bool TerminalThere() { return true; }
bool NoTerminal() { return false; }

}  // namespace

TEST(ConsoleMode, DecisionTable) {
  const struct {
    const char* label;
    std::vector<std::string> params;
    bool storedBbs, cute, terminal;
    bool direct, pc, bbs, cuteAfter;
  } cases[] = {
      {"shipped, terminal", {}, false, true, true, true, true, false, true},
      {"shipped, no terminal", {}, false, true, false, false, true, false, true},
      {"msdos", {"msdos"}, false, true, true, false, false, false, false},
      {"MSDOS", {"zuvlib01", "MSDOS"}, false, true, true, false, false, false, false},
      {"Msdos is no console parameter", {"Msdos"}, false, true, true, true, true, false, true},
      {"stored BBS", {}, true, true, true, false, true, true, false},
      {"BBS parameter", {"BBS"}, false, true, true, false, false, true, false},
      {"bbs parameter", {"bbs"}, false, true, false, false, false, true, false},
      {"Bbs is no console parameter", {"Bbs"}, false, true, true, true, true, false, true},
      {"not cute", {}, false, false, true, false, true, false, false},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    Settings.Bbs = c.storedBbs;
    Settings.DirectScreenAllowed = c.cute;
    const ConsoleParameters params = ReadConsoleParameters(c.params);
    ProbeMachine(params);
    ChooseConsoleMode(params, c.terminal ? TerminalThere : NoTerminal);
    EXPECT_EQ(DirectScreen, c.direct) << c.label;
    EXPECT_EQ(PcMachine, c.pc) << c.label;
    EXPECT_EQ(Settings.Bbs, c.bbs) << c.label;
    EXPECT_EQ(Settings.DirectScreenAllowed, c.cuteAfter) << c.label;
  }
  ResetProgramState();
}
