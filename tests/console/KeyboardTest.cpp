// Command codes, the one-key read and the line editor, with keys scripted
// as they arrive from the keyboard or as lines of standard input.
#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "console/ConsoleMode.h"
#include "console/ConsoleTestSupport.h"
#include "console/Keyboard.h"
#include "platform/KeyInput.h"
#include "platform/PcKeys.h"
#include "platform/Video.h"
#include "screens/CommandKeys.h"
#include "screens/Help.h"
#include "settings/Settings.h"
#include "support/ProgramState.h"

using namespace std::string_literals;

namespace {

// The entry after editing it with these keys, starting from previous, in
// the MSDOS console mode; echo receives what the editor wrote.
std::string Edit(const std::string& previous, const std::string& keys, std::string* echo = nullptr,
                 std::string_view prompt = "") {
  ShortString<80> entry = previous;
  ScriptRawKeys(keys);
  DirectScreen = false;
  const std::string out = CaptureStdout([&] { EditLine(entry, {prompt}); });
  DirectScreen = true;
  ClearRawKeys();
  if (echo) *echo = out;
  return entry.Str();
}

}  // namespace

TEST(TranslateKey, ExtendedAndControlKeys) {
  const struct { std::string keys; unsigned char code; } cases[] = {
      {ExtendedKey(ScanLeft), KeyPrevious}, {ExtendedKey(ScanUp), KeyPrevious},
      {ExtendedKey(ScanPgUp), KeyPrevious}, {ExtendedKey(ScanRight), KeyNext},
      {ExtendedKey(ScanDown), KeyNext},     {ExtendedKey(ScanPgDn), KeyNext},
      {ExtendedKey(ScanHome), KeyFirst},    {ExtendedKey(ScanEnd), KeyLast},
      {ExtendedKey(ScanF1), KeyHelp},       {ExtendedKey(ScanF8), KeyTagReview},
      {ExtendedKey(ScanF9), KeyTag},        {ExtendedKey(ScanF10), KeyUntag},
      {ExtendedKey(ScanAltI), KeyAltI},     {ExtendedKey(ScanDel), 0},
      {ExtendedKey(ScanF2), 0},             {"\x13", KeyPrevious},
      {"\x14", KeyTagReview},               {"\x05", KeyLast},
      {"\x04", KeyNext},                    {"\t", KeyNext},
      {"a", 'a'},                           {"\x1b", KeyEsc},
      {"\r", KeyEnter},                     {"\x08", KeyPrevious},
      {"\x81", 0x81},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    ScriptRawKeys(c.keys);
    EXPECT_EQ(TranslateKey(), c.code) << static_cast<int>(static_cast<unsigned char>(c.keys.back()));
  }
  ClearRawKeys();
}

TEST(TranslateKey, LoneZeroIsNoKey) {
  ResetProgramState();
  // A 0 with nothing waiting behind it (a pipe never has keys waiting).
  ScriptRawKeys("\0"s);
  EXPECT_EQ(TranslateKey(), 0);
  ClearRawKeys();
}

TEST(TranslateKey, BbsModeGivesTheBytesUntranslated) {
  ResetProgramState();
  Settings.Bbs = true;
  StdinFeed feed("\0H\x13"s);
  EXPECT_EQ(TranslateKey(), 0);
  EXPECT_EQ(TranslateKey(), 'H');
  EXPECT_EQ(TranslateKey(), 19);
  Settings.Bbs = false;
}

TEST(ReadKeyOnce, BbsLines) {
  const struct { std::string input; std::string keys; } cases[] = {
      {"  n  \r\n", "N"},
      {"  next \r\n", "N"},
      {"\r\n\r\n\r\np\r\n", "P"},
      {"\n\r\rp\n", "P"},
      {"\r\n\0x\r\n q\r\n"s, " "},  // after an empty line a line's first byte counts, a blank too
      {"abc\r\nQUIT\r\n", "AQ"},
      {"{x\r\n`\r\n", "{`"},  // only a to z are upper-cased
      // A byte above 127 is no key: Alt-I, F8, F10, an accented letter.
      {"\xEA\r\n\xF4\r\n  \xF6 \r\n\xE9t\xE9\r\n\r\n\xFF\r\nq\r\n", "\0\0\0\0\0Q"s},
      {"\r\0\r\0n\r\0"s, "N"},          // a telnet client's Enter is CR NUL
      {"x\r\0y\r\0"s, "XY"},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    Settings.Bbs = true;
    StdinFeed feed(c.input);
    std::string got;
    for (std::size_t i = 0; i < c.keys.size(); ++i) got.push_back(static_cast<char>(ReadKeyOnce()));
    EXPECT_EQ(got, c.keys) << c.input;
  }
  Settings.Bbs = false;
}

TEST(ReadKeyOnce, DropsKeysTypedAhead) {
  ResetProgramState();
  QueueRawKeys("xy");
  ScriptRawKeys("q");
  EXPECT_EQ(ReadKeyOnce(), 'Q');
  ClearRawKeys();
}

TEST(ReadKeyOnce, MsdosModeEchoesTheKey) {
  ResetProgramState();
  DirectScreen = false;
  ScriptRawKeys("b");
  unsigned char key = 0;
  EXPECT_EQ(CaptureStdout([&] { key = ReadKeyOnce(); }), "B\r\n");
  EXPECT_EQ(key, 'B');
  ClearRawKeys();
}

TEST(EditLine, Cases) {
  const std::string bs = "\b";
  const struct { const char* label; std::string previous; std::string keys; std::string entry; } cases[] = {
      {"typing starts a new entry", "EDITOR", "X\r", "X"},
      {"^R recalls", "EDITOR", "\x12S\r", "EDITORS"},
      {"^R and shorten", "EDITOR", "\x12\b\b\r", "EDIT"},
      {"two backspaces, two ^D", "EDITOR", "\x12\b\b\x04\x04\r", "EDITOR"},
      {"^D past the old entry adds nothing", "AB", "\x12\x04\x04\r", "AB"},
      {"^D after typing brings back the rest", "EDITOR", "ED\x04\x04\r", "EDIT"},
      {"deletes: ^S, DEL, 255", "ABCD", "\x12\x13\x7f\xff\r", "A"},
      {"Esc clears", "EDITOR", "\x12\x1b", ""},
      {"^C clears", "EDITOR", "\x12\x03", ""},
      {"a previous entry of 78 is emptied", std::string(78, 'a'), "\x12\r", ""},
      {"a previous entry of 77 stays", std::string(77, 'a'), "\x12\r", std::string(77, 'a')},
      {"the 78th character is ignored", "", std::string(78, 'b') + "\r", std::string(77, 'b')},
      {"deletes still work at the limit", "", std::string(78, 'b') + bs + "c\r", std::string(76, 'b') + "c"},
      {"control keys are ignored", "", "a\x01\x07\x0e" "b\r", "ab"},
      {"an extended key alone does nothing", "", "a" + ExtendedKey(ScanUp) + "b\r", "ab"},
      {"accented letters are typed", "", "\x82t\x82\r", "\x82t\x82"},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    EXPECT_EQ(Edit(c.previous, c.keys), c.entry) << c.label;
  }
}

TEST(EditLine, EscLeavesNothingToBringBack) {
  const struct { const char* label; std::string previous, cancelled; } cases[] = {
      {"a recalled entry", "EDITOR", "\x12\x1b"},
      {"a one-character entry", "", "X\x1b"},
      {"a one-character entry after a longer one", "EDITOR", "X\x1b"},
      {"Esc first", "EDITOR", "\x1b"},
      {"^C after deletes", "", "ABC\b\b\x03"},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    ShortString<80> entry = c.previous;
    ScriptRawKeys(c.cancelled + "\x12\x04\x04\r");
    DirectScreen = false;
    CaptureStdout([&] {
      EditLine(entry, {});
      EXPECT_EQ(entry.Str(), "") << c.label;
      EditLine(entry, {});
      EXPECT_EQ(entry.Str(), "") << c.label;
    });
    ClearRawKeys();
  }
}

TEST(EditLine, EchoesWhatIsTyped) {
  ResetProgramState();
  std::string echo;
  EXPECT_EQ(Edit("EDITOR", "\x12\b\bX\b\x04\r", &echo, "Search for: "), "EDITX");
  EXPECT_EQ(echo, "Search for: EDITOR\b \b\b \bX\b \bX\r\n");
}

TEST(EditLine, F1ShowsTheTypingRulesDuringASearchEntry) {
  // The editor under the prompt line, as the screens call it; what it
  // wrote, the help among it, goes to out.
  const auto edit = [](const std::string& keys, std::string& out) {
    ShortString<80> entry;
    ScriptRawKeys(keys);
    DirectScreen = false;
    out = CaptureStdout([&] { EditAtPrompt(entry); });
    ClearRawKeys();
    return entry.Str();
  };
  ResetProgramState();
  std::string out;
  HelpTopic = TopicSearchMenu;
  EXPECT_EQ(edit("a" + ExtendedKey(ScanF1) + "b\r", out), "ab");
  // The typing rules' topic, not the search menu's table.
  EXPECT_NE(out.find("== Help ==\r\n\r\nUpper and lower case never matter in Tarnlex."), std::string::npos) << out;
  EXPECT_EQ(out.find("To find"), std::string::npos) << out;
  EXPECT_EQ(HelpTopic, TopicSearchMenu);
  HelpTopic = TopicMatches;
  edit(ExtendedKey(ScanF1) + "\r", out);
  EXPECT_NE(out.find("== Help ==\r\n\r\nYour search was successful"), std::string::npos) << out;
  EXPECT_EQ(HelpTopic, TopicMatches);
  // A caller without a help routine: F1 does nothing.
  EXPECT_EQ(Edit("", "a" + ExtendedKey(ScanF1) + "b\r", &out), "ab");
  EXPECT_EQ(out.find("Help"), std::string::npos) << out;
  HelpTopic = TopicNone;
}

TEST(EditLine, BbsModeReadsALine) {
  ResetProgramState();
  DirectScreen = false;
  Settings.Bbs = true;
  StdinFeed feed("   modem printer  \r\n" + std::string(90, 'x') + "\r\n");
  ShortString<80> entry = "old";
  EXPECT_EQ(CaptureStdout([&] { EditLine(entry, {"Words: "}); }), "Words: ");
  EXPECT_EQ(entry.Str(), "modem printer");
  EditLine(entry, {});
  EXPECT_EQ(entry.Str(), std::string(80, 'x'));
  Settings.Bbs = false;
}

TEST(WaitForKey, ExtendedKeyIsTakenWhole) {
  ResetProgramState();
  ScriptRawKeys(ExtendedKey(ScanUp) + "z");
  WaitForKey();
  EXPECT_EQ(TranslateKey(), 'z');
  ClearRawKeys();
}
