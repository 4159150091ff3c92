// Standard output with and without the UTF-8 rule; lines of standard input.
#include <gtest/gtest.h>

#include "console/ConsoleTestSupport.h"
#include "platform/StdIo.h"

#include <string>
#include <vector>

TEST(StdIo, Utf8RuleConvertsOnlyHighBytes) {
  const std::string bytes = "Disk \xC4\xC4 caf\x82\r\n\a";
  EXPECT_EQ(CaptureStdout([&] { PutStdout(bytes); }), bytes);
  SetStdoutUtf8(true);
  EXPECT_EQ(CaptureStdout([&] { PutStdout(bytes); }), "Disk \u2500\u2500 caf\u00E9\r\n\a");
  SetStdoutUtf8(false);
}

TEST(StdIo, LinesEndAtEveryLineEnd) {
  using namespace std::string_literals;
  const struct { std::string input; std::vector<std::string> lines; } cases[] = {
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      // A telnet client sends Enter as CR NUL or CR LF; only the byte right
      // after a CR belongs to the line end.
      {"modem printer\r\0next\r\n\0x\n"s, {"modem printer", "next", "\0x"s}},
      {"\r\0\r\0\r\n"s, {"", "", ""}},
      {"\r\r\n\n"s, {"", "", ""}},
      {"a\0b\r"s, {"a\0b"s}},
  };
  for (const auto& c : cases) {
    StdinFeed feed(c.input);
    std::vector<std::string> got;
    std::string line;
    while (GetStdinLine(line, 255)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << c.input;
  }
}
