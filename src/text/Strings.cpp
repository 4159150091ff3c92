#include "text/Strings.h"

#include "platform/AsciiText.h"

namespace {

bool IsBlank(unsigned char c) { return c <= 32; }

// A byte that may continue a word of the alphanumeric class.
bool ContinuesAlnumWord(unsigned char c) { return IsAlnumByte(c) || c == 0xA8; }

// The common scan of both word readers: skip bytes that cannot begin a word,
// then take the run of bytes that continue it.
template <typename Begins, typename Continues>
String255 ScanWord(std::uint8_t& p, std::string_view s, Begins begins, Continues continues) {
  String255 word;
  if (p == 0 || p > s.size()) {
    p = 0;
    return word;
  }
  std::size_t i = p - 1;
  while (i < s.size() && !begins(static_cast<unsigned char>(s[i]))) ++i;
  if (i >= s.size()) {
    p = 0;
    return word;
  }
  const std::size_t start = i;
  while (i < s.size() && continues(static_cast<unsigned char>(s[i]))) ++i;
  word = s.substr(start, i - start);
  p = static_cast<std::uint8_t>(i + 1);  // wraps to 0 after byte 255
  return word;
}

}  // namespace

String255 UpStr(std::string_view s) {
  String255 r(s);
  for (std::size_t i = 0; i < r.Length(); ++i) r[i] = UpCase(r[i]);
  return r;
}

String255 TrimBlanks(std::string_view s) {
  std::size_t first = 0, last = s.size();
  while (first < last && IsBlank(static_cast<unsigned char>(s[first]))) ++first;
  while (last > first && IsBlank(static_cast<unsigned char>(s[last - 1]))) --last;
  return String255(s.substr(first, last - first));
}

String255 FillStr(char c, std::uint8_t n) {
  String255 r;
  for (int i = 0; i < n; ++i) r.Append(c);
  return r;
}

String255 NextWord(std::uint8_t& p, std::string_view s) {
  auto word = [](unsigned char c) { return !IsBlank(c); };
  return ScanWord(p, s, word, word);
}

String255 NextAlnumWord(std::uint8_t& p, std::string_view s) {
  return ScanWord(p, s, IsAlnumByte, ContinuesAlnumWord);
}

String255 TrimNonAlnum(std::string_view s) {
  std::size_t first = 0, last = s.size();
  while (first < last && !IsAlnumByte(static_cast<unsigned char>(s[first]))) ++first;
  while (last > first && !IsAlnumByte(static_cast<unsigned char>(s[last - 1]))) --last;
  return String255(s.substr(first, last - first));
}
