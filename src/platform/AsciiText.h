// The byte rules that both programs apply to typed text and parameters:
// upper-casing and whole decimal numbers. They work on raw bytes and never
// on a locale. Header only, so that tarnset, built apart from tarnlexd,
// reads its answers by the same rules.
#pragma once

#include <string_view>

// The byte with a to z (0x61 to 0x7A) replaced by A to Z; every other
// byte, accented letters included, is unchanged.
constexpr char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr unsigned char UpCase(unsigned char c) {
  return static_cast<unsigned char>(UpCase(static_cast<char>(c)));
}

// Reads the whole text as a 16-bit signed decimal number: an optional + or
// -, then one or more digits, and nothing else (no blanks on either side).
// Leading zeros may be any number. False, with value unchanged, for any
// other text and for a number outside -32768 to 32767.
constexpr bool ParseInt16(std::string_view text, int& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  long magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 32768) magnitude = 32769;  // too large whatever follows; stays so
  }
  const long v = negative ? -magnitude : magnitude;
  if (v < -32768 || v > 32767) return false;
  value = static_cast<int>(v);
  return true;
}
