// A length-limited byte string: a length and at most Max bytes of code page
// 437 text. Assigning a longer text keeps only its first Max bytes, and
// appending to a full string does nothing. Bytes compare as unsigned values,
// a proper prefix ordering first.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t Max>
struct ShortString {
  static_assert(Max >= 1 && Max <= 255, "strings hold at most 255 bytes");
  static constexpr std::size_t Capacity = Max;

  unsigned char Len = 0;
  char Chars[Max] = {};

  ShortString() = default;
  ShortString(std::string_view text) { Assign(text); }
  ShortString(const char* text) { Assign(text); }
  ShortString(const std::string& text) { Assign(text); }
  template <std::size_t Other>
  ShortString(const ShortString<Other>& other) { Assign(other.View()); }

  ShortString& operator=(std::string_view text) { Assign(text); return *this; }
  ShortString& operator=(const char* text) { Assign(text); return *this; }
  ShortString& operator=(const std::string& text) { Assign(text); return *this; }
  template <std::size_t Other>
  ShortString& operator=(const ShortString<Other>& other) {
    Assign(other.View());
    return *this;
  }

  void Assign(std::string_view text) {
    // Copy before setting the length: text may point into this string, and
    // then at or after its first byte, so a forward copy never overwrites a
    // byte still to be read. An empty view may hold a null pointer, which is
    // never read.
    const std::size_t n = std::min(text.size(), Max);
    const char* from = text.data();
    for (std::size_t i = 0; i < n; ++i) Chars[i] = from[i];
    Len = static_cast<unsigned char>(n);
  }
  void Clear() { Len = 0; }
  void Append(char c) {
    if (Len < Max) Chars[Len++] = c;
  }
  void Append(std::string_view text) {
    const std::size_t room = Len < Max ? Max - Len : 0;
    const std::size_t n = std::min(text.size(), room);
    if (n > 0) std::memmove(Chars + Len, text.data(), n);
    Len = static_cast<unsigned char>(Len + n);
  }
  // Cuts the string to at most n bytes.
  void Truncate(std::size_t n) {
    if (n < Len) Len = static_cast<unsigned char>(n);
  }

  std::size_t Length() const { return Len; }
  bool Empty() const { return Len == 0; }
  std::string_view View() const { return {Chars, Len}; }
  std::string Str() const { return std::string(Chars, Len); }
  operator std::string_view() const { return View(); }

  // Bytes as unsigned values, counted from 0.
  unsigned char At(std::size_t i) const { return static_cast<unsigned char>(Chars[i]); }
  char& operator[](std::size_t i) { return Chars[i]; }
  char operator[](std::size_t i) const { return Chars[i]; }
  char Last() const { return Len ? Chars[Len - 1] : '\0'; }

  friend bool operator==(const ShortString& a, std::string_view b) { return a.View() == b; }
  friend std::strong_ordering operator<=>(const ShortString& a, std::string_view b) {
    return a.View() <=> b;
  }
  template <std::size_t Other>
  friend bool operator==(const ShortString& a, const ShortString<Other>& b) {
    return a.View() == b.View();
  }
};

using String255 = ShortString<255>;
