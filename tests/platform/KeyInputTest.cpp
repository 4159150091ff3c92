// Terminal key strings as PC raw keys, and the key queue.
#include <gtest/gtest.h>

#include <string>

#include "platform/KeyInput.h"

using namespace std::string_literals;

TEST(KeyInput, TerminalKeyStrings) {
  const struct { const char* seq; std::string raw; } cases[] = {
      {"\x1b[A", "\0\x48"s}, {"\x1bOA", "\0\x48"s}, {"\x1b[B", "\0\x50"s},  {"\x1b[D", "\0\x4B"s},
      {"\x1b[C", "\0\x4D"s}, {"\x1b[5~", "\0\x49"s}, {"\x1b[6~", "\0\x51"s}, {"\x1b[H", "\0\x47"s},
      {"\x1b[4~", "\0\x4F"s}, {"\x1b[2~", "\0\x52"s}, {"\x1b[3~", "\0\x53"s}, {"\x1bOP", "\0\x3B"s},
      {"\x1b[21~", "\0\x44"s}, {"\x1b[19~", "\0\x42"s},
      {"\x1bi", "\0\x17"s},  {"\x1bI", "\0\x17"s},  {"\x1bq", "\0\x10"s},   {"\x1bm", "\0\x32"s},
      {"\x1b" "1", "\0\x78"s}, {"\x1b" "0", "\0\x81"s},
      {"\x1b[99~", ""},      {"\x1b#", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeKeyString(c.seq), c.raw) << c.seq + 1;
}

TEST(KeyInput, QueueKeepsOrderAndCountsAsWaiting) {
  ClearRawKeys();
  EXPECT_FALSE(RawKeyWaiting());
  QueueRawKeys("ab\0\x48"s);
  std::string got;
  while (RawKeyWaiting()) got.push_back(static_cast<char>(NextRawKey()));
  EXPECT_EQ(got, "ab\0\x48"s);
}

TEST(KeyInput, ScriptedKeysArriveOneKeyPerWait) {
  ClearRawKeys();
  ScriptRawKeys("x\0\x50y"s);
  EXPECT_FALSE(RawKeyWaiting());
  EXPECT_EQ(NextRawKey(), 'x');
  EXPECT_FALSE(RawKeyWaiting());
  EXPECT_EQ(NextRawKey(), 0);
  EXPECT_TRUE(RawKeyWaiting());  // the scan code came with its key
  EXPECT_EQ(NextRawKey(), 0x50);
  EXPECT_FALSE(RawKeyWaiting());
  EXPECT_EQ(NextRawKey(), 'y');
  ClearRawKeys();
}
