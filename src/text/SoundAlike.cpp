#include "text/SoundAlike.h"

#include <cstdint>
#include <cstring>

#include "platform/AsciiText.h"

namespace {

struct SoundRule {
  std::string_view Pattern;
  std::string_view Replacement;
};

// Applied one after another, each in one left-to-right pass; a replacement
// is never longer than its pattern, so the text only shrinks.
constexpr SoundRule SoundRules[22] = {
    {"PH", "F"},  {"CK", "K"},   {"Y", "I"},   {"SCI", "SI"}, {"SCE", "S"},  {"CA", "KA"},
    {"CO", "KO"}, {"CU", "KU"},  {"CI", "SI"}, {"CE", "SE"},  {"NP", "MP"},  {"CHU", "SHU"},
    {"CH", "K"},  {"TH", "T"},   {"C", "K"},   {"PS", "S"},   {"SC", "S"},   {"WH", "W"},
    {"WR", "R"},  {"NGT", "NT"}, {"OFT", "OF"}, {"RH", "R"},
};

bool EndsWith(const String255& w, std::string_view end) {
  return w.View().ends_with(end);
}

bool DroppedFromKey(unsigned char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y' ||
         (c < 0x30 && c != ' ');
}

// One rule over the work bytes w[0..len): no match is tried that starts on
// the last byte, nor where the pattern no longer fits. Returns the new length.
std::size_t ApplyRule(char* w, std::size_t len, const SoundRule& rule) {
  const std::size_t plen = rule.Pattern.size();
  const std::size_t rlen = rule.Replacement.size();
  const char first = rule.Pattern[0];
  for (std::size_t i = 0; i + 1 < len && i + plen <= len; ++i) {
    if (w[i] != first) continue;
    bool same = true;
    for (std::size_t k = 1; k < plen && same; ++k) same = w[i + k] == rule.Pattern[k];
    if (!same) continue;
    std::memcpy(w + i, rule.Replacement.data(), rlen);
    if (rlen < plen) {
      std::memmove(w + i + rlen, w + i + plen, len - i - plen);
      len -= plen - rlen;
    }
  }
  return len;
}

}  // namespace

String255 StripSuffix(std::string_view text) {
  String255 w(text);
  std::size_t len = w.Length();
  if (len > 2 && w[len - 2] == '\'') w.Truncate(len - 2);
  len = w.Length();
  if (len <= 5) return w;
  if (EndsWith(w, "ED")) {
    w.Truncate(len - 2);
    return w;
  }
  if (EndsWith(w, "IVE")) {
    w.Truncate(len - 3);
    return w;
  }
  // The length is not tested again after the S: THINGS loses S and ING.
  if (w.Last() == 'S') w.Truncate(len - 1);
  len = w.Length();
  if (EndsWith(w, "ING"))
    w.Truncate(len - 3);
  else if (EndsWith(w, "OR") || EndsWith(w, "ER"))
    w.Truncate(len - 2);
  return w;
}

String255 SoundAlikeKey(std::string_view t) {
  char w[255];
  std::size_t len = 0;
  const std::size_t n = t.size() < 255 ? t.size() : 255;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = UpCase(static_cast<unsigned char>(t[i]));
    if (i + 1 < n && UpCase(static_cast<unsigned char>(t[i + 1])) == c) continue;
    w[len++] = static_cast<char>(c);
  }
  // A rule whose first letter is nowhere in the text cannot match; the
  // letters a replacement brings in are added as the rules go.
  std::uint32_t letters = 0;
  for (std::size_t i = 0; i < len; ++i)
    if (w[i] >= 'A' && w[i] <= 'Z') letters |= 1u << (w[i] - 'A');
  for (const SoundRule& rule : SoundRules) {
    if (!(letters & (1u << (rule.Pattern[0] - 'A')))) continue;
    len = ApplyRule(w, len, rule);
    for (char c : rule.Replacement) letters |= 1u << (c - 'A');
  }
  if (len >= 4) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < len; ++i)
      if (!DroppedFromKey(static_cast<unsigned char>(w[i]))) w[kept++] = w[i];
    len = kept;
  }
  return String255(std::string_view(w, len));
}
