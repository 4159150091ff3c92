// Terminal key strings as PC raw keys, and the key queue.
#include <gtest/gtest.h>

#include <string>

#include "console/ConsoleTestSupport.h"
#include "platform/KeyInput.h"
#include "platform/KeyStrings.h"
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

namespace {

// The raw keys that bytes on standard input give from a source, read up to
// a "!" put after them.
std::string KeysFrom(const std::string& bytes, KeySource source) {
  ClearRawKeys();
  std::string got;
  {
    StdinFeed feed(bytes + "!");
    StartKeyInput(source);
    for (unsigned char k; (k = NextRawKey()) != '!';) got.push_back(static_cast<char>(k));
    StartKeyInput(KeySource::StdinStream);
  }
  ClearRawKeys();
  return got;
}

}  // namespace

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
  for (const auto& c : cases) EXPECT_EQ(KeysFrom(c.bytes, KeySource::StdinTerminal), c.raw) << c.label;
}

// A caller's terminal behind the connection's screen, as SyncTERM-class
// clients and telnet send their keys: the ANSI and VT strings, Esc alone,
// BS and DEL as Backspace, Enter in each of its forms as one key, and a
// NUL as no key.
TEST(KeyInput, KeysOfACallersTerminal) {
  using namespace std::string_literals;
  const std::string up = ExtendedKey(ScanUp), down = ExtendedKey(ScanDown), left = ExtendedKey(ScanLeft),
                    right = ExtendedKey(ScanRight);
  const struct { const char* label; std::string bytes; std::string raw; } cases[] = {
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", up + down + right + left},
      {"arrows in application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", up + down + right + left},
      {"Home and End", "\x1b[H\x1b[F\x1b[1~\x1b[4~",
       ExtendedKey(ScanHome) + ExtendedKey(ScanEnd) + ExtendedKey(ScanHome) + ExtendedKey(ScanEnd)},
      {"PgUp, PgDn, Ins, Del", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
       ExtendedKey(ScanPgUp) + ExtendedKey(ScanPgDn) + ExtendedKey(ScanIns) + ExtendedKey(ScanDel)},
      {"F1 to F4, VT100 form", "\x1bOP\x1bOQ\x1bOR\x1bOS",
       ExtendedKey(ScanF1) + ExtendedKey(ScanF2) + ExtendedKey(ScanF3) + ExtendedKey(ScanF4)},
      {"F1 to F4, VT220 form", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
       ExtendedKey(ScanF1) + ExtendedKey(ScanF2) + ExtendedKey(ScanF3) + ExtendedKey(ScanF4)},
      {"F5 to F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       ExtendedKey(ScanF5) + ExtendedKey(ScanF6) + ExtendedKey(ScanF7) + ExtendedKey(ScanF8) +
           ExtendedKey(ScanF9) + ExtendedKey(ScanF10)},
      {"SyncTERM's End, PgUp, PgDn, Ins and F5", "\x1b[K\x1b[V\x1b[U\x1b[@\x1bOt",
       ExtendedKey(ScanEnd) + ExtendedKey(ScanPgUp) + ExtendedKey(ScanPgDn) + ExtendedKey(ScanIns) +
           ExtendedKey(ScanF5)},
      {"Shift and an arrow", "\x1b[1;2A", up},
      {"Esc alone, twice", "\x1b\x1b", "\x1b\x1b"},
      {"BS and DEL", "\x08\x7f", "\b\b"},
      {"Enter as CR NUL, CR LF and CR", "\r\0\r\n\r"s, "\r\r\r"},
      {"CR then CR", "\r\r", "\r\r"},
      {"a lone LF is Enter", "a\nb", "a\rb"},
      {"a NUL is no key", "\0H\0\x17"s, "H\x17"},
      {"other Alt keys stay", "\x1bx", ExtendedKey(0x2D)},
      {"CP437 letters as typed", "\x82\x81", "\x82\x81"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysFrom(c.bytes, KeySource::Connection), c.raw) << c.label;
}
