// The byte rules that both programs apply to typed text and parameters:
// upper-casing, whole decimal numbers, and the visible form of control
// bytes in the line modes. They work on raw bytes and never
// on a locale. Header only, so that tarnset, built apart from tarnlexd,
// reads its answers by the same rules.
#pragma once

#include <string>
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

// True for a byte that the line modes never send as it is: a control byte
// other than CR, LF, BS and BEL, or DEL. Catalogue text and echoed typing
// show such a byte in its caret form instead.
constexpr bool HiddenControl(unsigned char c) {
  return (c < 32 && c != '\r' && c != '\n' && c != '\b' && c != '\a') || c == 127;
}

// The caret form of a control byte or DEL: ^[ for ESC, ^@ for NUL, ^? for
// DEL.
constexpr char CaretLetter(unsigned char c) { return static_cast<char>(c ^ 0x40); }

// The text with every HiddenControl byte in its caret form; the text
// itself when it has none.
inline std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (HiddenControl(c)) {
      out += '^';
      out += CaretLetter(c);
    } else {
      out += ch;
    }
  }
  return out;
}
