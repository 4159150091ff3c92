#include <gtest/gtest.h>

#include <string>

#include "platform/AsciiText.h"

TEST(AsciiText, UpCaseChangesOnlyAToZ) {
  for (int c = 0; c < 256; ++c) {
    const unsigned char b = static_cast<unsigned char>(c);
    const unsigned char want = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : b;
    EXPECT_EQ(UpCase(b), want) << c;
    EXPECT_EQ(static_cast<unsigned char>(UpCase(static_cast<char>(b))), want) << c;
  }
}

TEST(AsciiText, ParseInt16ReadsWholeNumbersOnly) {
  const struct {
    std::string Text;
    bool Ok;
    int Value;
  } cases[] = {
      {"0", true, 0},           {"60", true, 60},         {"+60", true, 60},
      {"-1", true, -1},         {"32767", true, 32767},   {"-32768", true, -32768},
      {"32768", false, 0},      {"-32769", false, 0},     {"99999999999999999999", false, 0},
      {std::string(9999, '0') + "2", true, 2},            {"", false, 0},
      {"+", false, 0},          {"-", false, 0},          {" 5", false, 0},
      {"5 ", false, 0},         {"7X", false, 0},         {"0x10", false, 0},
      {"1.5", false, 0},        {"--1", false, 0},        {std::string("1\0", 2), false, 0},
  };
  for (const auto& c : cases) {
    int value = 12345;
    EXPECT_EQ(ParseInt16(c.Text, value), c.Ok) << c.Text.substr(0, 30);
    EXPECT_EQ(value, c.Ok ? c.Value : 12345) << c.Text.substr(0, 30);
  }
}
