// Standard output with and without the UTF-8 rule.
#include <gtest/gtest.h>

#include "console/ConsoleTestSupport.h"
#include "platform/StdIo.h"

TEST(StdIo, Utf8RuleConvertsOnlyHighBytes) {
  const std::string bytes = "Disk \xC4\xC4 caf\x82\r\n\a";
  EXPECT_EQ(CaptureStdout([&] { PutStdout(bytes); }), bytes);
  SetStdoutUtf8(true);
  EXPECT_EQ(CaptureStdout([&] { PutStdout(bytes); }), "Disk \u2500\u2500 caf\u00E9\r\n\a");
  SetStdoutUtf8(false);
}
