#include "text/Strings.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::size_t FindUpCased(std::string_view part, std::string_view text) {
  const std::size_t m = part.size(), n = text.size();
  if (m == 0) return 0;
  if (m > n) return std::string_view::npos;
  const std::size_t last = n - m;  // the last place the part can begin
  const auto at = [&](std::size_t i) {
    std::size_t k = 0;
    while (k < m && UpCase(text[i + k]) == part[k]) ++k;
    return k == m;
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  // The places where the part's first and last byte stand are looked for
  // sixteen at a time, in either case, and only those are compared.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  const char first = part[0], final = part[m - 1];
  const __m128i a = _mm_set1_epi8(first), al = _mm_set1_epi8(lower(first)), z = _mm_set1_epi8(final),
                zl = _mm_set1_epi8(lower(final));
  for (; i + 15 <= last; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + m - 1));
    const __m128i hit = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(x, al)),
                                      _mm_or_si128(_mm_cmpeq_epi8(y, z), _mm_cmpeq_epi8(y, zl)));
    for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit)); bits; bits &= bits - 1) {
      const std::size_t j = i + static_cast<std::size_t>(std::countr_zero(bits));
      if (at(j)) return j;
    }
  }
#endif
  for (; i <= last; ++i)
    if (at(i)) return i;
  return std::string_view::npos;
}
