#include "text/SoundAlike.h"

#include <bit>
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

bool DroppedFromKey(unsigned char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y' ||
         (c < 0x30 && c != ' ');
}

// One rule over the work bytes w[0..len): no match is tried that starts on
// the last byte, nor where the pattern no longer fits. Returns the new
// length; changed tells whether a match was replaced.
std::size_t ApplyRule(char* w, std::size_t len, const SoundRule& rule, bool& changed) {
  const std::size_t plen = rule.Pattern.size();
  const std::size_t rlen = rule.Replacement.size();
  const char first = rule.Pattern[0];
  changed = false;
  for (std::size_t i = 0; i + 1 < len && i + plen <= len; ++i) {
    if (w[i] != first) continue;
    bool same = true;
    for (std::size_t k = 1; k < plen && same; ++k) same = w[i + k] == rule.Pattern[k];
    if (!same) continue;
    changed = true;
    std::memcpy(w + i, rule.Replacement.data(), rlen);
    if (rlen < plen) {
      std::memmove(w + i + rlen, w + i + plen, len - i - plen);
      len -= plen - rlen;
    }
  }
  return len;
}

// Which rules can match where: per pair of bytes side by side (as letter
// numbers, 26 for any byte not A to Z), the rules whose pattern begins
// with that pair, or with its first byte for a one-letter pattern. A rule
// can only match where its first letters stand before the last byte, so
// most rules cost nothing for a word.
struct RuleTables {
  std::uint8_t Letter[256] = {};
  std::uint32_t Begins[27][27] = {};
};

constexpr RuleTables MakeRuleTables() {
  RuleTables t;
  for (int c = 0; c < 256; ++c) t.Letter[c] = c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A') : 26;
  for (int r = 0; r < 22; ++r) {
    const std::string_view p = SoundRules[r].Pattern;
    const int a = p[0] - 'A';
    for (int b = 0; b < 27; ++b)
      if (p.size() == 1 || b == p[1] - 'A') t.Begins[a][b] |= 1u << r;
  }
  return t;
}

constexpr RuleTables Rules = MakeRuleTables();

// The rules that may match somewhere in w[0..len), as bits by rule number.
std::uint32_t RulesThatMayMatch(const char* w, std::size_t len) {
  std::uint32_t may = 0;
  for (std::size_t i = 0; i + 1 < len; ++i)
    may |= Rules.Begins[Rules.Letter[static_cast<unsigned char>(w[i])]][Rules.Letter[static_cast<unsigned char>(w[i + 1])]];
  return may;
}

}  // namespace

std::size_t StrippedLength(std::string_view w) {
  if (w.size() > 255) w = w.substr(0, 255);
  if (w.size() > 2 && w[w.size() - 2] == '\'') w.remove_suffix(2);
  if (w.size() <= 5) return w.size();
  if (w.ends_with("ED")) return w.size() - 2;
  if (w.ends_with("IVE")) return w.size() - 3;
  // The length is not tested again after the S: THINGS loses S and ING.
  if (w.back() == 'S') w.remove_suffix(1);
  if (w.ends_with("ING")) return w.size() - 3;
  if (w.ends_with("OR") || w.ends_with("ER")) return w.size() - 2;
  return w.size();
}

String255 StripSuffix(std::string_view text) { return String255(text.substr(0, StrippedLength(text))); }

std::size_t MakeSoundAlikeKey(std::string_view t, char (&w)[255]) {
  std::size_t len = 0;
  const std::size_t n = t.size() < 255 ? t.size() : 255;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = UpCase(static_cast<unsigned char>(t[i]));
    if (i + 1 < n && UpCase(static_cast<unsigned char>(t[i + 1])) == c) continue;
    w[len++] = static_cast<char>(c);
  }
  // The rules in table order; after a rule has changed the text, the
  // later ones are looked for again.
  std::uint32_t may = RulesThatMayMatch(w, len);
  while (may != 0) {
    const int r = std::countr_zero(may);
    const std::uint32_t later = ~((2u << r) - 1);
    bool changed = false;
    len = ApplyRule(w, len, SoundRules[r], changed);
    may = (changed ? RulesThatMayMatch(w, len) : may) & later;
  }
  if (len >= 4) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < len; ++i)
      if (!DroppedFromKey(static_cast<unsigned char>(w[i]))) w[kept++] = w[i];
    len = kept;
  }
  return len;
}

String255 SoundAlikeKey(std::string_view t) {
  char key[255];
  return String255(std::string_view(key, MakeSoundAlikeKey(t, key)));
}
