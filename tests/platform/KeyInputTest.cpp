// Terminal key strings as PC raw keys, and the key queue.
#include <gtest/gtest.h>

#include <string>

#include "console/ConsoleTestSupport.h"
#include "platform/KeyInput.h"
#include "platform/PcKeys.h"

using namespace std::string_literals;

TEST(KeyInput, TerminalKeyStrings) {
  const struct { const char* seq; std::string raw; } cases[] = {
      {"\x1b[A", ExtendedKey(ScanUp)},     {"\x1bOA", ExtendedKey(ScanUp)},
      {"\x1b[B", ExtendedKey(ScanDown)},   {"\x1b[D", ExtendedKey(ScanLeft)},
      {"\x1b[C", ExtendedKey(ScanRight)},  {"\x1b[5~", ExtendedKey(ScanPgUp)},
      {"\x1b[6~", ExtendedKey(ScanPgDn)},  {"\x1b[H", ExtendedKey(ScanHome)},
      {"\x1b[4~", ExtendedKey(ScanEnd)},   {"\x1b[2~", ExtendedKey(ScanIns)},
      {"\x1b[3~", ExtendedKey(ScanDel)},   {"\x1bOP", ExtendedKey(ScanF1)},
      {"\x1b[21~", ExtendedKey(ScanF10)},  {"\x1b[19~", ExtendedKey(ScanF8)},
      {"\x1bi", ExtendedKey(ScanAltI)},    {"\x1bI", ExtendedKey(ScanAltI)},
      {"\x1bq", ExtendedKey(ScanAltQ)},    {"\x1bm", ExtendedKey(ScanAltZ + 6)},
      {"\x1b" "1", ExtendedKey(ScanAlt1)}, {"\x1b" "0", ExtendedKey(ScanAlt0)},
      {"\x1b[1;2A", ExtendedKey(ScanUp)},  {"\x1b[1;2H", ExtendedKey(ScanHome)},
      {"\x1b[4;2~", ExtendedKey(ScanEnd)}, {"\x1b[6;2~", ExtendedKey(ScanPgDn)},
      {"\x1b[1;2P", ""},                   {"\x1b[15;2~", ""},  // Shift-F1 and Shift-F5 are other keys
      {"\x1b[1;5A", ""},                   {"\x1b[1;3H", ""},   // so are Ctrl-Up and Alt-Home
      {"\x1b[99~", ""},      {"\x1b#", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeKeyString(c.seq), c.raw) << c.seq + 1;
}

TEST(KeyInput, QueueKeepsOrderAndCountsAsWaiting) {
  ClearRawKeys();
  EXPECT_FALSE(RawKeyWaiting());
  QueueRawKeys("ab" + ExtendedKey(ScanUp));
  std::string got;
  while (RawKeyWaiting()) got.push_back(static_cast<char>(NextRawKey()));
  EXPECT_EQ(got, "ab" + ExtendedKey(ScanUp));
}

TEST(KeyInput, ScriptedKeysArriveOneKeyPerWait) {
  ClearRawKeys();
  ScriptRawKeys("x" + ExtendedKey(ScanDown) + "y");
  EXPECT_FALSE(RawKeyWaiting());
  EXPECT_EQ(NextRawKey(), 'x');
  EXPECT_FALSE(RawKeyWaiting());
  EXPECT_EQ(NextRawKey(), 0);
  EXPECT_TRUE(RawKeyWaiting());  // the scan code came with its key
  EXPECT_EQ(NextRawKey(), ScanDown);
  EXPECT_FALSE(RawKeyWaiting());
  EXPECT_EQ(NextRawKey(), 'y');
  ClearRawKeys();
}

// A terminal on standard input in the console modes: key strings that arrive
// together (typed ahead, or sent at once by a multiplexer) are split where
// each one ends, an unknown one is dropped whole, and Esc before a key that
// is not a letter stands alone.
TEST(KeyInput, KeyStringsFromATerminalOnStandardInput) {
  const struct { const char* label; std::string bytes; std::string raw; } cases[] = {
      {"Home and End run together", "\x1b[1~\x1b[4~x", ExtendedKey(ScanHome) + ExtendedKey(ScanEnd) + "x"},
      {"rxvt and VT forms", "\x1b[7~\x1b[8~\x1bOH\x1b[F", ExtendedKey(ScanHome) + ExtendedKey(ScanEnd) +
                                                             ExtendedKey(ScanHome) + ExtendedKey(ScanEnd)},
      {"the Linux console's F1", "\x1b[[A\x1b[[E", ExtendedKey(ScanF1) + ExtendedKey(ScanF5)},
      {"an unknown string is dropped whole", "\x1b[1;5A\x1b[99~y", "y"},
      {"Esc before Esc stands alone", "\x1b\x1bOPz", "\x1b" + ExtendedKey(ScanF1) + "z"},
      {"Alt and a letter", "\x1bi\x1b" "0", ExtendedKey(ScanAltI) + ExtendedKey(ScanAlt0)},
      {"Esc and a control key", "\x1b\r", "\x1b\r"},
      {"DEL is Backspace", "\x7f", "\b"},
  };
  for (const auto& c : cases) {
    ClearRawKeys();
    StdinFeed feed(c.bytes + "!");
    StartKeyInput(KeySource::StdinTerminal);
    std::string got;
    for (unsigned char k; (k = NextRawKey()) != '!';) got.push_back(static_cast<char>(k));
    EXPECT_EQ(got, c.raw) << c.label;
    StartKeyInput(KeySource::StdinStream);
  }
  ClearRawKeys();
}
