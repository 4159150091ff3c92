#include <gtest/gtest.h>

#include <string>

#include "platform/AsciiText.h"
#include "text/Strings.h"

namespace {

struct Scan {
  std::string Word;
  int P;
};

// Every (word, position) pair a scanner returns from P = 1 until P = 0.
template <typename Scanner>
std::vector<Scan> ScanAll(const std::string& s, Scanner scan) {
  std::vector<Scan> out;
  std::uint8_t p = 1;
  while (p > 0) {
    const String255 w = scan(p, s);
    out.push_back({w.Str(), p});
  }
  return out;
}

bool operator==(const Scan& a, const Scan& b) { return a.Word == b.Word && a.P == b.P; }

}  // namespace

TEST(ShortString, CutsOnAssignmentAndComparesBytes) {
  ShortString<4> s = "ABCDEFG";
  EXPECT_EQ(s.Str(), "ABCD");
  s.Append('X');
  EXPECT_EQ(s.Str(), "ABCD");
  EXPECT_TRUE(String255("\xE9") > std::string_view("z"));  // bytes compare unsigned
  EXPECT_TRUE(String255("AB") < std::string_view("ABC"));
  // An empty view may have no bytes behind it at all (a null pointer).
  s = std::string_view();
  EXPECT_TRUE(s.Empty());
  const String255 none{std::string_view()};
  EXPECT_EQ(none.Str(), "");
}

TEST(Strings, UpStrAndTrimBlanks) {
  const struct { const char* in; const char* up; const char* trimmed; } cases[] = {
      {"  abc xyz\t", "  ABC XYZ\t", "abc xyz"},
      {"caf\x82 \x84", "CAF\x82 \x84", "caf\x82 \x84"},  // accented letters unchanged
      {"\x01\x1f \x20", "\x01\x1f \x20", ""},
      {"", "", ""},
      {"{a}", "{A}", "{a}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpStr(c.in).Str(), c.up) << c.in;
    EXPECT_EQ(TrimBlanks(c.in).Str(), c.trimmed) << c.in;
  }
}

TEST(Strings, FillStr) {
  EXPECT_EQ(FillStr('-', 0).Str(), "");
  EXPECT_EQ(FillStr('-', 3).Str(), "---");
  EXPECT_EQ(FillStr('x', 255).Length(), 255u);
}

TEST(Strings, NextWordSplitsAtBlanks) {
  using V = std::vector<Scan>;
  EXPECT_EQ(ScanAll("  ab  cd", NextWord), (V{{"ab", 5}, {"cd", 9}, {"", 0}}));
  EXPECT_EQ(ScanAll("a\tb\x01" "c\xE9\xFF", NextWord), (V{{"a", 2}, {"b", 4}, {"c\xE9\xFF", 8}, {"", 0}}));
  for (int start : {0, 9}) {
    std::uint8_t p = static_cast<std::uint8_t>(start);
    EXPECT_EQ(NextWord(p, "  ab  cd").Str(), "");
    EXPECT_EQ(p, 0);
  }
}

TEST(Strings, NextAlnumWordUsesTheClass) {
  using V = std::vector<Scan>;
  EXPECT_EQ(ScanAll("(C)1989,ab", NextAlnumWord), (V{{"C", 3}, {"1989", 8}, {"ab", 11}, {"", 0}}));
  EXPECT_EQ(ScanAll("don't e-mail", NextAlnumWord),
            (V{{"don", 4}, {"t", 6}, {"e", 8}, {"mail", 13}, {"", 0}}));
  EXPECT_EQ(ScanAll("a_b x@y", NextAlnumWord), (V{{"a_b", 4}, {"x@y", 8}, {"", 0}}));
  EXPECT_EQ(ScanAll("\xA8n\xA8", NextAlnumWord), (V{{"n\xA8", 4}, {"", 0}}));
  EXPECT_EQ(ScanAll("{|}~\x7F\xA9\xFF:;<=>?", NextAlnumWord), (V{{"", 0}}));
}

TEST(Strings, ScannerPositionWrapsAfterAFullString) {
  const std::string full(255, 'w');
  std::uint8_t p = 1;
  EXPECT_EQ(NextWord(p, full).Length(), 255u);
  EXPECT_EQ(p, 0);
  p = 1;
  EXPECT_EQ(NextAlnumWord(p, full).Length(), 255u);
  EXPECT_EQ(p, 0);
}

TEST(Strings, TrimNonAlnum) {
  const struct { const char* in; const char* out; } cases[] = {
      {"--C--", "C"}, {"...", ""}, {"-", ""}, {"", ""}, {"MS-DOS.", "MS-DOS"}, {"(\x80t\xA8)", "\x80t"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimNonAlnum(c.in).Str(), c.out) << c.in;
}

TEST(FindUpCased, FirstPlaceInTheUpperCasedText) {
  // Random texts long enough for the sixteen-at-a-time look (up to 80
  // bytes), parts of letters in both cases, digits and the bytes next to
  // the letters, accented letters (not upper-cased) among them; the place
  // must be the first one, as find gives it in the upper-cased text.
  static const std::string bytes = "aAbBzZ@[`{1 \x81\x9a";
  unsigned seed = 7;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int n = 0; n < 20000; ++n) {
    std::string text, part;
    for (unsigned k = next() % 81; k > 0; --k) text += bytes[next() % bytes.size()];
    for (unsigned k = next() % 4; k > 0; --k) part += UpCase(bytes[next() % bytes.size()]);
    ASSERT_EQ(FindUpCased(part, text), std::string(UpStr(text).View()).find(part)) << part << " in " << text;
  }
  const struct { const char* part; const char* text; std::size_t at; } cases[] = {
      {"EDIT", "qedit and Editor", 1},
      {"R", "0123456789abcdefghijklmnopqrstuvwxyz", 27},
      {"XYZ", "0123456789abcdefghijklmnopqrstuvwxy", std::string_view::npos},
      {"", "", 0},
      {"A", "", std::string_view::npos},
  };
  for (const auto& c : cases) EXPECT_EQ(FindUpCased(c.part, c.text), c.at) << c.part << " in " << c.text;
}
